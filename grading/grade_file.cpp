#include "grading/grade_file.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/number_read.h"
#include "common/rounding.h"
#include "platform/failure.h"
#include "platform/file_channel.h"

namespace kelvor::grading {

namespace {

constexpr int kFileEndByte = 26;  // Ctrl-Z
constexpr std::string_view kMarker = "@@@@@@@";
constexpr std::string_view kSummaryWord = "SUMMARY";
constexpr std::size_t kHeaderColumns = 53;
// Beyond any file: a count this large always meets the end of the file first.
constexpr double kCountLimit = 1e15;

int next_byte(common::ByteSource& in) {
  int c = in.peek();
  return c == kFileEndByte ? -1 : c;
}

// What a record may keep in memory: its identification lines (each with
// what a string costs besides its bytes) and its question items. Far above
// any grade file the player writes, far below the machine's memory.
constexpr std::size_t kLongestRecord = 8 << 20;

[[noreturn]] void record_too_long() { throw platform::Failure(platform::ErrorNumber::IllegalFunctionCall); }

// Takes the line end that comes next: CR LF, LF or a lone CR.
void take_line_end(common::ByteSource& in, int c) {
  in.get();
  if (c == '\r' && next_byte(in) == '\n') in.get();
}

// Reads a line to its end but keeps only its first `keep` bytes, and tells
// whether `watch` stands anywhere in it: a line of any length costs no more
// memory than that. `watch` may repeat only its first letter ("@@@@@@@",
// "SUMMARY"), so that a mismatch starts the match afresh. False when the
// file has ended before the line.
bool scan_line(common::ByteSource& in, std::size_t keep, std::string_view watch, std::string& kept, bool& seen) {
  kept.clear();
  seen = watch.empty();
  if (next_byte(in) < 0) return false;
  std::size_t matched = 0;
  for (int c = next_byte(in); c >= 0; c = next_byte(in)) {
    if (c == '\n' || c == '\r') {
      take_line_end(in, c);
      break;
    }
    in.get();
    if (kept.size() < keep) kept += static_cast<char>(c);
    if (!seen) {
      matched = c == watch[matched] ? matched + 1 : c == watch[0] ? 1 : 0;
      seen = matched == watch.size();
    }
  }
  return true;
}

// A whole line up to CR LF, LF or a lone CR; nullopt when the file has
// ended. A line longer than a file channel reads is refused as it refuses it.
std::optional<std::string> read_whole_line(common::ByteSource& in) {
  if (next_byte(in) < 0) return std::nullopt;
  std::string line;
  for (int c = next_byte(in); c >= 0; c = next_byte(in)) {
    if (c == '\n' || c == '\r') {
      take_line_end(in, c);
      break;
    }
    in.get();
    if (line.size() >= platform::FileChannel::kLongestLine) record_too_long();
    line += static_cast<char>(c);
  }
  return line;
}

// Columns `first` (from 1) on, `length` characters at most; empty beyond the end.
std::string_view columns(std::string_view line, size_t first, size_t length = std::string_view::npos) {
  if (first - 1 >= line.size()) return {};
  return line.substr(first - 1, length);
}

// A count taken as a whole number, a half to the even one; 0 or less: none.
int64_t count_of(float value) {
  double whole = common::round_half_even(value);
  if (!(whole > 0)) return 0;
  return static_cast<int64_t>(std::min(whole, kCountLimit));
}

QuestionItem question_item(std::string_view item, bool& too_large) {
  QuestionItem q;
  too_large |= !field_value(columns(item, 4), q.question_number);
  // The try stands two characters behind "Y:"; without one, from the 3rd character.
  size_t at = item.find("Y:");
  size_t first = at == std::string_view::npos ? 3 : at + 4;
  too_large |= !field_value(columns(item, first), q.try_number);
  return q;
}

}  // namespace

bool field_value(std::string_view text, float& value) {
  value = 0;
  size_t start = text.find_first_not_of(" \t\n");
  if (start == std::string_view::npos) return true;
  text.remove_prefix(start);
  size_t length = common::scan_number(text);
  if (length == 0) return true;
  std::optional<double> number = common::number_value(text.substr(0, length), true);
  if (!number) return false;
  value = static_cast<float>(*number);
  return true;
}

GradeRead read_grade_record(common::ByteSource& in, GradeRecord& record) {
  record = GradeRecord{};
  std::string kept;
  for (bool marker = false; !marker;) {
    if (!scan_line(in, 0, kMarker, kept, marker)) return GradeRead::FileEnd;
  }

  // The header's fields lie within its first 53 columns.
  std::string header;
  if (!scan_line(in, kHeaderColumns, kSummaryWord, header, record.summary_only)) return GradeRead::EndsInsideRecord;
  record.first_header_text = columns(header, 6, 11);
  record.second_header_text = columns(header, 22, 8);
  if (!field_value(columns(header, 36, 5), record.identification_count) ||
      !field_value(columns(header, 47, 7), record.question_count)) {
    // Without its counts the record's extent is unknown: the search for the
    // next marker line goes on from here.
    record.number_too_large = true;
    return GradeRead::Record;
  }

  std::size_t held = 0;
  for (int64_t i = count_of(record.identification_count); i > 0; --i) {
    std::optional<std::string> line = read_whole_line(in);
    if (!line) return GradeRead::EndsInsideRecord;
    held += line->size() + sizeof(std::string);
    if (held > kLongestRecord) record_too_long();
    record.identifications.push_back(std::move(*line));
  }

  if (!record.summary_only) {
    for (int64_t i = count_of(record.question_count); i > 0; --i) {
      common::FieldValue item;
      try {
        item = common::read_file_item(in, common::ItemKind::Text);
      } catch (const platform::Failure& failure) {
        if (failure.error() != platform::ErrorNumber::InputPastEnd) throw;
        return GradeRead::EndsInsideRecord;
      }
      held += sizeof(QuestionItem);
      if (held > kLongestRecord) record_too_long();
      record.questions.push_back(question_item(item.text, record.number_too_large));
    }
  }

  std::optional<std::string> result = read_whole_line(in);
  if (!result) return GradeRead::EndsInsideRecord;
  if (!field_value(columns(*result, 15), record.right_count)) record.number_too_large = true;
  return GradeRead::Record;
}

RecordFigures record_figures(const GradeRecord& record) {
  RecordFigures figures;
  if (record.number_too_large) {
    figures.grading = Grading::NumberTooLarge;
    return figures;
  }
  if (record.question_count == 0) {
    figures.grading = Grading::NoQuestions;
    return figures;
  }
  // Worked out wider and rounded once to single when stored; a result beyond
  // the single range becomes an infinity, which no print form can show.
  figures.wrong_count = static_cast<float>(static_cast<double>(record.question_count) - record.right_count);
  figures.percentage_right =
      static_cast<float>(static_cast<double>(record.right_count) / record.question_count * 100.0);
  if (!std::isfinite(figures.wrong_count) || !std::isfinite(figures.percentage_right))
    figures.grading = Grading::NumberTooLarge;
  return figures;
}

}  // namespace kelvor::grading
