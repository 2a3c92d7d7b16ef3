// Taking computed values as whole numbers.
#pragma once
#include <cstdint>

namespace kelvor::common {

// Nearest whole number, a half going to the even neighbour (10.5 -> 10,
// 9.5 -> 10). Independent of the floating-point rounding mode in force.
double round_half_even(double value);

// Rounded half to even; outside the type's range (or not a number) throws
// Failure(6) "Overflow".
int16_t to_int16(double value);
int32_t to_int32(double value);

// Whether the value, rounded half to even, fits a 16-bit integer, for callers
// that treat an out-of-range number as an unusable answer instead of a failure.
bool fits_int16(double value);

}  // namespace kelvor::common
