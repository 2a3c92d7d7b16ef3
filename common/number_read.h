// The number at the start of a text, read the way the programs read typed
// answers: leading blanks skipped, reading stops at the first character that
// cannot belong to a number, no number gives 0.
#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace kelvor::common {

// Leading blanks, tabs and line feeds are skipped. A magnitude beyond the
// double range gives an infinity of its sign, which every whole-number use
// rejects as out of range.
double read_number(std::string_view text);

// Length of the number that stands at the very start of text: an optional
// sign, digits with an optional point (at least one digit), and an optional
// exponent letter E or D (either case) with an optional sign and digits.
// 0 when no number stands there.
std::size_t scan_number(std::string_view text);

// Value of a text that scan_number takes whole, rounded once to single or
// double precision; nullopt when its magnitude lies beyond that precision's
// range (values too small for it become 0).
std::optional<double> number_value(std::string_view number, bool single);

}  // namespace kelvor::common
