// Entries beyond the wizard's limits go to the error report with error 9
// at their references; the blocks written before stay in the script, the
// unfinished section is lost. Lines that are not kept (Esc alone) need no
// room, so every limit can be filled exactly.
#include <gtest/gtest.h>

#include "tests/authoring/wizard_run.h"

namespace kelvor::test {
namespace {

const std::string kPause = ".pause (*Please press ENTER to continue*)";
// Type 3, an empty title, then a text block that must survive the failure.
const std::string kStart = "3{Enter}t{Enter}{Esc}ytkept{Esc}";
const std::string kWritten = crlf({".cls", ".skip  11 ", ".skip  10 ", kPause, ".cls", "kept", "", "", kPause});
// A question with tries 1 and one line, up to its right count.
const std::string kQuestion = "q1{Enter}Q{Esc}";
// One right answer of kind K with an empty reply, then the wrong count.
const std::string kOneRight = "1{Enter}a{Enter}k{Esc}";

struct LimitCase {
  const char* name;
  std::string keys;  // after kStart
  int error;
  int reference;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class WizardLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(WizardLimits, GoToTheErrorReportAndKeepTheBlocksWritten) {
  const LimitCase& c = GetParam();
  ScratchDir dir(std::string("limits-") + c.name);
  auto run = run_create(dir.settings(), kStart + c.keys);
  EXPECT_EQ(run.status, 3);  // waiting at the report's " Press Enter:"
  EXPECT_TRUE(screen_shows(
      run, "\nError: " + std::to_string(c.error) + "   REFERENCE: " + std::to_string(c.reference) + "\n Press Enter:"))
      << run.dumps().back();
  EXPECT_EQ(file_bytes(dir.path() / "T.ZOL"), kWritten);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, WizardLimits,
    ::testing::Values(
        LimitCase{"text_501", "t" + times(501, "x{Enter}"), 9, 40390},
        LimitCase{"question_101", "q1{Enter}" + times(101, "x{Enter}"), 9, 40450},
        LimitCase{"right_21", kQuestion + "21{Enter}" + times(20, "a{Enter}k{Esc}") + "a{Enter}", 9, 40510},
        // Past the list's end a back-up or an abort fails the same way.
        LimitCase{"right_21_back_up", kQuestion + "21{Enter}" + times(20, "a{Enter}k{Esc}") + ".B{Enter}", 9, 40510},
        LimitCase{"right_reply_101", kQuestion + "1{Enter}a{Enter}k" + times(101, "r{Enter}"), 9, 40620},
        // The reply store is shared by the answers of one question.
        LimitCase{"right_replies_shared",
                  kQuestion + "2{Enter}a{Enter}k" + times(60, "r{Enter}") + "{Esc}b{Enter}k" + times(41, "r{Enter}"), 9,
                  40620},
        LimitCase{"wrong_31", kQuestion + kOneRight + "31{Enter}" + times(30, "w{Enter}e{Esc}") + "w{Enter}", 9, 40680},
        LimitCase{"wrong_31_abort", kQuestion + kOneRight + "31{Enter}" + times(30, "w{Enter}e{Esc}") + ".a{Enter}", 9,
                  40680},
        LimitCase{"wrong_reply_101", kQuestion + kOneRight + "1{Enter}w{Enter}e" + times(101, "r{Enter}"), 9, 40780},
        // A one-line reply after 99 lines: its added blank is the 101st.
        LimitCase{"wrong_blank_101",
                  kQuestion + kOneRight + "2{Enter}w{Enter}e" + times(99, "r{Enter}") + "{Esc}v{Enter}er{Esc}", 9,
                  40800},
        LimitCase{"general_101", kQuestion + kOneRight + "0{Enter}" + times(101, "g{Enter}"), 9, 40850},
        LimitCase{"final_101", kQuestion + kOneRight + "0{Enter}{Esc}" + times(101, "f{Enter}"), 9, 40880}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(WizardLimitsExact, FullEntriesAreWritten) {
  ScratchDir dir("limits-full");
  auto run = run_create(dir.settings(), "3{Enter}t{Enter}" + times(24, "x{Enter}") + "{Esc}y" + "t" +
                                            times(500, "x{Enter}") + "{Esc}" + "q1{Enter}" + times(100, "q{Enter}") +
                                            "{Esc}" + "20{Enter}" + times(20, "a{Enter}k{Esc}") + "1{Enter}w{Enter}e" +
                                            times(99, "r{Enter}") + "{Esc}" + times(100, "g{Enter}") + "{Esc}" +
                                            times(100, "f{Enter}") + "{Esc}eq{Enter}");
  EXPECT_EQ(run.status, 0) << run.dumps().back();
  std::string file = file_bytes(dir.path() / "T.ZOL");
  // 24 title lines of 40 blanks and x (79 / 2 = 39.5 goes to 40), with the
  // counts -1 and -2.
  EXPECT_TRUE(file.starts_with(".cls\r\n.skip -1 \r\n" + std::string(40, ' ') + "x\r\n")) << file.substr(0, 60);
  EXPECT_NE(file.find("x\r\n.skip -2 \r\n" + kPause + "\r\n.cls\r\n"), std::string::npos);
  auto count = [&file](const std::string& line) {
    size_t n = 0;
    for (size_t at = file.find("\n" + line + "\r\n"); at != std::string::npos;
         at = file.find("\n" + line + "\r\n", at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(count(std::string(40, ' ') + "x"), 24u);
  EXPECT_EQ(count("x"), 500u);
  EXPECT_EQ(count(".pau (*Please press ENTER*)"), 22u);
  EXPECT_EQ(count("q"), 100u);
  EXPECT_EQ(count("@RIGHT (*a*) KEYWORD"), 20u);
  EXPECT_EQ(count("r"), 99u);
  EXPECT_EQ(count("g"), 100u);
  EXPECT_EQ(count("f"), 100u);
}

TEST(WizardFailures, ATwentyFifthTitleLineIsError9) {
  ScratchDir dir("limits-title");
  auto run = run_create(dir.settings(), "1{Enter}t{Enter}" + times(25, "x{Enter}"));
  EXPECT_TRUE(screen_shows(run, "\nError: 9   REFERENCE: 40250\n Press Enter:"));
  EXPECT_EQ(file_bytes(dir.path() / "T.ZOL"), "");
}

TEST(WizardFailures, ATitleLineTooLongToCentreIsError5) {
  ScratchDir dir("limits-centre");
  // F1 types 82 characters without a blank: the line does not wrap.
  write_file(dir.path() / "CREATE.INI", "C\r\n 0 , 7 \r\n\"" + std::string(82, 'k') + "\"\r\n");
  auto run = run_create(dir.settings(), "1{Enter}t{Enter}{F1}{Esc}");
  EXPECT_TRUE(screen_shows(run, "Error: 5   REFERENCE: 40280\n Press Enter:"));
  EXPECT_EQ(file_bytes(dir.path() / "T.ZOL"), "");
}

TEST(WizardFailures, AFullDiskReachesTheReportAndKeepsTheBlocksWritten) {
  ScratchDir dir("limits-disk");
  const std::string title = crlf({".cls", ".skip  11 ", ".skip  10 ", kPause, ".cls"});
  auto run = run_headless(dir.settings(), " 1{Enter}t{Enter}{Esc}ytmore{Esc}", "/CRE",
                          [&](platform::Pc& pc, const std::string& t) {
                            pc.dos().inject_write_fault(static_cast<int64_t>(title.size()) + 3, ENOSPC);
                            desk::ZolDesk desk(pc, t);
                            desk.utilities_main();
                          });
  EXPECT_TRUE(screen_shows(run, "Error: 61   REFERENCE: 40400\n Press Enter:"));
  EXPECT_EQ(file_bytes(dir.path() / "T.ZOL"), title + "mor");
}

TEST(WizardFailures, BadCountsAreAskedAgainNeverACrash) {
  ScratchDir dir("limits-counts");
  // Tries 0 become 1; right counts of 0, -3 and text are asked again; a
  // wrong count of -2 skips the wrong answers.
  auto run = run_create(dir.settings(), answers({"3", "t"}) + "{Esc}yq" + answers({"0"}) + "{Esc}" +
                                            answers({"0", "-3", "two", "99999", "1", "a"}) + "n{Esc}" +
                                            answers({"-2"}) + "{Esc}{Esc}eq{Enter}");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(
      screen_shows(run, "How many RIGHT answers will you define ? two\nRedo from start\n? 99999\nRedo from start\n"));
  EXPECT_NE(file_bytes(dir.path() / "T.ZOL")
                .find("@TRIES  1 \r\n@READ (*Please enter your answer here: *)\r\n"
                      "@RIGHT (*a*) EXACT NOCASE\r\n@END QUESTION"),
            std::string::npos);
}

}  // namespace
}  // namespace kelvor::test
