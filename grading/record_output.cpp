// One record: its lines in detailed mode, and its place in the grade table.
#include <string>

#include "common/number_form.h"
#include "grading/scorer.h"

namespace kelvor::grading {

using common::print_form_single;

// Grades one record, shows it if asked and gives it a slot in the table. The record is counted
// before it is graded, so the number in an error message is its place in the file, counting
// refused records too.
void Scorer::report_record(const GradeRecord& record) {
  ++records_met_;
  RecordFigures figures = record_figures(record);
  if (figures.grading != Grading::Graded) {
    // No grade can be worked out: the record is left out, and said so.
    const char* reason = figures.grading == Grading::NoQuestions ? " HAS NO QUESTIONS" : " HOLDS A NUMBER TOO LARGE";
    show_message("ERROR *** RECORD " + std::to_string(records_met_) + reason + ": NOT GRADED.");
    return;
  }

  // Detailed output comes before the check for a free slot, so a record that finds the table full
  // is still shown. The pause is for the screen alone; printer output runs on.
  if (output_mode_ == 0) {
    write_record_lines(device(), record, figures);
    if (output_device_ == 0) {
      console_.print_line();
      console_.print("Please press ENTER ");
      console_.input_line();
    }
  }

  // Record 1001 to be graded finds record_count_ at 1000 and stops here. The count then stays put,
  // so later records take this path too, and the flag keeps the message to one.
  if (record_count_ >= GradeTable::kSlots) {
    // The table never grows beyond its slots; the records shown stay shown.
    if (!table_full_reported_) {
      show_message("ERROR *** GRADE TABLE FULL: RECORD " + std::to_string(records_met_) + " AND LATER NOT GRADED.");
      table_full_reported_ = true;
    }
    return;
  }
  // Raised before use, because slots start at 1.
  ++record_count_;
  auto slot = static_cast<size_t>(record_count_);
  grade_table_.grade[slot] = figures.percentage_right;
  // This is the number among graded records, not the place in the file: if record 2 is refused,
  // record 3 gets slot 2 and number 2. The rank table uses it to find the grade again after
  // sorting.
  grade_table_.record_number[slot] = static_cast<int16_t>(record_count_);
  grade_table_.identification[slot] = record.identification().substr(0, GradeTable::kIdentificationLength);
}

void Scorer::write_record_lines(platform::PrintTarget& out, const GradeRecord& record, const RecordFigures& figures) {
  out.print_line(std::string(50, '-'));
  out.print_line();
  out.print_item(record.first_header_text);
  out.next_zone();
  out.print_line(record.second_header_text);
  for (const std::string& line : record.identifications) out.print_line(line);
  out.print_line();
  if (!record.summary_only) {
    for (const QuestionItem& q : record.questions) {
      out.print_item(print_form_single(q.question_number));
      out.print_item(" Answered ");
      // A try number of 0 marks a question that was not answered correctly.
      if (q.try_number == 0) {
        out.print_item(" INCORRECTLY.");
      } else {
        out.print_item(" correctly on try number ");
        out.print_item(print_form_single(q.try_number));
      }
      out.end_line();
    }
  }
  out.print_line();
  out.print_item("Number of Questions = ");
  out.print_line(print_form_single(record.question_count));
  out.print_item("Number answered wrong =");
  out.print_line(print_form_single(figures.wrong_count));
  out.print_item("Number answered right =");
  out.print_line(print_form_single(record.right_count));
  out.print_line();
  out.print_item("PERCENTAGE RIGHT = ");
  out.print_item(print_form_single(figures.percentage_right));
  out.print_line(" %");
}

}  // namespace kelvor::grading
