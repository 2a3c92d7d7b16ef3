// The files the editor leaves in the current folder when it hands over to
// the tutorial player, ZOLPASS.ORV with its state and ZOLBUFF.ORV with the
// document, and the ALT-key assignments of ZOLKEYS.DAT.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/field_items.h"

namespace kelvor::editor {

inline constexpr const char* kPassFile = "ZOLPASS.ORV";
inline constexpr const char* kBufferFile = "ZOLBUFF.ORV";
inline constexpr const char* kAltKeysFile = "ZOLKEYS.DAT";

// What ZOLPASS.ORV carries from one run of the editor to the next.
struct PassState {
  std::string file_name;
  int view_offset = 0;
  int cursor_row = 0;
  std::vector<std::string> copy_lines;  // copy buffer lines 1 to the copy line count
};

// The file's bytes: line 1 the file name; line 2 the view offset and the
// cursor row in print form, the cursor row in the next print zone (column
// 15); line 3 the copy line count; then the copy lines as they stand,
// trailing blanks and all; every line ended by CR LF.
std::string pass_file_text(const PassState& state);

// The same read back: a whole line, the two numbers and the count by
// FieldInput rules, then the count's lines whole (none for a count below 1).
// Failure(62) for a file that ends before all of it, Failure(6) for a number
// beyond 16 bits.
PassState read_pass_file(common::ByteSource& file);

// A ZOLKEYS.DAT line that assigns a character: the key's name (the text
// before the first "=", without its leading and trailing blanks,
// upper-cased) and the code of the character right after that "=".
struct AltAssignment {
  std::string key_name;
  std::uint8_t code = 0;
};

// Nothing for a line without "=", and for one whose first "=" is its last
// character (it names a key but gives it nothing).
std::optional<AltAssignment> parse_alt_keys_line(std::string_view line);

}  // namespace kelvor::editor
