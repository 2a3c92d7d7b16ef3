/*
 * A factory overload that throws std::runtime_error instead of returning a display.
 */
#include "platform/terminal_display.h"
#include <stdexcept>
namespace kelvor::platform {
std::unique_ptr<Display> make_terminal_display(Clock&) { throw std::runtime_error("terminal display not built yet"); }
}
