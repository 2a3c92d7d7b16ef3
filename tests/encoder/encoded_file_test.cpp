#include "encoder/encoded_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/failure_of.h"

namespace kelvor::encoder {
namespace {

using kelvor::test::failure_of;
using Site = LineFailure::Site;

std::string bytes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += static_cast<char>(c);
  return s;
}

// The site of the LineFailure that `fn` throws, checking it is error 5.
template <typename Fn>
Site failure_site(Fn fn) {
  try {
    fn();
  } catch (const LineFailure& f) {
    EXPECT_EQ(f.number(), 5);
    return f.site();
  }
  ADD_FAILURE() << "no LineFailure";
  return Site::BadKey;
}

TEST(PasswordKey, CaseAndTrailingBlanksDoNotCountButLeadingBlanksDo) {
  // "ABC" sums to 198.
  EXPECT_EQ(derive_password_key("ABC"), 199);
  EXPECT_EQ(derive_password_key("abc"), 199);
  EXPECT_EQ(derive_password_key("aBc   "), 199);
  EXPECT_NE(derive_password_key(" abc"), 199);
  EXPECT_EQ(derive_password_key(""), 1);
  EXPECT_EQ(derive_password_key("   "), 1);
  // Sums with the same remainder give the same key: "ZOLDOC" sums to 459 = 2 x 217 + 25.
  EXPECT_EQ(derive_password_key("ZOLDOC"), 26);
  EXPECT_EQ(derive_password_key(std::string(1, 25)), 26);
  // Only a-z are upper-cased: code 225 stays itself.
  EXPECT_EQ(derive_password_key("\xE1"), 225 % kKeyModulus + 1);
}

TEST(PasswordKey, SumsPast32767WrapIntoTheNegativeRange) {
  // 200 x 255 = 51000 wraps to -14536; -14536 rem 217 = -214; key 215.
  EXPECT_EQ(derive_password_key(std::string(200, '\xFF')), 215);
  std::mt19937 rng(7);
  for (int i = 0; i < 2000; ++i) {
    std::string pw(rng() % 256, ' ');
    for (char& c : pw) c = static_cast<char>(32 + rng() % 224);
    int16_t key = derive_password_key(pw);
    ASSERT_GE(key, 1);
    ASSERT_LE(key, kKeyModulus);
  }
}

TEST(Shift, KnownCodesForTheSmallestAndLargestKeys) {
  struct Case {
    int key, plain, shifted;
  } cases[] = {
      {1, 'A', 'B'},  {1, 249, 250}, {1, 250, 33},     // 251 wraps to the bottom
      {217, 33, 250}, {217, 34, 33}, {217, 250, 249},  // the largest key
      {100, 32, 32},  {100, 0, 0},   {100, 9, 9},      // blanks and controls stay
  };
  for (const auto& c : cases) {
    std::string plain(1, static_cast<char>(c.plain));
    std::string shifted = shift_line(plain, static_cast<int16_t>(c.key));
    EXPECT_EQ(static_cast<unsigned char>(shifted[0]), c.shifted) << c.key << " " << c.plain;
    EXPECT_EQ(unshift_line(shifted, static_cast<int16_t>(c.key)), plain);
  }
}

TEST(Shift, EveryCodeUpTo250ComesBackForEveryKeyAndStaysOffTheMarker) {
  std::string all;
  for (int c = 0; c <= 250; ++c) all += static_cast<char>(c);
  for (int key = 1; key <= kKeyModulus; ++key) {
    std::string shifted = shift_line(all, static_cast<int16_t>(key));
    ASSERT_EQ(shifted.size(), all.size());
    for (int c = 0; c <= 250; ++c) {
      int d = static_cast<unsigned char>(shifted[static_cast<size_t>(c)]);
      ASSERT_LE(d, kShiftTop) << "key " << key << " code " << c;
      if (c <= 32) {
        ASSERT_EQ(d, c);
      } else {
        ASSERT_GT(d, 32);
      }
    }
    ASSERT_EQ(unshift_line(shifted, static_cast<int16_t>(key)), all) << "key " << key;
  }
}

TEST(Shift, RefusesBytesThatCannotComeBackAndKeysOutsideTheRange) {
  for (int c = 251; c <= 255; ++c) {
    for (size_t at : {0u, 2u, 17u, 40u}) {  // short and long lines alike
      std::string line(at < 3 ? 5 : 48, 'k');
      line[at] = static_cast<char>(c);
      EXPECT_EQ(failure_site([&] { shift_line(line, 5); }), Site::UnencodableByte) << c << " at " << at;
    }
  }
  EXPECT_EQ(failure_site([] { shift_line("a", 0); }), Site::BadKey);
  EXPECT_EQ(failure_site([] { shift_line("a", kKeyModulus + 1); }), Site::BadKey);
}

TEST(Shift, AForeignHeaderKeyFailsOnlyWhenACodeLeavesTheByteRange) {
  // Key 0 turns nothing; key 300 would take code 33 below zero.
  EXPECT_EQ(unshift_line("abc", 0), "abc");
  EXPECT_EQ(unshift_line("  ", 300), "  ");
  EXPECT_EQ(failure_site([] { unshift_line("!", 300); }), Site::BadKey);
  EXPECT_EQ(failure_site([] { unshift_line("\xF0", -100); }), Site::BadKey);
}

TEST(Packing, RunsAfterTheFirstCharacterBecomeMarkerCountCharacter) {
  const std::string m(1, '\xFB');
  struct Case {
    std::string plain, packed;
  } cases[] = {
      {"", ""},
      {"a", "a"},
      {"aa", "aa"},  // short lines are never packed
      {"aaa", "a" + m +
                  "\x22"
                  "a"},  // the first stands alone
      {"aaaaaaaa", "a" + m +
                       "\x27"
                       "a"},  // eight: 1 + a run of seven
      {"abb", "a" + m +
                  "\x22"
                  "b"},  // a run that ends the line
      {"abbc", "a" + m +
                   "\x22"
                   "bc"},  // two equal become three
      {"abbbc", "a" + m +
                    "\x23"
                    "bc"},
      {"aab", "aab"},
      {"x  y", "x" + m + "\x22 y"},
      {"abcabc", "abcabc"},
      {"a\t\t\tb", "a" + m + "\x23\tb"},  // control codes pack like any other
      {"abbcc", "a" + m +
                    "\x22"
                    "b" +
                    m +
                    "\x22"
                    "c"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compress_line(c.plain), c.packed) << c.plain;
    EXPECT_EQ(expand_line(c.packed), c.plain) << c.plain;
  }
}

TEST(Packing, LongestRunIs223AndALongerOneFailsWhereItEnds) {
  std::string longest = "x" + std::string(223, 'b');
  EXPECT_EQ(compress_line(longest),
            "x\xFB\xFF"
            "b");
  EXPECT_EQ(expand_line(compress_line(longest)), longest);
  EXPECT_EQ(compress_line(std::string(224, 'a')),
            "a\xFB\xFF"
            "a");  // first + 223
  EXPECT_EQ(failure_site([] { compress_line("x" + std::string(224, 'b')); }), Site::RunAtLineEnd);
  EXPECT_EQ(failure_site([] { compress_line("x" + std::string(224, 'b') + "y"); }), Site::RunInsideLine);
  // The run that ends just before the last character still ends inside.
  EXPECT_EQ(failure_site([] { compress_line(std::string(226, 'a') + "y"); }), Site::RunInsideLine);
}

TEST(Packing, ExpansionRefusesBrokenRuns) {
  struct Case {
    std::string packed;
    Site site;
  } cases[] = {
      {bytes({'a', 'b', 251}), Site::CountMissing}, {bytes({251}), Site::CountMissing},
      {bytes({'a', 251, 37}), Site::RunBroken},  // marker and count at the end
      {bytes({251, 31, 'a'}), Site::RunBroken},  // count below 32
      {bytes({251, 0, 'a'}), Site::RunBroken},
  };
  for (const auto& c : cases) EXPECT_EQ(failure_site([&] { expand_line(c.packed); }), c.site);
  // A count of exactly 32 is a run of nothing.
  EXPECT_EQ(expand_line(bytes({'a', 251, 32, 'z', 'b'})), "ab");
}

TEST(Packing, RandomLinesComeBackThroughShiftAndPacking) {
  std::mt19937 rng(42);
  for (int i = 0; i < 3000; ++i) {
    std::string line;
    size_t n = rng() % 300;
    while (line.size() < n) {
      char c = static_cast<char>(rng() % 251);
      size_t run = rng() % 4 == 0 ? 1 + rng() % 223 : 1;
      line.append(run, c);
    }
    if (line.size() > 223) line.resize(223);  // keeps every run within the limit
    int16_t key = static_cast<int16_t>(1 + rng() % kKeyModulus);
    std::string packed = compress_line(shift_line(line, key));
    ASSERT_EQ(text_unpack(packed, key), line) << "line " << i;
  }
}

TEST(Packing, AppendingALineGivesTheSameBytesAndAFailureAppendsNothing) {
  std::mt19937 rng(99);
  for (int i = 0; i < 2000; ++i) {
    std::string line;
    size_t n = rng() % 120;
    while (line.size() < n) line.append(rng() % 3 == 0 ? 1 + rng() % 30 : 1, static_cast<char>(rng() % 251));
    int16_t key = static_cast<int16_t>(1 + rng() % kKeyModulus);
    std::string out = "before";
    append_encoded_line(out, line, key);
    std::string packed = compress_line(shift_line(line, key));
    ASSERT_EQ(out, "before" + packed);
    std::string back = "x";
    append_decoded_line(back, packed, key);
    ASSERT_EQ(back, "x" + line);
  }
  std::string out = "kept";
  EXPECT_THROW(append_encoded_line(out, "abc" + std::string(300, 'z'), 9), LineFailure);
  EXPECT_THROW(append_encoded_line(out, std::string(50, 'a') + "\xFF", 9), LineFailure);
  EXPECT_THROW(append_decoded_line(out, "abcdef\xFB\x25", 9), LineFailure);
  EXPECT_EQ(out, "kept");
}

TEST(Packing, ALineDecodedWhileWrittenAwayNeverHoldsMuchMoreThanTheLimit) {
  const int16_t key = 9;
  const std::string run = bytes({251, 255}) + "k";  // 223 characters
  std::string runs;
  for (int i = 0; i < 1000; ++i) runs += run;
  struct Case {
    const char* name;
    std::string packed;
    std::size_t limit;
    int writes;  // calls of write_out; -1: the line fails
  } cases[] = {
      {"short line", "abc" + run + "d", 1000, 0},
      {"runs past the limit", runs + "tail", 1000, 200},      // five runs a write
      {"limit reached by a single character", "abcd", 5, 1},  // with the 2 held before
      {"a run broken at the end", runs + bytes({251, 40}), 1000, -1},
      {"a code that leaves the byte range", runs + "!", 1000, -1},
  };
  for (const auto& c : cases) {
    const int16_t line_key = std::string_view(c.name).starts_with("a code") ? 300 : key;
    std::string out = "xy";
    std::string written;
    int writes = 0;
    auto write_out = [&] {
      ++writes;
      EXPECT_GE(out.size(), c.limit) << c.name;
      EXPECT_LT(out.size(), c.limit + kLongestRun) << c.name;
      written += out;
      out.clear();
    };
    if (c.writes < 0) {
      EXPECT_THROW(append_decoded_line(out, c.packed, line_key, c.limit, write_out), LineFailure) << c.name;
      EXPECT_EQ(out, "xy") << c.name;
      EXPECT_EQ(writes, 0) << c.name;
      continue;
    }
    append_decoded_line(out, c.packed, line_key, c.limit, write_out);
    EXPECT_EQ(writes, c.writes) << c.name;
    EXPECT_EQ(written + out, "xy" + text_unpack(c.packed, line_key)) << c.name;
  }
}

TEST(Header, WritesMarkAndCheckNumberAndReadsTheKeyBack) {
  EXPECT_EQ(header_line(199), "\xFE\x0B      , 1932 ");
  for (int key = 1; key <= kKeyModulus; ++key) EXPECT_EQ(read_header(header_line(static_cast<int16_t>(key))), key);
  EXPECT_EQ(read_header(""), std::nullopt);
  EXPECT_EQ(read_header("hello"), std::nullopt);
  EXPECT_EQ(read_header("\xFE"), -kCheckAddend);         // no number: 0 less A
  EXPECT_EQ(read_header("\xFE\x0B      , 1743.5"), 10);  // a half goes to the even key
  EXPECT_EQ(read_header("\xFE\x0B      , 1744.5"), 12);
  EXPECT_EQ(failure_of([] { read_header("\xFE\x0B      , 99999"); }), 6);  // overflow
}

TEST(WholeText, SplitsLinesAsTheFileChannelsDo) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc\r\n\r\n", {"a", "b", "c", ""}},
      {"a\x1A"
       "b\r\n",
       {"a"}},
  };
  for (const auto& c : cases) {
    auto got = text_lines(c.text);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), c.lines);
  }
}

