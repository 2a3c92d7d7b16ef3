/*
 * Sorts the grade table and works out the class figures in two steps.
 * compute_percentiles_and_moments sorts the slots in place and fills in percentiles, sum, mean and
 * variance; compute_deviations then needs that variance for its two roots. statistics_finite comes
 * last, since it tests the results of both. Nothing is kept between calls except what the caller's
 * table and statistics hold.
 */
#include "grading/statistics.h"

#include <cmath>
#include <utility>

namespace kelvor::grading {

namespace {

float single(double value) { return static_cast<float>(value); }

constexpr std::array<int, SummaryStatistics::kLevels> kLevels = {0, 25, 50, 75, 100};

}  // namespace

void sort_grades_ascending(GradeTable& table, int n) {
  for (int pass = 0; pass < n; ++pass) {
    bool exchanged = false;
    // Each pass carries the largest remaining grade to the end, so n passes are enough. The strict
    // comparison leaves equal grades alone, which keeps their order and lets a pass without
    // exchanges end the sort.
    for (int j = 1; j < n; ++j) {
      if (table.grade[j] > table.grade[j + 1]) {
        std::swap(table.grade[j], table.grade[j + 1]);
        std::swap(table.record_number[j], table.record_number[j + 1]);
        exchanged = true;
      }
    }
    if (!exchanged) break;
  }
}

SummaryStatistics compute_percentiles_and_moments(GradeTable& table, int n) {
  SummaryStatistics stats;
  if (n < 1) return stats;
  sort_grades_ascending(table, n);
  const auto& x = table.grade;
  const float count = single(n);

  for (size_t k = 0; k < kLevels.size(); ++k) {
    float f = single(kLevels[k] / 100.0);
    // With grades 40, 60, 80, 90 the 25 level gives position (4 + 1) * 0.25 = 1.25, so j = 1 and d
    // = 0.25, and the result is 0.75 * 40 + 0.25 * 60 = 45.
    float position = single((static_cast<double>(count) + 1) * f);
    float whole = std::floor(position);
    float d = single(static_cast<double>(position) - whole);
    int j = static_cast<int>(whole);
    // Level 0 gives position 0 and level 100 gives n + 1. Both lie outside the slots in use, so
    // the first and last grades stand in.
    if (j == 0) {
      stats.percentile[k] = x[1];
    } else if (j >= n) {
      stats.percentile[k] = x[static_cast<size_t>(n)];
    } else {
      stats.percentile[k] =
          single((1.0 - d) * x[static_cast<size_t>(j)] + static_cast<double>(d) * x[static_cast<size_t>(j) + 1]);
    }
  }

  float squares = 0;
  for (int i = 1; i <= n; ++i) {
    double xi = x[static_cast<size_t>(i)];
    stats.sum = single(stats.sum + xi);
    squares = single(squares + xi * xi);
  }
  stats.mean = single(static_cast<double>(stats.sum) / count);
  // The sum of squared deviations, taken as the sum of squares less sum * sum / n, so one pass
  // over the grades is enough.
  float corrected = single(squares - static_cast<double>(stats.sum) * stats.sum / count);
  stats.variance = single(static_cast<double>(corrected) / (static_cast<double>(count) - 1));
  return stats;
}

void compute_deviations(SummaryStatistics& stats, int n) {
  // An infinite or NaN variance is left as it is, so that statistics_finite can still report it.
  if (std::isfinite(stats.variance) && stats.variance < 0) stats.variance = 0;
  stats.standard_deviation = single(std::sqrt(static_cast<double>(stats.variance)));
  stats.standard_error = single(std::sqrt(static_cast<double>(stats.variance) / n));
}

bool statistics_finite(const SummaryStatistics& stats) {
  for (float p : stats.percentile)
    if (!std::isfinite(p)) return false;
  return std::isfinite(stats.sum) && std::isfinite(stats.mean) && std::isfinite(stats.variance) &&
         std::isfinite(stats.standard_deviation) && std::isfinite(stats.standard_error);
}

}  // namespace kelvor::grading
