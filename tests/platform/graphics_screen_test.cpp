/*
 * Checks the table of video modes, the palettes and the drawing calls of GraphicsScreen, including
 * turtle strings. Setting a mode fixes the size, the number of colours and the starting palette,
 * so each test first puts a screen in the mode it needs. Drawing stores colour numbers, read back
 * with point or picture, while rgb tells what a number looks like under the current palette. Bad
 * arguments fail with the illegal function call number, but drawing outside the screen is simply
 * cut off.
 */
#include "platform/video/graphics_screen.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/failure.h"
#include "platform/video/turtle.h"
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

TEST(VideoModes, AColourAdapterHasOneTwoAndSevenToThirteenAMonochromeOneOnlyText) {
  std::set<int> vga, mono;
  // The range goes past both ends of the valid numbers. failure_of gives 0 for a mode that exists,
  // so the sets collect what was accepted.
  for (int n = -1; n <= 19; ++n) {
    if (!test::failure_of([&] { video_mode(n, false); })) vga.insert(n);
    if (!test::failure_of([&] { video_mode(n, true); })) mono.insert(n);
  }
  EXPECT_EQ(vga, (std::set<int>{0, 1, 2, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(mono, std::set<int>{0});
  EXPECT_EQ(test::failure_of([] { video_mode(3, false); }), kIllegal);
}

// A mode is its BIOS mode, whichever number names it.
TEST(VideoModes, TheSuitesNumberAndTheBiosModeNameOneMode) {
  // Addresses are compared, so a lookup has to return the table's own entry and not a copy.
  for (const VideoMode& mode : video_modes()) EXPECT_EQ(video_mode_for_bios(mode.bios_mode), &mode);
  EXPECT_EQ(video_mode_for_bios(0x12)->number, 12);
  // Mode number 0 names two entries, one for each adapter, and they must not compare equal.
  EXPECT_EQ(video_mode_for_bios(0x07), &video_mode(0, true));
  EXPECT_FALSE(video_mode(0, true) == video_mode(0, false));
  EXPECT_TRUE(video_mode(12, false) == *video_mode_for_bios(0x12));
  EXPECT_EQ(video_mode_for_bios(0x14), nullptr);
}

TEST(VideoModes, SizesBiosModesAndTextGrids) {
  struct Case {
    int mode, bios, width, height, colours, cols, rows;
  } cases[] = {
      {1, 0x04, 320, 200, 4, 40, 25},    {2, 0x06, 640, 200, 2, 80, 25},  {7, 0x0D, 320, 200, 16, 40, 25},
      {9, 0x10, 640, 350, 16, 80, 25},   {11, 0x11, 640, 480, 2, 80, 30}, {12, 0x12, 640, 480, 16, 80, 30},
      {13, 0x13, 320, 200, 256, 40, 25},
  };
  for (const Case& c : cases) {
    const VideoMode& m = video_mode(c.mode, false);
    EXPECT_EQ(m.bios_mode, c.bios) << c.mode;
    // Width and height are folded into one number, such as 3200200 for 320 by 200, so one check
    // covers both.
    EXPECT_EQ(m.width * 10000 + m.height, c.width * 10000 + c.height) << c.mode;
    EXPECT_EQ(m.colours, c.colours) << c.mode;
    EXPECT_EQ(m.text_cols * 100 + m.text_rows, c.cols * 100 + c.rows) << c.mode;
    // The text rows have to fill the picture exactly: in mode 9, 25 rows over 350 lines need
    // glyphs 14 lines high.
    EXPECT_EQ(m.text_rows * m.glyph_height, m.height) << c.mode;
  }
}

TEST(Palette, ModeOneStartsOnPaletteOneBrightAndTakesTheColourSelectValues) {
  GraphicsScreen s = screen_in(1);
  EXPECT_EQ(s.palette().colour_select(), 0x30);
  const Rgb bright1[4] = {{0, 0, 0}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0xFF}};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(s.rgb(c), bright1[c]) << c;

  // In this mode the background is what colour 0 shows, here light blue. Changing the palette
  // afterwards keeps both that choice and the bright shades.
  s.set_background(9);
  s.set_cga_palette(0);
  const Rgb bright0[4] = {{0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0xFF, 0x55, 0x55}, {0xFF, 0xFF, 0x55}};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(s.rgb(c), bright0[c]) << c;

  s.set_mode(video_mode(1, false));  // a mode set brings the defaults back
  EXPECT_EQ(s.palette().colour_select(), 0x30);
  EXPECT_EQ(s.rgb(0), (Rgb{0, 0, 0}));

  for (int bad : {-1, 16}) EXPECT_EQ(test::failure_of([&] { s.set_background(bad); }), kIllegal);
  EXPECT_EQ(test::failure_of([&] { s.set_cga_palette(2); }), kIllegal);
  // Mode 2 refuses a background even when the value itself is in range.
  GraphicsScreen two = screen_in(2);
  EXPECT_EQ(test::failure_of([&] { two.set_background(1); }), kIllegal);
}

TEST(Palette, SixteenColourModesShowThePcColoursAndTwoColourModesWhite) {
  for (int mode : {7, 8, 9, 12, 13})
    for (int c = 0; c < 16; ++c) EXPECT_EQ(screen_in(mode).rgb(c), pc_colour(c)) << mode << " colour " << c;
  EXPECT_EQ(pc_colour(6), (Rgb{0xAA, 0x55, 0x00}));  // brown, not dark yellow
  for (int mode : {2, 11}) EXPECT_EQ(screen_in(mode).rgb(1), (Rgb{0xFF, 0xFF, 0xFF})) << mode;
  // The 256-colour mode's greys and the first hue of its first ring.
  GraphicsScreen vga = screen_in(13);
  // Entries 16 to 31 run from black to white. Blue at 32 and red at 40 fix the start and the
  // direction of the colour ring.
  EXPECT_EQ(vga.rgb(16), (Rgb{0, 0, 0}));
  EXPECT_EQ(vga.rgb(31), (Rgb{0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(vga.rgb(32), (Rgb{0, 0, 0xFF}));
  EXPECT_EQ(vga.rgb(40), (Rgb{0xFF, 0, 0}));
  EXPECT_EQ(vga.rgb(255), (Rgb{0, 0, 0}));
}

TEST(Drawing, ColoursAboveTheRangeDrawAsTheHighestAndOffScreenPixelsAreIgnored) {
  GraphicsScreen one = screen_in(1);
  // Mode 1 has colours 0 to 3, so 7 is stored as 3. Mode 2 has two colours, so 9 becomes 1.
  one.pset(0, 0, 7);
  one.pset(1, 0, 2);
  EXPECT_EQ(picture(one, 0, 0, 3, 1), Rows{"320"});
  GraphicsScreen two = screen_in(2);
  two.pset(0, 0, 9);
  EXPECT_EQ(two.point(0, 0), 1);

  const auto before = one.pixels();
  // Each pair lies one step outside a different edge. Writing there does nothing, and reading
  // gives -1, which no real pixel can hold.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {320, 5}, {5, 200}}) {
    one.pset(x, y, 3);
    EXPECT_EQ(one.point(x, y), -1);
  }
  EXPECT_EQ(one.pixels(), before);
  // Only values that are too high are cut down; a negative colour is an error.
  EXPECT_EQ(test::failure_of([&] { one.pset(1, 1, -1); }), kIllegal);
}

TEST(Drawing, BoxesOutlinedAndFilledAreClippedAtTheEdges) {
  GraphicsScreen s = screen_in(1);
  s.box({4, 3}, {1, 1}, 2, false);  // corners in either order
  // Columns -2 and -1 are lost and columns 0 and 1 remain, drawn in 3 because 7 is above the
  // range.
  s.box({-2, 5}, {1, 6}, 7, true);
  EXPECT_EQ(picture(s, 0, 0, 6, 7), (Rows{
                                        "000000",
                                        "022220",
                                        "020020",
                                        "022220",
                                        "000000",
                                        "330000",
                                        "330000",
                                    }));
}

TEST(Drawing, FloodFillStopsAtTheBorderColourOnly) {
  GraphicsScreen s = screen_in(1);
  s.box({1, 1}, {6, 4}, 3, false);
  s.pset(3, 2, 2);  // another colour inside is filled over
  // The first fill stays inside the box and the second covers everything around it, as far as the
  // last pixel of the screen checked below. Neither may cross the border of 3.
  s.flood_fill({2, 2}, 1, 3);
  s.flood_fill({0, 0}, 2, 3);
  s.flood_fill({1, 1}, 2, 3);  // starting on the border: nothing
  EXPECT_EQ(picture(s, 0, 0, 8, 6), (Rows{
                                        "22222222",
                                        "23333332",
                                        "23111132",
                                        "23111132",
                                        "23333332",
                                        "22222222",
                                    }));
  EXPECT_EQ(s.point(319, 199), 2);

  // A gap in the border lets the fill out.
  GraphicsScreen gap = screen_in(2);
  gap.box({1, 1}, {4, 3}, 1, false);
  // The hole is in the right side of the box. Fill and border are the same colour here, so the
  // fill must also stop at its own pixels.
  gap.pset(4, 2, 0);
  gap.flood_fill({2, 2}, 1, 1);
  EXPECT_EQ(gap.point(639, 199), 1);
}

TEST(Turtle, StringsMoveFromTheStartDrawingEveryPixelPassed) {
  GraphicsScreen s = screen_in(1);
  // The image editor's cursor plus.
  EXPECT_EQ(draw_turtle(s, "C3U1D2U1R1L2", {2, 2}), (Point{1, 2}));
  EXPECT_EQ(picture(s, 0, 0, 5, 5), (Rows{"00000", "00300", "03330", "00300", "00000"}));

  GraphicsScreen t = screen_in(1);
  // A move without a number goes one step. The last l starts at (3,2) and ends at (2,2), and both
  // turn to 3, so a move also draws the pixel it starts from.
  draw_turtle(t, "c1 r3; d2 C9 l", {0, 0});  // lower case, separators, colour cut to 3
  EXPECT_EQ(picture(t, 0, 0, 5, 3), (Rows{"11110", "00010", "00330"}));
  draw_turtle(t, "U5L9", {0, 1});  // off the screen: nothing there, no error

  // An unknown letter, a distance that is too large and a negative colour each make the string
  // fail.
  for (const char* bad : {"X1", "U99999", "C-1"})
    EXPECT_EQ(test::failure_of([&] { draw_turtle(t, bad, {5, 5}); }), kIllegal) << bad;
}

}  // namespace
}  // namespace kelvor::platform
