// SCORER: reads grade files, shows each record in detail or counts it only,
// then writes the class statistics and the rank table, on the screen or the
// printer. The members are the program's global state, alive from a start
// (or restart) to the next.
#pragma once
#include <string>
#include <string_view>

#include "common/console.h"
#include "grading/grade_file.h"
#include "grading/statistics.h"
#include "platform/pc.h"

namespace kelvor::grading {

class Scorer {
 public:
  static constexpr int kGradeChannel = 1;

  explicit Scorer(platform::Pc& pc);

  // The start screen, then the menus and the record loop; ends the program
  // (EndProgram) or restarts it (RestartProgram), never returns.
  [[noreturn]] void run_scorer();

 private:
  // Menus and the grade file (menus.cpp).
  void show_start_screen();
  [[noreturn]] void scorer_menu_and_read_loop();
  char main_menu();
  void directory_listing();
  bool grade_selection();
  void on_grade_file_open_error();
  void output_menu();
  void mode_menu();
  // Waits for one of the letters (upper case given; either case taken),
  // echoing every key; E restarts or ends as the menu says.
  char menu_key(std::string_view letters);

  // The record loop (grade_reading.cpp).
  [[noreturn]] void read_all_records();
  void show_message(const std::string& text);

  // Per-record output (record_output.cpp).
  void report_record(const GradeRecord& record);
  void write_record_lines(platform::PrintTarget& out, const GradeRecord& record, const RecordFigures& figures);

  // Statistics and the rank table (summary_output.cpp).
  void print_summary_statistics();
  void print_rank_table();

  // The chosen device: the screen or the printer.
  platform::PrintTarget& device();

  platform::Pc& pc_;
  common::Console console_;
  int output_device_ = 0;  // 0 screen, 1 printer
  int output_mode_ = 0;    // 0 detailed, 1 summary
  std::string grade_file_name_;
  std::string directory_pattern_;
  GradeTable grade_table_;
  int record_count_ = 0;  // records in the grade table
  int records_met_ = 0;   // records found in the file, graded or not
  bool table_full_reported_ = false;
  SummaryStatistics statistics_;
};

}  // namespace kelvor::grading
