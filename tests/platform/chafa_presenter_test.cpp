// Graphics screens as the terminal display draws them: the picture's place,
// sixel images read back by ImageMagick, symbols, and what a change sends.
#include "platform/video/chafa_presenter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>

#include "tests/support/files.h"
#include "tests/support/shell_output.h"

namespace kelvor::platform {
namespace {

GraphicsScreen screen_in(int mode) {
  GraphicsScreen s;
  s.set_mode(video_mode(mode, false));
  return s;
}

TEST(PicturePlace, TheLargestFourByThreeAreaOfWholeCellsCentred) {
  struct Case {
    int cols, rows;
    CellSize cell;
    PicturePlace place;
  } cases[] = {
      {80, 24, {10, 20}, {8, 0, 64, 24}},     // cells twice as high as wide: 64 x 24 cells is 640 x 480
      {200, 40, {10, 20}, {46, 0, 107, 40}},  // a wide terminal: the height decides
      {80, 100, {10, 20}, {0, 35, 80, 30}},   // a tall one: the width decides
      {100, 32, {8, 16}, {7, 0, 85, 32}},    {80, 25, {9, 9}, {23, 0, 33, 25}},  // square cells
  };
  for (const Case& c : cases) {
    const PicturePlace p = place_picture(c.cols, c.rows, c.cell);
    EXPECT_EQ(p, c.place) << c.cols << "x" << c.rows << ": " << p.col << "," << p.row << " " << p.cols << "x" << p.rows;
  }
  EXPECT_EQ(place_picture(0, 25, {}), PicturePlace{});
}

// The image of a sixel sequence (its DCS to ST) as ImageMagick reads it
// (written as a PNG, which netpbm turns into RGB): each pixel's colour.
struct Decoded {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  std::vector<int> at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    if (i + 2 >= rgb.size()) return {};
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

Decoded decode_sixel(const std::string& bytes) {
  const size_t from = bytes.find("\x1bP"), to = bytes.rfind("\x1b\\");
  test::TempDir dir("kelvor-sixel");
  const std::string six = (dir.path() / "a.six").string();
  test::write_file(six, bytes.substr(from, to + 2 - from));
  const std::string command = "mogrify -format png " + six + " && pngtopam " + (dir.path() / "a.png").string();
  const std::string ppm = test::shell_output(command);
  Decoded d;
  int maxval = 0, used = 0;
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &d.width, &d.height, &maxval, &used) == 3 && maxval == 255)
    d.rgb.assign(ppm.begin() + used + 1, ppm.end());
  return d;
}

// Within the steps of the terminal's 240 colours (55h is shown as 5Fh).
void expect_near(const std::vector<int>& got, Rgb want, const char* what) {
  ASSERT_EQ(got.size(), 3u) << what;
  EXPECT_NEAR(got[0], want.r, 10) << what;
  EXPECT_NEAR(got[1], want.g, 10) << what;
  EXPECT_NEAR(got[2], want.b, 10) << what;
}

TEST(ChafaPresenter, SixelShowsTheScreensColoursEvenInSmallAreasAndThenOnlyWhatChanged) {
  if (!test::commands_available("mogrify pngtopam"))
    GTEST_SKIP() << "ImageMagick and netpbm read the sixel images here";
  GraphicsScreen s = screen_in(12);
  // A small filled box inside a border of another colour, as the image
  // editor's legend has them.
  s.box({257, 111}, {279, 119}, 3, false);
  s.flood_fill({258, 112}, 2, 3);
  s.box({0, 0}, {639, 479}, 1, false);
  ChafaPresenter p(PixelOutput::Sixel, {8, 16}, SymbolColours::Sixteen);
  const PicturePlace place{2, 1, 80, 30};  // 640 x 480 pixels: one screen pixel each
  const std::string first = p.update(s, place, nullptr);
  ASSERT_NE(first.find("\x1b[2;3H\x1bP"), std::string::npos) << "placed at the picture's first cell";

  const Decoded whole = decode_sixel(first);
  ASSERT_EQ(whole.width, 640);
  ASSERT_EQ(whole.height, 480);
  expect_near(whole.at(268, 115), s.rgb(2), "inside the small box");
  expect_near(whole.at(257, 115), s.rgb(3), "its border");
  expect_near(whole.at(0, 240), s.rgb(1), "the outline");
  expect_near(whole.at(320, 240), s.rgb(0), "the background");

  EXPECT_EQ(p.update(s, place, nullptr), "");  // nothing changed, nothing sent

  s.pset(100, 40, 14);  // one pixel: one cell's image, at that cell
  const std::string one = p.update(s, place, nullptr);
  EXPECT_NE(one.find("\x1b[4;15H\x1bP"), std::string::npos);  // pixel row 40 is cell row 2, column 100 cell 12
  EXPECT_LT(one.size(), 200u);                                // the few colours it shows, not the whole palette
  const Decoded cell = decode_sixel(one);
  EXPECT_EQ(cell.width, 8);
  EXPECT_EQ(cell.height, 18);  // whole bands of six rows, the last into the cell below
  expect_near(cell.at(4, 8), s.rgb(14), "the changed pixel");
  expect_near(cell.at(0, 0), s.rgb(0), "the rest of its cell");

  // Two areas far apart (a painted cell and its preview pixel): an image each.
  s.box({20, 20}, {24, 24}, 2, true);
  s.pset(600, 400, 2);
  const std::string two = p.update(s, place, nullptr);
  size_t images = 0;
  for (size_t at = two.find("\x1bP"); at != std::string::npos; at = two.find("\x1bP", at + 1)) ++images;
  EXPECT_EQ(images, 2u);
  EXPECT_NE(two.find("\x1b[27;78H\x1bP"), std::string::npos);
}

TEST(ChafaPresenter, SymbolsComeAsCellsAndOnlyTheChangedOnesAgain) {
  GraphicsScreen s = screen_in(1);
  s.box({0, 0}, {159, 199}, 3, true);  // the left half white
  ChafaPresenter p(PixelOutput::Symbols, {8, 16}, SymbolColours::Sixteen);
  const PicturePlace place{0, 0, 40, 15};
  std::map<std::pair<int, int>, SymbolCell> cells;
  auto put = [&](int row, int col, const SymbolCell& c) { cells[{row, col}] = c; };
  EXPECT_EQ(p.update(s, place, put), "");
  EXPECT_EQ(cells.size(), 40u * 15u);
  // A whole white cell and a whole black one, whichever way chafa draws them.
  auto shows = [](const SymbolCell& c, int ansi) {
    return (c.ch == U' ' && c.bg == ansi) || (c.ch == U'\u2588' && c.fg == ansi) || (c.fg == ansi && c.bg == ansi);
  };
  EXPECT_TRUE(shows(cells[{7, 5}], 15) || shows(cells[{7, 5}], 7)) << static_cast<int>(cells[{7, 5}].ch);
  EXPECT_TRUE(shows(cells[{7, 30}], 0)) << static_cast<int>(cells[{7, 30}].ch);

  cells.clear();
  p.update(s, place, put);
  EXPECT_TRUE(cells.empty());
  s.pset(300, 190, 1);
  p.update(s, place, put);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells.begin()->first, (std::pair{14, 37}));
  p.invalidate();
  cells.clear();
  p.update(s, place, put);
  EXPECT_EQ(cells.size(), 40u * 15u);
}

TEST(ChafaPresenter, AScreenOfAnotherSizeInTheSamePlaceIsDrawnWhole) {
  // Two modes the suite does not number (the picture kits' 640 x 480 and
  // 800 x 600 in 256 colours) fill the same 4:3 place.
  const auto other = [](int bios, int width, int height) {
    VideoMode m = video_mode(13, false);
    m.number = -1;
    m.bios_mode = bios;
    m.width = width;
    m.height = height;
    return m;
  };
  const VideoMode small = other(0x101, 640, 480), large = other(0x103, 800, 600);
  GraphicsScreen s;
  s.set_mode(small);
  ChafaPresenter p(PixelOutput::Symbols, {8, 16}, SymbolColours::Sixteen);
  const PicturePlace place{0, 0, 40, 15};
  std::map<std::pair<int, int>, SymbolCell> cells;
  auto put = [&](int row, int col, const SymbolCell& c) { cells[{row, col}] = c; };
  p.update(s, place, put);
  s.set_mode(large);
  cells.clear();
  p.update(s, place, put);
  EXPECT_EQ(cells.size(), 40u * 15u);
}

}  // namespace
}  // namespace kelvor::platform
