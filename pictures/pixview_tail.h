// PIXVIEW's command tail: NAME[.ext] display,x,y[,display2[,mode2]].
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvor::pictures {

// The number at the start of text: leading blanks skipped, an optional
// minus, then digits up to the first character that is neither a digit nor
// a blank (blanks among the digits are skipped); the low 16 bits of the
// 32-bit result. No digits give 0.
int16_t pixview_number(std::string_view text);

struct PixviewRestore {
  int16_t display_type = 0;
  int16_t mode = 0;
};

struct PixviewCommand {
  std::string file_name;
  int16_t display_type = 0;
  int16_t x = 0;
  int16_t y = 0;
  std::optional<PixviewRestore> restore;  // after a key
};

// The command, or nothing when the tail lacks the blank or either of the
// first two commas (the program then ends at once).
std::optional<PixviewCommand> parse_pixview_tail(std::string_view tail);

}  // namespace kelvor::pictures
