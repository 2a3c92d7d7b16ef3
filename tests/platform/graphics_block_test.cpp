/*
 * Checks how rectangles of pixels are packed into arrays of 16-bit integers and drawn back on a
 * GraphicsScreen. capture_block writes the row width in bits, the number of rows and then the
 * packed rows; place_block reads the same layout and either replaces or exclusive-ors the pixels.
 * The screen's mode sets the bits per pixel, so both calls need a screen in a matching mode.
 */
#include "platform/video/graphics_block.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/failure.h"
#include "tests/support/failure_of.h"
#include "tests/support/pixels.h"

namespace kelvor::platform {
namespace {

using test::picture;
using Rows = std::vector<std::string>;
constexpr int kIllegal = static_cast<int>(ErrorNumber::IllegalFunctionCall);

GraphicsScreen screen_in(int mode) {
  GraphicsScreen s;
  s.set_mode(video_mode(mode, false));
  return s;
}

TEST(GraphicsBlock, ModeOneCaptureFromAnOddColumnPacksFourPixelsAByteLeftmostHigh) {
  GraphicsScreen s = screen_in(1);
  s.pset(2, 10, 3);  // left of the rectangle: not captured
  s.pset(3, 10, 1);
  s.pset(4, 10, 2);
  s.pset(5, 10, 3);
  s.pset(6, 10, 3);  // right of it: not captured
  // Filling with -1 makes elements that the capture leaves alone stand out in the comparison.
  std::vector<int16_t> block(8, -1);
  capture_block(s, {5, 11}, {3, 10}, block);  // corners in either order
  // 6 bits a row, 2 rows; row bytes 01 10 11 00 = 6Ch and 00h.
  EXPECT_EQ(block, (std::vector<int16_t>{6, 2, 108, -1, -1, -1, -1, -1}));
  // A row of one byte: the next row is the element's high byte.
  for (int x = 3; x <= 5; ++x) s.pset(x, 11, 1);
  capture_block(s, {3, 10}, {5, 11}, block);
  // Row 1 holds colours 1, 1, 1, so its bits are 01 01 01 00 = 54h, stored above the 6Ch of row 0.
  EXPECT_EQ(static_cast<uint16_t>(block[2]), 0x546C);

  // Five pixels need two bytes a row, the second padded with 0.
  for (int x = 3; x <= 7; ++x) s.pset(x, 11, 1);
  capture_block(s, {3, 10}, {7, 11}, block);
  EXPECT_EQ(block[0], 10);
  EXPECT_EQ(static_cast<uint16_t>(block[2]), 0x006F);  // row 0: 6Fh, 00h
  EXPECT_EQ(static_cast<uint16_t>(block[3]), 0x4055);  // row 1: 55h, 40h
}

TEST(GraphicsBlock, ModeTwoPacksEightPixelsAByte) {
  GraphicsScreen s = screen_in(2);
  for (int x : {0, 2, 9}) s.pset(x, 0, 1);
  std::vector<int16_t> block(4, 0);
  capture_block(s, {0, 0}, {9, 0}, block);
  EXPECT_EQ(block[0], 10);
  EXPECT_EQ(block[1], 1);
  // Pixels 0 and 2 give 1010 0000 = A0h in the first byte. Pixel 9 is the second of the next byte,
  // 40h, which is the high half of the element.
  EXPECT_EQ(static_cast<uint16_t>(block[2]), 0x40A0);
}

TEST(GraphicsBlock, PlacingByExclusiveOrTwiceRestoresTheScreen) {
  GraphicsScreen s = screen_in(1);
  s.box({0, 0}, {3, 2}, 2, true);
  s.pset(1, 1, 1);
  s.box({4, 1}, {9, 5}, 3, false);
  std::vector<int16_t> block(10);
  capture_block(s, {0, 0}, {3, 2}, block);
  const std::vector<uint8_t> before = s.pixels();

  // The target overlaps the right and bottom sides of the box drawn above, so the result mixes
  // empty and coloured ground.
  place_block(s, {6, 3}, block, PlaceMode::Xor);
  EXPECT_EQ(picture(s, 4, 1, 6, 5), (Rows{
                                        "333333",
                                        "300003",
                                        "302221",  // 2 ^ 0 = 2, 2 ^ 3 = 1
                                        "302121",
                                        "331111",
                                    }));
  place_block(s, {6, 3}, block, PlaceMode::Xor);
  EXPECT_EQ(s.pixels(), before);

  place_block(s, {0, 0}, block, PlaceMode::Xor);  // over itself: all 0
  EXPECT_EQ(picture(s, 0, 0, 4, 3), (Rows{"0000", "0000", "0000"}));
  // Replace ignores what is on the screen, so the picture returns although the area was just
  // cleared.
  place_block(s, {0, 0}, block, PlaceMode::Replace);
  EXPECT_EQ(picture(s, 0, 0, 4, 3), (Rows{"2222", "2122", "2222"}));
}

TEST(GraphicsBlock, WhatDoesNotFitFailsWithFiveAndDrawsNothing) {
  GraphicsScreen s = screen_in(1);
  std::vector<int16_t> block(10);
  capture_block(s, {0, 0}, {3, 2}, block);  // 4 x 3
  const std::vector<uint8_t> before = s.pixels();
  // The block is 4 by 3 pixels: from x = 317 it would need column 320, and from y = 198 row 200.
  // The sizes 8 and 5 ask for five rows of one byte, but two elements hold only four bytes.
  struct Case {
    const char* what;
    Point at;
    std::vector<int16_t> block;
  } cases[] = {
      {"past the right edge", {317, 0}, block},      {"past the bottom", {0, 198}, block},
      {"left of the screen", {-1, 0}, block},        {"no pixels", {0, 0}, {0, 3, 0}},
      {"rows past the array", {0, 0}, {8, 5, 0, 0}}, {"no size at all", {0, 0}, {8}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(test::failure_of([&] { place_block(s, c.at, c.block, PlaceMode::Replace); }), kIllegal) << c.what;
    EXPECT_EQ(s.pixels(), before) << c.what;
  }
  // Two elements go to the sizes, which leaves 2 bytes for nine pixels of 2 bits each.
  std::vector<int16_t> small(3);
  EXPECT_EQ(test::failure_of([&] { capture_block(s, {0, 0}, {8, 0}, small); }), kIllegal);  // 3 bytes
  EXPECT_EQ(test::failure_of([&] { capture_block(s, {0, 0}, {320, 0}, block); }), kIllegal);
  EXPECT_EQ(test::failure_of([&] { capture_block(s, {0, -1}, {1, 1}, block); }), kIllegal);
}

}  // namespace
}  // namespace kelvor::platform
