// How a program starts, restarts and ends on the virtual PC.
#pragma once
#include <functional>
#include <string>

#include "platform/pc.h"

namespace kelvor::platform {

// Thrown to end the program: every file is closed and it returns to the
// shell with exit code 0 (the screen is left as it is).
struct EndProgram {};
// Thrown to start the program again from its beginning with the same
// command tail: files closed, all program state built anew.
struct RestartProgram {};

// The command tail as DOS passes it to the program: started by the suite's
// command interpreter (the hand-over holds the tail its line gave, and the
// arguments are that tail's words), the exact tail, blanks included;
// started from a Linux shell, the arguments joined by single blanks.
std::string command_tail(int argc, char** argv, const HandoverSettings& handover);

// Runs `program` (which builds its state from nothing each time) until it
// ends. Returns the process exit status: 0 at the end, 3 when a headless key
// script ran out, 1 when a failure reached no handler, 2 on a bad setting,
// 130 when the user left at once from the terminal.
int run_program(Pc& pc, const std::string& tail, const std::function<void(Pc&, const std::string&)>& program);

// main() of every executable: reads the settings from the environment,
// builds the PC from them and runs.
int program_main(int argc, char** argv, const std::function<void(Pc&, const std::string&)>& program);

}  // namespace kelvor::platform
