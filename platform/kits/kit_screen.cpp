/*
 * Sets screen modes, draws rows of colour numbers and presents the screen. The mode sets present
 * by themselves; the drawing functions do not, so their caller must call present() afterwards.
 */
#include "platform/kits/kit_screen.h"

#include <algorithm>

#include "platform/pc.h"

namespace kelvor::platform {

void present(Pc& pc) { pc.display().present(pc.screen().view()); }

void set_display_mode(Pc& pc, const DisplayType& type) {
  pc.screen().set_mode(*type.mode);
  present(pc);
}

void set_text_mode(Pc& pc) {
  pc.screen().set_mode(0);
  present(pc);
}

void draw_pixels(GraphicsScreen& screen, int x, int y, std::span<const std::uint8_t> colours) {
  if (y < 0 || y >= screen.height()) return;
  // At x = -3 the first three colours are skipped; at x = 318 on a 320-pixel screen only two are
  // drawn.
  const int first = std::max(0, -x);
  const int last = std::min<int>(static_cast<int>(colours.size()), screen.width() - x);
  for (int i = first; i < last; ++i) screen.pset(x + i, y, colours[i]);
}

void draw_region(GraphicsScreen& screen, const ScreenRegion& region) {
  if (region.empty()) return;
  for (int y = 0; y < region.height; ++y)
    draw_pixels(screen, region.x0, region.y0 + y, std::span(region.row(y), static_cast<size_t>(region.width)));
}

}  // namespace kelvor::platform
