// A stand-in program for tests: writes "key CHAR SCAN" (decimal) for each
// key it reads, from where the cursor stands, and ends after "q". With a
// command tail, the key "!" runs the tail through the command interpreter
// and waits for it, as a program of the suite starts another; "$" starts
// the interactive command interpreter. Each writes "status N" afterwards.
#include <string>

#include "platform/child_program.h"
#include "platform/program_runner.h"

int main(int argc, char** argv) {
  using namespace kelvor::platform;
  return program_main(argc, argv, [](Pc& pc, const std::string& tail) {
    pc.screen().show_cursor(true);
    for (;;) {
      Key key = pc.keyboard().wait_key();
      pc.screen().write("key " + std::to_string(key.ch) + " " + std::to_string(key.scan));
      pc.screen().new_line();
      if (key.ch == 'q') return;
      if ((key.ch == '!' && !tail.empty()) || key.ch == '$') {
        int status = key.ch == '!' ? run_command_and_wait(pc, tail) : run_command_shell(pc);
        pc.screen().write("status " + std::to_string(status));
        pc.screen().new_line();
      }
    }
  });
}
