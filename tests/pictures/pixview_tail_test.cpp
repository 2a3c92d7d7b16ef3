/*
 * Checks the number reader of PIXVIEW's command tail, then the tail parser, which yields a name, a
 * display type, a place and an optional restore, or nothing at all.
 */
#include "pictures/pixview_tail.h"

#include <gtest/gtest.h>

#include <optional>

namespace kelvor::test {
namespace {

using pictures::parse_pixview_tail;
using pictures::pixview_number;

// Reading stops at the first character that does not belong to a number. The low sixteen bits are
// taken as signed: 98304 is 65536 + 32768, which leaves -32768.
TEST(PixviewTail, NumbersSkipBlanksAndKeepTheLowSixteenBits) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"7", 7},
      {"  12,", 12},
      {"1 2 3", 123},
      {"-5", -5},
      {"- 5", -5},
      {"", 0},
      {"x1", 0},
      {"+3", 0},
      {"3x4", 3},
      {"65535", -1},
      {"65536", 0},
      {"98304", -32768},
      {"-65537", -1},
      {"4294967297", 1},  // the 32-bit result wraps before its low
                          // bits are kept
      {"1\t2", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(pixview_number(c.text), c.value) << '"' << c.text << '"';
}

TEST(PixviewTail, NameDisplayPlaceAndTheOptionalRestore) {
  auto logo = parse_pixview_tail("zollogo 7,0,0");
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->file_name, "zollogo.PCX");  // the case is kept
  EXPECT_EQ(logo->display_type, 7);
  EXPECT_EQ(logo->x, 0);
  EXPECT_EQ(logo->y, 0);
  EXPECT_FALSE(logo->restore);

  auto full = parse_pixview_tail(" \t PIC 7,10,20,7,1");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->file_name, "PIC.PCX");
  EXPECT_EQ(full->x, 10);
  EXPECT_EQ(full->y, 20);
  ASSERT_TRUE(full->restore);
  EXPECT_EQ(full->restore->display_type, 7);
  EXPECT_EQ(full->restore->mode, 1);

  // A fourth number alone is enough for a restore; the mode it lacks becomes 0.
  auto no_mode = parse_pixview_tail("PIC 7,10,20,7");
  ASSERT_TRUE(no_mode && no_mode->restore);
  EXPECT_EQ(no_mode->restore->mode, 0);

  // The first blank ends the name; later ones are skipped even inside a number, so " 1 0 " is 10.
  auto extension = parse_pixview_tail("LOGO.PIC 25, 1 0 ,-3");
  ASSERT_TRUE(extension);
  EXPECT_EQ(extension->file_name, "LOGO.PIC");
  EXPECT_EQ(extension->display_type, 25);
  EXPECT_EQ(extension->x, 10);
  EXPECT_EQ(extension->y, -3);
}

// A tab may stand before the name, but only a space ends it, so "PIC\t7,1,2" yields nothing.
TEST(PixviewTail, ATailWithoutBlankOrTwoCommasEndsAtOnce) {
  for (const char* tail : {"", "   ", "PIC", "PIC 7,10", "PIC,7,10,20", "PIC\t7,1,2"})
    EXPECT_EQ(parse_pixview_tail(tail), std::nullopt) << '"' << tail << '"';
}

}  // namespace
}  // namespace kelvor::test
