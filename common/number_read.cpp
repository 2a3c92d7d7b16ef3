#include "common/number_read.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kelvor::common {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::size_t scan_number(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  for (; i < n && is_digit(text[i]); ++i) ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    for (; i < n && is_digit(text[i]); ++i) ++digits;
  }
  if (digits == 0) return 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    // The letter and its sign belong to the number even before any exponent
    // digit, as in "1E" (exponent 0).
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < n && is_digit(text[i])) ++i;
  }
  return i;
}

std::optional<double> number_value(std::string_view number, bool single) {
  // Rebuilt in the one form from_chars takes: no '+', 'e' for the exponent,
  // and an exponent that cannot overflow an int.
  std::string canonical;
  std::size_t i = 0;
  bool negative = false;
  if (i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';
  if (negative) canonical += '-';
  int whole_digits = 0;
  int first_nonzero = -1;  // index among all mantissa digits
  int mantissa_digits = 0;
  bool after_point = false;
  for (; i < number.size(); ++i) {
    char c = number[i];
    if (c == '.') {
      after_point = true;
      canonical += c;
      continue;
    }
    if (!is_digit(c)) break;
    if (c != '0' && first_nonzero < 0) first_nonzero = mantissa_digits;
    ++mantissa_digits;
    if (!after_point) ++whole_digits;
    canonical += c;
  }
  long exponent = 0;
  if (i < number.size()) {
    ++i;  // the exponent letter
    bool exponent_negative = false;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) exponent_negative = number[i++] == '-';
    for (; i < number.size() && is_digit(number[i]); ++i) {
      if (exponent < 100000) exponent = exponent * 10 + (number[i] - '0');
    }
    if (exponent_negative) exponent = -exponent;
  }
  if (first_nonzero < 0) return 0.0;
  canonical += 'e';
  canonical += std::to_string(exponent);

  double value = 0;
  std::errc error;
  const char* begin = canonical.data();
  const char* end = begin + canonical.size();
  if (single) {
    float f = 0;
    error = std::from_chars(begin, end, f).ec;
    value = f;
  } else {
    error = std::from_chars(begin, end, value).ec;
  }
  if (error == std::errc::result_out_of_range) {
    long leading_power = whole_digits - first_nonzero - 1 + exponent;
    if (leading_power > 0) return std::nullopt;
    return 0.0;
  }
  if (error != std::errc()) return 0.0;  // not reached for scanned numbers
  return value;
}

double read_number(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t\n");
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);
  std::size_t length = scan_number(text);
  if (length == 0) return 0;
  std::optional<double> value = number_value(text.substr(0, length), false);
  if (value) return *value;
  return text[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

}  // namespace kelvor::common
