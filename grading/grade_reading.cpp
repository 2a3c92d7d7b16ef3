// The record loop over the open grade file, the statistics at its end and
// the final pause.
#include <string>

#include "common/file_items.h"
#include "grading/scorer.h"
#include "platform/program_runner.h"

namespace kelvor::grading {

void Scorer::read_all_records() {
  common::ChannelByteSource file(pc_.dos().channel(kGradeChannel));
  GradeRecord record;
  for (;;) {
    GradeRead read = read_grade_record(file, record);
    if (read == GradeRead::FileEnd) break;
    if (read == GradeRead::EndsInsideRecord) {
      // The records before it stand; the broken one has no result to count.
      ++records_met_;
      show_message("ERROR *** GRADE FILE ENDS INSIDE RECORD " + std::to_string(records_met_) + ": NOT GRADED.");
      break;
    }
    report_record(record);
  }
  print_summary_statistics();
  print_rank_table();
  console_.print_line();
  console_.print("Press ENTER ");
  console_.input_line();
  throw platform::RestartProgram{};
}

// A note about the grade file, on a line of its own on the screen whatever
// the device.
void Scorer::show_message(const std::string& text) {
  if (console_.screen().col() > 1) console_.print_line();
  console_.print_line(text);
}

}  // namespace kelvor::grading