// The byte-exact fixture, worked out by hand: key 199 for "abc"; H (72) +
// 199 = 271 wraps to 53 "5", i to "V", t h e r e to "a U R _ R", the two
// blanks become a run; "aaa" shifts to "NNN" and packs to four characters.
const std::string kFixtureSource = "Hi  there\r\n\r\naaa\r\n";
const std::string kFixtureEncoded = "\xFE\x0B      , 1932 \r\n5V\xFB\x22 aUR_R\r\n\r\nN\xFB\x22N\r\n";

TEST(WholeText, EncodesTheFixtureByteForByteAndDecodesItBack) {
  EXPECT_EQ(encode_text(kFixtureSource, derive_password_key("abc")), kFixtureEncoded);
  EXPECT_EQ(decode_text(kFixtureEncoded), kFixtureSource);
  EXPECT_EQ(encode_text("", 5), header_line(5) + "\r\n");
  EXPECT_EQ(decode_text("not encoded\r\n"), std::nullopt);
  EXPECT_EQ(decode_text(""), std::nullopt);
}

TEST(WholeText, EveryByteOfATextFileComesBack) {
  // Lines of every code a line can hold (all but CR, LF and Ctrl-Z) under
  // every key.
  std::string text;
  for (int c = 0; c <= 250; ++c) {
    if (c == '\r' || c == '\n' || c == 26) continue;
    text += static_cast<char>(c);
    if (c % 40 == 39) text += "\r\n";
  }
  text += "\r\n";
  for (int key = 1; key <= kKeyModulus; ++key) {
    ASSERT_EQ(decode_text(encode_text(text, static_cast<int16_t>(key))), text) << "key " << key;
  }
}

}  // namespace
}  // namespace kelvor::encoder
