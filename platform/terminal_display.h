// The display on a real terminal, through ncursesw.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>

#include "platform/clock.h"
#include "platform/display.h"

namespace kelvor::platform {

// On standard output and input, for the terminal type `term` (the value of
// TERM; nullptr when it is not set leaves the choice to the terminal library).
// `monochrome`: cells are drawn as a monochrome adapter shows them.
// `pixels`: how graphics screens are drawn; Auto asks the terminal, at the
// first graphics screen, whether it shows sixel images, else uses symbols.
// Throws TerminalUnusable for a terminal it cannot drive (unknown, or
// without cursor addressing).
std::unique_ptr<Display> make_terminal_display(Clock& clock, const char* term, bool monochrome,
                                               PixelOutput pixels = PixelOutput::Auto);

// The same on other streams, so that what the display writes can be measured.
std::unique_ptr<Display> make_terminal_display(Clock& clock, std::FILE* out, std::FILE* in, const char* term,
                                               bool monochrome = false, PixelOutput pixels = PixelOutput::Auto);

// What a monochrome adapter makes of an attribute byte. It tells apart only
// black on black (nothing shows), black on white (reverse) and a blue
// foreground (underlined); every other pair is normal. Bit 3 is intensity,
// bit 7 blink.
struct MonoLook {
  bool invisible = false;
  bool intense = false;
  bool underline = false;
  bool reverse = false;
  bool blink = false;
  bool operator==(const MonoLook&) const = default;
};
MonoLook mono_look(uint8_t attribute);

}  // namespace kelvor::platform
