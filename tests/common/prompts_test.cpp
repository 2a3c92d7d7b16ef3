/*
 * Drives the key prompts with scripted keys on a headless PC and checks what they return, the text
 * they leave on the screen and the cursor. The menu tests go through prompt, which builds a
 * Console on the run's Pc, hands it to the test's callback and keeps the returned key beside the
 * finished run. The yes/no tests call run_headless themselves, as their answer is a bool, and
 * typed_choice is tested without a console.
 */
#include "common/prompts.h"

#include <gtest/gtest.h>

#include "tests/support/headless_run.h"

namespace kelvor::common {
namespace {

using test::HeadlessRun;
using test::run_headless;

// A prompt run on a fresh screen; `chosen` stays 0 when the keys run out
// before a key chooses.
struct Prompted {
  HeadlessRun run;
  char chosen = 0;
};

Prompted prompt(const std::string& keys, const std::function<char(Console&)>& ask) {
  Prompted out;
  out.run = run_headless(keys, "", [&](platform::Pc& pc, const std::string&) {
    Console console(pc);
    out.chosen = ask(console);
  });
  return out;
}

// Screen rows come back with all 80 columns, so expected text is filled up with blanks. The row
// must not be longer than 80, as the unsigned difference would wrap.
std::string padded(std::string row) { return row.append(80 - row.size(), ' '); }

TEST(MenuKey, ChoosesByEitherCaseAndEchoesEveryKeyAsAsked) {
  // F1 is code 0 and scan code 59 (";"); Tab is a control key.
  struct Case {
    KeyEcho echo;
    std::vector<std::string> rows;
  } cases[] = {
      {KeyEcho::None, {""}},
      {KeyEcho::Printable, {"x7b"}},
      {KeyEcho::Character, {std::string("x\t7") + '\0' + "b"}},
      {KeyEcho::KeyOnOwnRow, {"x", "\t", "7", std::string{'\0', ';'}, "b", ""}},
  };
  // Only A and B are offered, so x, Tab, 7 and F1 are echoed while the prompt goes on waiting, and
  // b ends it as B. Printable leaves out Tab and F1; Character writes F1 as its code 0 alone;
  // KeyOnOwnRow writes both 0 and ";".
  for (const auto& c : cases) {
    Prompted p = prompt("x{Tab}7{F1}b", [&](Console& console) { return read_menu_key(console, "AB", c.echo); });
    EXPECT_EQ(p.chosen, 'B');
    for (size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(p.run.screen_row(static_cast<int>(i) + 1), padded(c.rows[i]))
          << static_cast<int>(c.echo) << " row " << i + 1;
    // Nothing is written below the echo.
    EXPECT_EQ(p.run.screen_row(static_cast<int>(c.rows.size()) + 1), padded("")) << static_cast<int>(c.echo);
  }
  EXPECT_EQ(prompt("B", [](Console& console) { return read_menu_key(console, "AB"); }).chosen, 'B');
}

TEST(MenuKey, KeysOutsideTheMenuKeepItWaiting) {
  // Letters not offered, the other case of no letter, digits, Enter, Esc and
  // extended keys: the keys run out with nothing chosen.
  Prompted p = prompt("cZ1{Enter}{Esc}{Up}{F10}", [](Console& console) { return read_menu_key(console, "AB"); });
  EXPECT_EQ(p.chosen, 0);
  EXPECT_EQ(p.run.status, 3);
}

TEST(MenuKey, ShowsTheCursorWhileItWaits) {
  Prompted p = prompt("a", [](Console& console) {
    console.show_cursor(false);
    console.print("Choose :");
    return read_menu_key(console, "A");
  });
  ASSERT_FALSE(p.run.dumps().empty());
  // "Choose :" fills columns 1 to 8, so the cursor waits in column 9, shown although it was
  // switched off before.
  EXPECT_NE(p.run.dumps().front().find("cursor 1 9 shown"), std::string::npos) << p.run.dumps().front();
}

TEST(MenuKey, AnAnswerIsWrittenWithALineEndOnceItsKeyChooses) {
  static constexpr MenuKey kKeys[] = {{'A', "ADD"}, {'R', "REPLACE"}, {'C'}};
  struct Case {
    const char* keys;
    char chosen;
    const char* row;
    int cursor_row;
  } cases[] = {
      {"xa", 'A', "Choose :ADD", 2},
      {"R", 'R', "Choose :REPLACE", 2},
      {"c", 'C', "Choose :", 1},
  };
  // C has no answer text, so nothing is written and the cursor stays in row 1; ADD and REPLACE end
  // their line and take it to row 2.
  for (const auto& c : cases) {
    Prompted p = prompt(c.keys, [](Console& console) {
      console.print("Choose :");
      return read_menu_key(console, kKeys);
    });
    EXPECT_EQ(p.chosen, c.chosen) << c.keys;
    EXPECT_EQ(p.run.screen_row(1), padded(c.row)) << c.keys;
    EXPECT_EQ(p.run.pc->screen().row(), c.cursor_row) << c.keys;
  }
}

TEST(YesNo, TakesYOrNInEitherCaseAndWritesItsAnswers) {
  struct Case {
    const char* keys;
    bool yes;
    const char* row;
  } cases[] = {
      {"y", true, "(Y/N) ?YES"},
      {"Y", true, "(Y/N) ?YES"},
      {"n", false, "(Y/N) ?NO"},
      {"{Enter}{F1}x N", false, "(Y/N) ?NO"},
  };
  for (const auto& c : cases) {
    // Starts as the wrong answer, so a prompt that returns nothing cannot pass.
    bool yes = !c.yes;
    auto run = run_headless(c.keys, "", [&](platform::Pc& pc, const std::string&) {
      Console console(pc);
      console.print("(Y/N) ?");
      yes = read_yes_no(console, KeyEcho::None, {"YES", "NO"});
    });
    EXPECT_EQ(run.status, 0) << c.keys;
    EXPECT_EQ(yes, c.yes) << c.keys;
    EXPECT_EQ(run.screen_row(1), padded(c.row)) << c.keys;
  }
}

TEST(YesNo, WithoutAnswersWritesOnlyTheEcho) {
  bool yes = true;
  auto run = run_headless("xn", "", [&](platform::Pc& pc, const std::string&) {
    Console console(pc);
    yes = read_yes_no(console, KeyEcho::Printable);
  });
  EXPECT_FALSE(yes);
  EXPECT_EQ(run.screen_row(1), padded("xn"));
  // Two echoed keys and no line end leave the cursor in column 3.
  EXPECT_EQ(run.pc->screen().col(), 3);
}

TEST(TypedChoice, OnlyALineOfOneOfferedLetterChooses) {
  struct Case {
    const char* line;
    char chosen;
  } cases[] = {
      {"s", 'S'}, {"S", 'S'}, {"e", 'E'}, {"", 0}, {"x", 0}, {"Printer", 0}, {"s ", 0}, {" s", 0}, {"1", 0},
  };
  // The line must be exactly one offered letter: "Printer" starts with P but is longer, and "s "
  // is not trimmed, so both give 0.
  for (const auto& c : cases) EXPECT_EQ(typed_choice(c.line, "SPE"), c.chosen) << '"' << c.line << '"';
}

}  // namespace
}  // namespace kelvor::common
