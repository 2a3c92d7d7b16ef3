#include "platform/child_program.h"

#include "platform/command_interpreter.h"

namespace kelvor::platform {

int run_command_and_wait(Pc& pc, std::string_view line) {
  pc.display().suspend();
  int status = run_command_line(line, pc.command_settings().folder, pc.command_settings().search_path);
  pc.display().resume();
  return status;
}

int run_command_shell(Pc& pc) {
  pc.display().suspend();
  int status = run_host_program(pc.command_settings().shell, {}, pc.command_settings().folder);
  pc.display().resume();
  return status;
}

}  // namespace kelvor::platform
