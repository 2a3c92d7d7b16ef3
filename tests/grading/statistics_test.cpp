/*
 * Checks the grade statistics on small tables whose results can be worked out by hand. Grades go
 * into a 1-based table; compute_percentiles_and_moments sorts that table in place and returns the
 * sum, mean, variance and percentiles, then compute_deviations completes the same result with the
 * standard deviation and error. The order matters, since the second step works on the variance
 * left by the first. Further tests cover single-precision rounding and overflow, and the sort's
 * treatment of ties and of a full table.
 */
#include "grading/statistics.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/picture_form.h"

namespace kelvor::grading {
namespace {

// Slot 0 stays unused: grade i of the list goes to slot i + 1, and its record number is that same
// slot, so the original position can still be read after sorting. The list may hold at most
// GradeTable::kSlots grades.
GradeTable table_of(const std::vector<float>& grades) {
  GradeTable t;
  for (size_t i = 0; i < grades.size(); ++i) {
    t.grade[i + 1] = grades[i];
    t.record_number[i + 1] = static_cast<int16_t>(i + 1);
  }
  return t;
}

// As the summary writes them: three decimals.
std::string three(float v) { return common::picture_form("#######.###", {static_cast<double>(v)}); }

struct SummaryCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::vector<float> grades;
  // mean, st. dev, median, s.e.m., minimum, sum, maximum, variance, 25th and 75th percentile
  std::vector<const char*> figures;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }

class GradeSummaryFigures : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(GradeSummaryFigures, AsTheSummaryWritesThem) {
  const SummaryCase& c = GetParam();
  GradeTable t = table_of(c.grades);
  const int n = static_cast<int>(c.grades.size());
  SummaryStatistics s = compute_percentiles_and_moments(t, n);
  compute_deviations(s, n);
  ASSERT_TRUE(statistics_finite(s));
  // The order is that of SummaryCase::figures, not of the percentile array, where 0 is the
  // minimum, 1 the 25th, 2 the median, 3 the 75th and 4 the maximum.
  std::vector<std::string> got = {three(s.mean),           three(s.standard_deviation), three(s.percentile[2]),
                                  three(s.standard_error), three(s.percentile[0]),      three(s.sum),
                                  three(s.percentile[4]),  three(s.variance),           three(s.percentile[1]),
                                  three(s.percentile[3])};
  // Stops here on a length mismatch, as the loop below indexes both lists.
  ASSERT_EQ(got.size(), c.figures.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], std::string(c.figures[i])) << "figure " << i;
}

