// The question builder's back-up and abort paths, empty answers and the
// kind menu's place.
#include <gtest/gtest.h>

#include "tests/authoring/wizard_run.h"

namespace kelvor::test {
namespace {

const std::string kHead =
    ".cls\r\n@BEGIN QUESTION\r\n\r\n@TRIES  1 \r\nQ\r\n\r\n@READ (*Please enter your answer here: *)\r\n";
const std::string kEnd = "@END QUESTION\r\n.Pau (*Please press ENTER*)\r\n";
// Type 3 with an empty title; the question has tries 1 and the line Q.
const std::string kType3 = "3{Enter}t{Enter}{Esc}yq1{Enter}Q{Esc}";
const std::string kType3File =
    ".cls\r\n.skip  11 \r\n.skip  10 \r\n.pause (*Please press ENTER to continue*)\r\n.cls\r\n";

struct PathCase {
  const char* name;
  std::string kinds;  // kinds.cre, when the case needs a type of its own
  std::string keys;
  std::string file;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class QuestionPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(QuestionPaths, WriteWhatTheAuthorEndedWith) {
  const PathCase& c = GetParam();
  ScratchDir dir(std::string("question-") + c.name);
  if (!c.kinds.empty()) write_file(dir.path() / "kinds.cre", c.kinds);
  auto run = run_create(dir.settings(), c.keys + "eq{Enter}");
  EXPECT_EQ(run.status, 0) << run.dumps().back();
  EXPECT_EQ(file_bytes(dir.path() / "T.ZOL"), c.file);
}

// Skip title, one right answer of kind 1 without reply, wrong count asked,
// tries 1.
const std::string kFixedRight = "\"fixed\", 1 , 1 ,-1 , 0 , 0 , 1 , 0 , 1 \r\n";

INSTANTIATE_TEST_SUITE_P(
    Paths, QuestionPaths,
    ::testing::Values(
        // ".B" on a later right answer goes back to answer 1, not to the one before.
        PathCase{
            "back_to_answer_1", "",
            kType3 + "3{Enter}a{Enter}k{Esc}b{Enter}k{Esc}.B{Enter}c{Enter}k{Esc}d{Enter}k{Esc}e{Enter}k{Esc}"
                     "0{Enter}{Esc}{Esc}",
            kType3File + kHead + "@RIGHT (*c*) KEYWORD\r\n@RIGHT (*d*) KEYWORD\r\n@RIGHT (*e*) KEYWORD\r\n" + kEnd},
        // ".B" as the first right answer clears the screen and asks the count again.
        PathCase{"first_right_restarts", "", kType3 + "2{Enter}{F9}1{Enter}z{Enter}e{Esc}0{Enter}{Esc}{Esc}",
                 kType3File + kHead + "@RIGHT (*z*) EXACT\r\n" + kEnd},
        // ".B" on the first line of a later answer's reply goes back to
        // answer 1; the reply before it keeps its lines.
        PathCase{"reply_backs_out", "",
                 kType3 + "2{Enter}a{Enter}kr1{Enter}r2{Esc}b{Enter}k.B{Enter}c{Enter}k{Esc}d{Enter}ks{Esc}"
                          "0{Enter}{Esc}{Esc}",
                 kType3File + kHead + "@RIGHT (*c*) KEYWORD\r\n@RIGHT (*d*) KEYWORD\r\ns\r\n" + kEnd},
        // ".B" as the first wrong answer asks the right count again, also when
        // the type fixes it, and the right answers come again.
        PathCase{"first_wrong_asks_right_count", kFixedRight,
                 answers({"5", "t"}) + "qQ{Esc}" + answers({"a", "1", ".B", "2", "b", "c", "1", "w"}) + "no{Esc}",
                 ".cls\r\n" + kHead +
                     "@RIGHT (*b*) KEYWORD\r\n\r\n@RIGHT (*c*) KEYWORD\r\n\r\n@WRONG (*w*) KEYWORD\r\nno\r\n \r\n" +
                     kEnd},
        // ".B" in a wrong reply's first line starts the wrong answers again.
        PathCase{"wrong_reply_backs_out", "",
                 kType3 + "1{Enter}a{Enter}k{Esc}2{Enter}w{Enter}kone{Enter}two{Esc}x{Enter}k.b{Enter}"
                          "y{Enter}k{Esc}z{Enter}kmm{Esc}{Esc}{Esc}",
                 kType3File + kHead +
                     "@RIGHT (*a*) KEYWORD\r\n@WRONG (*y*) KEYWORD\r\n@WRONG (*z*) KEYWORD\r\nmm\r\n \r\n" + kEnd},
        // Back out of the final reply to the general one, and of the general
        // one to the wrong answers, which start again.
        PathCase{"final_and_general_back_out", "",
                 kType3 + "1{Enter}a{Enter}k{Esc}1{Enter}w{Enter}k{Esc}g1{Esc}.B{Enter}.B{Enter}v{Enter}k{Esc}"
                          "g2{Esc}f{Esc}",
                 kType3File + kHead +
                     "@RIGHT (*a*) KEYWORD\r\n@WRONG (*v*) KEYWORD\r\n@WRONG\r\ng2\r\n@WRONG FINAL\r\nf\r\n" + kEnd},
        // Enter alone beeps and asks again; Esc alone is an empty answer.
        PathCase{"empty_answers", "", kType3 + "1{Enter}{Enter}{Esc}l{Esc}1{Enter}{Enter}{Enter}x{Esc}s{Esc}{Esc}{Esc}",
                 kType3File + kHead + "@RIGHT (**) LIST\r\n@WRONG (*x*) SOUNDEX\r\n" + kEnd},
        // An Esc typed as the 77th character of answer 1 travels into answer
        // 2, which keeps what stands before it.
        PathCase{"carried_esc_in_an_answer", "\"two\", 1 , 2 , 0 , 0 , 0 , 1 , 0 , 1 \r\n",
                 "5{Enter}t{Enter}qQ{Esc}" + std::string(70, 'a') + " bbbbb{Esc}c{Enter}",
                 ".cls\r\n" + kHead + "@RIGHT (*" + std::string(70, 'a') +
                     "*) KEYWORD\r\n\r\n@RIGHT (*bbbbb*) KEYWORD\r\n\r\n" + kEnd},
        // ".A" in the final reply writes nothing of the question.
        PathCase{"abort_in_final", "", kType3 + "1{Enter}a{Enter}k{Esc}0{Enter}{Esc}.A{Enter}", kType3File}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(QuestionScreens, AKindMenuBelowRow17IsBoxedFrom17To24) {
  ScratchDir dir("question-kindbox");
  auto run = run_create(dir.settings(), kType3 + "2{Enter}a{Enter}k{Esc}b{Enter}");
  // The second answer's kind menu would begin on row 25: the box stands at
  // rows 17 to 24 around all six kinds, the question above it.
  auto rows = run.rows();
  EXPECT_TRUE(rows[15].starts_with(" Please indicate if the answer b should be a")) << rows[15];
  EXPECT_TRUE(rows[16].starts_with("┌───")) << rows[16];
  EXPECT_TRUE(rows[17].starts_with("│(K)eyword match - match answer to right keyword"));
  EXPECT_TRUE(rows[22].starts_with("│(S)oundex - match answer which 'SOUNDS' correct"));
  EXPECT_TRUE(rows[23].starts_with("└───")) << rows[23];
  EXPECT_TRUE(rows[24].starts_with("Enter choice:"));
}

TEST(QuestionScreens, TheRecordedLineAndTheWrongSection) {
  ScratchDir dir("question-recorded");
  auto run = run_create(dir.settings(), kType3 + "2{Enter}a{Enter}k{Esc}b{Enter}k{Esc}1{Enter}w{Enter}");
  EXPECT_TRUE(screen_shows(run, "\n 2  right answer(s) recorded.\nHow many wrong answers will you define ? 1\n"));
  EXPECT_TRUE(screen_shows(run,
                           "--------------------------WRONG ANSWERS SECTION-----------------------\n\n"
                           "Enter a specific WRONG answer number  1  to the question:\n>w\n"));
  EXPECT_TRUE(screen_shows(run, "Indicate if the answer w should be a\n"));
}

}  // namespace
}  // namespace kelvor::test
