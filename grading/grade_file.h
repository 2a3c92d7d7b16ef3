// Grade files as the tutorial player writes them and SCORER reads them:
// records found by their marker line, header columns, identification lines,
// question items and the result line. The reader works on any byte source
// so that it can be driven from memory as well as from a file channel.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/field_items.h"

namespace kelvor::grading {

struct QuestionItem {
  float question_number = 0;
  float try_number = 0;  // 0: answered wrong; else the try that was right
};

struct GradeRecord {
  std::string first_header_text;   // header columns 6-16
  std::string second_header_text;  // header columns 22-29
  float identification_count = 0;  // header columns 36-40
  float question_count = 0;        // header columns 47-53
  bool summary_only = false;       // "SUMMARY" in the header: no question items
  std::vector<std::string> identifications;
  std::vector<QuestionItem> questions;
  float right_count = 0;  // result line from column 15
  // A value beyond the single-precision range stood where a number is read.
  // When it was a count in the header, reading stopped after the header.
  bool number_too_large = false;

  // The first identification line, or empty.
  std::string identification() const { return identifications.empty() ? std::string() : identifications.front(); }
};

enum class GradeRead {
  Record,            // a whole record was read
  FileEnd,           // the file ended before a further marker line
  EndsInsideRecord,  // the file ended after a marker line, before the record's result line
};

// Reads the next record from the current place in the file into `record`
// (which is cleared first). Bytes after a Ctrl-Z are not read.
GradeRead read_grade_record(common::ByteSource& in, GradeRecord& record);

// The value of a text as the grade file's fields are read: the number it
// begins with after blanks, tabs and line feeds, 0 when none, rounded to
// single precision; false when the number lies beyond the single range.
bool field_value(std::string_view text, float& value);

// What a record's counts give.
enum class Grading { Graded, NoQuestions, NumberTooLarge };
struct RecordFigures {
  Grading grading = Grading::Graded;
  float wrong_count = 0;
  float percentage_right = 0;
};
RecordFigures record_figures(const GradeRecord& record);

}  // namespace kelvor::grading
