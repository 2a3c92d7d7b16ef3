// The display on a real terminal, through ncursesw.
#pragma once
#include <memory>

#include "platform/clock.h"
#include "platform/display.h"

namespace kelvor::platform {

std::unique_ptr<Display> make_terminal_display(Clock& clock);

}  // namespace kelvor::platform
