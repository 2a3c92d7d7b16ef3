/*
 * Checks how Enter, Backspace, Del, Ctrl-D, Ctrl-W, Ctrl-Y and F2 split, shorten, join and delete
 * lines. The LineCase tables share one body, which plays F3 and the case's keys into the editor
 * and compares screen, cursor and stored document. The document is read when the keys are used up,
 * so a row that was edited but not yet stored still has its old text there, while joins, splits
 * and deleted lines are in it at once. Two separate tests look at the F2 prompt and at Enter in a
 * full document of 1500 lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor/zolpad_run.h"

namespace kelvor::test {

namespace {

// A row as read from the screen: the text and blanks up to column 79.
std::string row_of(std::string text) {
  // resize also cuts, so a longer text would lose what lies behind column 79.
  text.resize(79, ' ');
  return text;
}

std::string right(int n) { return times(n, "{Right}"); }
std::string down(int n) { return times(n, "{Down}"); }

// The fields from status on are what must be found after the keys. rows begins with screen row 2
// and, where the document ends on the screen, includes the character 27 shown after its last line;
// cursor is row and column, both counted from 1.
struct LineCase {
  const char* name;
  Lines start;
  std::string keys;  // after F3, which draws the document with the cursor on row 2
  std::string status;
  Lines rows;
  std::pair<int, int> cursor;
  // Trailing blanks count here, unlike in rows: a line split by Enter is "hello" on the screen and
  // "hello " in the document.
  Lines document;  // when the keys are used up
};

// Called by GoogleTest to name the case in a failure message; otherwise the struct would be
// printed as bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class ZolpadLineOperations : public ::testing::TestWithParam<LineCase> {};

TEST_P(ZolpadLineOperations, ScreenCursorAndDocument) {
  const LineCase& c = GetParam();
  ZolpadRun zolpad(std::string("lines-") + c.name);
  Lines document;
  auto run =
      zolpad.run("{F3}" + c.keys, document_of(c.start), [&](const editor::Editor& e) { document = lines_of(e); });
  // The title row is given its status alone and keeps its defaults for the rest, as no case here
  // changes the line length.
  EXPECT_EQ(joined_screen(run), expected_screen(TitleRow{c.status}, c.rows));
  EXPECT_EQ(cursor_of(run), c.cursor);
  EXPECT_EQ(document, c.document);
}

// Both ends are included; a first number above the last gives no lines.
Lines numbered(int first, int last) {
  Lines lines;
  for (int i = first; i <= last; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

// The left list is taken by value, so the sum is built in a copy and the caller's list stays as it
// is.
Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(Enter, ZolpadLineOperations,
                         ::testing::Values(
                             // The new line carries the row's blanks up to column 79.
                             LineCase{"InTheMiddle",
                                      {"hello world", "next"},
                                      right(6) + "{Enter}",
                                      "  2 , 1     36 K",
                                      {"hello", "world", "next", "\x1B"},
                                      {3, 1},
                                      {"hello ", row_of("hello world").substr(6), "next"}},
                             LineCase{"OnTheRowBelowTheLastLineAddsTwoLines",
                                      {"one"},
                                      "{Down}{Enter}",
                                      "  3 , 1     36 K",
                                      {"one", "", "", "\x1B"},
                                      {4, 1},
                                      {"one", "", row_of("")}},
                             // On row 23 the view moves one line and the new line stands on row 23.
                             LineCase{
                                 "OnRow23",
                                 numbered(1, 30),
                                 down(21) + "{End}{Left}{Left}{Enter}",
                                 "  23 , 1     36 K",
                                 numbered(2, 21) + Lines{"line", "22"},
                                 {23, 1},
                                 numbered(1, 21) + Lines{"line ", row_of("line 22").substr(5)} + numbered(23, 30)}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A character removed inside the line changes the screen row alone, so the document still says
// "abcd"; a join is stored at once and leaves the cursor right behind the upper line's old text.
// In the fourth case "bb " fills up to column 73 and "cc " up to 76; "ddd" and its blank would
// reach column 80, so it stays below.
INSTANTIATE_TEST_SUITE_P(
    Backspace, ZolpadLineOperations,
    ::testing::Values(
        LineCase{"InsideTheLine", {"abcd"}, right(2) + "{Bksp}", "  1 , 2     36 K", {"acd", "\x1B"}, {2, 2}, {"abcd"}},
        LineCase{"AtTheMarginOfAnEmptyLineDeletesIt",
                 {"abc", "", "def"},
                 "{Down}{Bksp}",
                 "  1 , 4     36 K",
                 {"abc", "def", "\x1B"},
                 {2, 4},
                 {"abc", "def"}},
        LineCase{"AtTheMarginJoinsWithoutABlank",
                 {"abc", "def", "ghi"},
                 "{Down}{Bksp}",
                 "  1 , 4     36 K",
                 {"abcdef", "ghi", "\x1B"},
                 {2, 4},
                 {"abcdef", "ghi"}},
        // Only the leading whole words that fit move up, each with its blank;
        // "ddd" would end in column 79 but its blank would not fit.
        LineCase{"AtTheMarginMovesTheWordsThatFit",
                 {std::string(70, 'a'), "bb cc ddd eeee"},
                 "{Down}{Bksp}",
                 "  1 , 71     36 K",
                 {std::string(70, 'a') + "bb cc", "ddd eeee", "\x1B"},
                 {2, 71},
                 {std::string(70, 'a') + "bb cc ", "ddd eeee"}},
        LineCase{"AtTheMarginOfLine1ChangesNothing",
                 {"abc"},
                 "{Bksp}",
                 "  1 , 1     36 K",
                 {"abc", "\x1B"},
                 {2, 1},
                 {"abc"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Del, ZolpadLineOperations,
    ::testing::Values(
        LineCase{"InsideTheLine", {"abcd"}, right(1) + "{Del}", "  1 , 2     36 K", {"acd", "\x1B"}, {2, 2}, {"abcd"}},
        LineCase{"OnTheLastCharacterClearsIt",
                 {"abc", "x"},
                 "{End}{Left}{Del}",
                 "  1 , 3     36 K",
                 {"ab", "x", "\x1B"},
                 {2, 3},
                 {"ab", "x"}},
        LineCase{"OnTheOnlyCharacterAtTheMarginDeletesTheLine",
                 {"x", "y"},
                 "{Del}",
                 "  1 , 1     36 K",
                 {"y", "\x1B"},
                 {2, 1},
                 {"y"}},
        LineCase{"BehindAFreshlyTypedLineJoinsTheNext",
                 {"abc", "def", "ghi"},
                 "{End}xy{Del}",
                 "  1 , 6     36 K",
                 {"abcxydef", "ghi", "\x1B"},
                 {2, 6},
                 {"abcxydef", "ghi"}},
        LineCase{"OnRow23BehindTheTextDoesNothing",
                 numbered(1, 30),
                 down(21) + "{End}{Del}",
                 "  22 , 8     36 K",
                 numbered(1, 22),
                 {23, 8},
                 numbered(1, 30)}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Ctrl-W stores the row filled to 79 columns less what it removed: without "two" 79 - 3 = 76
// characters are left, without the blank and "two" 79 - 4 = 75. Ctrl-D, in contrast, stores "abc"
// with no blanks behind it. Ctrl-Y also takes the cursor from column 3 back to column 1.
INSTANTIATE_TEST_SUITE_P(DeleteKeys, ZolpadLineOperations,
                         ::testing::Values(LineCase{"CtrlDClearsTheRestOfTheLine",
                                                    {"abcdef", "x"},
                                                    right(3) + "{C-d}",
                                                    "  1 , 4     36 K",
                                                    {"abc", "x", "\x1B"},
                                                    {2, 4},
                                                    {"abc", "x"}},
                                           LineCase{"CtrlDAtTheMarginDeletesTheLine",
                                                    {"abc", "def"},
                                                    "{C-d}",
                                                    "  1 , 1     36 K",
                                                    {"def", "\x1B"},
                                                    {2, 1},
                                                    {"def"}},
                                           LineCase{"CtrlYDeletesTheLineFromAnyColumn",
                                                    {"abc", "def"},
                                                    right(2) + "{C-y}",
                                                    "  1 , 1     36 K",
                                                    {"def", "\x1B"},
                                                    {2, 1},
                                                    {"def"}},
                                           // Ctrl-W deletes up to the next blank: on a letter the word, keeping
                                           // the blank after it; on a blank that blank and the word after it.
                                           LineCase{"CtrlWOnTheFirstLetterOfAWord",
                                                    {"one two three"},
                                                    right(4) + "{C-w}",
                                                    "  1 , 5     36 K",
                                                    {"one  three", "\x1B"},
                                                    {2, 5},
                                                    {row_of("one  three").substr(0, 76)}},
                                           LineCase{"CtrlWOnABlank",
                                                    {"one two three"},
                                                    right(3) + "{C-w}",
                                                    "  1 , 4     36 K",
                                                    {"one three", "\x1B"},
                                                    {2, 4},
                                                    {row_of("one three").substr(0, 75)}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

INSTANTIATE_TEST_SUITE_P(F2, ZolpadLineOperations,
                         ::testing::Values(LineCase{"ThreeOnLine8Of10",
                                                    numbered(1, 10),
                                                    down(7) + "{F2}3{Enter}",
                                                    "  8 , 1     36 K",
                                                    numbered(1, 7) + Lines{"\x1B"},
                                                    {9, 1},
                                                    numbered(1, 7)},
                                           LineCase{"TwoOnLine8Of10",
                                                    numbered(1, 10),
                                                    down(7) + "{F2}2{Enter}",
                                                    "  8 , 1     36 K",
                                                    numbered(1, 7) + Lines{"line 10", "\x1B"},
                                                    {9, 1},
                                                    numbered(1, 7) + Lines{"line 10"}},
                                           LineCase{"OnLine15Of10",
                                                    numbered(1, 10),
                                                    down(14) + "{F2}1{Enter}",
                                                    "  15 , 1     36 K",
                                                    numbered(1, 10) + Lines{"", "", "", "", "\x1B"},
                                                    {16, 1},
                                                    numbered(1, 10) + Lines{"", "", "", ""}},
                                           // A half goes to the even neighbour: 2.5 deletes two lines.
                                           LineCase{"AHalfGoesToTheEvenNeighbour",
                                                    numbered(1, 4),
                                                    "{F2}2.5{Enter}",
                                                    "  1 , 1     36 K",
                                                    {"line 3", "line 4", "\x1B"},
                                                    {2, 1},
                                                    numbered(3, 4)},
                                           LineCase{"EscDeletesNothing",
                                                    numbered(1, 3),
                                                    "{F2}2{Esc}",
                                                    "  1 , 1     36 K",
                                                    numbered(1, 3) + Lines{"\x1B"},
                                                    {2, 1},
                                                    numbered(1, 3)},
                                           LineCase{"TextDeletesNothing",
                                                    numbered(1, 3),
                                                    "{F2}x{Enter}",
                                                    "  1 , 1     36 K",
                                                    numbered(1, 3) + Lines{"\x1B"},
                                                    {2, 1},
                                                    numbered(1, 3)}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ZolpadLineOperations, F2AsksOnThePromptRow) {
  ZolpadRun zolpad("lines-f2-prompt");
  auto run = zolpad.run("{F3}{F2}12", numbered_lines(3));
  // No Enter follows the "12", so the prompt is still open when the screen is read.
  EXPECT_EQ(run.screen_row(25), padded("Delete how many lines : 12"));
  // The prompt takes 24 characters and the answer two, which puts the cursor in column 27.
  EXPECT_EQ(cursor_of(run), std::make_pair(25, 27));
}

// Enter past line 1500 stores the row as it stands and fails with error 9
// before a line moves; the way back shows the document from line 1.
TEST(ZolpadLineOperations, EnterPastLine1500IsError9AndKeepsTheTypedRow) {
  ZolpadRun zolpad("lines-enter-1500");
  Lines document;
  auto run = zolpad.run("{F4}{End} typed{Left}{Left}{Enter}{Enter}", numbered_lines(1500),
                        [&](const editor::Editor& e) { document = lines_of(e); });
  EXPECT_TRUE(screen_shows(run, "Error  9   Ref: 0"));
  EXPECT_EQ(run.screen_row(2), padded("line 1"));
  // An assertion that ends the test, because the checks below index the last two of the 1500 lines
  // and must not run on a shorter document.
  ASSERT_EQ(document.size(), 1500u);
  EXPECT_EQ(document[1499], "line 1500 typed");
  EXPECT_EQ(document[1498], "line 1499");
}

}  // namespace
}  // namespace kelvor::test
