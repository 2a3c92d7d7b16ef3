/*
 * Feeds scripted keys to a Console through run_headless, then checks the line or items it returned
 * and what the screen shows. The test body builds the Console on the Pc it is handed, and any
 * result comes out through a captured variable, so it is compared after the run has ended.
 */
#include <gtest/gtest.h>

#include "common/console.h"
#include "tests/support/headless_run.h"

namespace kelvor::common {
namespace {

using test::answers;
using test::run_headless;

// Keys are given as UTF-8 but the line holds code page 437 bytes: the accented e becomes 82 hex,
// the light shade B0. Characters past 255 are dropped, and Enter still ends the line.
TEST(ConsoleLineInput, EditsAsTypedAndKeepsAtMost255Characters) {
  struct Case {
    std::string keys;
    std::string line;
  } cases[] = {
      {"abc{Enter}", "abc"},
      {"ab{Bksp}c{Enter}", "ac"},
      {"{Bksp}{Bksp}x{Enter}", "x"},
      {"abc{Esc}de{Enter}", "de"},
      {"a{F1}{Up}{Del}b{Enter}", "ab"},
      {"a, \"b\"{Enter}", "a, \"b\""},
      {std::string(300, 'x') + "{Enter}", std::string(255, 'x')},
      {"\xC3\xA9\xE2\x96\x91{Enter}", "\x82\xB0"},
  };
  for (const auto& c : cases) {
    std::string got;
    auto run = run_headless(c.keys, "", [&](platform::Pc& pc, const std::string&) {
      Console console(pc);
      got = console.input_line();
    });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(got, c.line) << c.keys;
  }
}

// The 81st x wraps to row 2. The first Bksp clears it; the second must step back to row 1, column
// 80.
TEST(ConsoleLineInput, BackspaceAfterAWrappedLineErasesOnTheRowAbove) {
  auto run = run_headless(std::string(81, 'x') + "{Bksp}{Bksp}{Enter}", "", [](platform::Pc& pc, const std::string&) {
    Console console(pc);
    console.input_line();
  });
  EXPECT_EQ(run.screen_row(1), std::string(79, 'x') + " ");
  EXPECT_EQ(run.screen_row(2), std::string(80, ' '));
}

TEST(ConsoleLineInput, PasswordsAreNotShown) {
  std::string got;
  auto run = run_headless("secret{Enter}", "", [&](platform::Pc& pc, const std::string&) {
    Console console(pc);
    console.print("Password:");
    got = console.input_line({.echo = false});
  });
  EXPECT_EQ(got, "secret");
  for (const auto& dump : run.dumps()) EXPECT_EQ(dump.find("secret"), std::string::npos);
}

TEST(ConsoleFieldInput, AsksAgainUntilALineGivesTheItemsAndAssignsOnlyThen) {
  std::vector<FieldValue> got;
  auto run = run_headless(answers({"1,2,3", "abc", "99999", "7, x"}), "", [&](platform::Pc& pc, const std::string&) {
    Console console(pc);
    console.print("Number and text");
    static constexpr ItemKind kinds[] = {ItemKind::Int16, ItemKind::Text};
    got = console.input_items(kinds);
  });
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].number, 7);
  EXPECT_EQ(got[1].text, "x");
  // Each refused answer takes two rows, its own and the Redo one, so the fourth answer stands on
  // row 7. The prompt text is not repeated, only "? ".
  EXPECT_EQ(run.screen_row(1).substr(0, 24), "Number and text? 1,2,3  ");
  EXPECT_EQ(run.screen_row(2).substr(0, 16), "Redo from start ");
  EXPECT_EQ(run.screen_row(3).substr(0, 6), "? abc ");
  EXPECT_EQ(run.screen_row(7).substr(0, 7), "? 7, x ");
}

}  // namespace
}  // namespace kelvor::common
