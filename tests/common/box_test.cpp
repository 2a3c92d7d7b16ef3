#include "common/box.h"

#include <gtest/gtest.h>

#include "tests/support/headless_run.h"

namespace kelvor::common {
namespace {

// The boxes drawn on a fresh screen, one after the other.
std::unique_ptr<platform::Pc> boxes(std::initializer_list<std::array<double, 4>> list) {
  auto pc = platform::Pc::headless("");
  Console console(*pc);
  for (const auto& b : list) draw_box(console, b[0], b[1], b[2], b[3]);
  return pc;
}

std::string row(platform::Pc& pc, int r, int from, int to) {
  std::string s;
  for (int c = from; c <= to; ++c) s += static_cast<char>(pc.screen().char_at(r, c));
  return s;
}

TEST(SingleLineBox, FramesTheRoundedEdgesAndLeavesTheInside) {
  auto pc = platform::Pc::headless("");
  Console console(*pc);
  console.locate(3, 3);
  console.print("abcde");
  console.show_cursor(true);
  // 1.5 and 2.5 round to 2, 8.5 to 8, 4.5 to 4.
  draw_box(console, 2.5, 1.5, 8.5, 4.5);
  auto& screen = pc->screen();
  EXPECT_EQ(row(*pc, 2, 1, 9), " \xDA\xC4\xC4\xC4\xC4\xC4\xBF ");
  EXPECT_EQ(row(*pc, 3, 1, 9),
            " \xB3"
            "abcde\xB3 ");
  EXPECT_EQ(row(*pc, 4, 1, 9), " \xC0\xC4\xC4\xC4\xC4\xC4\xD9 ");
  EXPECT_EQ(row(*pc, 1, 1, 9), std::string(9, ' '));
  EXPECT_EQ(row(*pc, 5, 1, 9), std::string(9, ' '));
  EXPECT_FALSE(screen.cursor_shown());
  EXPECT_EQ(screen.row(), 4);
  EXPECT_EQ(screen.col(), 9);
}

TEST(SingleLineBox, EdgesInEitherOrderAndTheNarrowestBoxes) {
  auto a = boxes({{13, 12, 70, 17}});
  auto b = boxes({{70, 17, 13, 12}});
  for (int r = 11; r <= 18; ++r) EXPECT_EQ(row(*a, r, 1, 80), row(*b, r, 1, 80)) << r;
  // Two columns wide: the corners side by side. Two rows high: no sides.
  auto narrow = boxes({{5, 2, 6, 4}, {20, 2, 24, 3}});
  EXPECT_EQ(row(*narrow, 2, 5, 6), "\xDA\xBF");
  EXPECT_EQ(row(*narrow, 3, 5, 6), "\xB3\xB3");
  EXPECT_EQ(row(*narrow, 4, 5, 6), "\xC0\xD9");
  EXPECT_EQ(row(*narrow, 2, 20, 24), "\xDA\xC4\xC4\xC4\xBF");
  EXPECT_EQ(row(*narrow, 3, 20, 24), "\xC0\xC4\xC4\xC4\xD9");
}

TEST(SingleLineBox, EdgesOffTheScreenAreReportedAndNothingIsDrawn) {
  auto pc = boxes({{1, 1, 81, 5}, {0.5, 3, 2, 4}, {1, 0, 80, 25}, {1, 2, 80, 26}});
  // The four values after the exchange, in print form, each after the first
  // in the next print zone (columns 29, 43 and 57).
  EXPECT_EQ(row(*pc, 1, 1, 60), "Error in box parameters 1    1             81            5  ");
  EXPECT_EQ(row(*pc, 2, 1, 60), "Error in box parameters .5   3             2             4  ");
  EXPECT_EQ(row(*pc, 3, 1, 60), "Error in box parameters 1    0             80            25 ");
  EXPECT_EQ(row(*pc, 4, 1, 60), "Error in box parameters 1    2             80            26 ");
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(row(*pc, r, 61, 80), std::string(20, ' ')) << r;
  EXPECT_EQ(pc->screen().row(), 5);
  EXPECT_EQ(pc->screen().col(), 1);
}

}  // namespace
}  // namespace kelvor::common
