#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor/zolpad_run.h"
#include "tests/support/sound_log.h"

namespace kelvor::test {
namespace {

using Lines = std::vector<std::string>;

// What a run left: the document and the copy buffer.
struct Left {
  Lines document;
  Lines copy;
  int octave = 0;
};

std::function<void(const editor::Editor&)> keep(Left& left) {
  return [&left](const editor::Editor& e) {
    for (int i = 1; i <= e.document.line_count(); ++i) left.document.push_back(e.document.line(i));
    for (int i = 0; i < e.copy_line_count; ++i) left.copy.push_back(e.copy_buffer[i].str());
    left.octave = e.pc.speaker().music_state().octave;
  };
}

const Lines kRectangle = {"a123456789012", "b123456789012", "short", "", "e123456789012", "f123456789012"};

TEST(ZolpadBlocks, TwoOppositeCornersMarkTheRectangleBetweenThem) {
  ZolpadRun zolpad("mark");
  Left left;
  // Line 5, column 10, then line 2, column 3 (the first F9 moved the cursor right).
  auto run = zolpad.run(
      "{F3}" + times(4, "{Down}") + times(9, "{Right}") + "{F9}" + times(3, "{Up}") + times(8, "{Left}") + "{F9}",
      document_of(kRectangle), keep(left));
  const int first_mark = static_cast<int>(run.dumps().size()) - 14;
  EXPECT_EQ(run.rows(first_mark)[0].substr(63), "MARK: 5, 10    | ");
  EXPECT_EQ(cursor_of(run, first_mark), std::make_pair(6, 11));

  Lines rows = kRectangle;
  rows.push_back("\x1B");
  EXPECT_EQ(joined_screen(run), expected_screen({.figures = "  2 , 3     36 K", .status_text = "COPY: 4 LINES"}, rows));
  EXPECT_EQ(left.copy, (Lines{"23456789", "ort", "", "23456789"}));
  // The block's columns in the highlight colours on every line, short or
  // empty ones too; the lines around it and column 80 in the normal ones.
  const std::string block = "nn" + std::string(8, 'h') + std::string(70, 'n');
  for (int row = 3; row <= 6; ++row) EXPECT_EQ(colours_of(run, row, 80), block) << "row " << row;
  EXPECT_EQ(colours_of(run, 2, 80), std::string(80, 'n'));
  EXPECT_EQ(colours_of(run, 7, 80), std::string(80, 'n'));
}

TEST(ZolpadBlocks, F9TwiceInOnePlaceMarksOneLineTwoColumnsWide) {
  ZolpadRun zolpad("mark-twice");
  Left left;
  auto run = zolpad.run("{F3}{F9}{F9}", numbered_lines(3), keep(left));
  EXPECT_EQ(left.copy, (Lines{"li"}));
  EXPECT_EQ(colours_of(run, 2, 4), "hhnn");
  EXPECT_EQ(run.rows()[0].substr(63), "COPY: 1 LINES  | ");
}

// Row r of a dump's attributes, as the hex digits the dump gives.
std::string attributes_of(const std::string& dump, int row) {
  return dump.substr(dump.find("--\n") + 3 + static_cast<std::size_t>(row - 1) * 161, 160);
}

TEST(ZolpadBlocks, AMarkOfMoreThan100LinesKeepsTheFirst100AndWarns) {
  ZolpadRun zolpad("mark-100");
  // Highlights in 1 on 3, so that the warning's own colours show.
  zolpad.add("KELVOR2.INI", "C:\r\n 79 \r\n\r\n 7 , 0 \r\n 1 , 3 \r\n");
  SoundLog sounds;
  zolpad.settings.speaker.log_path = sounds.path();
  Left left;
  auto run = zolpad.run("{F3}{F9}" + times(13, "{PgDn}") + "{F9}", numbered_lines(200), keep(left));
  ASSERT_EQ(left.copy.size(), 100u);
  EXPECT_EQ(left.copy.front(), "li");
  EXPECT_EQ(left.copy.back(), "li");
  EXPECT_EQ(run.rows()[0].substr(63), "COPY: 100 LINES| ");
  // The warning stands on row 24 while the sound plays, in 0 on 7 up to
  // column 79, and the octave stays 1 for the sounds after it.
  int during = -1;
  for (std::size_t i = 0; i < run.dumps().size(); ++i)
    if (run.rows(static_cast<int>(i))[23].starts_with("WARNING")) during = static_cast<int>(i);
  ASSERT_GE(during, 0);
  EXPECT_EQ(run.rows(during)[23], padded("WARNING...ONLY 100 LINES PLACED USED"));
  std::string attributes;
  for (int c = 1; c <= 79; ++c) attributes += "70";
  EXPECT_EQ(attributes_of(run.dumps()[during], 24), attributes + "31");
  EXPECT_EQ(sounds.text(), "play O1A64P1P1\n");
  EXPECT_EQ(left.octave, 1);
}

// Keys and the document they leave.
struct KeysCase {
  const char* name;
  std::string keys;
  Lines document;
};

// Copies column 6 of lines 1 to 3 of the numbered lines ("1", "2", "3")
// and leaves the cursor on line 3, column 6.
const std::string kCopyDigits = "{F3}{End}{Left}{F9}{Down}{Down}{Left}{F9}";

std::vector<std::string> numbered(int first, int last) {
  std::vector<std::string> lines;
  for (int i = first; i <= last; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

TEST(ZolpadBlocks, F10OpensNewLinesForTheCopy) {
  ZolpadRun zolpad("paste-insert");
  Left left;
  auto run = zolpad.run(kCopyDigits + "{Home}{F10}", numbered_lines(10), keep(left));
  // Each copy line padded to one blank past the widest; the old lines 3 to
  // 10 are now 6 to 13; the cursor stays and the block is no longer shown.
  Lines document = {"line 1", "line 2", "1 ", "2 ", "3 "};
  for (const std::string& line : numbered(3, 10)) document.push_back(line);
  EXPECT_EQ(left.document, document);
  Lines rows = {"line 1", "line 2", "1", "2", "3"};
  for (const std::string& line : numbered(3, 10)) rows.push_back(line);
  rows.push_back("\x1B");
  EXPECT_EQ(joined_screen(run), expected_screen({.figures = "  3 , 1     36 K", .status_text = "COPY: 3 LINES"}, rows));
  EXPECT_EQ(cursor_of(run), std::make_pair(4, 1));
  EXPECT_EQ(colours_of(run, 4, 80), std::string(80, 'n'));
}

TEST(ZolpadBlocks, CtrlCWritesTheCopyOverTheText) {
  const KeysCase cases[] = {
      // The rest of each line stays.
      {"inside the document", "{Up}{Left}{Left}{Left}{C-c}", {"line 1", "li1e 2", "li2e 3", "li3e 4", "line 5"}},
      // Below the end the count grows to the last pasted line.
      {"after the last line",
       "{Down}{Down}{Down}{Home}{C-c}",
       {"line 1", "line 2", "line 3", "line 4", "line 5", "1 ", "2 ", "3 "}},
  };
  for (const KeysCase& c : cases) {
    ZolpadRun zolpad("paste-overlay");
    Left left;
    zolpad.run(kCopyDigits + c.keys, numbered_lines(5), keep(left));
    EXPECT_EQ(left.document, c.document) << c.name;
  }
}

// A copy line of 30 characters pasted at column 70 of a short line: the
// line is 100 characters long and goes on on the next row.
TEST(ZolpadBlocks, APasteCanMakeALineLongerThanTheRow) {
  ZolpadRun zolpad("paste-long");
  Left left;
  const std::string copy = "abcdefghijklmnopqrstuvwxyz0123";
  auto run = zolpad.run("{F3}{F9}{End}{Left}{F9}{Down}{End}" + times(64, "{Right}") + "{C-c}",
                        document_of({copy, "short"}), keep(left));
  ASSERT_EQ(left.document.size(), 2u);
  EXPECT_EQ(left.document[1], "short" + std::string(64, ' ') + copy + " ");
  EXPECT_EQ(run.screen_row(3), "short" + std::string(64, ' ') + copy.substr(0, 11));
  EXPECT_EQ(run.screen_row(4), padded(copy.substr(11) + " ").substr(0, 79) + "\x1B");
  EXPECT_EQ(cursor_of(run), std::make_pair(3, 70));
}

// F10 waits for a completed mark; Ctrl-C between the two presses of F9
// pastes the copy made before.
TEST(ZolpadBlocks, PastesBeforeAMarkIsComplete) {
  const KeysCase cases[] = {
      {"F10 before any mark", "{F3}{F10}{C-c}", {"line 1", "line 2", "line 3"}},
      {"F10 between the presses", "{F3}{F9}{F9}{Down}{F9}{F10}", {"line 1", "line 2", "line 3"}},
      {"Ctrl-C between the presses", "{F3}{F9}{F9}{Down}{F9}{C-c}", {"line 1", "lili 2", "line 3"}},
  };
  for (const KeysCase& c : cases) {
    ZolpadRun zolpad("paste-early");
    Left left;
    zolpad.run(c.keys, numbered_lines(3), keep(left));
    EXPECT_EQ(left.document, c.document) << c.name;
  }
}

// A paste that would take the document past line 1500 is error 9 before a
// line moves; the way back shows line 1.
TEST(ZolpadBlocks, APastePastLine1500IsError9AndMovesNoLine) {
  const std::string copy_two = "{F3}{F9}{Down}{F9}";
  const std::pair<const char*, std::string> cases[] = {
      {"F10 on a document of 1499 lines", copy_two + "{F10}"},
      {"Ctrl-C on line 1500", copy_two + "{F4}{Down}{C-c}"},
  };
  for (const auto& [name, keys] : cases) {
    ZolpadRun zolpad("paste-1500");
    Left left;
    auto run = zolpad.run(keys + "{Enter}", numbered_lines(1499), keep(left));
    EXPECT_TRUE(screen_shows(run, "Error  9   Ref: 0")) << name;
    EXPECT_EQ(left.document, numbered(1, 1499)) << name;
    EXPECT_EQ(run.screen_row(2), padded("line 1")) << name;
  }
}

// The echo step highlights the cell under the cursor inside a shown block;
// what is typed there stays in the normal colours until the row is stored,
// which hides the block.
TEST(ZolpadBlocks, TypingInAShownBlock) {
  const std::string mark = "{F3}{F9}{Down}{Down}{End}{F9}{Up}{Home}{Right}{Right}";  // lines 1-3, columns 1-7
  ZolpadRun zolpad("echo-block");
  auto typed = zolpad.run(mark + "X", numbered_lines(3));
  EXPECT_EQ(typed.screen_row(3).substr(0, 8), "liXne 2 ");
  EXPECT_EQ(colours_of(typed, 3, 9), "hhnhnnnnn");
  EXPECT_EQ(colours_of(typed, 4, 9), "hhhhhhhnn");
  auto left = zolpad.run(mark + "X{Down}", numbered_lines(3));
  for (int row = 2; row <= 4; ++row) EXPECT_EQ(colours_of(left, row, 80), std::string(80, 'n')) << "row " << row;
}

}  // namespace
}  // namespace kelvor::test
