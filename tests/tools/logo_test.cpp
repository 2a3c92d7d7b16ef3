// ZOLPAD's logo as the build writes it, read by ImageMagick.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/shell_output.h"

namespace kelvor::test {
namespace {

constexpr int kWidth = 640, kHeight = 480;

// KELVOR in BANNERX's glyphs, one character a cell, a blank cell between letters.
const char* const kWord[] = {
    "X...X XXXXX X.... X...X .XXX. XXXX.",  //
    "X..X. X.... X.... X...X X...X X...X",  //
    "X.X.. X.... X.... X...X X...X X...X",  //
    "XX... XXXX. X.... .X.X. X...X XXXX.",  //
    "X.X.. X.... X.... .X.X. X...X X.X..",  //
    "X..X. X.... X.... .X.X. X...X X..X.",  //
    "X...X XXXXX XXXXX ..X.. .XXX. X...X",  //
};

// Checks the PCX header bytes directly, then has ImageMagick decode the picture and reads the word
// back from its yellow pixels.
TEST(Logo, IsTheWordInSixteenColoursAtScreenSize) {
  const std::string file = std::string(KELVOR_BINARY_DIR) + "/data/ZOLLOGO.PCX";
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_GT(bytes.size(), 128u) << file;
  EXPECT_EQ(bytes[0], 10);
  EXPECT_EQ(bytes[3], 1) << "bits per pixel";
  EXPECT_EQ(bytes[65], 4) << "planes";
  // The header checks above need no tool, so they still count where the rest is skipped.
  if (!commands_available("convert")) GTEST_SKIP() << "ImageMagick is a test peer here";
  EXPECT_EQ(shell_output("convert " + file + " -format '%w %h' info:"), "640 480");
  const std::string rgb = shell_output("convert " + file + " -depth 8 rgb:-");
  // Three bytes a pixel, 921600 in all; the offsets computed in yellow() rely on this.
  ASSERT_EQ(rgb.size(), size_t{kWidth} * kHeight * 3);
  auto yellow = [&](int x, int y) { return rgb.compare(size_t(y * kWidth + x) * 3, 3, "\xFF\xFF\x55") == 0; };

  // The letters' extent, cut into the word's cells.
  int left = kWidth, right = -1, top = kHeight, bottom = -1;
  // y only grows, so the last yellow row seen is the bottom one.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (yellow(x, y)) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = y;
  // Without a yellow pixel right stays -1 and left 640, and the test ends here.
  ASSERT_GT(right, left);
  // Six letters of 5 cells and five gaps make 35. The division rounds down: widths 350 and 352
  // both give 10, but only 350 passes the exact check below.
  const int cols = 35, rows = 7, cell = (right - left + 1) / cols;
  ASSERT_GT(cell, 4);
  EXPECT_EQ(right - left + 1, cols * cell);
  EXPECT_EQ(bottom - top + 1, rows * cell);
  EXPECT_NEAR(left, kWidth - 1 - right, cell) << "centred across";
  EXPECT_NEAR(top, kHeight - 1 - bottom, cell) << "centred down";
  std::string seen;
  for (int r = 0; r < rows; ++r) {
    // Samples the middle of each cell: with left 145 and cell 10, column 2 is read at x 170.
    for (int c = 0; c < cols; ++c) seen += yellow(left + c * cell + cell / 2, top + r * cell + cell / 2) ? 'X' : '.';
    seen += '\n';
  }
  std::string expected;
  for (const char* row : kWord) expected += std::string(row) + '\n';
  // Gaps between letters are sampled as background, so their blanks must become dots too.
  for (char& ch : expected) ch = ch == ' ' ? '.' : ch;
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace kelvor::test
