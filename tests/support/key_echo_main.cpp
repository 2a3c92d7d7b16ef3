// A stand-in program for tests: writes "key CHAR SCAN" (decimal) for each
// key it reads, from where the cursor stands, and ends after "q". With a
// command tail, the key "!" runs the tail through the command interpreter
// and waits for it, as a program of the suite starts another; "$" starts
// the interactive command interpreter. Each writes "status N" afterwards.
// Keys that show what it was given: "T" writes "tail [TAIL]"; "C" writes
// "clock S", the whole seconds of its clock; "G" takes the screen's BIOS
// mode, pixel (300, 300) and the DAC entry of that pixel's colour, switches
// to mode 13 with pixel (100, 100) in colour 200 shown as DAC 1, 2, 3, and
// writes "MODE PIXEL R,G,B" of what it took.
#include <string>

#include "platform/child_program.h"
#include "platform/program_runner.h"

namespace {
using namespace kelvor::platform;

std::string graphics_report_and_switch(Pc& pc) {
  GraphicsScreen& g = pc.graphics();
  const int pixel = g.point(300, 300);
  const auto dac = g.palette().state().dac[static_cast<size_t>(g.palette().register_value(pixel))];
  std::string report = std::to_string(g.mode().bios_mode) + " " + std::to_string(pixel) + " " + std::to_string(dac[0]) +
                       "," + std::to_string(dac[1]) + "," + std::to_string(dac[2]);
  pc.screen().set_mode(13);
  g.pset(100, 100, 200);
  g.set_dac(200, 1, 2, 3);
  return report;
}
}  // namespace

int main(int argc, char** argv) {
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
      std::string shown;
      if (key.ch == 'T') shown = "tail [" + tail + "]";
      if (key.ch == 'C') shown = "clock " + std::to_string(pc.clock().now_us() / 1'000'000);
      if (key.ch == 'G') shown = graphics_report_and_switch(pc);
      if (!shown.empty()) {
        pc.screen().write(shown);
        pc.screen().new_line();
      }
    }
  });
}
