// libFuzzer target: any bytes as a grade file, read record by record and
// carried through what SCORER does with each (figures, print forms, the
// grade table, the statistics and their templates). No terminal needed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/number_form.h"
#include "common/picture_form.h"
#include "grading/grade_file.h"
#include "grading/statistics.h"

using namespace kelvor;
using namespace kelvor::grading;

namespace {
GradeTable table;  // large; kept out of the stack and reused
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  common::TextByteSource in(std::string_view(reinterpret_cast<const char*>(data), size));
  GradeRecord record;
  int n = 0;
  while (read_grade_record(in, record) == GradeRead::Record) {
    RecordFigures figures = record_figures(record);
    if (figures.grading != Grading::Graded) continue;
    // The detailed lines print every number of a graded record.
    common::print_form_single(record.question_count);
    common::print_form_single(record.right_count);
    common::print_form_single(figures.wrong_count);
    common::print_form_single(figures.percentage_right);
    for (const QuestionItem& q : record.questions) {
      common::print_form_single(q.question_number);
      common::print_form_single(q.try_number);
    }
    if (n == GradeTable::kSlots) continue;
    ++n;
    table.grade[static_cast<size_t>(n)] = figures.percentage_right;
    table.record_number[static_cast<size_t>(n)] = static_cast<int16_t>(n);
    table.identification[static_cast<size_t>(n)] = record.identification().substr(0, GradeTable::kIdentificationLength);
  }
  if (n >= 2) {
    SummaryStatistics s = compute_percentiles_and_moments(table, n);
    compute_deviations(s, n);
    if (statistics_finite(s)) {
      common::picture_form("Mean    = ######.###               St. Dev  = #######.###",
                           {static_cast<double>(s.mean), static_cast<double>(s.standard_deviation)});
      common::picture_form("Minimum = ######.###               Sum      = #######.###",
                           {static_cast<double>(s.percentile[0]), static_cast<double>(s.sum)});
      common::picture_form("Maximum = ######.###               Variance = #######.###",
                           {static_cast<double>(s.percentile[4]), static_cast<double>(s.variance)});
      common::picture_form("     (###.##, ###.##, ###.##, ###.##, ###.##)",
                           {static_cast<double>(s.percentile[0]), static_cast<double>(s.percentile[1]),
                            static_cast<double>(s.percentile[2]), static_cast<double>(s.percentile[3]),
                            static_cast<double>(s.percentile[4])});
    }
  }
  for (int j = 1; j <= n; ++j)
    common::picture_form("###.##   ###",
                         {static_cast<double>(table.grade[static_cast<size_t>(j)]), static_cast<double>(n - j + 1)});
  return 0;
}
