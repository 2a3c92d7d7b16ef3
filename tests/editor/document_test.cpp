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
  std::vector<std::string> out;
  for (int i = 1; i <= d.line_count(); ++i) out.push_back(d.line(i));
  return out;
}

bool empty_above_count(const Document& d) {
  for (int i = d.line_count() + 1; i <= Document::kLineLimit; ++i)
    if (!d.line(i).empty()) return false;
  return true;
}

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
    EXPECT_EQ(store.free_bytes(), 65535u - 7);
    b = "hello";
    a.clear();
    EXPECT_EQ(store.free_bytes(), 65535u - 9);
    StoredText c(std::move(b));
    EXPECT_EQ(store.free_bytes(), 65535u - 9);
    b = c;  // a copy is charged again
    EXPECT_EQ(store.free_bytes(), 65535u - 18);
  }
  EXPECT_EQ(store.free_bytes(), 65535u);
}

TEST(TextStore, AChangePastTheEndIsErrorFourteenAndChangesNothing) {
  TextStore store;
  StoredText big(store, std::string(65535 - 4 - 10, 'x'));
  StoredText small(store, "123456");  // 10 bytes: the store is full
  EXPECT_EQ(store.free_bytes(), 0u);
  EXPECT_EQ(failure_of([&] { small = "1234567"; }), 14);
  EXPECT_EQ(small.str(), "123456");
  EXPECT_EQ(failure_of([&] { StoredText more(store, "a"); }), 14);
  EXPECT_EQ(store.free_bytes(), 0u);
  small = "12345";  // shrinking always fits
  EXPECT_EQ(store.free_bytes(), 1u);
}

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

INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftLines,
    ::testing::Values(ShiftCase{"DownOpensEmptyLines", 5, 3, 2, {"a", "b", "", "", "c", "d", "e"}},
                      ShiftCase{"UpOverwritesTheLinesAbove", 5, 4, -2, {"a", "d", "e"}},
                      ShiftCase{"UpFromPastTheEndOnlyLowersTheCount", 3, 5, -1, {"a", "b"}},
                      ShiftCase{"DownFromPastTheEndOnlyRaisesTheCount", 2, 4, 2, {"a", "b", "", ""}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ShiftLines, PastLine1500IsErrorNineBeforeAnyLineMoves) {
  TextStore store;
  Document d(store);
  d.set_line(1, "first");
  d.set_line(1499, "last");
  d.set_line_count(1499);
  EXPECT_EQ(failure_of([&] { editor::shift_lines(d, 1, 2); }), 9);
  EXPECT_EQ(d.line(1), "first");
  EXPECT_EQ(d.line(1499), "last");
  EXPECT_EQ(d.line_count(), 1499);
  editor::shift_lines(d, 1, 1);
  EXPECT_EQ(d.line(1500), "last");
  EXPECT_EQ(d.line(2), "first");
}

TEST(Document, EntriesOutsideOneTo1500) {
  TextStore store;
  Document d(store);
  EXPECT_EQ(d.line(0), "");
  EXPECT_EQ(d.line(1501), "");  // the view may lie past the end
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

  d.set_line(1500, "");
  d.set_line_count(1499);
  const std::size_t free = store.free_bytes();
  EXPECT_EQ(failure_of([&] { editor::insert_line(d, 1501, "new"); }), 9);
  EXPECT_EQ(d.line_count(), 1499);
  EXPECT_EQ(store.free_bytes(), free);
}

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
  editor::paste_lines(fill(d, {"abcdef", "b", "c"}), c.at, c.column, {"X", "YY"}, c.manner);
  EXPECT_EQ(lines_of(d), c.after);
  EXPECT_TRUE(empty_above_count(d));
  EXPECT_EQ(store.free_bytes(), 65535u - charged(lines_of(d)));
}

using enum editor::PasteManner;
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
    EXPECT_EQ(d.line(1500), "");
  }
}

}  // namespace
}  // namespace kelvor::test
