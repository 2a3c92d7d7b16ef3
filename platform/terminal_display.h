// The display on a real terminal, through ncursesw.
#pragma once
#include <cstdio>
#include <memory>

#include "platform/clock.h"
#include "platform/display.h"

namespace kelvor::platform {

std::unique_ptr<Display> make_terminal_display(Clock& clock);

// The same on other streams and a named terminal type (nullptr: $TERM), so
// that what the display writes can be measured.
std::unique_ptr<Display> make_terminal_display(Clock& clock, std::FILE* out, std::FILE* in, const char* term);

}  // namespace kelvor::platform
