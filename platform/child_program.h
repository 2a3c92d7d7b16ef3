// Other programs started by a running one, through the command interpreter,
// as a DOS program started them: the terminal is given back to the other
// program while it runs, and the caller redraws its screen afterwards.
#pragma once
#include <string_view>

#include "platform/pc.h"

namespace kelvor::platform {

// Runs `line` through the command interpreter in the folder the program was
// started in (the program found as run_command_line finds it) and waits
// until it ends. Returns its exit status; -1 when there is no such program
// ("Bad command or file name" is written to the terminal).
int run_command_and_wait(Pc& pc, std::string_view line);

// Starts the interactive command interpreter with an empty command line,
// in the folder the program was started in, and waits until the user
// leaves it: the program the settings name (COMSPEC, else SHELL, else
// /bin/sh). Returns its exit status; 127 when there is no such program.
int run_command_shell(Pc& pc);

}  // namespace kelvor::platform
