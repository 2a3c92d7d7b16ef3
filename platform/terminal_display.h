// The display on a real terminal, through ncursesw.
#pragma once
#include <cstdio>
#include <memory>

#include "platform/clock.h"
#include "platform/display.h"

namespace kelvor::platform {

// On standard output and input, for the terminal type `term` (the value of
// TERM; nullptr when it is not set leaves the choice to the terminal library).
std::unique_ptr<Display> make_terminal_display(Clock& clock, const char* term);

// The same on other streams, so that what the display writes can be measured.
std::unique_ptr<Display> make_terminal_display(Clock& clock, std::FILE* out, std::FILE* in, const char* term);

}  // namespace kelvor::platform
