/*
 * Checks the grade-file reader and the figures worked out from a record. Text goes through a
 * TextByteSource into read_grade_record, called until it returns something other than Record; the
 * tests then compare the fields it filled and the way it ended. The tables cover fields cut from
 * fixed columns, numbers that stop at a character that cannot belong to them, places where a file
 * can end, and values beyond single precision. record_figures turns the two counts into a wrong
 * count and a percentage, or tells why there is no grade.
 */
#include "grading/grade_file.h"

#include <gtest/gtest.h>

#include "common/number_form.h"
#include "tests/grading/scorer_run.h"

namespace kelvor::grading {
namespace {

using test::fixture;

// A header with each field in its columns: 6-16, 22-29, 36-40 and 47-53.
std::string header(const std::string& first, const std::string& second, const std::string& ids,
                   const std::string& questions, const std::string& tail = "") {
  // The x fillers take columns 17-21, 30-35 and 41-46, so a field cut at the wrong columns can
  // pick one up. pad_right also cuts a text that is too long, but pad_left does not: a count wider
  // than its field would push what follows to the right.
  return "Test:" + test::pad_right(first, 11) + "xxxxx" + test::pad_right(second, 8) + "xxxxxx" +
         test::pad_left(ids, 5) + "xxxxxx" + test::pad_left(questions, 7) + tail;
}

std::vector<GradeRecord> records_of(const std::string& text, GradeRead* last = nullptr) {
  common::TextByteSource in(text);
  std::vector<GradeRecord> out;
  // One record serves for all reads, so a field that read_grade_record failed to reset would turn
  // up in the next copy.
  GradeRecord record;
  GradeRead read;
  while ((read = read_grade_record(in, record)) == GradeRead::Record) out.push_back(record);
  if (last) *last = read;
  return out;
}

TEST(GradeFileRecord, ReadsEveryPartOfTheFixture) {
  GradeRead last;
  auto records = records_of(fixture("ONE.OUT"), &last);
  EXPECT_EQ(last, GradeRead::FileEnd);
  ASSERT_EQ(records.size(), 1u);
  const GradeRecord& r = records[0];
  EXPECT_EQ(r.first_header_text, "LESSON1.ZOL");
  EXPECT_EQ(r.second_header_text, "01-15-92");
  EXPECT_EQ(r.identification_count, 2);
  EXPECT_EQ(r.question_count, 3);
  EXPECT_FALSE(r.summary_only);
  EXPECT_EQ(r.identifications, (std::vector<std::string>{"STUDENT ONE", "Period 3"}));
  ASSERT_EQ(r.questions.size(), 3u);
  EXPECT_EQ(r.questions[0].question_number, 1);
  EXPECT_EQ(r.questions[0].try_number, 1);
  EXPECT_EQ(r.questions[1].try_number, 0);
  EXPECT_EQ(r.questions[2].question_number, 3);
  EXPECT_EQ(r.questions[2].try_number, 2);
  EXPECT_EQ(r.right_count, 2);
  EXPECT_FALSE(r.number_too_large);
}

// The header line alone, with a result line behind it.
struct HeaderCase {
  const char* name;
  const char* header;
  const char* first;
  const char* second;
  float identification_count;
  float question_count;
  bool summary;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class GradeHeaderColumns : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(GradeHeaderColumns, TakesTheFieldsFromTheirColumns) {
  const HeaderCase& c = GetParam();
  // The result line can follow at once because no header here asks for more lines: 0 and 0.4 come
  // to none, a negative count means none, and the counts 12 and 4 stand in SUMMARY headers.
  auto records = records_of(std::string("@@@@@@@\r\n") + c.header + "\r\nRight answers: 1\r\n");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].first_header_text, c.first);
  EXPECT_EQ(records[0].second_header_text, c.second);
  EXPECT_EQ(records[0].identification_count, c.identification_count);
  EXPECT_EQ(records[0].question_count, c.question_count);
  EXPECT_EQ(records[0].summary_only, c.summary);
}

// In the case of values that stop, columns 47-53 hold "-0.7e1k": the number ends before the k and
// gives -0.7 x 10 = -7.
INSTANTIATE_TEST_SUITE_P(
    Cases, GradeHeaderColumns,
    ::testing::Values(
        HeaderCase{"full", "Test:ABCDEFGHIJKxxxxx12345678xxxxxx    0xxxxxx     12 SUMMARY", "ABCDEFGHIJK", "12345678",
                   0, 12, true},
        HeaderCase{"short_of_6", "Test", "", "", 0, 0, false},
        HeaderCase{"short_of_36", "Test:LESSON     Dt:  01-02-92 X", "LESSON     ", "01-02-92", 0, 0, false},
        HeaderCase{"fields_cut_at_the_end", "Test:LES", "LES", "", 0, 0, false},
        HeaderCase{"values_stop_at_what_is_no_number", "x                                  0.4x9      -0.7e1kk",
                   "           ", "        ", 0.4f, -7, false},
        HeaderCase{"summary_in_upper_case_only", "Test:summary", "summary", "", 0, 0, false},
        HeaderCase{"summary_anywhere", "Test:L          xxxxxd       xxxxxx    0xxxxxx      4 (SUMMARY)", "L          ",
                   "d       ", 0, 4, true}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Question items: the number from the 4th character, the try two characters behind "Y:".
struct ItemCase {
  const char* item;
  float question_number;
  float try_number;
};

// The places follow one sum: the try starts 3 characters on from the place of "Y:", counted from
// 1, and a missing mark counts as place 0. So "Y:" at 8 gives 11, and no mark gives 3, which makes
// "ab25" question 5 and try 25.
TEST(GradeFileQuestionItems, NumberAndTryComeFromTheirPlaces) {
  const ItemCase cases[] = {
      {"Q# 1  Y: 1", 1, 1},
      {"Q# 2  Y: 0", 2, 0},
      {"Q#  12 Y:x3", 12, 3},          // "Y:" at the 8th and 9th: the try from the 11th
      {"Q# 7a Y: 2 Y: 9", 7, 2},       // the first "Y:" counts; the number stops at "a"
      {"ab25 no answer mark", 5, 25},  // no "Y:": the try from the 3rd character
      {"\"Q# 4, Y: 3\"", 4, 3},        // quoted, the comma stays inside
      {"Q#", 0, 0},
  };
  for (const ItemCase& c : cases) {
    // The result is read by place too, from column 15: "Result:" and seven blanks fill the 14
    // columns before it, and the word itself does not matter.
    auto records = records_of("@@@@@@@\r\n" + header("L", "D", "0", "1") + "\r\n" + c.item + "\r\nResult:       1\r\n");
    ASSERT_EQ(records.size(), 1u) << c.item;
    ASSERT_EQ(records[0].questions.size(), 1u) << c.item;
    EXPECT_EQ(records[0].questions[0].question_number, c.question_number) << c.item;
    EXPECT_EQ(records[0].questions[0].try_number, c.try_number) << c.item;
    EXPECT_EQ(records[0].right_count, 1) << c.item;
  }
}

TEST(GradeFileQuestionItems, UnquotedCommaMakesTwoItemsAndShiftsTheResultLine) {
  std::string file = test::question_record({"ANNE"}, {"Q# 1 Y: 1, Q# 9 Y: 1", "Q# 2 Y: 0"}, 2, 1) +
                     test::summary_record({"BOB"}, 0, 0);
  auto records = records_of(file);
  ASSERT_EQ(records.size(), 2u);
  ASSERT_EQ(records[0].questions.size(), 2u);
  EXPECT_EQ(records[0].questions[1].question_number, 9);
  // The second question line was read as the result line: from column 15, "" -> 0.
  EXPECT_EQ(records[0].right_count, 0);
  // The true result line is then just text between records and is passed over in the search for
  // BOB's marker.
  EXPECT_EQ(records[1].identification(), "BOB");
}

TEST(GradeFileRecord, LinesOutsideRecordsArePassedOverAndCountsStartAfresh) {
  std::string file = "header text\r\nmore @@@@@@ six only\r\n" + test::summary_record({"ANNE", "ROOM 4"}, 4, 3) +
                     "between records\r\n" + test::summary_record({}, 5, 5) + "after the last\r\n";
  // The marker may stand inside other text.
  file.replace(file.find("@@@@@@@ record"), 7, "xx@@@@@@@@@yy");
  auto records = records_of(file);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].identification(), "ANNE");
  EXPECT_EQ(records[0].right_count, 3);
  EXPECT_TRUE(records[1].identifications.empty());
  EXPECT_EQ(records[1].identification(), "");
  EXPECT_EQ(records[1].right_count, 5);
}

TEST(GradeFileRecord, CountsRoundHalfToEvenAndNegativeMeansNone) {
  struct {
    const char* ids;  // five characters, columns 36-40
    size_t lines;
  } cases[] = {{"  2.5", 2}, {"  3.5", 4}, {" -4  ", 0}, {"  0.4", 0}, {"  0.6", 1}};
  for (const auto& c : cases) {
    std::string file = "@@@@@@@\r\n" + header("L", "D", c.ids, "0", " SUMMARY") + "\r\n";
    // The largest count is 4, and a fifth line serves as the result line; lines left over after a
    // smaller count are passed over.
    for (int i = 0; i < 5; ++i) file += "id " + std::to_string(i) + "\r\n";
    auto records = records_of(file);
    ASSERT_FALSE(records.empty()) << c.ids;
    EXPECT_EQ(records[0].identifications.size(), c.lines) << c.ids;
  }
}

// Where the file ends, as outcome of each read in turn.
struct EndCase {
  const char* name;
  std::string text;
  std::vector<GradeRead> reads;
};

TEST(GradeFileEnds, EveryPlaceAFileCanEnd) {
  const std::string whole = test::question_record({"ANNE"}, {"Q# 1 Y: 1"}, 1, 1);
  using R = GradeRead;
  // Most cuts are found by a word in the record, so they follow a change in its layout. The marker
  // line takes 24 bytes, so the fixed cut at 40 falls 16 bytes into the header. A result without
  // its line end still completes the record.
  const EndCase cases[] = {
      {"empty", "", {R::FileEnd}},
      {"no_marker", "just text\r\nno record\r\n", {R::FileEnd}},
      {"marker_only", "@@@@@@@\r\n", {R::EndsInsideRecord}},
      {"in_the_header", whole.substr(0, whole.find("Dt:")), {R::EndsInsideRecord}},
      {"in_the_identifications", whole.substr(0, whole.find("ANNE")), {R::EndsInsideRecord}},
      {"in_the_items", whole.substr(0, whole.find("Q#")), {R::EndsInsideRecord}},
      {"before_the_result", whole.substr(0, whole.find("Right")), {R::EndsInsideRecord}},
      {"result_without_line_end", whole.substr(0, whole.size() - 2), {R::Record, R::FileEnd}},
      {"ctrl_z_ends_it", whole + "\x1a" + whole, {R::Record, R::FileEnd}},
      {"ctrl_z_inside", whole.substr(0, 40) + "\x1a" + whole, {R::EndsInsideRecord}},
      {"after_a_record", whole + "@@@@@@@\r\n", {R::Record, R::EndsInsideRecord}},
      {"huge_count", "@@@@@@@\r\n" + header("L", "D", "99999", "9999999") + "\r\na\r\nb\r\n", {R::EndsInsideRecord}},
  };
  for (const EndCase& c : cases) {
    common::TextByteSource in(c.text);
    GradeRecord record;
    for (size_t i = 0; i < c.reads.size(); ++i)
      EXPECT_EQ(read_grade_record(in, record), c.reads[i]) << c.name << " read " << i;
    // Once ended, it stays ended.
    if (c.reads.back() == R::FileEnd) {
      EXPECT_EQ(read_grade_record(in, record), R::FileEnd) << c.name;
    }
  }
}

TEST(GradeFileNumbers, BeyondSinglePrecisionMarksTheRecordAndReadingGoesOn) {
  const std::string next = test::summary_record({"NEXT"}, 2, 1);
  // A header count that is too large gives no number of lines to read, so the record ends there
  // and the search for a marker goes on; reading on would take the lines of NEXT. A bad result or
  // item leaves the line count known, so the record is read to its end.
  const std::string cases[] = {
      // a count in the header: reading stops after it
      "@@@@@@@\r\n" + header("L", "D", "1E+39", "1") + "\r\n",
      "@@@@@@@\r\n" + header("L", "D", "1", "-9E99") + "\r\n",
      // the result and an item: the record is read whole
      test::question_record({}, {"Q# 1 Y: 1"}, 1, 1e40),
      test::question_record({}, {"Q# 1 Y: 5E+38"}, 1, 1),
  };
  for (const std::string& text : cases) {
    auto records = records_of(text + next);
    ASSERT_EQ(records.size(), 2u) << text;
    EXPECT_TRUE(records[0].number_too_large) << text;
    EXPECT_EQ(record_figures(records[0]).grading, Grading::NumberTooLarge) << text;
    EXPECT_EQ(records[1].identification(), "NEXT") << text;
    EXPECT_FALSE(records[1].number_too_large);
  }
  // As large as single precision goes is still a number.
  float v = 0;
  EXPECT_TRUE(field_value("  3.4E+38 right", v));
  EXPECT_FLOAT_EQ(v, 3.4e38f);
  // A value too small for a single becomes 0 and is not refused; only the upper end of the range
  // marks a record.
  EXPECT_TRUE(field_value("1E-50", v));
  EXPECT_EQ(v, 0);
}

struct FigureCase {
  float question_count;
  float right_count;
  const char* wrong;
  const char* percentage;
};

TEST(GradeFileFigures, PercentageRoundedOnceToSingle) {
  // The percentage has to be worked out in higher precision and rounded at the end. If 2 / 3 were
  // rounded to a single first, 0.66666669 x 100 would give 66.66667 and not 66.66666.
  const FigureCase cases[] = {
      {3, 2, " 1 ", " 66.66666 "},  // 66.666664, a little below 200/3
      {6, 5, " 1 ", " 83.33334 "},  // 83.333336, a little above 500/6
      {10, 7, " 3 ", " 70 "},      {8, 1, " 7 ", " 12.5 "},    {3, 4, "-1 ", " 133.3333 "},  // more right than asked
      {-4, 1, "-5 ", "-25 "},      {2.5f, 1, " 1.5 ", " 40 "},  // the value, not the rounded count
  };
  for (const FigureCase& c : cases) {
    GradeRecord r;
    r.question_count = c.question_count;
    r.right_count = c.right_count;
    RecordFigures f = record_figures(r);
    EXPECT_EQ(f.grading, Grading::Graded);
    EXPECT_EQ(common::print_form_single(f.wrong_count), c.wrong) << c.question_count << " " << c.right_count;
    EXPECT_EQ(common::print_form_single(f.percentage_right), c.percentage) << c.question_count << " " << c.right_count;
  }
}

TEST(GradeFileFigures, NoQuestionsOrNoRoomGiveNoGrade) {
  GradeRecord r;
  r.right_count = 3;
  EXPECT_EQ(record_figures(r).grading, Grading::NoQuestions);
  r.question_count = -0.0f;
  EXPECT_EQ(record_figures(r).grading, Grading::NoQuestions);
  // right_count is still 3 from above: 3 / 1E-37 x 100 = 3E+39, past the largest single of about
  // 3.4E+38. Below, the percentage of -100 would fit, but the wrong count 3E+38 + 3E+38 = 6E+38
  // does not.
  r.question_count = 1e-37f;  // a percentage beyond the single range
  EXPECT_EQ(record_figures(r).grading, Grading::NumberTooLarge);
  r.question_count = 3e38f;  // a wrong count beyond it
  r.right_count = -3e38f;
  EXPECT_EQ(record_figures(r).grading, Grading::NumberTooLarge);
}

}  // namespace
}  // namespace kelvor::grading
