/*
 * Checks the line operations on a Document together with the bytes its texts are charged in the
 * TextStore beneath it. A test makes a store, then a document on it, sets the lines and their
 * count, runs an operation and reads the result back through lines_of. The cost of the surviving
 * lines is worked out separately and compared with the store's free bytes, so a charge that was
 * lost or left behind shows up even when the text is right. Failures are read as numbers through
 * failure_of: 9 for a line outside 1 to 1500, 14 for a full store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/document.h"
#include "editor/text_store.h"
#include "tests/support/failure_of.h"

namespace kelvor::test {
namespace {

using editor::Document;
using editor::StoredText;
using editor::TextStore;

// The document's lines 1 to the count, and whether every entry above the
// count is empty.
std::vector<std::string> lines_of(const Document& d) {
  // Lines count from 1, so line i lands at index i - 1 of the result.
  std::vector<std::string> out;
  for (int i = 1; i <= d.line_count(); ++i) out.push_back(d.line(i));
  return out;
}

// Text left above the count would not show in lines_of, yet the store would go on charging for it.
// With 1500 lines there is nothing to look at and the answer is true.
bool empty_above_count(const Document& d) {
  for (int i = d.line_count() + 1; i <= Document::kLineLimit; ++i)
    if (!d.line(i).empty()) return false;
  return true;
}

// Worked out from the texts alone, without asking a store: {"a", "", "bc"} gives 5 + 0 + 6 = 11.
std::size_t charged(const std::vector<std::string>& texts) {
  std::size_t sum = 0;
  for (const std::string& t : texts) sum += TextStore::cost(t.size());
  return sum;
}

TEST(TextStore, EachTextCostsItsLengthAndFourBytesAndEmptyTextsNothing) {
  TextStore store;
  {
    StoredText a(store, "abc");
    StoredText b(store);
    // "abc" takes 3 + 4 bytes; b is empty and takes none.
    EXPECT_EQ(store.free_bytes(), 65535u - 7);
    b = "hello";
    a.clear();
    // "hello" takes 5 + 4 bytes, and clearing a has given its 7 back.
    EXPECT_EQ(store.free_bytes(), 65535u - 9);
    // A move hands the charge over with the text, so the total must stay at 9 and not become 18.
    StoredText c(std::move(b));
    EXPECT_EQ(store.free_bytes(), 65535u - 9);
    b = c;  // a copy is charged again
    EXPECT_EQ(store.free_bytes(), 65535u - 18);
  }
  // Both texts ended with the block above and returned their bytes, so the store is whole again.
  EXPECT_EQ(store.free_bytes(), 65535u);
}

TEST(TextStore, AChangePastTheEndIsErrorFourteenAndChangesNothing) {
  TextStore store;
  // This text costs all but 10 bytes of the store: 65521 characters and 4 more make 65525.
  StoredText big(store, std::string(65535 - 4 - 10, 'x'));
  StoredText small(store, "123456");  // 10 bytes: the store is full
  EXPECT_EQ(store.free_bytes(), 0u);
  // The longer text would cost 11 bytes where the old one holds 10 and none are free. The old text
  // must survive the failed assignment.
  EXPECT_EQ(failure_of([&] { small = "1234567"; }), 14);
  EXPECT_EQ(small.str(), "123456");
  // Even one character costs 5 bytes. The failed construction must not leave a charge behind,
  // which the next line checks.
  EXPECT_EQ(failure_of([&] { StoredText more(store, "a"); }), 14);
  EXPECT_EQ(store.free_bytes(), 0u);
  small = "12345";  // shrinking always fits
  // Five characters cost 9 of the 10 bytes held before, which leaves one.
  EXPECT_EQ(store.free_bytes(), 1u);
}

// A positive amount moves the lines from `first` on down, a negative one moves them up. `first`
// may lie past the last line.
struct ShiftCase {
  const char* name;
  int count;
  int first;
  int amount;
  std::vector<std::string> after;
};

class ShiftLines : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftLines, MovesTheLinesFromFirstToTheEnd) {
  const ShiftCase& c = GetParam();
  TextStore store;
  Document d(store);
  for (int i = 1; i <= c.count; ++i) d.set_line(i, std::string(1, static_cast<char>('a' + i - 1)));
  d.set_line_count(c.count);
  editor::shift_lines(d, c.first, c.amount);
  EXPECT_EQ(lines_of(d), c.after);
  EXPECT_TRUE(empty_above_count(d));
  EXPECT_EQ(store.free_bytes(), 65535u - charged(lines_of(d)));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShiftLines,
                         ::testing::Values(ShiftCase{"DownOpensEmptyLines", 5, 3, 2, {"a", "b", "", "", "c", "d", "e"}},
                                           ShiftCase{"UpOverwritesTheLinesAbove", 5, 4, -2, {"a", "d", "e"}},
                                           ShiftCase{"UpFromPastTheEndOnlyLowersTheCount", 3, 5, -1, {"a", "b"}},
                                           ShiftCase{
                                               "DownFromPastTheEndOnlyRaisesTheCount", 2, 4, 2, {"a", "b", "", ""}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ShiftLines, PastLine1500IsErrorNineBeforeAnyLineMoves) {
  TextStore store;
  Document d(store);
  // Text stands only at the two ends of the range to be moved, so a shift that had begun from
  // either end before failing would be noticed.
  d.set_line(1, "first");
  d.set_line(1499, "last");
  d.set_line_count(1499);
  EXPECT_EQ(failure_of([&] { editor::shift_lines(d, 1, 2); }), 9);
  EXPECT_EQ(d.line(1), "first");
  EXPECT_EQ(d.line(1499), "last");
  EXPECT_EQ(d.line_count(), 1499);
  // By one line it just fits: 1500 is itself a valid line.
  editor::shift_lines(d, 1, 1);
  EXPECT_EQ(d.line(1500), "last");
  EXPECT_EQ(d.line(2), "first");
}

TEST(Document, EntriesOutsideOneTo1500) {
  TextStore store;
  Document d(store);
  EXPECT_EQ(d.line(0), "");
  EXPECT_EQ(d.line(1501), "");  // the view may lie past the end
  // Reading outside the range gives an empty text, but writing there fails, and the refused text
  // must not be charged.
  EXPECT_EQ(failure_of([&] { d.set_line(1501, "x"); }), 9);
  EXPECT_EQ(failure_of([&] { d.set_line(0, "x"); }), 9);
  EXPECT_EQ(failure_of([&] { d.set_line_count(1501); }), 9);
  EXPECT_EQ(store.free_bytes(), 65535u);
}

TEST(Document, DroppingTheLastLinesStopsAtAnEmptyDocument) {
  TextStore store;
  Document d(store);
  for (int i = 1; i <= 25; ++i) d.set_line(i, "line");
  d.set_line_count(25);
  editor::drop_last_lines(d, 20);
  EXPECT_EQ(d.line_count(), 5);
  EXPECT_TRUE(empty_above_count(d));
  // Twenty from the five lines left would give -15; the count stops at 0 instead.
  editor::drop_last_lines(d, 20);
  EXPECT_EQ(d.line_count(), 0);
  EXPECT_TRUE(empty_above_count(d));
  EXPECT_EQ(store.free_bytes(), 65535u);
}

TEST(Document, InsertLineOpensALineOrReachesDownToIt) {
  struct Case {
    const char* name;
    int at;
    std::vector<std::string> after;
  };
  // With three lines, inserting at 2 or 4 gives 4 lines, while inserting at 6 gives 6: the count
  // becomes the larger of count + 1 and the line inserted at.
  const Case cases[] = {
      {"inside", 2, {"a", "new", "b", "c"}},
      {"after the last line", 4, {"a", "b", "c", "new"}},
      {"beyond the end", 6, {"a", "b", "c", "", "", "new"}},
  };
  for (const Case& c : cases) {
    TextStore store;
    Document d(store);
    for (int i = 1; i <= 3; ++i) d.set_line(i, std::string(1, static_cast<char>('a' + i - 1)));
    d.set_line_count(3);
    // Asked before the insertion, since the answer depends on the count the document has now.
    EXPECT_EQ(editor::count_after_insert(d, c.at), static_cast<int>(c.after.size())) << c.name;
    editor::insert_line(d, c.at, "new");
    EXPECT_EQ(lines_of(d), c.after) << c.name;
    EXPECT_TRUE(empty_above_count(d)) << c.name;
  }
}

TEST(Document, InsertLinePastEntry1500IsErrorNineBeforeAnyLineMoves) {
  TextStore store;
  Document d(store);
  for (int i = 1; i <= Document::kLineLimit; ++i) d.set_line(i, std::to_string(i));
  d.set_line_count(Document::kLineLimit);
  EXPECT_EQ(failure_of([&] { editor::insert_line(d, 3, "new"); }), 9);
  EXPECT_EQ(d.line_count(), Document::kLineLimit);
  EXPECT_EQ(d.line(3), "3");
  EXPECT_EQ(d.line(1500), "1500");

  // The last line is emptied before the count goes down, so that no text is left above the count.
  d.set_line(1500, "");
  d.set_line_count(1499);
  const std::size_t free = store.free_bytes();
  // Here there is room for one more line, but the line asked for is itself past 1500. The empty
  // lines leading to it must not be counted in either.
  EXPECT_EQ(failure_of([&] { editor::insert_line(d, 1501, "new"); }), 9);
  EXPECT_EQ(d.line_count(), 1499);
  EXPECT_EQ(store.free_bytes(), free);
}

// Meant for a fresh document: entries beyond the given lines are not cleared. The document is
// returned so that it can be filled inside another call's arguments.
Document& fill(Document& d, const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) d.set_line(static_cast<int>(i) + 1, lines[i]);
  d.set_line_count(static_cast<int>(lines.size()));
  return d;
}

TEST(Document, BlockCopyCutsEachLineWhereItEnds) {
  TextStore store;
  Document d(store);
  fill(d, {"abcdef", "ab", "", "abcdefgh"});
  EXPECT_EQ(editor::block_copy(d, 1, 5, 2, 4), (std::vector<std::string>{"bcd", "b", "", "bcd", ""}));
  // Column 3 lies past the end of "ab", so nothing is cut out and no error is raised.
  EXPECT_EQ(editor::block_copy(d, 2, 2, 3, 80), (std::vector<std::string>{""}));
}

struct PasteCase {
  const char* name;
  editor::PasteManner manner;
  int at;
  int column;
  std::vector<std::string> after;
};

class PasteLines : public ::testing::TestWithParam<PasteCase> {};

// The copy {"X", "YY"} pasted into {"abcdef", "b", "c"}.
TEST_P(PasteLines, PadsEachLineAndWritesTheCopyFromTheColumn) {
  const PasteCase& c = GetParam();
  TextStore store;
  Document d(store);
  // The expected bytes are those of the padded lines, since the blanks added by a paste are
  // charged like other text.
  editor::paste_lines(fill(d, {"abcdef", "b", "c"}), c.at, c.column, {"X", "YY"}, c.manner);
  EXPECT_EQ(lines_of(d), c.after);
  EXPECT_TRUE(empty_above_count(d));
  EXPECT_EQ(store.free_bytes(), 65535u - charged(lines_of(d)));
}

using enum editor::PasteManner;
// A short line is padded to the column plus 2 characters, 2 being the length of "YY": at column 1
// "X" becomes "X  ", at column 2 " X  ". An overlay replaces only as many characters as the copied
// line has, so "abcdef" keeps its "c" beside the "X".
INSTANTIATE_TEST_SUITE_P(
    Cases, PasteLines,
    ::testing::Values(PasteCase{"insert_opens_lines", Insert, 2, 1, {"abcdef", "X  ", "YY ", "b", "c"}},
                      PasteCase{"insert_after_the_end", Insert, 4, 2, {"abcdef", "b", "c", " X  ", " YY "}},
                      PasteCase{"overlay_keeps_the_rest", Overlay, 1, 2, {"aXcdef", "bYY ", "c"}},
                      PasteCase{"overlay_below_the_end", Overlay, 5, 1, {"abcdef", "b", "c", "", "X  ", "YY "}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(PasteLines, PastLine1500IsErrorNineBeforeAnyLineMoves) {
  TextStore store;
  Document d(store);
  d.set_line(1, "first");
  d.set_line(1499, "last");
  d.set_line_count(1499);
  for (auto [manner, at] : {std::pair{Insert, 1}, std::pair{Overlay, 1500}}) {
    EXPECT_EQ(failure_of([&] { editor::paste_lines(d, at, 1, {"X", "Y"}, manner); }), 9);
    EXPECT_EQ(d.line_count(), 1499);
    EXPECT_EQ(d.line(1), "first");
    EXPECT_EQ(d.line(1499), "last");
    // Still empty, so the overlay did not write "X" before finding that "Y" has no line.
    EXPECT_EQ(d.line(1500), "");
  }
}

using Lines = std::vector<std::string>;

// The document's lines are all the store holds.
void expect_store_holds_only_the_lines(const TextStore& store, const Document& d, const std::string& name) {
  // The first check finds text left behind above the count, the second bytes still charged for
  // text that is gone or charged too little.
  EXPECT_TRUE(empty_above_count(d)) << name;
  EXPECT_EQ(store.free_bytes(), 65535u - charged(lines_of(d))) << name;
}

// Pads to 79 columns, and would cut a longer text there: "hello world" gets 68 blanks after its 11
// characters.
std::string row_of(const std::string& text) {
  std::string row = text;
  row.resize(79, ' ');
  return row;
}

TEST(Document, SplitLineKeepsTheTextBeforeTheColumnAndOpensTheRestBelow) {
  struct Case {
    const char* name;
    int line, column;
    Lines after;
  };
  // The row read from the screen carries its blanks up to column 79.
  const Case cases[] = {
      {"middle", 1, 7, {"hello ", row_of("hello world").substr(6), "next"}},
      {"first column", 1, 1, {"", row_of("hello world"), "next"}},
      {"last line", 2, 3, {"hello world", "ne", row_of("next").substr(2)}},
      // Below the end: the document reaches down to the split line and the one after it.
      {"beyond the end", 4, 2, {"hello world", "next", "", "h", row_of("hello world").substr(1)}},
  };
  for (const Case& c : cases) {
    TextStore store;
    Document d(store);
    fill(d, {"hello world", "next"});
    const std::string row = row_of(c.line <= 2 ? d.line(c.line) : "hello world");
    // The column goes to the new line: at column 7 the 6 characters "hello " stay and the other 73
    // of the row move down.
    editor::split_line(d, c.line, row, c.column);
    EXPECT_EQ(lines_of(d), c.after) << c.name;
    expect_store_holds_only_the_lines(store, d, c.name);
  }
}

TEST(Document, SplitLinePastLine1500IsErrorNineAndChangesNothing) {
  for (int count : {1500, 1499}) {
    TextStore store;
    Document d(store);
    for (int i = 1; i <= count; ++i) d.set_line(i, std::to_string(i));
    d.set_line_count(count);
    // On a full document any line; with 1499 lines line 1500, whose split needs line 1501.
    const int line = count == 1500 ? 3 : 1500;
    // A refused split must come before the first write: neither the shortened line nor the opened
    // one may be in the document afterwards.
    EXPECT_EQ(failure_of([&] { editor::split_line(d, line, row_of("abc def"), 4); }), 9) << count;
    EXPECT_EQ(d.line_count(), count);
    EXPECT_EQ(d.line(3), "3");
    EXPECT_EQ(d.line(1500), count == 1500 ? "1500" : "");
  }
}

TEST(Document, JoinToLineAboveJoinsWholeLinesOrMovesTheWordsThatFit) {
  using editor::JoinOutcome;
  struct Case {
    const char* name;
    Lines before;  // the line joined is line 2, the line length 20
    JoinOutcome outcome;
    Lines after;
  };
  // Lengths around the limit of 20: 9 + 10 = 19 joins, 10 + 10 = 20 does not. After 14 characters
  // there is room for 6, just "bb cc "; after 15 there is room for 5, whose last blank follows
  // "bb".
  const std::string a9(9, 'a'), a10(10, 'a'), a14(14, 'a'), a15(15, 'a'), b10(10, 'b');
  const Case cases[] = {
      {"both fit: no blank between", {"abc", "def", "ghi"}, JoinOutcome::Joined, {"abcdef", "ghi"}},
      {"one less than the line length", {a9, b10}, JoinOutcome::Joined, {a9 + b10}},
      {"as long as the line length, no blank", {a10, b10}, JoinOutcome::NothingMoved, {a10, b10}},
      // Whole words up to the last blank in the room left, each with its blank.
      {"words move",
       {"aaaa", "bb cc dd eeeeeeeeeeeee", "x"},
       JoinOutcome::WordsMoved,
       {"aaaabb cc dd ", "eeeeeeeeeeeee", "x"}},
      {"a blank in the last column of the room",
       {a14, "bb cc ddddddd"},
       JoinOutcome::WordsMoved,
       {a14 + "bb cc ", "ddddddd"}},
      {"a blank just past the room", {a15, "bb cc ddddddd"}, JoinOutcome::WordsMoved, {a15 + "bb ", "cc ddddddd"}},
      {"the first word does not fit", {a15, "bbbbbbbbbb cc"}, JoinOutcome::NothingMoved, {a15, "bbbbbbbbbb cc"}},
      {"the line above is past the line length",
       {std::string(25, 'a'), "b c"},
       JoinOutcome::NothingMoved,
       {std::string(25, 'a'), "b c"}},
  };
  for (const Case& c : cases) {
    TextStore store;
    Document d(store);
    fill(d, c.before);
    EXPECT_EQ(editor::join_to_line_above(d, 2, 20), c.outcome) << c.name;
    EXPECT_EQ(lines_of(d), c.after) << c.name;
    expect_store_holds_only_the_lines(store, d, c.name);
  }
}

TEST(Document, DeleteLinesMovesTheRestUpOrCutsTheDocumentShort) {
  struct Case {
    const char* name;
    int first, count;
    Lines after;
  };
  const Case cases[] = {
      {"inside", 3, 2, {"1", "2", "5", "6", "7", "8", "9", "10"}},
      {"up to the last line", 8, 3, {"1", "2", "3", "4", "5", "6", "7"}},
      {"the last line moves up", 8, 2, {"1", "2", "3", "4", "5", "6", "7", "10"}},
      {"more than there are", 9, 1500, {"1", "2", "3", "4", "5", "6", "7", "8"}},
      // Below the end the document reaches down to the line above.
      {"beyond the end", 15, 1, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    TextStore store;
    Document d(store);
    for (int i = 1; i <= 10; ++i) d.set_line(i, std::to_string(i));
    d.set_line_count(10);
    editor::delete_lines(d, c.first, c.count);
    EXPECT_EQ(lines_of(d), c.after) << c.name;
    expect_store_holds_only_the_lines(store, d, c.name);
  }
}

struct FillCase {
  const char* name;
  int line_length;
  Lines before;  // the paragraph begins at line 1
  Lines after;
};

// GoogleTest finds this through the type's namespace and then shows the case's name; without it,
// it would print the bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FillParagraph : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillParagraph, JoinsTheParagraphAndCutsItAtBlanks) {
  const FillCase& c = GetParam();
  TextStore store;
  Document d(store);
  fill(d, c.before);
  editor::fill_paragraph(d, 1, c.line_length, 1);
  // Blanks at the line ends matter here, since a filled paragraph keeps the blank it was cut at.
  EXPECT_EQ(lines_of(d), c.after);
  expect_store_holds_only_the_lines(store, d, c.name);
}

std::string repeated(int n, const std::string& piece) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

// The first list is taken by value, so the caller's list stays as it is and a temporary can be
// extended in place.
Lines with_tail(Lines lines, const Lines& tail) {
  lines.insert(lines.end(), tail.begin(), tail.end());
  return lines;
}

// The full pieces of the long-line case: 160 equal letters are cut into 79, 79 and 2.
const std::string a79(79, 'a'), b79(79, 'b'), c79(79, 'c');

// In the hundred-line case 39 times "w " fills 78 columns, so 100 words give 39 + 39 + 22; the
// 101st "w" stays on a line of its own, without a closing blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillParagraph,
    ::testing::Values(
        // Each line loses its outer blanks; the paragraph ends with one blank.
        FillCase{"ThreeLinesBecomeOne",
                 79,
                 {"The quick", "  brown fox  ", "jumps.", "", "after"},
                 {"The quick brown fox jumps. ", "", "after"}},
        FillCase{"EndsAtABlankLine", 79, {"one", "two", "   ", "three"}, {"one two ", "   ", "three"}},
        FillCase{"EndsAtAFullStop", 79, {"one", ".cls", "two"}, {"one ", ".cls", "two"}},
        FillCase{"EndsAtAnAt", 79, {"one", "@BEGIN QUESTION", "two"}, {"one ", "@BEGIN QUESTION", "two"}},
        FillCase{"AnIndentedFullStopBelongsToIt", 79, {"one", " .two", "", "x"}, {"one .two ", "", "x"}},
        FillCase{"AnEmptyFirstLineChangesNothing", 79, {"", "one", "two"}, {"", "one", "two"}},
        FillCase{"AFullStopFirstChangesNothing", 79, {".cls ", "one"}, {".cls ", "one"}},
        FillCase{"BlanksInsideALineStay", 79, {"a  b", "c"}, {"a  b c "}},
        // A cut at a blank keeps it: at most the line length and the blank.
        FillCase{"CutAtTheBlankAfterTheLineLength", 20, {"aaaa bbbbbbbbbbbbbbb cc"}, {"aaaa bbbbbbbbbbbbbbb ", "cc "}},
        FillCase{"AWordLongerThanTheLineIsCutAtTheLineLength",
                 20,
                 {"abcdefghijklmnopqrstuvwxyz1234"},
                 {"abcdefghijklmnopqrst", "uvwxyz1234 "}},
        // With line length 79 a filled line holds 77 characters and its blank.
        FillCase{"AtMost78Columns", 79, {std::string(77, 'a'), "b"}, {std::string(77, 'a') + " ", "b "}},
        FillCase{"ShortLinesJoin",
                 20,
                 {"aaaa", "bbbb", "cccc", "dddd", "eeee", "", "x"},
                 {"aaaa bbbb cccc dddd ", "eeee ", "", "x"}},
        // Long (pasted) lines pass through the 255-character buffer in pieces,
        // as if the whole paragraph were joined first.
        FillCase{"LongLinesThroughTheBuffer",
                 79,
                 {std::string(160, 'a'), std::string(160, 'b'), std::string(160, 'c')},
                 {a79, a79, "aa ", b79, b79, "bb ", c79, c79, "cc "}},
        // 100 lines make a paragraph; the 101st and those below keep their
        // places after the new text.
        FillCase{"AHundredLinesAtMost",
                 79,
                 with_tail(Lines(101, "w"), {"x"}),
                 {repeated(39, "w "), repeated(39, "w "), repeated(22, "w "), "w", "x"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A run of blanks counts as one separator and line ends separate too, so two texts compare equal
// if they hold the same words in the same order, wherever they are cut.
std::vector<std::string> words_of(const Lines& lines) {
  std::vector<std::string> words;
  for (const std::string& line : lines) {
    std::size_t at = 0;
    while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
      // The last word of a line has no blank after it; the search then gives npos, and the minimum
      // turns that into the line's end.
      const std::size_t end = std::min(line.find(' ', at), line.size());
      words.push_back(line.substr(at, end - at));
      at = end;
    }
  }
  return words;
}

TEST(FillParagraphLimits, MoreThanAHundredFilledLinesKeepEveryWord) {
  TextStore store;
  Document d(store);
  // 100 lines of nine 8-letter words: four and a half filled lines each at
  // line length 20.
  Lines before;
  // The digit changes from one line to the next, so words of neighbouring lines differ and a lost
  // or swapped one is noticed. Nine words of 8 characters and 8 blanks make lines of 80.
  for (int i = 0; i < 100; ++i) {
    std::string line;
    for (int w = 0; w < 9; ++w)
      line += (w ? " " : "") + std::string(7, static_cast<char>('a' + w)) + std::to_string(i % 10);
    before.push_back(line);
  }
  // The empty line ends the paragraph, and "after" shows that what follows it survives.
  before.push_back("");
  before.push_back("after");
  fill(d, before);
  editor::fill_paragraph(d, 1, 20, 1);
  const Lines after = lines_of(d);
  EXPECT_EQ(words_of(after), words_of(before));
  // 100 filled lines, what was left in the buffer, then the lines the fill
  // did not reach, as they were.
  ASSERT_GT(after.size(), 103u);
  // Twenty characters and the blank the line was cut at.
  for (int i = 0; i < 100; ++i) EXPECT_LE(after[i].size(), 21u) << "line " << i + 1;
  // The rest of the buffer is put down as one line without being cut to the line length.
  EXPECT_GT(after[100].size(), 21u);
  // 100 filled lines and the one with the rest come before the untouched ones, which are then
  // compared with as many lines from the end of the old text.
  const std::size_t untouched = after.size() - 101;
  EXPECT_EQ(Lines(after.begin() + 101, after.end()), Lines(before.end() - static_cast<long>(untouched), before.end()));
  expect_store_holds_only_the_lines(store, d, "more than 100");
}

TEST(FillParagraphLimits, AFillPastLine1500IsErrorNineAndKeepsTheTrimmedLines) {
  TextStore store;
  Document d(store);
  d.set_line(1, "  aaaa bbbb cccc dddd eeee ffff  ");
  d.set_line(2, " gggg hhhh iiii jjjj ");
  for (int i = 4; i <= 1500; ++i) d.set_line(i, "x");
  d.set_line_count(1500);
  // Two lines give three at line length 20: the rest would move one line down.
  EXPECT_EQ(failure_of([&] { editor::fill_paragraph(d, 1, 20, 1); }), 9);
  // The outer blanks are taken off in the document itself before the new lines need room, so that
  // change remains after the error. The words stay on their old lines.
  EXPECT_EQ(d.line(1), "aaaa bbbb cccc dddd eeee ffff");
  EXPECT_EQ(d.line(2), "gggg hhhh iiii jjjj");
  EXPECT_EQ(d.line(3), "");
  EXPECT_EQ(d.line(1500), "x");
  EXPECT_EQ(d.line_count(), 1500);
  expect_store_holds_only_the_lines(store, d, "past 1500");
}

TEST(FillParagraphLimits, AFullStoreIsErrorFourteenAndGivesEveryByteBack) {
  TextStore store;
  Document d(store);
  fill(d, {"one two", "three four"});
  // The filled text needs room of its own while the old lines are still there.
  StoredText filler(store, std::string(store.free_bytes() - 4 - 10, 'x'));
  // The filled text "one two three four " would cost 19 + 4 = 23 bytes, and only 10 are free.
  EXPECT_EQ(failure_of([&] { editor::fill_paragraph(d, 1, 79, 1); }), 14);
  EXPECT_EQ(store.free_bytes(), 10u);
  // Neither line had outer blanks to lose, so here the document comes out exactly as it went in.
  EXPECT_EQ(lines_of(d), (Lines{"one two", "three four"}));
}

}  // namespace
}  // namespace kelvor::test
