// ZOLPAD, the script editor.
#pragma once
#include <string>

#include "platform/pc.h"

namespace kelvor::editor {

// The editor on a PC, started with a command tail; it ends by throwing
// platform::EndProgram.
[[noreturn]] void run_zolpad(platform::Pc& pc, const std::string& command_tail);

}  // namespace kelvor::editor
