// The PC's screen as programs of the suite share it: what one leaves is what
// the next one shows, mode, palette, pixels or text cells, and cursor.
#pragma once
#include "platform/handover.h"

namespace kelvor::platform {

class Pc;
class TextScreen;
class GraphicsScreen;

// The screen as it stands, with the dumps written so far and, on a virtual
// clock, the time. The tail is left empty.
ScreenHandover handover_of(Pc& pc);

// Shows a handed-over screen: its mode (set as a mode set does, with what
// the mode held put back), the text cells and the cursor. A mode that the
// adapter does not have is HandoverError, with nothing changed; so are
// graphics contents that do not fit their mode (which a hand-over read from
// a file never holds).
void show_handed_screen(TextScreen& screen, GraphicsScreen& graphics, bool monochrome, const ScreenHandover& handover);

// Whether the adapter has the handed-over screen's mode.
bool adapter_has_mode(const ScreenHandover& handover, bool monochrome);

}  // namespace kelvor::platform
