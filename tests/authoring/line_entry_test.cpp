// The wizard's line entry: typed lines, key texts, Backspace, word wrap
// with the carried word, back-up and the yes/no reader.
#include <gtest/gtest.h>

#include <map>

#include "authoring/create_wizard.h"
#include "tests/authoring/wizard_run.h"
#include "tests/support/sound_log.h"

namespace kelvor::test {
namespace {

using authoring::CreateWizard;

struct EntryRun {
  HeadlessRun run;
  std::vector<std::string> lines;
  int tones = 0;
};

// Reads `count` entry lines, each behind a ">" prompt, with these key texts.
EntryRun read_lines(const std::string& name, const std::string& keys, int count,
                    const std::map<int, std::string>& texts = {}) {
  ScratchDir dir("entry-" + name);
  SoundLog sounds_made;
  platform::Settings settings = dir.settings();
  settings.speaker.log_path = sounds_made.path();
  EntryRun r;
  r.run = run_headless(settings, keys, "", [&](platform::Pc& pc, const std::string& tail) {
    desk::ZolDesk desk(pc, tail);
    CreateWizard wizard(desk);
    wizard.key_text(9) = ".B\r";
    wizard.key_text(10) = ".A\r";
    for (const auto& [n, text] : texts) wizard.key_text(n) = text;
    for (int i = 0; i < count; ++i) {
      desk.console().print(">");
      r.lines.push_back(wizard.read_entry_line());
    }
  });
  std::istringstream sounds(sounds_made.text());
  for (std::string line; std::getline(sounds, line);) {
    EXPECT_EQ(line, "tone 100 2");
    ++r.tones;
  }
  return r;
}

struct EntryCase {
  const char* name;
  std::string keys;
  std::map<int, std::string> texts;
  std::vector<std::string> lines;
  int tones;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

const std::string a69(69, 'a'), a70(70, 'a'), a72(72, 'a'), a77(77, 'a');

class LineEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(LineEntry, GivesTheLinesAndSoundsEveryExtendedKey) {
  const EntryCase& c = GetParam();
  EntryRun r = read_lines(c.name, c.keys, static_cast<int>(c.lines.size()), c.texts);
  EXPECT_EQ(r.run.status, 0);
  EXPECT_EQ(r.lines, c.lines);
  EXPECT_EQ(r.tones, c.tones);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineEntry,
    ::testing::Values(
        EntryCase{"typed", "a b,\"c\"{Enter}", {}, {"a b,\"c\""}, 0},
        // Backspace and the left arrow on an empty line change nothing.
        EntryCase{"backspace", "{Bksp}{Left}ab{Bksp}c{Left}d{Enter}", {}, {"ad"}, 2},
        EntryCase{"keys_without_text", "{Up}{Home}{F5}{S-F1}{Del}x{Enter}", {}, {"x"}, 5},
        EntryCase{"esc_ends_the_line", "ab{Esc}", {}, {"ab\x1b"}, 0},
        EntryCase{"f9_f10", "{F9}{F10}", {}, {".B", ".A"}, 2},
        EntryCase{"key_text_ends_the_line", "a{F1}", {{1, "hi\r"}}, {"ahi"}, 1},
        EntryCase{"key_text_lone_cr_is_enter", "ab{F2}", {{2, "\r"}}, {"ab"}, 1},
        EntryCase{"cr_inside_a_key_text_stays", "{F3}z{Enter}", {{3, "x\ry"}}, {"x\ryz"}, 1},
        EntryCase{"key_text_esc_alone_ends", "q{F4}", {{4, "\x1b"}}, {"q\x1b"}, 1},
        // The 77th character wraps at the last blank (position 70).
        EntryCase{"wrap_at_last_blank", a69 + " bbbbbbc{Enter}", {}, {a69, "bbbbbbc"}, 0},
        EntryCase{"no_blank_no_wrap", a77 + "b{Enter}", {}, {a77, "b"}, 0},
        // A key text past the 77th character: cut at the last blank of the first 76.
        EntryCase{
            "key_text_past_77", a70 + "{F4}{Enter}", {{4, "xx yyyy zzzzzzzzzz"}}, {a70 + "xx", "yyyy zzzzzzzzzz"}, 1},
        // An Esc typed as the 77th character travels with the carried word.
        EntryCase{"esc_as_77th",
                  a70 + " bbbbb{Esc}c{Enter}",
                  {},
                  {a70,
                   "bbbbb\x1b"
                   "c"},
                  0},
        // A carried key text's carriage return ends the next line at once.
        EntryCase{"carried_line_end", a72 + "{F4}", {{4, "the end\r"}}, {a72 + "the", "end"}, 1},
        // Without a blank to wrap at, a key text's carriage return still ends
        // the line and is not part of it.
        EntryCase{"long_key_text_line_end", a70 + "{F4}x{Enter}", {{4, "bbbbbbbbbb\r"}}, {a70 + "bbbbbbbbbb", "x"}, 1}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(LineEntryScreen, EchoesInTheInputColoursAndReturnsIn7On0) {
  EntryRun r = read_lines("colours", "ab{Esc}", 1);
  auto& screen = r.run.pc->screen();
  EXPECT_EQ(r.run.screen_row(1).substr(0, 4), ">ab\x1b");
  EXPECT_EQ(screen.attr_at(1, 2), 0x70);  // CREATE.INI's default: 0 on 7
  // Esc leaves the cursor on the row, behind the echo.
  EXPECT_EQ(screen.row(), 1);
  EXPECT_EQ(screen.col(), 5);
  EXPECT_EQ(screen.foreground(), 7);
  EXPECT_EQ(screen.background(), 0);
}

TEST(LineEntryScreen, BackspaceBlanksTheLastEcho) {
  EntryRun r = read_lines("bksp-screen", "abc{Bksp}{Bksp}x{Enter}", 1);
  EXPECT_EQ(r.run.screen_row(1).substr(0, 4), ">ax ");
  EXPECT_EQ(r.run.pc->screen().row(), 2);
}

TEST(LineEntryScreen, TheCarriedWordMovesToTheNextRow) {
  EntryRun r = read_lines("wrap-screen", a69 + " bbbbbbc{Enter}", 2);
  EXPECT_EQ(r.run.screen_row(1), ">" + a69 + std::string(10, ' '));
  EXPECT_EQ(r.run.screen_row(2).substr(0, 9), ">bbbbbbc ");
}

// back_up_line after ".B" typed as line n of an entry, the counter at n - 2.
TEST(BackUpLine, OnTheFirstLineBlanksOnlyItsOwnRowAndSetsTheFlag) {
  int counter = 99;
  bool flag = false;
  auto run = run_headless(".B{Enter}", "", [&](platform::Pc& pc, const std::string& tail) {
    desk::ZolDesk desk(pc, tail);
    CreateWizard wizard(desk);
    desk.console().print_line("heading");
    desk.console().print(">");
    wizard.read_entry_line();
    counter = wizard.back_up_line(1 - 2);
    flag = wizard.backed_past_start();
  });
  EXPECT_EQ(counter, 0);
  EXPECT_TRUE(flag);
  EXPECT_EQ(run.screen_row(1).substr(0, 8), "heading ");
  EXPECT_EQ(run.screen_row(2), std::string(80, ' '));
  EXPECT_EQ(run.pc->screen().row(), 2);
  EXPECT_EQ(run.pc->screen().col(), 1);
}

TEST(BackUpLine, OnALaterLineBlanksTheLineBeforeAndGoesThere) {
  int counter = 99;
  bool flag = true;
  auto run = run_headless(answers({"one", "two", ".b"}), "", [&](platform::Pc& pc, const std::string& tail) {
    desk::ZolDesk desk(pc, tail);
    CreateWizard wizard(desk);
    for (int i = 0; i < 3; ++i) {
      desk.console().print(">");
      wizard.read_entry_line();
    }
    counter = wizard.back_up_line(3 - 2);
    flag = wizard.backed_past_start();
  });
  EXPECT_EQ(counter, 1);
  EXPECT_FALSE(flag);
  EXPECT_EQ(run.screen_row(1).substr(0, 5), ">one ");
  EXPECT_EQ(run.screen_row(2), std::string(80, ' '));
  EXPECT_EQ(run.screen_row(3), std::string(80, ' '));
  EXPECT_EQ(run.pc->screen().row(), 2);
}

TEST(AskYesNo, EchoesEveryKeyOnItsOwnRowAndWaitsForYOrN) {
  std::vector<bool> answers;
  auto run = run_headless("xYqn", "", [&](platform::Pc& pc, const std::string& tail) {
    desk::ZolDesk desk(pc, tail);
    CreateWizard wizard(desk);
    answers.push_back(wizard.ask_yes_no());
    answers.push_back(wizard.ask_yes_no());
  });
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  for (int row = 1; row <= 4; ++row) EXPECT_EQ(run.screen_row(row)[0], "xYqn"[row - 1]);
}

}  // namespace
}  // namespace kelvor::test
