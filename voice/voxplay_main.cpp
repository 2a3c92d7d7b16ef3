/*
 * Gives program_main a callback that runs Voxplay with the command tail.
 */
#include "platform/program_runner.h"
#include "voice/voxplay.h"

int main(int argc, char** argv) {
  return kelvor::platform::program_main(argc, argv, [](kelvor::platform::Pc& pc, const std::string& tail) {
    kelvor::voice::Voxplay voxplay(pc);
    voxplay.voxplay_main(tail);
  });
}
