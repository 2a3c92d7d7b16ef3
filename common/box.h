// The single-line box that frames a screen's text.
#pragma once
#include "common/console.h"

namespace kelvor::common {

// Draws the frame in the current colours from the values rounded half to
// even; the edges may be given in either order and the inside is left as it
// stands. The cursor is hidden and left right of the bottom-right corner.
// Edges off the 80 x 25 screen write "Error in box parameters" and the four
// values (in print zones, the line ended) and draw nothing.
void draw_box(Console& console, double left, double top, double right, double bottom);

}  // namespace kelvor::common
