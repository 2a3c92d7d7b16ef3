// How the suite writes numbers: the print form of ordinary output and the
// data-item form of files.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvor::common {

// Print form: sign position (blank or "-"), digits, one trailing blank.
// Single and double values are rounded half away from zero on their exact
// binary value; fixed notation while it stays within the precision's digits,
// otherwise d.dddE+XX (D+XX for double). A value that is not finite throws
// Failure(6) "Overflow", as the arithmetic that made it would have.
std::string print_form_int(int64_t value);    // 16- and 32-bit integers
std::string print_form_single(float value);   // 7 significant digits, "E"
std::string print_form_double(double value);  // 15 significant digits, "D"

// Number-to-text: the print form without its trailing blank.
std::string number_text_int(int64_t value);
std::string number_text_single(float value);

// Write form: no blank before a non-negative value and none after it.
std::string write_form_int(int64_t value);
std::string write_form_single(float value);
std::string write_form_double(double value);
std::string write_form_text(std::string_view text);  // between double quotes

// The exact decimal value of a finite double: value = digits x 10^exponent,
// digits without leading or trailing zeros ("0" for zero). Shared by the
// forms that round in decimal, so no binary approximation rounds twice.
struct ExactDecimal {
  bool negative = false;  // false for zero, also negative zero
  std::string digits;
  int exponent = 0;
};
ExactDecimal exact_decimal(double value);

// Rounds to at most `places` significant digits, half away from zero, and
// strips the trailing zeros again.
void round_significant(ExactDecimal& number, int places);

// Adds one to a string of decimal digits ("999" -> "1000").
void increment_digits(std::string& digits);

}  // namespace kelvor::common
