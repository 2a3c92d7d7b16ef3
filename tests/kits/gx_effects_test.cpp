// The effect kit: every effect in every direction draws in steps, differs
// from the picture midway, never draws outside it and ends on exactly the
// picture; the directions make a difference; refused settings stay as they
// were.
#include "platform/kits/gx_effects.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/kits/pixel_buffer.h"
#include "tests/kits/kit_rig.h"

namespace kelvor::test {
namespace {

using platform::GxEffects;
using platform::GxKernel;
using platform::VirtualBuffer;
namespace result = platform::kit_result;

// A picture whose size is no multiple of the grain, shown away from the
// screen's corner, with no pixel of colour 0 so what is drawn shows.
constexpr int kWidth = 50, kHeight = 38, kX = 20, kY = 10;

std::uint8_t colour_at(int x, int y) { return static_cast<std::uint8_t>(1 + (x * 7 + y * 13) % 250); }

struct EffectRig {
  EffectRig() {
    EXPECT_TRUE(rig.pc->program_memory().give_back(256000));
    EXPECT_EQ(kernel.kit_set_display_type(8), result::kOk);  // VGA 320x200x256
    EXPECT_EQ(kernel.kit_set_mode(1), result::kOk);
    EXPECT_EQ(kernel.kit_create_buffer(0, picture, 8, kWidth, kHeight), result::kOk);
    std::vector<std::uint8_t> row(kWidth);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) row[x] = colour_at(x, y);
      kernel.pixels(picture)->write_row(y, row);
    }
  }

  // The frames of one effect shown from a cleared screen.
  std::vector<std::vector<std::uint8_t>> frames(int code, int direction) {
    kernel.kit_clear_display(0, 0);
    EXPECT_EQ(effects.fx_select_effect(static_cast<std::int16_t>(code)), result::kOk);
    rig.recorder->frames.clear();
    EXPECT_EQ(effects.fx_show_buffer(picture, 0, 0, kX, kY, 319, 199, static_cast<std::int16_t>(direction)),
              result::kOk);
    return rig.recorder->frames;
  }

  KitRig rig;
  GxKernel kernel{*rig.pc};
  GxEffects effects{kernel};
  VirtualBuffer picture;
};

std::vector<std::uint8_t> plain_screen() {
  std::vector<std::uint8_t> screen(320 * 200, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) screen[(kY + y) * 320 + kX + x] = colour_at(x, y);
  return screen;
}

// How many pixels two screens differ in (a count prints better than the screens).
int differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

bool outside_is_blank(const std::vector<std::uint8_t>& frame) {
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const bool inside = x >= kX && x < kX + kWidth && y >= kY && y < kY + kHeight;
      if (!inside && frame[y * 320 + x] != 0) return false;
    }
  return true;
}

const char* const kNames[] = {"blind", "crush", "diagonal", "drip",  "explode", "random",
                              "sand",  "slide", "spiral",   "split", "weave",   "wipe"};
constexpr int kDirections[] = {0, 1, 2, 4, 8};

TEST(GxEffects, EveryEffectEndsOnThePictureAfterStepsThatDifferFromIt) {
  EffectRig e;
  const std::vector<std::uint8_t> plain = plain_screen();
  for (int code = 0; code < GxEffects::kEffects; ++code) {
    std::map<int, std::vector<std::uint8_t>> midway;
    for (int direction : kDirections) {
      SCOPED_TRACE(std::string(kNames[code]) + " direction " + std::to_string(direction));
      const auto frames = e.frames(code, direction);
      ASSERT_GE(frames.size(), 3u);
      EXPECT_EQ(differing(frames.back(), plain), 0);
      EXPECT_GT(differing(frames[frames.size() / 2], plain), 0);
      for (const auto& frame : frames) EXPECT_TRUE(outside_is_blank(frame));
      midway[direction] = frames[frames.size() / 2];
    }
    SCOPED_TRACE(kNames[code]);
    EXPECT_GT(differing(midway[1], midway[2]), 0);  // left and right
    EXPECT_GT(differing(midway[4], midway[8]), 0);  // up and down
  }
}

TEST(GxEffects, WipeTravelsTheWayItIsTold) {
  EffectRig e;
  // Midway through a wipe to the right the left half is drawn and the right
  // half is not; to the left, the other way round.
  auto drawn = [](const std::vector<std::uint8_t>& f, int x, int y) { return f[(kY + y) * 320 + kX + x] != 0; };
  const auto right = e.frames(11, 2);
  const auto& r = right[right.size() / 2];
  EXPECT_TRUE(drawn(r, 0, 5));
  EXPECT_FALSE(drawn(r, kWidth - 1, 5));
  const auto left = e.frames(11, 1);
  const auto& l = left[left.size() / 2];
  EXPECT_FALSE(drawn(l, 0, 5));
  EXPECT_TRUE(drawn(l, kWidth - 1, 5));
  const auto down = e.frames(11, 8);
  const auto& d = down[down.size() / 2];
  EXPECT_TRUE(drawn(d, 5, 0));
  EXPECT_FALSE(drawn(d, 5, kHeight - 1));
}

