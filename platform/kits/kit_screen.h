// What both kits do to the PC's screen: mode sets, drawing rows of colour
// numbers, and presenting the screen through the display.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/kits/display_types.h"

namespace kelvor::platform {

class Pc;
class GraphicsScreen;

// The type's graphics mode, as a BIOS mode set leaves it (every pixel 0,
// the mode's default colours), presented.
void set_display_mode(Pc& pc, const DisplayType& type);
// The 80-column text screen (mode 0 of the suite), presented.
void set_text_mode(Pc& pc);
void present(Pc& pc);

// Colour numbers from (x, y) to the right; what lies off the screen is cut.
void draw_pixels(GraphicsScreen& screen, int x, int y, std::span<const std::uint8_t> colours);

// A rectangle of a picture as it lands on the screen: its top-left corner
// there, its size and its colour numbers row after row.
struct ScreenRegion {
  int x0 = 0, y0 = 0;
  int width = 0, height = 0;
  std::vector<std::uint8_t> colours;

  bool empty() const { return width <= 0 || height <= 0; }
  const std::uint8_t* row(int y) const { return colours.data() + static_cast<size_t>(y) * width; }
};

void draw_region(GraphicsScreen& screen, const ScreenRegion& region);

}  // namespace kelvor::platform
