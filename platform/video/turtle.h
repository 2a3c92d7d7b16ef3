// Turtle-drawing strings on a graphics screen: a pen that moves by pixels and
// draws every pixel it passes.
#pragma once
#include <string_view>

#include "platform/video/graphics_screen.h"

namespace kelvor::platform {

// Draws `commands` starting at `start` in the mode's highest colour:
// C n sets the colour, U n, D n, L n and R n move up, down, left and right
// by n pixels (1 without a number), drawing each pixel from where the move
// starts to where it ends. Upper and lower case mean the same; blanks and
// semicolons separate. Another letter, or a number above 32767, is
// Failure(5) and draws nothing further. Returns where the pen stopped.
Point draw_turtle(GraphicsScreen& screen, std::string_view commands, Point start);

}  // namespace kelvor::platform
