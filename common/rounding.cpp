/*
 * Rounds by floor and remainder, then checks the range before narrowing to an integer type.
 */
#include "common/rounding.h"

#include <cmath>

#include "platform/failure.h"

namespace kelvor::common {

double round_half_even(double value) {
  if (!std::isfinite(value)) return value;
  double whole = std::floor(value);
  double rest = value - whole;  // exact: both lie in the same binade or below
  if (rest > 0.5) return whole + 1;
  if (rest < 0.5) return whole;
  // The even test works below zero as well: -2.5 has the floor -3, fmod gives -1, and the result
  // is -2.
  return std::fmod(whole, 2.0) == 0 ? whole : whole + 1;
}

namespace {

template <typename Int>
Int to_whole(double value, double low, double high) {
  // The range is tested after rounding, so 32767.5 becomes 32768 and fails, while -32768.5 becomes
  // -32768 and fits.
  double r = round_half_even(value);
  if (!(r >= low && r <= high)) throw platform::Failure(platform::ErrorNumber::Overflow);  // NaN lands here too
  return static_cast<Int>(r);
}

}  // namespace

int16_t to_int16(double value) { return to_whole<int16_t>(value, -32768.0, 32767.0); }

int32_t to_int32(double value) { return to_whole<int32_t>(value, -2147483648.0, 2147483647.0); }

bool fits_int16(double value) {
  double r = round_half_even(value);
  return r >= -32768.0 && r <= 32767.0;
}

}  // namespace kelvor::common
