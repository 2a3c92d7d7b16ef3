// How a picture's colours show in a display type with fewer or more
// colours than it has: a paletted picture that fits keeps its palette and
// colour numbers; one with too many colours, and a 24-bit picture on a
// type of fewer than 256 colours, take the type's standard colours (black
// and white; the CGA's black, cyan, magenta and white; the PC's 16), each
// pixel the nearest of them; a 24-bit picture on 256 colours takes a cube
// of 6 levels of red, green and blue (colour 36 r + 6 g + b).
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/video/palette.h"

namespace kelvor::platform {

class ColourFit {
 public:
  // `palette`: the picture's colours; empty with `true_colour`.
  ColourFit(std::span<const Rgb> palette, bool true_colour, int colours);

  // The colours the type shows the picture in (at most `colours`).
  const std::vector<Rgb>& palette() const { return palette_; }
  // A pixel of a paletted picture, or of a 24-bit one.
  std::uint8_t index(std::uint8_t picture_colour) const { return map_[picture_colour]; }
  std::uint8_t colour_of(Rgb c) const;

 private:
  std::uint8_t nearest(Rgb c) const;

  std::vector<Rgb> palette_;
  bool cube_ = false;
  std::array<std::uint8_t, 256> map_{};
};

}  // namespace kelvor::platform