TEST(GxEffects, TheGrainSetsTheStepsAndTheDelayTheirLength) {
  EffectRig e;
  // A wipe down with 8-line bands takes one step a band; with three bands a
  // step, a third of that.
  EXPECT_EQ(e.frames(11, 8).size(), 5u);  // 38 lines
  ASSERT_EQ(e.effects.fx_set_grain(8, 2, 3), result::kOk);
  EXPECT_EQ(e.frames(11, 8).size(), 7u);  // 19 bands of 2 lines, 3 a step
  ASSERT_EQ(e.effects.fx_set_grain(1, 1, 1), result::kOk);
  EXPECT_EQ(e.frames(11, 8).size(), 38u);
  EXPECT_EQ(e.frames(5, 0).size(), static_cast<size_t>(GxEffects::kMostSteps));  // 1900 blocks

  ASSERT_EQ(e.effects.fx_set_grain(8, 8, 1), result::kOk);
  ASSERT_EQ(e.effects.fx_set_delay(100), result::kOk);
  const std::int64_t before = e.rig.pc->clock().now_us();
  e.frames(11, 8);
  EXPECT_EQ(e.rig.pc->clock().now_us() - before, 5 * (GxEffects::kFrameUs + 100'000));
}

TEST(GxEffects, RefusedValuesLeaveTheSettingsAsTheyWere) {
  EffectRig e;
  GxEffects& fx = e.effects;
  EXPECT_EQ(fx.effect(), 11);
  EXPECT_EQ(std::make_tuple(fx.grain_x(), fx.grain_y(), fx.grain_step(), fx.delay()),
            std::make_tuple(std::int16_t{8}, std::int16_t{8}, std::int16_t{1}, std::int16_t{0}));
  for (auto [x, y, step] : {std::tuple{0, 8, 1}, {8, 1025, 1}, {8, 8, 0}, {-1, 8, 1}})
    EXPECT_EQ(
        fx.fx_set_grain(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(step)),
        result::kBadGrain);
  EXPECT_EQ(fx.fx_set_grain(1024, 1, 1024), result::kOk);
  EXPECT_EQ(fx.grain_x(), 1024);
  for (int delay : {-1, 5001}) EXPECT_EQ(fx.fx_set_delay(static_cast<std::int16_t>(delay)), result::kBadDelay);
  EXPECT_EQ(fx.fx_set_delay(5000), result::kOk);
  EXPECT_EQ(fx.delay(), 5000);
  for (int code : {-1, 12, 1000, 1001}) EXPECT_EQ(fx.fx_select_effect(static_cast<std::int16_t>(code)), -2000);
  EXPECT_EQ(fx.effect(), 11);
  EXPECT_EQ(fx.fx_select_effect(0), result::kOk);
  EXPECT_EQ(fx.effect(), 0);
  for (int direction : {3, 5, 16, -1})
    EXPECT_EQ(fx.fx_show_buffer(e.picture, 0, 0, 0, 0, 319, 199, static_cast<std::int16_t>(direction)),
              result::kBadDirection);
}

TEST(GxEffects, ShowsWhatKitShowBufferShowsFromAPointInThePicture) {
  // From source point (45, 30) only a 5 x 8 corner is left; past the
  // picture nothing is drawn and that is no failure.
  EffectRig e;
  e.effects.fx_select_effect(4);
  e.kernel.kit_clear_display(0, 0);
  ASSERT_EQ(e.effects.fx_show_buffer(e.picture, 45, 30, 0, 0, 319, 199, 0), result::kOk);
  const auto with_effect = e.rig.pc->graphics().pixels();
  e.kernel.kit_clear_display(0, 0);
  ASSERT_EQ(e.kernel.kit_show_buffer(e.picture, 45, 30, 0, 0, 319, 199, 0), result::kOk);
  EXPECT_EQ(differing(with_effect, e.rig.pc->graphics().pixels()), 0);
  EXPECT_EQ(e.rig.pc->graphics().point(4, 7), colour_at(49, 37));
  EXPECT_EQ(e.rig.pc->graphics().point(5, 7), 0);
  EXPECT_EQ(e.effects.fx_show_buffer(e.picture, kWidth, 0, 0, 0, 319, 199, 0), result::kOk);
}

}  // namespace
}  // namespace kelvor::test
