#include <gtest/gtest.h>

#include "tests/desk/desk_run.h"

namespace kelvor::testing {
namespace {

TEST(DeskMenu, DrawsTheMenuAtItsRowsInBrightWhiteOnBlue) {
  auto run = run_zoldesk("6{Enter}");
  auto rows = run.rows(0);
  EXPECT_EQ(rows[2].substr(25, 29), "KELVOR UTILITIES PROGRAM 2.10");
  EXPECT_EQ(rows[11].substr(0, 16), "Menu of options:");
  EXPECT_EQ(rows[14].substr(0, 28), "   (1)Begin IMAGE Program   ");
  EXPECT_EQ(rows[18].substr(0, 36), "   (5)RUN CREATE - Create a tutorial");
  EXPECT_EQ(rows[19].substr(0, 10), "   (6)END ");
  EXPECT_EQ(rows[21].substr(0, 9), "CHOOSE : ");
  const std::string& dump = run.dumps()[0];
  EXPECT_NE(dump.find("cursor 22 9 shown"), std::string::npos);
  EXPECT_EQ(dump.substr(dump.find("--\n") + 3, 4), "1F1F");
}

TEST(DeskMenu, ChoiceSixClearsTheScreenInBlueAndEnds) {
  auto run = run_zoldesk("6{Enter}");
  EXPECT_EQ(run.status, 0);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(run.screen_row(r), std::string(80, ' '));
  EXPECT_EQ(run.pc->screen().attr_at(12, 40), 0x1F);
}

// Answers that are no usable choice draw the menu again; the run then ends
// through 6, so the number of menus drawn tells what happened.
TEST(DeskMenu, UnusableAnswersRedrawTheMenu) {
  struct Case {
    const char* answer;
    bool redraws;
  } cases[] = {
      {"", true},     {" ", true},    {"abc", true},     {"0.5", true},  {"0", true},
      {"7", true},    {"-1", true},   {"99999", true},   {"1E30", true}, {"6.5", false},
      {"6abc", false}, {"  6", false},
  };
  for (const auto& c : cases) {
    auto run = run_zoldesk(std::string(c.answer) + "{Enter}6{Enter}");
    EXPECT_EQ(run.status, 0) << c.answer;
    // Count the menus shown: the dumps taken while the cursor stands behind "CHOOSE :".
    int menus = 0;
    for (const auto& d : run.dumps())
      if (d.find("cursor 22 9 ") != std::string::npos) ++menus;
    EXPECT_EQ(menus, c.redraws ? 2 : 1) << "answer '" << c.answer << "'";
  }
}

TEST(DeskMenu, KeysRunningOutEndTheRunWithStatusThree) {
  auto run = run_zoldesk("1{Enter}");
  EXPECT_EQ(run.status, 3);
}

}  // namespace
}  // namespace kelvor::testing

namespace kelvor::testing {
namespace {

// Each switch is found anywhere in the tail, in any case, also inside a
// longer word; "/DOC" goes before "/CRE", and "/CRE" before "/S".
TEST(DeskSwitches, TheFirstSwitchFoundIsTheOnlyOneThatActs) {
  struct Case {
    const char* tail;
    const char* shown;
  } cases[] = {
      {"/doc /s", "PRINT DOCUMENTATION TO:"},
      {"/S /CRE", "Press Any Key to Continue"},
      {"/create", "Press Any Key to Continue"},
      {"/Sx", "Setup for KELVOR"},
      {"x/setup", "Setup for KELVOR"},
      {"/D", "CHOOSE :"},
  };
  for (const auto& c : cases) {
    ScratchDir dir("switches");
    auto run = run_zoldesk("", c.tail);
    EXPECT_EQ(run.status, 3) << c.tail;
    EXPECT_TRUE(screen_shows(run, c.shown)) << c.tail << "\n" << joined_screen(run);
  }
}

}  // namespace
}  // namespace kelvor::testing
