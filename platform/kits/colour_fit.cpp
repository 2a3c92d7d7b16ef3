/*
 * Chooses the colours a picture is shown in and maps its pixels to them. The constructor fixes the
 * palette, and for a paletted picture also a table from old to new colour numbers; 24-bit pixels
 * are computed one by one in colour_of.
 */
#include "platform/kits/colour_fit.h"

#include <limits>

namespace kelvor::platform {

namespace {

constexpr int kCubeLevels = 6;

std::vector<Rgb> standard_colours(int colours) {
  if (colours <= 2) return {{0, 0, 0}, {255, 255, 255}};
  if (colours <= 4) return {{0, 0, 0}, {85, 255, 255}, {255, 85, 255}, {255, 255, 255}};
  std::vector<Rgb> pc;
  for (int i = 0; i < 16; ++i) pc.push_back(pc_colour(i));
  return pc;
}

// Blue runs fastest and red slowest, which makes the position 36 r + 6 g + b; colour_of relies on
// this order.
std::vector<Rgb> cube() {
  std::vector<Rgb> c;
  for (int r = 0; r < kCubeLevels; ++r)
    for (int g = 0; g < kCubeLevels; ++g)
      for (int b = 0; b < kCubeLevels; ++b)
        c.push_back(
            {static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51), static_cast<std::uint8_t>(b * 51)});
  return c;
}

// Rounds to the nearest level: 128 gives (640 + 127) / 255 = 3, shown as 153.
int level(std::uint8_t v) { return (v * (kCubeLevels - 1) + 127) / 255; }

}  // namespace

ColourFit::ColourFit(std::span<const Rgb> palette, bool true_colour, int colours) {
  if (true_colour) {
    cube_ = colours >= 256;
    palette_ = cube_ ? cube() : standard_colours(colours);
    return;
  }
  if (static_cast<int>(palette.size()) <= colours) {
    palette_.assign(palette.begin(), palette.end());
    for (size_t i = 0; i < map_.size(); ++i) map_[i] = static_cast<std::uint8_t>(i);
    return;
  }
  palette_ = standard_colours(colours);
  // nearest() searches palette_, so the standard colours have to be in place first.
  for (size_t i = 0; i < palette.size() && i < map_.size(); ++i) map_[i] = nearest(palette[i]);
}

std::uint8_t ColourFit::colour_of(Rgb c) const {
  if (cube_) return static_cast<std::uint8_t>(36 * level(c.r) + 6 * level(c.g) + level(c.b));
  return nearest(c);
}

std::uint8_t ColourFit::nearest(Rgb c) const {
  int best = 0;
  long best_distance = std::numeric_limits<long>::max();
  for (size_t i = 0; i < palette_.size(); ++i) {
    const long dr = c.r - palette_[i].r, dg = c.g - palette_[i].g, db = c.b - palette_[i].b;
    const long d = dr * dr + dg * dg + db * db;
    // On equal distances the lower colour number stays.
    if (d < best_distance) {
      best_distance = d;
      best = static_cast<int>(i);
    }
  }
  return static_cast<std::uint8_t>(best);
}

}  // namespace kelvor::platform
