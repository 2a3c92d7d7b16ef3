// The GX effect kit: shows a virtual buffer on the screen with one of 12
// transition effects, drawn step by step, each step presented through the
// display and followed by the frame time and the delay on the PC's clock.
// Every effect ends with exactly the picture kit_show_buffer would show.
//
// Codes: 0 blind, 1 crush, 2 diagonal, 3 drip, 4 explode, 5 random, 6 sand,
// 7 slide, 8 spiral, 9 split, 10 weave, 11 wipe. Directions: 0 the effect's
// own, 1 left, 2 right, 4 up, 8 down (the way the effect travels).
// Grain: the first two values are the width and height in pixels of the
// strips or blocks an effect works in, the third how many of them a step
// draws (an effect never takes more than kMostSteps steps).
#pragma once
#include <cstdint>

#include "platform/kits/gx_kernel.h"
#include "platform/kits/kit_results.h"
#include "platform/kits/virtual_buffer.h"

namespace kelvor::platform {

class GxEffects {
 public:
  static constexpr int kEffects = 12;
  static constexpr std::int16_t kInitialEffect = 11;  // wipe
  static constexpr int kMostSteps = 64;
  static constexpr std::int64_t kFrameUs = 15'000;  // each step lasts this, and the delay more

  explicit GxEffects(GxKernel& kernel) : kernel_(kernel) {}

  // Each value 1 to 1024, else kBadGrain and the grain stays as it was.
  KitResult fx_set_grain(std::int16_t x, std::int16_t y, std::int16_t step);
  // Milliseconds after each step, 0 to 5000, else kBadDelay.
  KitResult fx_set_delay(std::int16_t milliseconds);
  // 0 to 11, else kBadEffect (-2000) and the effect stays as it was.
  KitResult fx_select_effect(std::int16_t code);
  // As kit_show_buffer, with the selected effect in `direction`
  // (kBadDirection for another value).
  KitResult fx_show_buffer(const VirtualBuffer& header, std::int16_t sx, std::int16_t sy, std::int16_t x0,
                           std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t direction);

  std::int16_t effect() const { return effect_; }
  std::int16_t grain_x() const { return grain_[0]; }
  std::int16_t grain_y() const { return grain_[1]; }
  std::int16_t grain_step() const { return grain_[2]; }
  std::int16_t delay() const { return delay_; }

 private:
  GxKernel& kernel_;
  std::int16_t grain_[3] = {8, 8, 1};
  std::int16_t delay_ = 0;
  std::int16_t effect_ = kInitialEffect;
};

}  // namespace kelvor::platform
