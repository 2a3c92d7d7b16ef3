// Other programs started by a running one through the command interpreter,
// as a DOS program started them. The terminal is given back to the other
// program while it runs. The two share the PC's screen: the other program
// starts on the screen this one shows, and this one then shows the screen
// the other left (the caller redraws its own afterwards). In a headless
// run the other program takes over what is left of the key script, this one
// goes on with the keys it left unused, and the dumps of both are numbered
// as one run, in the same folder.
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

// The program has ended and left `line` typed ahead: it runs as with
// run_command_and_wait, and the terminal stays with the shell afterwards.
int run_command_after_end(Pc& pc, std::string_view line);

// Replaces the running program by the program file `name` of the folder
// the program was started in (found as run_command_line finds a program,
// letter case aside; no search path), started there with no arguments and
// the inherited environment, as DOS's EXEC let a program give its place to
// another. What this program hands back to one of the suite that started
// it is handed back first (hand_back), so the new program takes its place
// there too, and the terminal is given back. Returns only by a throw when
// the program cannot be started: the terminal is taken back, and the
// failure is 53 for no such file, else the host's error (57 for a file
// that is no program).
[[noreturn]] void replace_program(Pc& pc, std::string_view name);

// A program that another of the suite started has ended: its screen, its
// dump count and the keys it left unused go back to that program (nothing
// when no program of the suite started it).
void hand_back(Pc& pc);

}  // namespace kelvor::platform
