#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/layout.h"
#include "tests/editor/zolpad_run.h"

namespace kelvor::test {

namespace {

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
// Opens the prompt, types the number and confirms it. A length outside 20 to 79 would leave the
// prompt open, and it would take in the keys that follow.
std::string set_line_length(int length) { return "{C-l}" + std::to_string(length) + "{Enter}"; }

// The document begins as start, the keys are played, and the fields after them are what must be
// found at the end.
struct LayoutCase {
  const char* name;
  Lines start;
  // F3 belongs to the keys and is not added by the test body, so that a case can set the line
  // length before the document is drawn.
  std::string keys;  // F3 then draws the document with the cursor on row 2
  std::string status;
  // Where the document ends on the screen, the row after its last line shows character 27 and has
  // to be listed too.
  Lines rows;
  std::pair<int, int> cursor;
  Lines document;  // when the keys are used up
  int line_length;
};

// GoogleTest finds this through the argument's type and prints the case name in a failure message
// instead of the bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class ZolpadLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ZolpadLayout, ScreenCursorAndDocument) {
  const LayoutCase& c = GetParam();
  ZolpadRun zolpad(std::string("layout-") + c.name);
  Lines document;
  auto run = zolpad.run(c.keys, document_of(c.start), [&](const editor::Editor& e) { document = lines_of(e); });
  EXPECT_EQ(joined_screen(run), expected_screen(TitleRow{c.status, true, c.line_length}, c.rows));
  EXPECT_EQ(cursor_of(run), c.cursor);
  EXPECT_EQ(document, c.document);
}

// The lines from the cursor down to an empty line, or to one beginning with a full stop, are
// filled as one paragraph: one blank stays between words and one is stored at the end. At length
// 20 the 30-character word gives a full line of 20 without that blank, and its other 10 characters
// share the next line with "end".
INSTANTIATE_TEST_SUITE_P(Fill, ZolpadLayout,
                         ::testing::Values(
                             // The line after the paragraph moves up by two.
                             LayoutCase{"ThreeLinesBecomeOne",
                                        {"The quick", "  brown fox  ", "jumps.", "", "after"},
                                        "{F3}{C-f}",
                                        "  1 , 1     36 K",
                                        {"The quick brown fox jumps.", "", "after", "\x1B"},
                                        {2, 1},
                                        {"The quick brown fox jumps. ", "", "after"},
                                        79},
                             // The row typed on is stored first and filled with the lines below it.
                             LayoutCase{"TheEditedRowIsFilledToo",
                                        {"one", "two", ".cls"},
                                        "{F3}{End} more{C-f}",
                                        "  1 , 9     36 K",
                                        {"one more two", ".cls", "\x1B"},
                                        {2, 9},
                                        {"one more two ", ".cls"},
                                        79},
                             LayoutCase{"OnALineBeginningWithAFullStopNothingChanges",
                                        {".cls", "one", "two"},
                                        "{F3}{C-f}",
                                        "  1 , 1     36 K",
                                        {".cls", "one", "two", "\x1B"},
                                        {2, 1},
                                        {".cls", "one", "two"},
                                        79},
                             // Below the end the document only reaches down to the row.
                             LayoutCase{"BelowTheEndTheDocumentReachesTheRow",
                                        {"one", "two"},
                                        "{F3}{Down}{Down}{Down}{C-f}",
                                        "  4 , 1     36 K",
                                        {"one", "two", "", "", "\x1B"},
                                        {5, 1},
                                        {"one", "two", "", ""},
                                        79},
                             LayoutCase{"ALongWordIsCutAtTheLineLength",
                                        {"abcdefghijklmnopqrstuvwxyz1234 end", "", "x"},
                                        set_line_length(20) + "{F3}{C-f}",
                                        "  1 , 1     36 K",
                                        {"abcdefghijklmnopqrst", "uvwxyz1234 end", "", "x", "\x1B"},
                                        {2, 1},
                                        {"abcdefghijklmnopqrst", "uvwxyz1234 end ", "", "x"},
                                        20}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// F6 and Ctrl-J leave the blanks around the text out of the width and change the screen row alone;
// the document keeps the old line until the row is left. F6 puts the cursor at 38 + 3 + 1 = 42.
// Ctrl-J sets length - 1 - width blanks before the text: 79 - 1 - 3 = 75, or 60 - 1 - 3 = 56.
INSTANTIATE_TEST_SUITE_P(
    CentreAndJustify, ZolpadLayout,
    ::testing::Values(
        // (79 - 3) / 2 = 38 blanks; the cursor right behind the text.
        LayoutCase{"F6CentresAnOddGap",
                   {"abc"},
                   "{F3}{F6}",
                   "  1 , 42     36 K",
                   {blanks(38) + "abc", "\x1B"},
                   {2, 42},
                   {"abc"},
                   79},
        // (79 - 4) / 2 = 37.5 goes to 38.
        LayoutCase{"F6TakesAHalfToTheEvenNeighbour",
                   {"  abcd "},
                   "{F3}{F6}",
                   "  1 , 43     36 K",
                   {blanks(38) + "abcd", "\x1B"},
                   {2, 43},
                   {"  abcd "},
                   79},
        LayoutCase{"F6StoresTheRowWhenLeft",
                   {"abc", "x"},
                   "{F3}{F6}{Down}",
                   "  2 , 42     36 K",
                   {blanks(38) + "abc", "x", "\x1B"},
                   {3, 42},
                   {blanks(38) + "abc", "x"},
                   79},
        // The text ends just left of the line length, the cursor stands in it.
        LayoutCase{
            "CtrlJ", {"abc"}, "{F3}{C-j}", "  1 , 79     36 K", {blanks(75) + "abc", "\x1B"}, {2, 79}, {"abc"}, 79},
        LayoutCase{"CtrlJAtLineLength60",
                   {" abc"},
                   set_line_length(60) + "{F3}{C-j}",
                   "  1 , 60     36 K",
                   {blanks(56) + "abc", "\x1B"},
                   {2, 60},
                   {" abc"},
                   60},
        // A text exactly as wide as the line stays as it is.
        LayoutCase{"CtrlJOnATextAsWideAsTheLine",
                   {"  " + std::string(60, 'a')},
                   set_line_length(60) + "{F3}{Right}{C-j}",
                   "  1 , 2     36 K",
                   {"  " + std::string(60, 'a'), "\x1B"},
                   {2, 2},
                   {"  " + std::string(60, 'a')},
                   60},
        LayoutCase{"CtrlJOnALongerText",
                   {std::string(61, 'a')},
                   set_line_length(60) + "{F3}{C-j}",
                   "  1 , 1     36 K",
                   {std::string(61, 'a'), "\x1B"},
                   {2, 1},
                   {std::string(61, 'a')},
                   60}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ZolpadLayout, CtrlLAsksAgainOutsideTwentyToSeventyNine) {
  struct Case {
    std::string answers;
    int line_length;  // afterwards
    bool asked_again;
  };
  // 0, an empty answer and plain text end the prompt and keep 79, while 19, 80 and -5 keep it
  // open. 59.5 is rounded to 60.
  const Case cases[] = {
      {"19{Enter}", 79, true},  {"80{Enter}", 79, true},    {"-5{Enter}", 79, true},    {"abc{Enter}", 79, false},
      {"0{Enter}", 79, false},  {"{Esc}", 79, false},       {"{Enter}", 79, false},     {"20{Enter}", 20, false},
      {"79{Enter}", 79, false}, {"59.5{Enter}", 60, false}, {"  45{Enter}", 45, false},
  };
  for (const Case& c : cases) {
    ZolpadRun zolpad("layout-line-length");
    int line_length = 0;
    // Five Ctrl-K then show the ruler; while asked again they are typed into the answer.
    auto run = zolpad.run("{C-l}" + c.answers + times(5, "{C-k}"), {},
                          [&](const editor::Editor& e) { line_length = e.line_length; });
    EXPECT_EQ(line_length, c.line_length) << c.answers;
    if (c.asked_again) {
      EXPECT_EQ(run.screen_row(25).substr(0, 37), "Line length is  79  reset at length :") << c.answers;
    } else {
      // The search starts at index 1 to skip the bar at the margin. Indexes count from 0, so
      // length 60 has its bar at index 59.
      EXPECT_EQ(run.screen_row(24).find('|', 1), static_cast<std::size_t>(c.line_length - 1)) << c.answers;
    }
  }
}

TEST(ZolpadLayout, TabStopTextsGiveTheStopsInTheirOrder) {
  struct Case {
    const char* text;
    std::vector<int> stops;
  };
  // Stops from 2 to 78 are kept in the order given, repeats included; other numbers, empty parts
  // and text are dropped. Blanks inside a number vanish, so " 1 2" is 12. The range is tested
  // after rounding halves to even: 1.5 counts as 2 and 78.5 as 78. The last text names 18 stops,
  // of which the first 16 remain.
  const Case cases[] = {
      {"10;20;30", {10, 20, 30}},
      {"30;10;1;79;x;15", {30, 10, 15}},
      {" 1 2;;2.5;1.5;78.5;77.5", {12, 2, 2, 78, 78}},
      {"0", {}},
      {"2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
  };
  for (const Case& c : cases) EXPECT_EQ(editor::tab_stops_of(c.text), c.stops) << c.text;
}

// The ruler: "|" at the margin and the line length, "T" at each stop, also
// over the line length's "|".
TEST(ZolpadLayout, CtrlTSetsTheStopsAndTheRuler) {
  struct Case {
    std::string keys;
    std::vector<int> stops;
    int line_length;
  };
  // An empty answer and Esc keep the stops set before; "0" holds no valid stop and so clears them.
  const Case cases[] = {
      {"{C-t}10;20;30{Enter}", {10, 20, 30}, 79},
      {"{C-t}10;20{Enter}{C-t}{Enter}", {10, 20}, 79},
      {"{C-t}10;20{Enter}{C-t}x{Esc}", {10, 20}, 79},
      {"{C-t}10;20{Enter}{C-t}0{Enter}", {}, 79},
      {set_line_length(40) + "{C-t}5;40{Enter}", {5, 40}, 40},
  };
  for (const Case& c : cases) {
    ZolpadRun zolpad("layout-tabs");
    std::vector<int> stops;
    auto run = zolpad.run(c.keys + times(5, "{C-k}"), {}, [&](const editor::Editor& e) { stops = e.tab_stops; });
    EXPECT_EQ(stops, c.stops) << c.keys;
    // The order of writing matters: the bars come first and the stops over them, so at length 40 a
    // stop at 40 shows "T". Stops begin at 2 and leave the margin's bar alone.
    std::string ruler = blanks(79);
    ruler[0] = '|';
    ruler[c.line_length - 1] = '|';
    for (int stop : c.stops) ruler[stop - 1] = 'T';
    EXPECT_EQ(run.screen_row(24), ruler + " ") << c.keys;
  }
}

TEST(ZolpadLayout, CtrlTAsksOnThePromptRowAndTabFollowsTheNewStops) {
  ZolpadRun zolpad("layout-tab-order");
  auto run = zolpad.run("{C-t}");
  EXPECT_EQ(run.screen_row(25), padded("Tab stops (e.g. 10;20;30):"));
  // The prompt is 26 characters long, so the answer starts in column 27.
  EXPECT_EQ(cursor_of(run), std::make_pair(25, 27));
  // Tab goes to the first stop in the order given that lies right of the cursor.
  for (const auto& [tabs, column] : {std::pair{1, 30}, std::pair{2, 30}}) {
    // From column 1 the first fitting stop in "30;10;20" is 30, although 10 is nearer. Nothing in
    // the list lies right of 30, so the second Tab does not move the cursor.
    run = zolpad.run("{C-t}30;10;20{Enter}" + times(tabs, "{Tab}"));
    EXPECT_EQ(cursor_of(run), std::make_pair(2, column)) << tabs;
  }
  run = zolpad.run("{C-t}30;10;20{Enter}{Right}{Right}{Right}{Right}{Tab}");
  EXPECT_EQ(cursor_of(run), std::make_pair(2, 30));
}

}  // namespace
}  // namespace kelvor::test
