/*
 * Checks the two ways text is split into typed items. parse_field_line takes a whole typed line
 * and accepts or refuses it as a unit, giving nullopt on refusal, while read_file_item takes one
 * item at a time from a byte source and raises a numbered failure. Successive reads share one
 * source, whose position moves on with each item, so the order of the reads in a test is part of
 * what it checks. The file rules are the looser ones: 12abc is refused when typed but read as 12
 * from a file.
 */
#include "common/field_items.h"

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "platform/file_channel.h"
#include "tests/support/failure_of.h"

namespace kelvor::common {
namespace {

using K = ItemKind;

struct LineCase {
  const char* line;
  std::vector<ItemKind> kinds;
  // nullopt: "Redo from start"; otherwise texts for Text items, numbers for the others
  std::optional<std::vector<FieldValue>> expected;
};

// The text stays empty and, in text_item, the number stays 0, because the test compares both
// members of an item whatever its kind.
FieldValue num_item(double number) { return FieldValue{number, ""}; }
FieldValue text_item(const char* text) { return FieldValue{0, text}; }

// GoogleTest finds this by argument-dependent lookup and prints the typed line for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class FieldLine : public testing::TestWithParam<LineCase> {};

TEST_P(FieldLine, SplitsOrAsksAgain) {
  const LineCase& c = GetParam();
  auto result = parse_field_line(c.line, c.kinds);
  // An ASSERT, since the code below dereferences both optionals. When both are empty the refusal
  // was expected and the test ends at the next line.
  ASSERT_EQ(result.has_value(), c.expected.has_value());
  if (!result) return;
  ASSERT_EQ(result->size(), c.expected->size());
  for (std::size_t i = 0; i < result->size(); ++i) {
    EXPECT_EQ((*result)[i].number, (*c.expected)[i].number) << "item " << i;
    EXPECT_EQ((*result)[i].text, (*c.expected)[i].text) << "item " << i;
  }
}

const auto redo = std::nullopt;

// Blanks around an item are dropped, while quotes keep blanks and commas. A quote counts only at
// the start of an item, so a"b is plain text; an open quote runs to the end of the line, but text
// behind a closing one refuses the line.
INSTANTIATE_TEST_SUITE_P(
    Texts, FieldLine,
    testing::Values(LineCase{"", {K::Text}, {{text_item("")}}},
                    LineCase{"  hello world  ", {K::Text}, {{text_item("hello world")}}},
                    LineCase{"\t x", {K::Text}, {{text_item("x")}}}, LineCase{"a,b", {K::Text}, redo},
                    LineCase{"\"a,b\"", {K::Text}, {{text_item("a,b")}}},
                    LineCase{"  \" a,b \"  ", {K::Text}, {{text_item(" a,b ")}}}, LineCase{"\"ab\"c", {K::Text}, redo},
                    LineCase{"\"abc", {K::Text}, {{text_item("abc")}}},
                    LineCase{"a\"b", {K::Text}, {{text_item("a\"b")}}},
                    LineCase{"\"a\" , b ", {K::Text, K::Text}, {{text_item("a"), text_item("b")}}},
                    LineCase{"abc, 1.5", {K::Text, K::Single}, {{text_item("abc"), num_item(1.5)}}},
                    LineCase{"", {}, {{}}}, LineCase{"x", {}, redo}));

INSTANTIATE_TEST_SUITE_P(
    Numbers, FieldLine,
    testing::Values(LineCase{"", {K::Int16}, {{num_item(0)}}}, LineCase{"   ", {K::Int16}, {{num_item(0)}}},
                    LineCase{"", {K::Int16, K::Int16}, redo},
                    LineCase{",", {K::Int16, K::Int16}, {{num_item(0), num_item(0)}}},
                    LineCase{"1,,3", {K::Int16, K::Int16, K::Int16}, {{num_item(1), num_item(0), num_item(3)}}},
                    LineCase{"1", {K::Int16, K::Int16}, redo}, LineCase{"1,2,3", {K::Int16, K::Int16}, redo},
                    LineCase{" -3 ", {K::Int16}, {{num_item(-3)}}}, LineCase{"+4", {K::Int16}, {{num_item(4)}}},
                    LineCase{"2.5", {K::Int16}, {{num_item(2)}}}, LineCase{"3.5", {K::Int16}, {{num_item(4)}}},
                    LineCase{".5", {K::Int16}, {{num_item(0)}}}, LineCase{"1E2", {K::Int16}, {{num_item(100)}}},
                    LineCase{"1d1", {K::Int16}, {{num_item(10)}}}, LineCase{"32767.4", {K::Int16}, {{num_item(32767)}}},
                    LineCase{"32767.5", {K::Int16}, redo}, LineCase{"-32768", {K::Int16}, {{num_item(-32768)}}},
                    LineCase{"-32769", {K::Int16}, redo}, LineCase{"2147483647", {K::Int32}, {{num_item(2147483647)}}},
                    LineCase{"2147483648", {K::Int32}, redo}, LineCase{"abc", {K::Int16}, redo},
                    LineCase{"3abc", {K::Int16}, redo}, LineCase{"1 2", {K::Int16}, redo},
                    LineCase{"-", {K::Int16}, redo}, LineCase{"\"3\"", {K::Int16}, redo},
                    LineCase{"0.1", {K::Single}, {{num_item(static_cast<double>(0.1f))}}},
                    LineCase{"1E39", {K::Single}, redo}, LineCase{"1E-50", {K::Single}, {{num_item(0)}}},
                    LineCase{"1D300", {K::Double}, {{num_item(1e300)}}}, LineCase{"1D309", {K::Double}, redo}));

// Reads one item and discards it; the result is 0 when the read raised nothing. The source moves
// on as in any other read.
int failure_number(TextByteSource& file, ItemKind kind) {
  return test::failure_of([&] { read_file_item(file, kind); });
}

std::vector<std::string> read_texts(TextByteSource& file, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(read_file_item(file, K::Text).text);
  return out;
}

std::vector<double> read_numbers(TextByteSource& file, int count, ItemKind kind = K::Int16) {
  std::vector<double> out;
  for (int i = 0; i < count; ++i) out.push_back(read_file_item(file, kind).number);
  return out;
}

using Texts = std::vector<std::string>;
using Numbers = std::vector<double>;

// Commas and line ends both separate items. An empty place between two commas is an item of its
// own, so "a,,b" gives three.
TEST(FileItem, TextItems) {
  struct {
    const char* bytes;
    Texts items;
  } cases[] = {
      {"C\r\n", {"C"}},
      {"\"a,b\",c\r\n", {"a,b", "c"}},
      {"hello   \r\n  world", {"hello", "world"}},
      {"\"abc\r\ndef\r\n", {"abc", "def"}},  // a line end closes an open quote
      {"\"ab\"cd,ef", {"ab", "ef"}},         // text behind the closing quote is dropped
      {"a,,b", {"a", "", "b"}},
      {"a\rb\r\n", {"a", "b"}},  // a lone CR ends the line, as in whole-line reads
      {"x\ny", {"x", "y"}},
  };
  for (const auto& c : cases) {
    TextByteSource file(c.bytes);
    EXPECT_EQ(read_texts(file, static_cast<int>(c.items.size())), c.items) << c.bytes;
    // One more read on the same source must find the end, which proves that the bytes held no
    // items beyond those listed.
    EXPECT_EQ(failure_number(file, K::Text), 62) << c.bytes;
  }
}

// A blank ends a number here, so "1 2,3" gives three items, where a typed "1 2" is refused. Empty
// lines are skipped, but nothing between two commas is a 0. Text without a number at its start
// also reads as 0, and the rest of that item is passed over.
TEST(FileItem, NumberItems) {
  struct {
    const char* bytes;
    Numbers items;
  } cases[] = {
      {" 0 , 7 \r\n", {0, 7}},     {"1\r\n\r\n  2\n3", {1, 2, 3}},
      {"1 2,3", {1, 2, 3}},        {"12abc,5", {12, 5}},  // the number at the start of the item
      {"abc,5", {0, 5}},           {"1,,3", {1, 0, 3}},
      {"2.5,3.5,-0.4", {2, 4, 0}},
  };
  for (const auto& c : cases) {
    TextByteSource file(c.bytes);
    EXPECT_EQ(read_numbers(file, static_cast<int>(c.items.size())), c.items) << c.bytes;
    EXPECT_EQ(failure_number(file, K::Int16), 62) << c.bytes;
  }
}

// The kind is chosen by the caller at each read, so the reads have to follow the layout of the
// record. Line ends do not matter to them: the second text is found on the next line.
TEST(FileItem, ItemsOfMixedKindsAcrossLines) {
  TextByteSource file("\"Type one\", 0 , 1 , -1 \r\nC\r\n 66.666664 \r\n");
  EXPECT_EQ(read_file_item(file, K::Text).text, "Type one");
  EXPECT_EQ(read_numbers(file, 3), (Numbers{0, 1, -1}));
  EXPECT_EQ(read_file_item(file, K::Text).text, "C");
  EXPECT_EQ(read_file_item(file, K::Single).number, static_cast<double>(66.666664f));
}

// An item holds no more than the longest line a channel reads, quoted or
// not, text or number.
TEST(FileItem, AnItemPastTheLongestLineIsRefused) {
  const std::size_t longest = platform::FileChannel::kLongestLine;
  // Zeros keep the value at 0 however many there are, so the Double case can fail only by its
  // length, with 5, and not by overflow, with 6. The comma behind the item does not count towards
  // the length.
  const std::string at_most = std::string(longest, '0') + ",1", too_long = std::string(longest + 1, '0') + ",1";
  for (K kind : {K::Text, K::Double}) {
    TextByteSource fits(at_most);
    EXPECT_EQ(failure_number(fits, kind), 0);
    TextByteSource refused(too_long);
    EXPECT_EQ(failure_number(refused, kind), 5);
  }
  const std::string quoted = "\"" + too_long + "\"";
  TextByteSource refused(quoted);
  EXPECT_EQ(failure_number(refused, K::Text), 5);
}

TEST(FileItem, LineEndAfterTheLastItemIsTaken) {
  // A whole-line read after the item must start on the next line.
  TextByteSource number_line("79 \r\n5;10\r\n");
  EXPECT_EQ(read_file_item(number_line, K::Int16).number, 79);
  // Both the blank after 79 and the CR LF are gone. Were the line end left in place, a whole-line
  // read would return an empty line first.
  EXPECT_EQ(number_line.rest(), "5;10\r\n");

  TextByteSource text_line("\"path\"\r\nnext");
  EXPECT_EQ(read_file_item(text_line, K::Text).text, "path");
  EXPECT_EQ(text_line.rest(), "next");
}

// Blanks and line ends alone hold no item, so even a number read fails with 62 instead of giving
// 0. The byte 1A hex ends the file, and what follows it is not read.
TEST(FileItem, EndOfFile) {
  for (const char* bytes : {"", "  \r\n\t\n",
                            "\x1A"
                            "5"}) {
    TextByteSource file(bytes);
    EXPECT_EQ(failure_number(file, K::Text), 62);
    EXPECT_EQ(failure_number(file, K::Int16), 62);
  }
  // The literal is split because a hex escape takes in all hex digits after it: written in one
  // piece, the 7 would become part of the escape.
  TextByteSource number(
      "5\x1A"
      "7");
  EXPECT_EQ(read_file_item(number, K::Int16).number, 5);
  EXPECT_EQ(failure_number(number, K::Int16), 62);
  TextByteSource text(
      "ab\x1A"
      "cd");
  EXPECT_EQ(read_file_item(text, K::Text).text, "ab");
  EXPECT_EQ(failure_number(text, K::Text), 62);
}

// A number that overflows is still consumed with its comma: after 40000 fails as Int16, the next
// read gets 70000.
TEST(FileItem, NumberOutOfItsKindOverflows) {
  TextByteSource file("40000,70000,1E39,1D309");
  EXPECT_EQ(failure_number(file, K::Int16), 6);
  EXPECT_EQ(read_file_item(file, K::Int32).number, 70000);
  EXPECT_EQ(failure_number(file, K::Single), 6);
  EXPECT_EQ(failure_number(file, K::Double), 6);
}

}  // namespace
}  // namespace kelvor::common
