/*
 * Starts PIXVIEW through the shared program runner, which supplies the machine and the tail.
 */
#include "pictures/pixview.h"
#include "platform/program_runner.h"

int main(int argc, char** argv) {
  return kelvor::platform::program_main(argc, argv, [](kelvor::platform::Pc& pc, const std::string& tail) {
    kelvor::pictures::Pixview pixview(pc);
    pixview.pixview_main(tail);
  });
}
