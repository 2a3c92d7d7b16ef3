// What a program hands to one it starts through the command interpreter and
// takes back when that one ends, so that the two share the PC's screen as on
// DOS: the screen's mode, the text cells and the cursor, a graphics screen's
// pixels, text cells and palette; the command tail the interpreter's line
// gives the program; and in headless runs the virtual clock and the number
// of screen dumps written so far, so that both run on one clock and their
// dumps are numbered as one run. It travels in a small file named by
// KELVOR_HANDOVER; what is left of a headless key script travels as a key
// script named by KELVOR_KEYS.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/video/graphics_screen.h"

namespace kelvor::platform {

struct ScreenHandover {
  static constexpr std::size_t kMaxTail = 1024;

  int bios_mode = 0x03;                      // the screen's mode, by its BIOS number (video_modes.h)
  std::array<uint8_t, 80 * 25 * 2> cells{};  // the text screen's character and attribute pairs
  int cursor_row = 1;                        // 1 to the mode's text rows
  int cursor_col = 1;                        // 1 to its text columns
  bool cursor_shown = false;
  GraphicsContents graphics;  // in a graphics mode; empty in a text mode
  int dumps = 0;              // screen dumps written so far; the next is dumps + 1
  int64_t clock_us = 0;       // the virtual clock of a headless run; 0 on the real clock
  std::string tail;           // the command tail of the program started, at most kMaxTail bytes
  bool operator==(const ScreenHandover&) const = default;
};

class HandoverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The mode a BIOS mode number names: the suite's, or one of the picture
// kits' other adapters (Hercules graphics, which has none, as -1); nullptr
// for no mode of either.
const VideoMode* handover_mode(int bios_mode);

// The file: the lines "KELVOR handover 2", "mode NNh" (the BIOS mode in
// upper-case hex, -1h for Hercules graphics), "cursor ROW COL shown|hidden", "dumps N", "clock US" and
// "tail" with a blank and the tail's bytes in lower-case hex when it is not
// empty, each ended by LF; then the 4000 bytes of the text cells. A graphics
// mode adds 16 attribute registers, 768 DAC bytes, the colour select and the
// text colour (a byte each), the pixels (a byte each, row after row), and
// the characters and then the colours of its text cells. Numbers are
// decimal without leading zeros.
std::string handover_text(const ScreenHandover& handover);
// Throws HandoverError for anything handover_text does not write, and for
// values the mode cannot hold.
ScreenHandover parse_handover(std::string_view text);

// A whole file; HandoverError when it cannot be read.
std::string read_whole_file(const std::filesystem::path& path);
// Reads and parses the file; HandoverError when it cannot be read.
ScreenHandover read_handover_file(const std::filesystem::path& path);
// Writes `bytes` to a file beside `path` and puts it in its place, so a
// reader never finds half a file. False when the host refuses.
bool replace_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace kelvor::platform
