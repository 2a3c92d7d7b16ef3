// Whole authoring runs through "/CRE": the script bytes that each tutorial
// type, the title, text sections and the end menu leave behind.
#include <gtest/gtest.h>

#include "tests/authoring/wizard_run.h"

namespace kelvor::test {
namespace {

// Kept without its line end, because crlf() ends every string it is given with CR LF. The wizard
// writes three different pause lines: this one after the title and after each text section, ".Pau"
// after a question, and ".pau" inside a long text.
const std::string kPause = ".pause (*Please press ENTER to continue*)";
// Two whole lines that already carry their line ends, so this is added behind a crlf() list and
// never put into one.
const std::string kQuestionEnd = "@END QUESTION\r\n.Pau (*Please press ENTER*)\r\n";
const std::string kRead = "@READ (*Please enter your answer here: *)";

// One complete run: what the author types and the exact script that must result. A new case needs
// its own name, since the name also goes into the scratch folder's name.
struct ScriptCase {
  const char* name;
  // Plain characters are single key presses and braces name special keys. Menu letters such as
  // "t", "q" and "e" act at once, while typed lines need {Enter} and blocks of text end with
  // {Esc}.
  std::string keys;  // after the splash key
  // Compared byte for byte, so the blanks around numbers, as in ".skip  10 ", count as well.
  std::string file;  // T.ZOL afterwards
};

// Found by googletest through the argument's namespace. Without it a failing case would be
// reported as a dump of the struct's bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class WizardScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(WizardScript, WritesTheScriptByteForByte) {
  ScratchDir dir(std::string("wizard-") + GetParam().name);
  auto run = run_create(dir.settings(), GetParam().keys);
  // On a bad status the last screen is added to the message, because that is usually where an
  // error report or an unanswered prompt stands.
  EXPECT_EQ(run.status, 0) << run.dumps().back();
  EXPECT_EQ(file_bytes(dir.path() / "T.ZOL"), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Types, WizardScript,
    ::testing::Values(
        // Type 1: one right answer, kind 3, with its reply; the tries fixed at 1.
        ScriptCase{"type1",
                   "1{Enter}t{Enter}Welcome{Enter}  to the course{Esc}y"
                   "qCapital of France?{Esc}Paris{Enter}Right!{Enter}Well done{Esc}"
                   "es"
                   "n",
                   crlf({".cls", ".skip  10 ", std::string(36, ' ') + "Welcome", std::string(34, ' ') + "to the course",
                         ".skip  9 ", kPause, ".cls", ".cls", "@BEGIN QUESTION", "", "@TRIES  1 ", "Capital of France?",
                         "", kRead, "@RIGHT (*Paris*) EXACT NOCASE", "Right!", "Well done"}) +
                       kQuestionEnd + "@STOP "},
        // Type 2: no replies, so an empty line follows the right answer.
        ScriptCase{"type2",
                   "2{Enter}t{Enter}.title cmd{Enter}{Esc}n{Esc}y"
                   "tHello{Enter}{Esc}q{Esc}four{Enter}eq{Enter}",
                   crlf({".cls", ".skip  11 ", ".skip  10 ", kPause, ".cls", "Hello", "", "", kPause, ".cls",
                         "@BEGIN QUESTION", "", "@TRIES  1 ", kRead, "@RIGHT (*four*) KEYWORD", ""}) +
                       kQuestionEnd},
        // Type 3: tries asked once, counts, kinds and every reply asked.
        ScriptCase{"type3",
                   "3{Enter}t{Enter}{Esc}y"
                   "q3{Enter}Name two colours{Enter}of the flag{Esc}"
                   "0{Enter}2{Enter}red white{Enter}l{Esc}blue{Enter}kGood{Esc}"
                   "1{Enter}green{Enter}xeNo{Enter}{Esc}Try again{Esc}{Esc}"
                   "q{Esc}1{Enter}x{Enter}d{Esc}0{Enter}{Esc}Sorry{Enter}the end{Esc}"
                   "eq{Enter}",
                   crlf({".cls",
                         ".skip  11 ",
                         ".skip  10 ",
                         kPause,
                         ".cls",
                         ".cls",
                         "@BEGIN QUESTION",
                         "",
                         "@TRIES  3 ",
                         "Name two colours",
                         "of the flag",
                         "",
                         kRead,
                         "@RIGHT (*red white*) LIST",
                         "@RIGHT (*blue*) KEYWORD",
                         "Good",
                         "@WRONG (*green*) EXACT",
                         "No",
                         " ",
                         "@WRONG",
                         "Try again"}) +
                       kQuestionEnd +
                       crlf({".cls", "@BEGIN QUESTION", "", "@TRIES  3 ", kRead, "@RIGHT (*x*) NUMERIC", "@WRONG FINAL",
                             "Sorry", "the end"}) +
                       kQuestionEnd},
        // A user type (skip title, everything asked, no replies to right
        // answers), defined and then chosen as entry 5.
        ScriptCase{
            "user_type",
            answers({"4", "1", "0", "-1", "0", "0", "0", "0", "0", "Mine"}) +
                "5{Enter}t{Enter}q2{Enter}Q?{Esc}1{Enter}a{Enter}s-2{Enter}"
                "q{Esc}1{Enter}b{Esc}n1{Enter}c{Enter}eOne line{Enter}Two{Esc}es"
                "n",
            crlf({".cls", ".cls", "@BEGIN QUESTION", "", "@TRIES  2 ", "Q?", "", kRead, "@RIGHT (*a*) SOUNDEX", ""}) +
                kQuestionEnd +
                crlf({".cls", "@BEGIN QUESTION", "", "@TRIES  2 ", kRead, "@RIGHT (*b*) EXACT NOCASE", "",
                      "@WRONG (*c*) EXACT", "One line", "Two"}) +
                kQuestionEnd + "@STOP "}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(WizardScript, KindsFileGetsTheNewTypeInItsExactForm) {
  ScratchDir dir("wizard-kinds");
  // An existing record in the form the wizard itself writes, with a blank on both sides of a
  // number and a minus sign in place of the leading blank.
  write_file(dir.path() / "kinds.cre", "\"Old\", 0 , 1 ,-1 , 1 , 1 , 0 , 1 , 0 \r\n");
  // RIGHT 11 starts the dialog again; TRIES -5 is stored as 0; the
  // description keeps its first 50 characters.
  auto run = run_create(dir.settings(), answers({"4", "1", "11", "2", "0", "0", "-2", "10", "1", "1", "-5", "2", "1",
                                                 "9", "6", std::string(60, 'd'), "0"}));
  EXPECT_EQ(run.status, 0);
  // The stored numbers follow from the answers in order: 0 and 0, then 10 after -2 is refused, 1,
  // 1, 0 for -5, 1 after 2 is refused, and 6 after 9 is refused. The old record must stay as it
  // was, with the new one behind it.
  EXPECT_EQ(file_bytes(dir.path() / "kinds.cre"), "\"Old\", 0 , 1 ,-1 , 1 , 1 , 0 , 1 , 0 \r\n\"" +
                                                      std::string(50, 'd') + "\", 0 , 0 , 10 , 1 , 1 , 0 , 1 , 6 \r\n");
  // The two refusals differ: 11 for RIGHT goes back to the first question, whereas 2 for the title
  // question only repeats that question.
  EXPECT_TRUE(screen_shows(run,
                           "Do you want to skip the title screen  (0=NO, 1=Yes) :? 1\n"
                           "How many RIGHT answers will you define (0 means variable) :? 11\n"
                           "Do you want to skip the title screen  (0=NO, 1=Yes) :? 2\n"
                           "Do you want to skip the title screen  (0=NO, 1=Yes) :? 0\n"));
  // The menu comes back with the new type as its last entry.
  EXPECT_TRUE(screen_shows(run, "\n│ 5 ) Old"));
  // Entries 1 to 4 are built in, so "Old" is 5 and the new type 6. Ten letters are enough here, as
  // the full description was checked in the file.
  EXPECT_TRUE(screen_shows(run, "\n│ 6 ) dddddddddd"));
}

TEST(WizardScript, AddAppendsBehindAStoppedScriptWithoutATitle) {
  ScratchDir dir("wizard-add");
  // The old script ends without a line end, just as the wizard leaves it after "@STOP ".
  write_file(dir.path() / "T.ZOL", "old\r\n@STOP ");
  // The "x" is no valid answer to the question and is passed over; "a" then adds. The next key is
  // already the "t" of the section menu, because an added part gets no title.
  auto run = run_create(dir.settings(),
                        "1{Enter}t{Enter}xa"
                        "tmore{Esc}eq{Enter}");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(screen_shows(run,
                           "The program t.zol already exists.\n"
                           "Do you wish to (A)dd to it, (R)eplace it, or (C)hoose another name :\n"));
  // The new ".cls" lands on the same line as "@STOP ", since nothing is put between the old bytes
  // and the new ones. No ".skip" lines appear, which shows that the title was left out.
  EXPECT_EQ(file_bytes(dir.path() / "T.ZOL"), "old\r\n@STOP .cls\r\nmore\r\n\r\n\r\n" + kPause + "\r\n");
}

TEST(WizardScript, ReplaceDeletesTheOldScriptFirst) {
  ScratchDir dir("wizard-replace");
  write_file(dir.path() / "T.ZOL", "old stuff that is longer\r\n");
  auto run = run_create(dir.settings(), "2{Enter}t{Enter}R{Esc}yeq{Enter}");
  EXPECT_EQ(run.status, 0);
  // Any byte kept from the old script would stand in front of the first ".cls". What remains is
  // the script of an empty title.
  EXPECT_EQ(file_bytes(dir.path() / "T.ZOL"), crlf({".cls", ".skip  11 ", ".skip  10 ", kPause, ".cls"}));
}

TEST(WizardScript, TextBlocksPauseAfterTheir22ndLine) {
  // The three sections differ only around the limit, so a pause that came one line early or late
  // would change the bytes of at least one of them.
  ScratchDir dir("wizard-text");
  // Sections of 21, 22 and 23 lines: the pause comes after the 22nd.
  const std::string typed_21 = answers({"L1",  "L2",  "L3",  "L4",  "L5",  "L6",  "L7",  "L8",  "L9",  "L10", "L11",
                                        "L12", "L13", "L14", "L15", "L16", "L17", "L18", "L19", "L20", "L21"});
  // The Escape that closes each section is typed on a fresh line, which therefore adds no text of
  // its own.
  auto run = run_create(dir.settings(), answers({"1", "t"}) + "{Esc}y" + "t" + typed_21 + "{Esc}" + "t" + typed_21 +
                                            answers({"L22"}) + "{Esc}" + "t" + typed_21 + answers({"L22", "L23"}) +
                                            "{Esc}" + "eq{Enter}");
  EXPECT_EQ(run.status, 0);
  const std::string written_21 = crlf({"L1",  "L2",  "L3",  "L4",  "L5",  "L6",  "L7",  "L8",  "L9",  "L10", "L11",
                                       "L12", "L13", "L14", "L15", "L16", "L17", "L18", "L19", "L20", "L21"});
  // The pause within a block, shorter than the one that closes the section.
  const std::string pause = ".pau (*Please press ENTER*)\r\n";
  // Every text section closes with two empty lines and the long pause, whatever its length.
  const std::string section_end = crlf({"", "", kPause});
  // The 22-line section has both pauses, the short one straight after L22 and then the long one.
  // No ".cls" stands between text sections; the single one at the front belongs to the title.
  EXPECT_EQ(file_bytes(dir.path() / "T.ZOL"), crlf({".cls", ".skip  11 ", ".skip  10 ", kPause, ".cls"}) + written_21 +
                                                  section_end + written_21 + "L22\r\n" + pause + section_end +
                                                  written_21 + "L22\r\n" + pause + "L23\r\n" + section_end);
}

TEST(WizardScript, BackUpAndAbortWriteNothingOfTheirSection) {
  ScratchDir dir("wizard-backout");
  auto run = run_create(dir.settings(),
                        "1{Enter}t{Enter}"
                        // ".B" on the first title line lets it be typed again; on the second
                        // it goes back to the first.
                        ".B{Enter}first{Enter}second{Enter}.b{Enter}again{Enter}end{Esc}y"
                        // A text backed out of its first line, one aborted, one kept.
                        "t.B{Enter}tone{Enter}{F10}tkeep{Enter}.b{Enter}kept{Esc}"
                        // Questions left by ".A" in the question, the answer and the reply.
                        "qQ{Enter}.a{Enter}q{Esc}.A{Enter}q{Esc}x{Enter}.A{Enter}q{F9}"
                        "eq{Enter}");
  EXPECT_EQ(run.status, 0);
  // "second" is missing because the ".b" typed on the line after it lets it be typed again as
  // "again"; "keep" becomes "kept" in the same way. F10 and F9 act as ".A" and ".B", the default
  // key texts, and the commands work in either case. No "@BEGIN QUESTION" may appear, so a
  // question's lines must not reach the file before the question is complete.
  EXPECT_EQ(file_bytes(dir.path() / "T.ZOL"),
            crlf({".cls", ".skip  10 ", std::string(38, ' ') + "first", std::string(38, ' ') + "again",
                  std::string(38, ' ') + "end", ".skip  9 ", kPause, ".cls", "kept", "", "", kPause}));
}

TEST(WizardScript, QuestionsStoredAreCountedOnTheStatusLine) {
  ScratchDir dir("wizard-count");
  auto run = run_create(dir.settings(),
                        "2{Enter}t{Enter}{Esc}yq{Esc}a{Enter}q{Esc}b{Enter}"
                        "eq{Enter}");
  EXPECT_EQ(run.status, 0);
  // Section 0: 35 blanks, the text from column 36, cut at column 80.
  EXPECT_EQ(run.rows(static_cast<int>(run.dumps().size()) - 5)[24],
            std::string(35, ' ') + "           QUESTIONS STORED THIS RUN = 2 " + std::string(4, ' '));
  // Inside a question section the same row also names the section, and the count covers only the
  // questions already stored.
  EXPECT_TRUE(screen_shows(run, "CURRENTLY IN SECTION :QUESTION           QUESTIONS STORED THIS RUN = 1"));
}

}  // namespace
}  // namespace kelvor::test
