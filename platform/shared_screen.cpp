/*
 * Captures the PC's screen into a ScreenHandover and puts such a screen back. Graphics contents,
 * dumps and the clock are captured only where the PC has them in use. On the way back
 * adapter_has_mode must pass first: it also rules out an unknown mode number, for which
 * handover_mode gives a null pointer.
 */
#include "platform/shared_screen.h"

#include <algorithm>

#include "platform/failure.h"
#include "platform/headless_display.h"
#include "platform/pc.h"

namespace kelvor::platform {

ScreenHandover handover_of(Pc& pc) {
  ScreenHandover h;
  const TextView view = pc.screen().view();
  std::copy(view.cells, view.cells + h.cells.size(), h.cells.begin());
  h.bios_mode = pc.graphics().mode().bios_mode;
  h.cursor_row = view.cursor_row;
  h.cursor_col = view.cursor_col;
  h.cursor_shown = view.cursor_shown;
  if (pc.graphics().active()) h.graphics = pc.graphics().contents();
  if (HeadlessDisplay* headless = pc.display().headless()) h.dumps = headless->dumps();
  if (pc.clock().is_virtual()) h.clock_us = pc.clock().now_us();
  return h;
}

bool adapter_has_mode(const ScreenHandover& handover, bool monochrome) {
  const VideoMode* mode = handover_mode(handover.bios_mode);
  return mode != nullptr && (monochrome ? mode->on_mono : mode->on_vga);
}

void show_handed_screen(TextScreen& screen, GraphicsScreen& graphics, bool monochrome, const ScreenHandover& h) {
  if (!adapter_has_mode(h, monochrome)) throw HandoverError("hand-over file: a mode the adapter does not have");
  const VideoMode& mode = *handover_mode(h.bios_mode);
  try {
    if (mode.graphics()) {
      graphics.restore(mode, h.graphics);
    } else {
      graphics.set_mode(mode);
    }
  } catch (const Failure&) {
    throw HandoverError("hand-over file: a screen that does not fit its mode");
  }
  // Cells and cursor come after the mode, so that nothing the mode change does to the text screen
  // can overwrite them.
  std::copy(h.cells.begin(), h.cells.end(), screen.cells());
  screen.locate(h.cursor_row, h.cursor_col);
  screen.show_cursor(h.cursor_shown);
}

}  // namespace kelvor::platform
