/*
 * Gives program_main a callback that runs Voxgrab on the machine, ignoring the command tail.
 */
#include "platform/program_runner.h"
#include "voice/voxgrab.h"

int main(int argc, char** argv) {
  return kelvor::platform::program_main(argc, argv, [](kelvor::platform::Pc& pc, const std::string&) {
    kelvor::voice::Voxgrab voxgrab(pc);
    voxgrab.voxgrab_main();
  });
}
