// The console, CON, opened by name like a file: what is written to it goes
// to the screen through the print model, and reading it takes a line typed
// at the keyboard (echoed, Backspace takes a character back, Enter ends
// it; Ctrl-Z is the end of the file).
#pragma once
#include <memory>

#include "platform/dos_device.h"
#include "platform/keyboard.h"
#include "platform/text_screen.h"

namespace kelvor::platform {

std::unique_ptr<ByteSink> console_output(TextScreen& screen);
std::unique_ptr<ByteSupply> console_input(Keyboard& keyboard, TextScreen& screen);

}  // namespace kelvor::platform
