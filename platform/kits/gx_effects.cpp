/*
 * Keeps the grain, delay and effect that the setters accept, and draws a picture with them frame
 * by frame. Showing a buffer returns only after the last frame has been presented and its wait is
 * over. A rejected setting leaves the stored one as it was.
 */
#include "platform/kits/gx_effects.h"

#include <algorithm>

#include "platform/kits/effect_steps.h"
#include "platform/pc.h"

namespace kelvor::platform {

namespace {

constexpr int kMostGrain = 1024;
constexpr int kMostDelay = 5000;

bool known_direction(int d) {
  return d == direction::kOwn || d == direction::kLeft || d == direction::kRight || d == direction::kUp ||
         d == direction::kDown;
}

}  // namespace

KitResult GxEffects::fx_set_grain(std::int16_t x, std::int16_t y, std::int16_t step) {
  // All three are checked before any is stored, so one bad value cannot leave the grain half
  // changed.
  for (int v : {x, y, step})
    if (v < 1 || v > kMostGrain) return kit_result::kBadGrain;
  grain_[0] = x;
  grain_[1] = y;
  grain_[2] = step;
  return kit_result::kOk;
}

KitResult GxEffects::fx_set_delay(std::int16_t milliseconds) {
  if (milliseconds < 0 || milliseconds > kMostDelay) return kit_result::kBadDelay;
  delay_ = milliseconds;
  return kit_result::kOk;
}

KitResult GxEffects::fx_select_effect(std::int16_t code) {
  if (code < 0 || code >= kEffects) return kit_result::kBadEffect;
  effect_ = code;
  return kit_result::kOk;
}

KitResult GxEffects::fx_show_buffer(const VirtualBuffer& header, std::int16_t sx, std::int16_t sy, std::int16_t x0,
                                    std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t dir) {
  if (!known_direction(dir)) return kit_result::kBadDirection;
  ScreenRegion picture;
  if (KitResult r = kernel_.region(header, sx, sy, x0, y0, x1, y1, picture); r != kit_result::kOk) return r;
  Pc& pc = kernel_.pc();
  if (picture.empty()) {
    present(pc);
    return kit_result::kOk;
  }
  const EffectScene scene{picture, pc.graphics(), grain_[0], grain_[1], dir};
  const Effect& effect = effects()[static_cast<size_t>(effect_)];
  std::vector<int> order;
  // Block effects have null units and frame pointers, so order decides which calls are made here
  // and in the loop.
  if (effect.order) order = effect.order(scene);
  const int units = effect.order ? static_cast<int>(order.size()) : effect.units(scene);
  // Rounds up, then caps: 100 blocks at 8 a step take 13 steps, while 4800 at 1 a step take 64,
  // with 75 blocks each.
  const int steps = std::clamp((units + grain_[2] - 1) / grain_[2], 1, kMostSteps);
  for (int step = 1; step <= steps; ++step) {
    if (effect.order)
      reveal_blocks(scene, order, step, steps);
    else
      effect.frame(scene, step, steps);
    present(pc);
    pc.clock().sleep_us(kFrameUs + std::int64_t{delay_} * 1000);
  }
  return kit_result::kOk;
}

}  // namespace kelvor::platform
