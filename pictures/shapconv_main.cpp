/*
 * Runs one shape conversion inside the program runner, which supplies the PC.
 */
#include "pictures/shapconv.h"
#include "platform/program_runner.h"

int main(int argc, char** argv) {
  return kelvor::platform::program_main(argc, argv, [](kelvor::platform::Pc& pc, const std::string&) {
    kelvor::pictures::Shapconv shapconv(pc);
    shapconv.run_shapconv();
  });
}
