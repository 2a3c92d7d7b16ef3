// What a program hands to one it starts through the command interpreter and
// takes back when that one ends, so that the two share the PC's screen as on
// DOS: the text cells and the cursor, and in headless runs the number of
// screen dumps written so far, so the dumps of both are numbered as one run.
// It travels in a small file named by KELVOR_HANDOVER; what is left of a
// headless key script travels as a key script named by KELVOR_KEYS.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kelvor::platform {

struct ScreenHandover {
  std::array<uint8_t, 80 * 25 * 2> cells{};  // character and attribute pairs
  int cursor_row = 1;                        // 1 to 25
  int cursor_col = 1;                        // 1 to 80
  bool cursor_shown = false;
  int dumps = 0;  // screen dumps written so far; the next is dumps + 1
  bool operator==(const ScreenHandover&) const = default;
};

class HandoverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file: "KELVOR handover 1", "cursor ROW COL shown|hidden" and
// "dumps N", each ended by LF, then the 4000 bytes of the cells.
std::string handover_text(const ScreenHandover& handover);
// Throws HandoverError for anything handover_text does not write.
ScreenHandover parse_handover(std::string_view text);

// A whole file; HandoverError when it cannot be read.
std::string read_whole_file(const std::filesystem::path& path);
// Reads and parses the file; HandoverError when it cannot be read.
ScreenHandover read_handover_file(const std::filesystem::path& path);
// Writes `bytes` to a file beside `path` and puts it in its place, so a
// reader never finds half a file. False when the host refuses.
bool replace_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace kelvor::platform
