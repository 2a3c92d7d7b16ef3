// The class summary and the rank table, after the last record.
#include <string>
#include <vector>

#include "common/number_form.h"
#include "common/picture_form.h"
#include "grading/scorer.h"

namespace kelvor::grading {

namespace {

using common::picture_form;

constexpr int kRankColumn = 65;
constexpr const char* kRankHeading = "Identification                                                   Grade   Rank";
constexpr const char* kRankRule = "---------------------------------------------                    ------- ----";

double value(float v) { return v; }

}  // namespace

// Works out the class figures and writes them to the chosen device. Progress and error messages go
// to the console even when the printer is chosen.
void Scorer::print_summary_statistics() {
  const int n = record_count_;
  console_.print("Calculating Summary Statistics...");
  // The progress message ends without a new line, so this is its row. It is kept so that the
  // message can be blanked once the figures are ready.
  const int row = console_.screen().row();
  if (n < 2) {
    console_.print_line("Too few grades to calculate statistics.");
    return;
  }
  // This also leaves the table sorted by grade, which print_rank_table needs for its ranks. It
  // happens before the check for finite figures, so the order holds even when no figures are
  // shown. A table of one record needs no sorting.
  statistics_ = compute_percentiles_and_moments(grade_table_, n);
  compute_deviations(statistics_, n);
  if (!statistics_finite(statistics_)) {
    // Grades so large that a sum left the single range: no figure to show.
    console_.print_line("Grades too large to calculate statistics.");
    return;
  }
  // Overwrites the progress message with blanks. The messages for too few or too large grades
  // return earlier and stay on its row.
  console_.locate(row, 1);
  console_.print(std::string(70, ' '));
  console_.print_line();

  const SummaryStatistics& s = statistics_;
  platform::PrintTarget& out = device();
  out.print_line();
  out.print_line("Summary Information");
  out.print_line(std::string(70, '-'));
  out.print_line();
  out.print_line(picture_form("N       = ######.###", {static_cast<double>(n)}));
  out.print_line(picture_form("Mean    = ######.###               St. Dev  = #######.###",
                              {value(s.mean), value(s.standard_deviation)}));
  out.print_line(picture_form("Median  = ######.###               S.E.M.   = #######.###",
                              {value(s.percentile[2]), value(s.standard_error)}));
  out.print_line(picture_form("Minimum = ######.###               Sum      = #######.###",
                              {value(s.percentile[0]), value(s.sum)}));
  out.print_line(picture_form("Maximum = ######.###               Variance = #######.###",
                              {value(s.percentile[4]), value(s.variance)}));
  // The five number summary is given from five grades up.
  if (n < 5) return;
  out.print_line();
  out.print_line("Five number summary ( 0,25,50,75,and 100 th percentile)");
  out.print_line();
  out.print_line(picture_form("     (###.##, ###.##, ###.##, ###.##, ###.##)",
                              {value(s.percentile[0]), value(s.percentile[1]), value(s.percentile[2]),
                               value(s.percentile[3]), value(s.percentile[4])}));
  out.print_line();
}

void Scorer::print_rank_table() {
  const int n = record_count_;
  // On the screen a longer table would push the summary out of sight, so it waits for Enter first.
  if (n > 10 && output_device_ == 0) {
    console_.print("Press Enter");
    console_.input_line();
  }
  platform::PrintTarget& out = device();
  out.print_line();
  out.print_line(kRankHeading);
  out.print_line(kRankRule);
  out.print_line("  ");

  // Where each record's grade went in the sort.
  std::vector<int> slot_of(static_cast<size_t>(n) + 1);
  // Turns the sort round: record_number says which record sits in slot j, slot_of says in which
  // slot record i sits. Grades 70, 90, 80 sort to records 1, 3, 2, so slot_of[1] = 1, slot_of[2] =
  // 3 and slot_of[3] = 2.
  for (int j = 1; j <= n; ++j) slot_of[static_cast<size_t>(grade_table_.record_number[static_cast<size_t>(j)])] = j;

  // Rows come in file order, not rank order. The identification is read at i because the sort did
  // not move it, the grade at j because it did.
  for (int i = 1; i <= n; ++i) {
    const int j = slot_of[static_cast<size_t>(i)];
    const std::string& identification = grade_table_.identification[static_cast<size_t>(i)];
    out.print_item(identification.empty() ? "TEST #" + common::number_text_int(i) : identification);
    out.next_zone();
    out.move_to_column(kRankColumn);
    // The highest grade sits in slot n and gets rank 1: with 70, 90, 80 the ranks are 3, 1, 2.
    // Equal grades get different ranks, the later record the better one.
    out.print_item(picture_form("###.##   ###",
                                {value(grade_table_.grade[static_cast<size_t>(j)]), static_cast<double>(n - j + 1)}));
    out.end_line();
  }
  // The form feed pushes out the last page before the job is closed.
  if (output_device_ == 1) {
    pc_.printer().write("\f");
    // The end of the print job; a print command that failed says so here.
    pc_.printer().close();
  }
}

}  // namespace kelvor::grading
