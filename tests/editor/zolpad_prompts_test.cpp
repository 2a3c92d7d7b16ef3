#include <gtest/gtest.h>

#include <string>

#include "editor/prompts.h"
#include "platform/program_runner.h"
#include "tests/editor/zolpad_run.h"

namespace kelvor::test {
namespace {

const std::string kSaveQuestion = padded("Save document (Y/n) Yes");
const std::string kExitQuestion =
    padded("Exit KELVOR (y/N) No                           Press Esc to return to document");

TEST(ZolpadEsc, AsksToSaveThenToExit) {
  ZolpadRun zolpad("esc-exit");
  auto run = zolpad.run(
      "abc{Esc}n"
      "y");
  EXPECT_EQ(run.status, 0);
  // Screens 0 to 3: the first screen and the three letters.
  EXPECT_EQ(run.rows(4)[24], kSaveQuestion);
  EXPECT_EQ(cursor_of(run, 4), std::make_pair(25, 24));
  EXPECT_EQ(run.rows(5)[24], kExitQuestion);
  EXPECT_EQ(cursor_of(run, 5), std::make_pair(25, 21));
  // Y ends the program on a cleared screen.
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(run.screen_row(r), std::string(80, ' '));
}

TEST(ZolpadEsc, OtherAnswersReturnToTheDocument) {
  ZolpadRun zolpad("esc-return");
  // Esc N Esc, Esc N x, and Esc Enter or Y with Esc at the save prompt all
  // come back to the document as it was, the typed row stored.
  for (const std::string keys : {"ab{Esc}n{Esc}",
                                 "ab{Esc}N"
                                 "x",
                                 "ab{Esc}{Enter}{Esc}", "ab{Esc}Y{Esc}"}) {
    auto run = zolpad.run(keys + "{F3}");
    EXPECT_EQ(run.status, 3) << keys;
    EXPECT_EQ(run.screen_row(2).substr(0, 3), "ab ") << keys;
    EXPECT_EQ(run.screen_row(3).substr(79), "\x1B") << keys;
    EXPECT_EQ(run.screen_row(25), kHelp1) << keys;
  }
}

// Runs a prompt on its own, on row 25 from `column`, and keeps what it left.
struct PromptRun {
  HeadlessRun run;
  std::string field;
  bool cancelled = false;
  bool answer = false;
};

PromptRun field_input_run(const std::string& keys, int column) {
  PromptRun out;
  out.run = run_headless(keys, "", [&](platform::Pc& pc, const std::string&) {
    editor::Editor editor(pc);
    pc.screen().locate(1, 1);
    pc.screen().write("top row");
    pc.screen().locate(25, column);
    editor::field_input(editor);
    out.field = editor.field_text.str();
    out.cancelled = editor.cancel_flag;
    throw platform::EndProgram{};
  });
  return out;
}

TEST(ZolpadFieldInput, EndsAtEnterF1OrEsc) {
  struct Case {
    std::string keys;
    std::string field;
    bool cancelled;
  };
  const Case cases[] = {
      {"12{Enter}", "12", false},
      {"12{F1}", "12", false},
      {"12{Esc}", "", true},
      {"1{Bksp}{Bksp}23{Bksp}4{Enter}", "24", false},
      // An arrow is echoed and kept as its two characters.
      {"a{Left}{Enter}", std::string("a\0K", 3), false},
  };
  for (const Case& c : cases) {
    auto r = field_input_run(c.keys, 25);
    EXPECT_EQ(r.field, c.field) << c.keys;
    EXPECT_EQ(r.cancelled, c.cancelled) << c.keys;
  }
  auto r = field_input_run("1{Bksp}{Bksp}23{Bksp}4{Enter}", 25);
  EXPECT_EQ(r.run.screen_row(25).substr(24, 4), "24  ");
}

TEST(ZolpadFieldInput, KeysPastColumn80AreIgnoredAndNothingScrolls) {
  auto r = field_input_run("abcdefgh{Left}{Bksp}{Left}x{Enter}", 75);
  // Six letters fill columns 75 to 80; g and h and the arrow find no room.
  // Backspace frees column 80, where the arrow's two characters still do
  // not fit and x does.
  EXPECT_EQ(r.field, "abcdex");
  EXPECT_EQ(r.run.screen_row(25).substr(74), "abcdex");
  EXPECT_EQ(r.run.screen_row(1).substr(0, 7), "top row");
  auto wide = field_input_run("abcd{Down}{Enter}", 75);
  EXPECT_EQ(wide.field, std::string("abcd\0P", 6));
  EXPECT_EQ(wide.run.screen_row(1).substr(0, 7), "top row");
}

TEST(ZolpadYesNo, WaitsForYOrNAndEchoesOtherKeys) {
  for (auto [keys, answer] : {std::pair{" {Enter}xn", false}, std::pair{"{F1}qY", true}}) {
    PromptRun out;
    out.run = run_headless(keys, "", [&](platform::Pc& pc, const std::string&) {
      editor::Editor editor(pc);
      editor::ask_yes_no_on_status_row(editor, "Continue");
      out.answer = editor.yes_no_answer;
      throw platform::EndProgram{};
    });
    EXPECT_EQ(out.answer, answer) << keys;
    EXPECT_EQ(out.run.screen_row(25).substr(0, 17), answer ? "Continue (Y/N)qY " : "Continue (Y/N)xn ") << keys;
  }
}

TEST(ZolpadAltKeys, ListShowsEveryEntryAndAnAssignedKeyTypes) {
  ZolpadRun zolpad("alt-keys");
  auto assign_q = [](editor::Editor& e) { e.alt_key_table[13].assigned_code = 'q'; };
  auto run = zolpad.run("{A-q}{A-w}{C-F2}{Enter}", assign_q);
  auto list = run.rows(3);
  EXPECT_EQ(list[0], padded("ALT-KEY Assignments from file ZOLKEYS.DAT"));
  EXPECT_EQ(list[1], "` = Not set         1 = Not set         2 = Not set         3 = Not set         ");
  EXPECT_EQ(list[4], "= = Not set         Q = q               W = Not set         E = Not set         ");
  EXPECT_EQ(list[12], padded(", = Not set         . = Not set         / = Not set"));
  EXPECT_EQ(list[13], padded("Press Enter:"));
  EXPECT_EQ(cursor_of(run, 3), std::make_pair(14, 14));
  // Alt+Q typed "q"; Alt+W, unassigned, did nothing; after the list the
  // document is drawn again.
  EXPECT_EQ(run.screen_row(2).substr(0, 2), "q ");
  EXPECT_EQ(run.rows(2)[0].substr(11, 9), "  1 , 2  ");
}

TEST(ZolpadOutside, F1AndCtrlF1RunTheCommandInterpreterAndRedraw) {
  ZolpadRun zolpad("outside");
  // Typed over line 1 (Ins: typeover), then stored by F1.
  auto run = zolpad.run("{F3}{Ins}ab{F1}{C-F1}", numbered_lines(2));
  EXPECT_EQ(zolpad.commands, (std::vector<std::string>{"wqhelp zol.hlp", ""}));
  EXPECT_EQ(run.screen_row(2).substr(0, 7), "abne 1 ");
  EXPECT_EQ(run.screen_row(3).substr(0, 7), "line 2 ");
}

}  // namespace
}  // namespace kelvor::test
