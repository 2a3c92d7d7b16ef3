#include <gtest/gtest.h>

#include "common/number_form.h"
#include "tests/desk/desk_run.h"

namespace kelvor::test {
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
      {"", true},   {" ", true},     {"abc", true},  {"0.5", true},  {"0", true},     {"7", true},
      {"-1", true}, {"99999", true}, {"1E30", true}, {"6.5", false}, {"6abc", false}, {"  6", false},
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
}  // namespace kelvor::test

namespace kelvor::test {
namespace {

// Each switch is found anywhere in the tail, in any case, also inside a
// longer word; "/DOC" goes before "/CRE", and "/CRE" before "/S".
TEST(DeskSwitches, TheFirstSwitchFoundIsTheOnlyOneThatActs) {
  struct Case {
    const char* tail;
    const char* shown;
  } cases[] = {
      {"/doc /s", "PRINT DOCUMENTATION TO:"},   {"/S /CRE", "Press Any Key to Continue"},
      {"/create", "Press Any Key to Continue"}, {"/Sx", "Setup for KELVOR"},
      {"x/setup", "Setup for KELVOR"},          {"/D", "CHOOSE :"},
  };
  for (const auto& c : cases) {
    ScratchDir dir("switches");
    auto run = run_zoldesk(dir.settings(), "", c.tail);
    EXPECT_EQ(run.status, 3) << c.tail;
    EXPECT_TRUE(screen_shows(run, c.shown)) << c.tail << "\n" << joined_screen(run);
  }
}

}  // namespace
}  // namespace kelvor::test

namespace kelvor::test {
namespace {

// The number at the start of the answer, rounded half to even, picks the
// tool; choice 1 (no image editor in this build) comes back to the menu.
TEST(DeskMenu, TheNumberAtTheStartOfTheAnswerPicksTheTool) {
  struct Case {
    const char* answer;
    const char* shown;
  } cases[] = {
      {"2.5", "Setup for KELVOR"},
      {"4.6", "Press Any Key to Continue"},
      {"3abc", "CREATE SETUP"},
      {"4", "KELVOR - ENCODE/DECODE program"},
  };
  for (const auto& c : cases) {
    ScratchDir dir("menu-choice");
    auto run = run_zoldesk(dir.settings(), std::string(c.answer) + "{Enter}");
    EXPECT_EQ(run.status, 3) << c.answer;
    EXPECT_TRUE(screen_shows(run, c.shown)) << c.answer << "\n" << joined_screen(run);
  }
  // Choice 1 is the image editor; E at its first prompt comes back.
  auto run = run_zoldesk("1{Enter}E{Enter}6{Enter}");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.rows(static_cast<int>(run.dumps().size()) - 2)[21].find("CHOOSE :6"), std::string::npos);
}

// The report starts on a fresh line (leaving an empty row when the cursor
// already stood at the start of one), waits behind " Press Enter:" and
// restarts, whatever is typed.
TEST(DeskErrorReport, WritesNumberAndReferenceWaitsAndRestarts) {
  struct Case {
    const char* before;
    int number;
    int reference;
    int report_row;
    const char* above;  // the row above the report
  } cases[] = {
      {"abc", 53, 1170, 2, "abc"},
      {"abc\n", 6, 3, 3, "   "},
      {"", 80, 41710, 2, "   "},
  };
  for (const auto& c : cases) {
    int runs = 0;
    auto run = run_headless("any text{Enter}6{Enter}", "", [&](platform::Pc& pc, const std::string& tail) {
      desk::ZolDesk desk(pc, tail);
      if (runs++ > 0) desk.utilities_main();
      desk.console().print(c.before);
      desk.report_error(c.number, c.reference);
    });
    EXPECT_EQ(run.status, 0) << c.before;
    EXPECT_EQ(runs, 2);
    auto rows = run.rows(0);
    std::string line =
        "Error:" + common::print_form_int(c.number) + "  REFERENCE:" + common::print_form_int(c.reference);
    EXPECT_EQ(rows[c.report_row - 1].substr(0, line.size() + 1), line + " ") << c.before;
    EXPECT_EQ(rows[c.report_row - 2].substr(0, 3), c.above) << c.before;
    EXPECT_EQ(rows[c.report_row].substr(0, 14), " Press Enter: ");
    EXPECT_NE(run.dumps()[0].find("cursor " + std::to_string(c.report_row + 1) + " 14 shown"), std::string::npos);
  }
}

// A failure in the menu's own run, armed or not, goes to the report; after
// the restart the same command tail acts again.
TEST(DeskErrorReport, RestartKeepsTheCommandTail) {
  ScratchDir dir("report-tail");
  int runs = 0;
  auto run = run_headless(dir.settings(), "{Enter}", "/s", [&](platform::Pc& pc, const std::string& tail) {
    desk::ZolDesk desk(pc, tail);
    if (runs++ == 0) desk.report_error(5, 3);
    desk.utilities_main();
  });
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(screen_shows(run, "Setup for KELVOR"));
}

}  // namespace
}  // namespace kelvor::test