// The quartiles fit position (n + 1) * level, held within the table. Four grades put level 25 at
// 1.25, so 10 + 0.25 * 10 = 12.5; two put it at 0.75, before the first grade, which gives 60. The
// variance divides by n - 1: for five, 1000 / 4 = 250.
INSTANTIATE_TEST_SUITE_P(Cases, GradeSummaryFigures,
                         ::testing::Values(
                             // Level 25 lies halfway between the first two grades, 75 between the last two.
                             SummaryCase{"five",
                                         {70, 50, 90, 60, 80},
                                         {"     70.000", "     15.811", "     70.000", "      7.071", "     50.000",
                                          "    350.000", "     90.000", "    250.000", "     55.000", "     85.000"}},
                             // Two: the median is the mean, the standard error the deviation over the root of 2.
                             SummaryCase{"two",
                                         {90, 60},
                                         {"     75.000", "     21.213", "     75.000", "     15.000", "     60.000",
                                          "    150.000", "     90.000", "    450.000", "     60.000", "     90.000"}},
                             // Four: the median halfway between the second and third grades.
                             SummaryCase{"four",
                                         {40, 10, 30, 20},
                                         {"     25.000", "     12.910", "     25.000", "      6.455", "     10.000",
                                          "    100.000", "     40.000", "    166.667", "     12.500", "     37.500"}},
                             SummaryCase{"all_full_marks",
                                         {100, 100, 100},
                                         {"    100.000", "      0.000", "    100.000", "      0.000", "    100.000",
                                          "    300.000", "    100.000", "      0.000", "    100.000", "    100.000"}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(GradeSummaryRounding, EqualGradesThatSingleCannotHoldGiveANegativeVarianceTakenAsZero) {
  const float two_of_three = static_cast<float>(200.0 / 3);  // 66.666664
  GradeTable t = table_of({two_of_three, two_of_three, two_of_three});
  SummaryStatistics s = compute_percentiles_and_moments(t, 3);
  // The first step must hand on the negative value as it is; compute_deviations sets it to zero,
  // without which the square root would be no number.
  EXPECT_LT(s.variance, 0);
  EXPECT_NEAR(s.variance, -0.00016, 0.00002);
  compute_deviations(s, 3);
  EXPECT_EQ(s.variance, 0);
  EXPECT_EQ(s.standard_deviation, 0);
  EXPECT_EQ(s.standard_error, 0);
}

TEST(GradeSummaryRounding, PartialSumsAreStoredInSingle) {
  // Summed in sorted order, 1 + 2^24 is no single: the partial sum drops the 1.
  GradeTable t = table_of({16777216, 16777216, 1});
  SummaryStatistics s = compute_percentiles_and_moments(t, 3);
  EXPECT_EQ(s.sum, 33554432.0f);
  // Sums beyond the single range leave no figure to write.
  GradeTable big = table_of({3e38f, 3e38f});
  s = compute_percentiles_and_moments(big, 2);
  compute_deviations(s, 2);
  EXPECT_FALSE(statistics_finite(s));
}

TEST(GradeSort, EqualGradesKeepFileOrder) {
  struct {
    std::vector<float> grades;
    std::vector<float> sorted;
    // Original 1-based positions in sorted order: in 0, 100, 0, 100, 50 the zeros come from 1 and
    // 3, the 50 from 5 and the hundreds from 2 and 4.
    std::vector<int16_t> records;
  } cases[] = {
      {{80, 90, 80}, {80, 80, 90}, {1, 3, 2}},
      {{5, 4, 3, 2, 1}, {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}},
      {{7, 7, 7, 7}, {7, 7, 7, 7}, {1, 2, 3, 4}},
      {{0, 100, 0, 100, 50}, {0, 0, 50, 100, 100}, {1, 3, 5, 2, 4}},
      {{42}, {42}, {1}},
  };
  for (const auto& c : cases) {
    GradeTable t = table_of(c.grades);
    // Identifications stay at their original positions, so after a sort record_number, not the
    // slot, leads from a grade to its identification.
    t.identification[1] = "first";
    sort_grades_ascending(t, static_cast<int>(c.grades.size()));
    for (size_t i = 0; i < c.grades.size(); ++i) {
      EXPECT_EQ(t.grade[i + 1], c.sorted[i]) << i;
      EXPECT_EQ(t.record_number[i + 1], c.records[i]) << i;
    }
    EXPECT_EQ(t.identification[1], "first");  // never reordered
  }
}

TEST(GradeSort, AThousandReversedGradesSortInFull) {
  std::vector<float> grades;
  for (int i = 0; i < GradeTable::kSlots; ++i) grades.push_back(static_cast<float>(GradeTable::kSlots - i));
  GradeTable t = table_of(grades);
  // No separate sort call is needed: the loop below reads the order this call leaves in t.
  SummaryStatistics s = compute_percentiles_and_moments(t, GradeTable::kSlots);
  for (int i = 1; i <= GradeTable::kSlots; ++i) ASSERT_EQ(t.grade[static_cast<size_t>(i)], static_cast<float>(i));
  EXPECT_EQ(s.percentile[0], 1);
  EXPECT_EQ(s.percentile[2], 500.5f);  // position 500.5
  EXPECT_EQ(s.percentile[4], 1000);
  // 1000 * 1001 / 2, small enough that every partial sum is exact in single.
  EXPECT_EQ(s.sum, 500500);
}

}  // namespace
}  // namespace kelvor::grading
