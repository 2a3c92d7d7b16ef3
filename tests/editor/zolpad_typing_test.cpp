#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor/zolpad_run.h"

namespace kelvor::test {
namespace {

using Lines = std::vector<std::string>;

// SetupFile with line length 21, the shortest it sets.
constexpr const char* kLineLength21 = "C:\r\n 21 \r\n\r\n 7 , 0 \r\n 0 , 7 \r\n";

void set_line_length_21(const ZolpadRun& zolpad) { zolpad.add("KELVOR2.INI", kLineLength21); }

struct WrapCase {
  const char* name;
  std::string keys;
  std::string status;
  Lines rows;
  std::pair<int, int> cursor;
  Lines document;  // the row under the cursor is not stored yet
  bool insert_mode = true;
  Lines start = {};
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class ZolpadWordWrap : public ::testing::TestWithParam<WrapCase> {};

// Typing into the column of the line length carries the last word, or the
// last letter of a row without blanks, onto a new line.
TEST_P(ZolpadWordWrap, TypingIntoTheLineLengthColumnCarriesTheWordOn) {
  const WrapCase& c = GetParam();
  ZolpadRun zolpad(std::string("wrap-") + c.name);
  set_line_length_21(zolpad);
  Lines document;
  auto run = zolpad.run(c.keys, document_of(c.start), [&](const editor::Editor& e) { document = lines_of(e); });
  EXPECT_EQ(joined_screen(run), expected_screen({c.status, c.insert_mode, 21}, c.rows));
  EXPECT_EQ(cursor_of(run), c.cursor);
  EXPECT_EQ(document, c.document);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZolpadWordWrap,
                         ::testing::Values(
                             // The row keeps its words and the blank after them.
                             WrapCase{"word",
                                      "aaaa bbbb cccc dddddx",
                                      "  2 , 7     36 K",
                                      {"aaaa bbbb cccc", "dddddx"},
                                      {3, 7},
                                      {"aaaa bbbb cccc "}},
                             // No letter stands on both rows.
                             WrapCase{"no_blank",
                                      "abcdefghijklmnopqrstu",
                                      "  2 , 2     36 K",
                                      {"abcdefghijklmnopqrst", "u"},
                                      {3, 2},
                                      {"abcdefghijklmnopqrst"}},
                             // A blank typed there moves the word and puts a blank after it.
                             WrapCase{"blank",
                                      "{Ins}aaaa bbbb cccc ddddd ",
                                      "  2 , 7     36 K",
                                      {"aaaa bbbb cccc", "ddddd"},
                                      {3, 7},
                                      {"aaaa bbbb cccc "},
                                      false},
                             // Within the document the rows below move down a line; they are
                             // drawn again down to the first past the end, so the end marker
                             // waits for the next full redraw.
                             WrapCase{"lines_below",
                                      "{F3}{Down}{End} abcdefghijklmnopq",
                                      "  3 , 18     36 K",
                                      {"one", "two", "abcdefghijklmnopq", "three", "four"},
                                      {4, 18},
                                      {"one", "two ", "", "three", "four"},
                                      true,
                                      {"one", "two", "three", "four"}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ZolpadTyping, WrapOnTheBottomRowScrollsElevenLinesAndShowsTheNewLineOnRow13) {
  ZolpadRun zolpad("wrap-bottom");
  set_line_length_21(zolpad);
  Lines document;
  auto run = zolpad.run("{F3}" + times(21, "{Down}") + "{End} abcdefghijklm", numbered_lines(30),
                        [&](const editor::Editor& e) { document = lines_of(e); });
  Lines rows;
  for (int i = 12; i <= 22; ++i) rows.push_back("line " + std::to_string(i));
  rows.push_back("abcdefghijklm");
  for (int i = 23; i <= 30; ++i) rows.push_back("line " + std::to_string(i));
  rows.push_back("\x1B");
  EXPECT_EQ(joined_screen(run), expected_screen({"  23 , 14     36 K", true, 21}, rows));
  EXPECT_EQ(cursor_of(run), std::make_pair(13, 14));
  ASSERT_EQ(document.size(), 31u);
  EXPECT_EQ(document[21], "line 22");
  EXPECT_EQ(document[22], "abcdefghijklm");
  EXPECT_EQ(document[23], "line 23");
}

// Typing stores the row first, and the stored row hides a shown block with
// a redraw of its own; the new line still comes on row 13.
TEST(ZolpadTyping, WrapOnTheBottomRowInAShownBlock) {
  ZolpadRun zolpad("wrap-bottom-block");
  set_line_length_21(zolpad);
  auto run = zolpad.run("{F3}{F9}{F9}" + times(21, "{Down}") + "{Ins}aaaa bbbb cccc ddddd", numbered_lines(30));
  EXPECT_EQ(run.screen_row(12), padded("laaaa bbbb cccc"));
  EXPECT_EQ(run.screen_row(13), padded("ddddd"));
  EXPECT_EQ(cursor_of(run), std::make_pair(13, 6));
}

// Insert-mode overflows: the first opens a new line; the next joins the
// moved words to the following line while it has room; one that finds no
// room opens a new line, and so does the overflow after it.
TEST(ZolpadTyping, InsertOverflowsOpenANewLineOrJoinTheNextByTurns) {
  ZolpadRun zolpad("insert-overflow");
  set_line_length_21(zolpad);
  const Lines start = {"aaaa bbbb cccc dddd", "zz", "eeee ffff gggg hhhh", std::string(18, 'y')};
  const std::string keys = "{F3}" + times(5, "{Right}") + "xy"  // a new line for "dddd"
                           + times(3, "{Down}") + "xy"          // no room beside the y's: a new line
                           + times(3, "{Up}") + "12345"         // a new line for "cccc" though "dddd" has room
                           + "abcde";                           // "bb" joins "cccc"
  auto run = zolpad.run(keys, document_of(start));
  const Lines rows = {"aaaa xybb12345abcde", "bb cccc", "dddd", "zz", "eeee ffxyff gggg", "hhhh",
                      std::string(18, 'y'),  "\x1B"};
  EXPECT_EQ(joined_screen(run), expected_screen({"  1 , 20     36 K", true, 21}, rows));
  EXPECT_EQ(cursor_of(run), std::make_pair(2, 20));
}

TEST(ZolpadTyping, InsertOverflowOnTheLastLineAddsALineEvenWhenJoined) {
  ZolpadRun zolpad("insert-last-line");
  set_line_length_21(zolpad);
  // The first overflow opens line 2; the second joins "dddd" to the empty line 3.
  Lines document;
  auto run = zolpad.run("{F3}" + times(5, "{Right}") + "xy{Down}{Home}abc def ghi jkl x",
                        document_of({"aaaa bbbb cccc dddd"}), [&](const editor::Editor& e) { document = lines_of(e); });
  EXPECT_EQ(joined_screen(run), expected_screen({"  2 , 18     36 K", true, 21},
                                                Lines{"aaaa xybbbb cccc", "abc def ghi jkl x", "dddd", "\x1B"}));
  EXPECT_EQ(document, (Lines{"aaaa xybbbb cccc", "abc def ghi jkl x", "dddd "}));
}

struct KeyCase {
  const char* name;
  std::string keys;
  std::string row;
  std::pair<int, int> cursor;
};

// Typed characters and the case keys on the line "ab1d".
TEST(ZolpadTyping, TypedCharactersAndCaseKeysChangeTheRow) {
  const KeyCase cases[] = {
      {"typeover replaces", "{Ins}{Right}X", "aX1d", {2, 3}},
      {"insert pushes the rest right", "{Right}X", "aXb1d", {2, 3}},
      {"insert beyond the text types over", "{End}{Right}{Right}X", "ab1d  X", {2, 8}},
      {"Ctrl-A upper-cases letters and steps over a digit", "{C-a}{Right}{C-a}{C-a}", "Ab1D", {2, 5}},
      {"Ctrl-Z lower-cases", "{C-a}{Left}{C-z}", "ab1d", {2, 2}},
  };
  for (const KeyCase& c : cases) {
    ZolpadRun zolpad("keys");
    auto run = zolpad.run("{F3}" + c.keys, document_of({"ab1d"}));
    EXPECT_EQ(run.screen_row(2), padded(c.row)) << c.name;
    EXPECT_EQ(cursor_of(run), c.cursor) << c.name;
  }
}

TEST(ZolpadTyping, CaseKeyAtTheLineLengthGoesOnToTheNextRow) {
  ZolpadRun zolpad("case-at-line-length");
  set_line_length_21(zolpad);
  Lines document;
  auto run = zolpad.run("{F3}{End}{Left}{C-a}", document_of({"abcdefghijklmnopqrstu", "next"}),
                        [&](const editor::Editor& e) { document = lines_of(e); });
  EXPECT_EQ(cursor_of(run), std::make_pair(3, 1));
  EXPECT_EQ(document, (Lines{"abcdefghijklmnopqrstU", "next"}));
}

// A wrap or an insert overflow that would take the document past 1500 lines
// stores the row as it stands and fails with error 9 before a line moves;
// the way back shows the document from line 1.
TEST(ZolpadTyping, AWrapPastLine1500IsError9AndMovesNoLine) {
  struct Case {
    const char* name;
    std::string keys;
    int changed_line;
    std::string changed_text;
  };
  const Case cases[] = {
      {"word wrap", "{F4}{End} abcdefghijk", 1500, "line 1500 abcdefghijk"},
      {"insert overflow", "{F3}x", 1, "aaaa bbbb cccc ddddd"},
  };
  for (const Case& c : cases) {
    ZolpadRun zolpad("wrap-1500");
    set_line_length_21(zolpad);
    Lines document;
    auto run = zolpad.run(
        c.keys + "{Enter}",
        [](editor::Editor& e) {
          numbered_lines(1500)(e);
          e.document.set_line(1, "aaaa bbbb cccc ddddd");
        },
        [&](const editor::Editor& e) { document = lines_of(e); });
    EXPECT_TRUE(screen_shows(run, "Error  9   Ref: 0")) << c.name;
    EXPECT_EQ(run.screen_row(2), padded("aaaa bbbb cccc ddddd")) << c.name;
    ASSERT_EQ(document.size(), 1500u) << c.name;
    EXPECT_EQ(document[c.changed_line - 1], c.changed_text) << c.name;
    EXPECT_EQ(document[1], "line 2") << c.name;
    EXPECT_EQ(document[1498], "line 1499") << c.name;
  }
}

}  // namespace
}  // namespace kelvor::test
