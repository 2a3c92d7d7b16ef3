#include "common/number_form.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/failure.h"

namespace kelvor::common {

namespace {

// Little-endian limbs of 9 decimal digits: enough big-number arithmetic to
// expand m x 2^e exactly.
class BigDecimal {
 public:
  explicit BigDecimal(uint64_t value) {
    do {
      limbs_.push_back(static_cast<uint32_t>(value % kBase));
      value /= kBase;
    } while (value != 0);
  }

  void multiply(uint32_t factor) {
    uint64_t carry = 0;
    for (uint32_t& limb : limbs_) {
      uint64_t product = uint64_t{limb} * factor + carry;
      limb = static_cast<uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0) {
      limbs_.push_back(static_cast<uint32_t>(carry % kBase));
      carry /= kBase;
    }
  }

  std::string text() const {
    std::string out = std::to_string(limbs_.back());
    char buffer[16];
    for (auto it = limbs_.rbegin() + 1; it != limbs_.rend(); ++it) {
      std::snprintf(buffer, sizeof buffer, "%09u", static_cast<unsigned>(*it));
      out += buffer;
    }
    return out;
  }

 private:
  static constexpr uint64_t kBase = 1000000000;
  std::vector<uint32_t> limbs_;
};

void strip_trailing_zeros(ExactDecimal& number) {
  std::size_t end = number.digits.find_last_not_of('0');
  if (end == std::string::npos) {
    number.digits = "0";
    number.exponent = 0;
    number.negative = false;
    return;
  }
  number.exponent += static_cast<int>(number.digits.size() - end - 1);
  number.digits.resize(end + 1);
}

// The number without its sign position: fixed notation when the digits fit
// the precision, otherwise exponent form.
std::string unsigned_form(ExactDecimal number, int places, char letter) {
  round_significant(number, places);
  const std::string& d = number.digits;
  int c = static_cast<int>(d.size());
  int k = number.exponent;
  if (k >= -places && k <= places && c + k <= places) {
    if (k >= 0) return d + std::string(k, '0');
    if (c + k > 0) return d.substr(0, c + k) + "." + d.substr(c + k);
    return "." + std::string(-(c + k), '0') + d;
  }
  int power = k + c - 1;
  std::string out(1, d[0]);
  if (c > 1) out += "." + d.substr(1);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%c%c%02d", letter, power < 0 ? '-' : '+', std::abs(power));
  return out + buffer;
}

ExactDecimal checked_decimal(double value) {
  if (!std::isfinite(value)) throw platform::Failure(platform::ErrorNumber::Overflow);
  return exact_decimal(value);
}

// Sign position included, no trailing blank.
std::string signed_form(double value, int places, char letter) {
  ExactDecimal number = checked_decimal(value);
  return (number.negative ? "-" : " ") + unsigned_form(number, places, letter);
}

std::string write_form(double value, int places, char letter) {
  ExactDecimal number = checked_decimal(value);
  return (number.negative ? "-" : "") + unsigned_form(number, places, letter);
}

std::string int_digits(int64_t value) {
  // Through the unsigned magnitude so that the most negative value works too.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return std::to_string(magnitude);
}

}  // namespace

ExactDecimal exact_decimal(double value) {
  ExactDecimal number;
  if (value == 0) {
    number.digits = "0";
    return number;
  }
  number.negative = value < 0;
  int binary_exponent = 0;
  double fraction = std::frexp(std::fabs(value), &binary_exponent);  // [0.5, 1)
  auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  int e = binary_exponent - 53;  // |value| = mantissa x 2^e
  while ((mantissa & 1) == 0) {
    mantissa >>= 1;
    ++e;
  }
  BigDecimal big(mantissa);
  if (e >= 0) {
    for (; e >= 30; e -= 30) big.multiply(1u << 30);
    if (e > 0) big.multiply(1u << e);
  } else {
    // m x 2^-n = m x 5^n x 10^-n
    number.exponent = e;
    int n = -e;
    for (; n >= 13; n -= 13) big.multiply(1220703125u);  // 5^13
    uint32_t rest = 1;
    for (; n > 0; --n) rest *= 5;
    big.multiply(rest);
  }
  number.digits = big.text();
  strip_trailing_zeros(number);
  return number;
}

void increment_digits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

void round_significant(ExactDecimal& number, int places) {
  if (static_cast<int>(number.digits.size()) <= places) return;
  bool up = number.digits[places] >= '5';
  number.exponent += static_cast<int>(number.digits.size()) - places;
  number.digits.resize(places);
  if (up) increment_digits(number.digits);
  strip_trailing_zeros(number);
}

std::string print_form_int(int64_t value) { return number_text_int(value) + " "; }

std::string print_form_single(float value) { return number_text_single(value) + " "; }

std::string print_form_double(double value) { return signed_form(value, 15, 'D') + " "; }

std::string number_text_int(int64_t value) { return (value < 0 ? "-" : " ") + int_digits(value); }

std::string number_text_single(float value) { return signed_form(value, 7, 'E'); }

std::string write_form_int(int64_t value) { return (value < 0 ? "-" : "") + int_digits(value); }

std::string write_form_single(float value) { return write_form(value, 7, 'E'); }

std::string write_form_double(double value) { return write_form(value, 15, 'D'); }

std::string write_form_text(std::string_view text) {
  std::string out = "\"";
  out += text;
  out += '"';
  return out;
}

}  // namespace kelvor::common
