// The transition effects as a table of small step functions. An effect
// draws the picture onto the screen in `steps` frames; frame `steps` leaves
// exactly the picture, and each frame before it only part of it, or the
// picture moved or squeezed.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/kits/kit_screen.h"
#include "platform/video/graphics_screen.h"

namespace kelvor::platform {

namespace direction {
constexpr int kOwn = 0, kLeft = 1, kRight = 2, kUp = 4, kDown = 8;
}

// What a frame draws with: the picture as it lands on the screen, and
// helpers that draw parts of it, cut to its rectangle.
struct EffectScene {
  const ScreenRegion& picture;
  GraphicsScreen& screen;
  int grain_x = 8, grain_y = 8;
  int direction = direction::kOwn;

  int width() const { return picture.width; }
  int height() const { return picture.height; }
  // The picture's rectangle (x, y, w, h) at its own place.
  void reveal(int x, int y, int w, int h) const;
  // The same rectangle of the picture with its top-left corner drawn at
  // (to_x, to_y) of the picture's rectangle.
  void place(int x, int y, int w, int h, int to_x, int to_y) const;
  // The whole picture squeezed into the rectangle (x, y, w, h).
  void squeeze(int x, int y, int w, int h) const;
};

// An effect either draws frames itself, or names the order in which its
// blocks (grain_x by grain_y, numbered row after row) appear.
struct Effect {
  const char* name;
  // How many strips or blocks the effect works through (frame effects).
  int (*units)(const EffectScene& scene);
  // Draws frame `step` (1 to `steps`).
  void (*frame)(const EffectScene& scene, int step, int steps);
  // Every block once, in the order they appear (block effects).
  std::vector<int> (*order)(const EffectScene& scene);
};

// Frame `step` of a block effect: the blocks of `order` that come due.
void reveal_blocks(const EffectScene& scene, const std::vector<int>& order, int step, int steps);

// Indexed by the effect code, 0 to 11.
std::span<const Effect> effects();

}  // namespace kelvor::platform
