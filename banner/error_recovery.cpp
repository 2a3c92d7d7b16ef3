// The one error recovery: what went wrong in a word, a wait, and a fresh start.
#include "banner/bannerx.h"
#include "platform/program_runner.h"

namespace kelvor::banner {

void Bannerx::on_printer_error(platform::ErrorNumber error) {
  pc_.speaker().beep();
  console_.cls();
  console_.locate(10, 30);
  console_.print_line("Error Recovery");
  if (error == platform::ErrorNumber::DeviceTimeout || error == platform::ErrorNumber::OutOfPaper) {
    console_.print_line();
    console_.print_line("Please turn printer on...");
  }
  console_.print_line();
  console_.print_line();
  console_.print("Please press ENTER to continue.");
  console_.input_text();
  // The runner closes every file (the output file keeps what it got) and the
  // program starts from nothing: code 178, no output file, the title.
  throw platform::RestartProgram{};
}

}  // namespace kelvor::banner
