// The grade table kept over one grade file and the class statistics worked
// out from it, in single precision: every stored result is rounded to
// single, the products, quotients and roots of one step are worked wider.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace kelvor::grading {

struct GradeTable {
  static constexpr int kSlots = 1000;
  static constexpr size_t kIdentificationLength = 60;

  // Slots are numbered from 1; slot 0 is not used. The sort reorders grade
  // and record_number together; identification keeps file order.
  std::array<float, kSlots + 1> grade{};
  std::array<int16_t, kSlots + 1> record_number{};
  std::array<std::string, kSlots + 1> identification;
};

struct SummaryStatistics {
  static constexpr int kLevels = 5;  // percentiles 0, 25, 50, 75, 100
  float sum = 0;
  float mean = 0;
  float variance = 0;
  float standard_deviation = 0;
  float standard_error = 0;
  std::array<float, kLevels> percentile{};  // [0] minimum, [2] median, [4] maximum
};

// Exchange sort of slots 1 to n by grade; equal grades keep their order.
void sort_grades_ascending(GradeTable& table, int n);

// Sorts slots 1 to n, then works out the percentiles, sum, mean and
// variance (n of 2 or more). The variance is left as the rounding made it,
// slightly negative perhaps.
SummaryStatistics compute_percentiles_and_moments(GradeTable& table, int n);

// Standard deviation and standard error from the variance. A negative
// variance can only come from rounding (the grades are then all equal), so
// it is taken as 0.
void compute_deviations(SummaryStatistics& stats, int n);

// Whether every figure can be written (false when a sum left the single range).
bool statistics_finite(const SummaryStatistics& stats);

}  // namespace kelvor::grading
