// BANNERX: a message in big letters on the screen and, by choice, on the
// printer or in a file. The members are the program's global state, alive
// from a start (or restart) to the end.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/console.h"
#include "platform/failure.h"
#include "platform/pc.h"

namespace kelvor::banner {

// Where a banner goes besides the screen.
enum class Device { Screen, Printer, File };

class Bannerx {
 public:
  static constexpr uint8_t kStartCharacter = 178;  // a shaded block
  static constexpr uint8_t kFormFeed = 12;
  static constexpr int kFileChannel = 1;

  explicit Bannerx(platform::Pc& pc);

  // The title, then menu, message and banner until (E)nd; never returns (it
  // ends or restarts by throwing EndProgram or RestartProgram).
  [[noreturn]] void run_banner();

 private:
  void show_title();
  // Writes the banner of the message read last.
  void write_banner();
  void write_glyphs(std::string_view text);

  void reset_output_and_show_options();
  void show_options_and_read_message();
  void write_options();
  // True once the output file is open and the device is the file.
  bool file_option();
  void on_file_spec_error();
  void read_message();

  void send_printer_control_code();
  void choose_output_character();
  void read_keyboard_character();
  void read_ascii_character();
  void clear_prompt_row();
  void show_cursor();
  // Raw bytes to the printer: codes take no print position on the paper.
  void send_to_printer(std::string_view bytes);

  [[noreturn]] void on_printer_error(platform::ErrorNumber error);

  platform::Pc& pc_;
  common::Console console_;
  Device device_ = Device::Screen;
  uint8_t output_character_ = kStartCharacter;
  bool file_open_ = false;
  int option_row_ = 1;
  std::string message_;
};

// The character of a code typed as a number: rounded to a whole number,
// Failure(6) beyond a 16-bit integer, Failure(5) outside 0 to 255.
uint8_t character_of_code(double value);

}  // namespace kelvor::banner
