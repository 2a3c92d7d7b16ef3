// SCORER run whole on the headless PC: menus, listing, the grade-file
// prompt, detailed and summary output on the screen and the printer.
#include <gtest/gtest.h>

#include "platform/failure.h"
#include "tests/grading/scorer_run.h"

namespace kelvor::test {
namespace {

// The third line holds two blanks, which reach the printer as bytes; in the screen comparisons
// below the same line reads as empty.
const std::string kRankHeading =
    "Identification                                                   Grade   Rank\r\n"
    "---------------------------------------------                    ------- ----\r\n"
    "  \r\n";

// A rank-table row: the name, blanks to column 65, the grade and rank.
std::string rank_row(const std::string& name, const std::string& figures) {
  // The figures are the grade in six characters, three blanks and the rank right-aligned in three,
  // so " 66.67     2" ends in column 76. pad_right would cut a name longer than 64.
  return pad_right(name, 64) + figures + "\r\n";
}

size_t count_of(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ScorerMenus, StartScreenAndUnknownKeysStayEchoedOnThePromptLine) {
  ScorerDir dir("start");
  auto run = run_scorer(dir.settings(), "x7E");
  EXPECT_EQ(run.status, 0);
  auto rows = run.rows(2);  // waiting for the third key
  const std::pair<int, std::string> texts[] = {
      {4, pad_right(std::string(28, ' ') + "KELVOR Grading Program", 80)},
      {7, pad_right("         This program is provided to give you an example of how to", 80)},
      {8, pad_right("         extract information from the grade file created by KELVOR.", 80)},
      {9, pad_right("         You may have to change the program to meet your specific needs.", 80)},
  };
  for (const auto& [row, text] : texts) EXPECT_EQ(rows[static_cast<size_t>(row)], text);
  EXPECT_EQ(rows[12], pad_right("(D)irectory (G)rade (E)nd   Please Choose :x7", 80));
  // attr_at counts from 1 while the rows above count from 0: row index 4 and 28 blanks put the
  // first letter of the title at row 5, column 29.
  EXPECT_EQ(run.pc->screen().attr_at(5, 29), 0x0F);
  // E clears the screen before the end.
  EXPECT_EQ(run.screen_row(13), std::string(80, ' '));
}

struct MenuCase {
  const char* name;
  const char* keys;
  const char* shown;
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class ScorerMenuKeys : public ::testing::TestWithParam<MenuCase> {};

TEST_P(ScorerMenuKeys, EitherCaseAndEchoed) {
  ScorerDir dir(GetParam().name);
  dir.add("ONE.OUT", fixture("ONE.OUT"));
  auto run = run_scorer(dir.settings(), GetParam().keys);
  EXPECT_EQ(run.status, 0) << run.dumps().back();
  EXPECT_TRUE(screen_shows(run, GetParam().shown)) << run.dumps().back();
  // The last key was read on the start screen of a new run.
  auto rows = run.rows(static_cast<int>(run.dumps().size()) - 2);
  EXPECT_EQ(rows[12], pad_right("(D)irectory (G)rade (E)nd   Please Choose :", 80));
  EXPECT_EQ(rows[13], std::string(80, ' '));
}

// Traced for lower_case: g and the name, q refused and s taken at the output menu, x refused and d
// taken at the mode menu, one Enter for the record, one for the final pause, and e at the start
// menu. Each script ends at that menu, as only there does E end the program.
INSTANTIATE_TEST_SUITE_P(
    Keys, ScorerMenuKeys,
    ::testing::Values(
        MenuCase{"lower_case", "gONE.OUT{Enter}qsxd{Enter}{Enter}e",
                 "ENTER NAME OF GRADE FILE :? ONE.OUT\n\nSELECT OUTPUT TO (S)creen or (P)rinter or (E)nd:qs\n"
                 "Choose (D)etailed output or (S)ummary output or (E)nd:xd\n"
                 "--------------------------------------------------\n"},
        // E at the output and the mode menu starts the program again.
        MenuCase{"end_at_output", "GONE.OUT{Enter}eE", "(S)creen or (P)rinter or (E)nd:\n"},
        MenuCase{"end_at_mode", "GONE.OUT{Enter}SEE",
                 "(E)nd:S\nChoose (D)etailed output or (S)ummary output or (E)nd:\n"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ScorerDirectory, ListsFourCellsToALineThenEndsTheLineOnceMore) {
  ScorerDir dir("listing");
  for (const char* name : {"A.OUT", "B.OUT", "C.OUT", "D.OUT", "NOTE.TXT"}) dir.add(name, "x");
  auto run = run_scorer(dir.settings(), "D*.out{Enter}E");
  EXPECT_EQ(run.status, 0);
  // Each cell is 18 columns wide: the name filled to 8, the extension and six blanks. Four cells
  // fill a line, and a listing that ends on a full line is followed by an empty one.
  const std::string cells = "A       .OUT      B       .OUT      C       .OUT      D       .OUT";
  EXPECT_TRUE(screen_shows(
      run, "Please Choose :D\nInput directory specification (i.e., A:*.OUT) :? *.out\nC:\\\n" + cells + "\n\n "))
      << run.dumps().back();
  EXPECT_TRUE(screen_shows(run, " Bytes free\n\n(D)irectory (G)rade (E)nd   Please Choose :\n"));

  // A fifth cell: its line is ended once, with no empty line after it.
  dir.add("E.OUT", "x");
  // With no pattern typed NOTE.TXT is listed too, so six cells make a line of four and a line of
  // two.
  auto five = run_scorer(dir.settings(), "D{Enter}E");
  EXPECT_TRUE(screen_shows(five, cells + "\nE       .OUT      NOTE    .TXT\n ")) << five.dumps().back();
}

TEST(ScorerDirectory, NothingMatchingSaysSoAndTheMenuComesBack) {
  ScorerDir dir("listing-none");
  // The script holds two D commands, and status 0 with the menu after each message shows that
  // neither failure ends the program. The Q belongs to the second pattern, Q:\X, and is not a
  // command.
  auto run = run_scorer(dir.settings(), "D*.OUT{Enter}DQ:\\X{Enter}E");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(screen_shows(run, ":? *.OUT\nFile not found\n\n(D)irectory (G)rade (E)nd   Please Choose :D\n"))
      << run.dumps().back();
  // A drive that is not there.
  EXPECT_TRUE(screen_shows(run, ":? Q:\\X\n" + platform::Failure::standard_message(71) +
                                    "\n\n(D)irectory (G)rade (E)nd   Please Choose :\n"))
      << run.dumps().back();
}

TEST(ScorerGradeFile, FailedOpenSoundsTheToneAndNamesTheFile) {
  ScorerDir dir("open-error");
  std::filesystem::create_directory(dir.dir.path() / "SUB.OUT");
  struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"NOPE.OUT", "ERROR *** GRADE FILE NAMED NOPE.OUT NOT FOUND."},
      {"", "ERROR *** GRADE FILE NAMED  NOT FOUND."},
      {"SUB.OUT", "ERROR *** GRADE FILE NAMED SUB.OUT NOT FOUND."},
      {"NO\\PATH\\A.OUT", "ERROR *** GRADE FILE NAMED NO\\PATH\\A.OUT NOT FOUND."},
      {"\"a b*?.OUT\"", "ERROR *** GRADE FILE NAMED a b*?.OUT NOT FOUND."},
  };
  std::string keys;
  // All cases share one run, so each failed open has to come back to a menu that takes the next G.
  // The quotes round the last name are not part of it, so they are absent from its message.
  for (const auto& c : cases) keys += std::string("G") + c.typed + "{Enter}";
  auto run = run_scorer(dir.settings(), keys + "E");
  EXPECT_EQ(run.status, 0);
  for (const auto& c : cases) {
    EXPECT_TRUE(screen_shows(run, std::string("\n\n") + c.message + "\n(D)irectory (G)rade (E)nd   Please Choose :"))
        << c.typed;
  }
  EXPECT_EQ(dir.sounds_made(), "tone 100 10\ntone 100 10\ntone 100 10\ntone 100 10\ntone 100 10\n");  // one a case
}

// Numbers are in print form: a place for the sign in front, which is a blank for a positive
// number, and a blank behind. Where the text before it ends in a blank too, two blanks show, as in
// "=  3". A blank at the end of a line does not show on the screen, so there is none here.
const std::string kOneRecordLines =
    "--------------------------------------------------\n"
    "\n"
    "LESSON1.ZOL   01-15-92\n"
    "STUDENT ONE\n"
    "Period 3\n"
    "\n"
    " 1  Answered  correctly on try number  1\n"
    " 2  Answered  INCORRECTLY.\n"
    " 3  Answered  correctly on try number  2\n"
    "\n"
    "Number of Questions =  3\n"
    "Number answered wrong = 1\n"
    "Number answered right = 2\n"
    "\n"
    "PERCENTAGE RIGHT =  66.66666  %\n";

TEST(ScorerDetailed, OnTheScreenEachRecordWaitsForEnter) {
  ScorerDir dir("detailed-screen");
  dir.add("ONE.OUT", fixture("ONE.OUT"));
  auto run = run_scorer(dir.settings(), "GONE.OUT{Enter}SD{Enter}{Enter}E");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(screen_shows(run, "(E)nd:D\n" + kOneRecordLines + "\nPlease press ENTER\n")) << run.dumps().back();
  // One grade is too few for statistics, which two are enough for, but its rank table still
  // follows.
  EXPECT_TRUE(
      screen_shows(run,
                   "Please press ENTER\nCalculating Summary Statistics...Too few grades to calculate statistics.\n"
                   "\nIdentification"));
  EXPECT_TRUE(screen_shows(
      run, "\n\nSTUDENT ONE                                                      66.67     1\n\nPress ENTER\n"));
  // After the final pause the program starts again.
  EXPECT_EQ(run.rows(static_cast<int>(run.dumps().size()) - 2)[12],
            pad_right("(D)irectory (G)rade (E)nd   Please Choose :", 80));
}

TEST(ScorerDetailed, OnThePrinterWithoutPauses) {
  ScorerDir dir("detailed-printer");
  // The record is there twice, yet the script has one Enter behind the menus: printing does not
  // stop between records, and just the final pause is left.
  dir.add("ONE.OUT", fixture("ONE.OUT") + fixture("ONE.OUT"));
  auto run = run_scorer(dir.settings(), "GONE.OUT{Enter}PD{Enter}E");
  EXPECT_EQ(run.status, 0);
  std::string lines = kOneRecordLines;
  // Each replacement puts the line feed at at + 1, so the search goes on from at + 2; from at + 1
  // it would find the same one again without end.
  for (size_t at = lines.find('\n'); at != std::string::npos; at = lines.find('\n', at + 2))
    lines.replace(at, 1, "\r\n");
  // Print form leaves a blank behind each number.
  for (const char* number : {"number  1", "number  2", "=  3", "= 1", "= 2"}) {
    size_t at = lines.find(std::string(number) + "\r\n");
    lines.insert(at + std::string(number).size(), " ");
  }
  // Equal grades do not share a rank: the later record gets the better one. The same order shows
  // for ANNE and CARL in the ranks test and for the last of three equal grades in the variance
  // test.
  const std::string rows = rank_row("STUDENT ONE", " 66.67     2") + rank_row("STUDENT ONE", " 66.67     1");
  std::string printed = dir.printed();
  ASSERT_EQ(printed.substr(0, 2 * lines.size()), lines + lines);
  EXPECT_NE(printed.find("Summary Information\r\n"), std::string::npos);
  EXPECT_EQ(printed.substr(printed.size() - rows.size() - 1), rows + "\f");
  // The screen shows none of it.
  EXPECT_FALSE(screen_shows(run, "PERCENTAGE"));
  EXPECT_FALSE(screen_shows(run, "Summary Information"));
}

TEST(ScorerSummary, FiveGradesOnTheScreen) {
  ScorerDir dir("summary-screen");
  dir.add("FIVE.OUT", fixture("FIVE.OUT"));
  auto run = run_scorer(dir.settings(), "GFIVE.OUT{Enter}SS{Enter}E");
  EXPECT_EQ(run.status, 0);
  // The grades 70, 50, 90, 60 and 80 have a sum of squared deviations of 1000, so the variance is
  // 1000 / 4 = 250, its root 15.811, and the S.E.M. 15.811 / root of 5 = 7.071. Among the sorted
  // grades the 25th percentile lies midway between 50 and 60, the 75th between 80 and 90. The
  // table keeps the file's order and only numbers the ranks.
  EXPECT_TRUE(screen_shows(run,
                           "Summary Information\n"
                           "----------------------------------------------------------------------\n"
                           "\n"
                           "N       =      5.000\n"
                           "Mean    =     70.000               St. Dev  =      15.811\n"
                           "Median  =     70.000               S.E.M.   =       7.071\n"
                           "Minimum =     50.000               Sum      =     350.000\n"
                           "Maximum =     90.000               Variance =     250.000\n"
                           "\n"
                           "Five number summary ( 0,25,50,75,and 100 th percentile)\n"
                           "\n"
                           "     ( 50.00,  55.00,  70.00,  85.00,  90.00)\n"
                           "\n"
                           "\n"
                           "Identification                                                   Grade   Rank\n"
                           "---------------------------------------------                    ------- ----\n"
                           "\n"
                           "PUPIL 1                                                          70.00     3\n"
                           "PUPIL 2                                                          50.00     5\n"
                           "PUPIL 3                                                          90.00     1\n"
                           "PUPIL 4                                                          60.00     4\n"
                           "PUPIL 5                                                          80.00     2\n"
                           "\n"
                           "Press ENTER\n"))
      << run.dumps().back();
}

TEST(ScorerSummary, RanksOnThePrinterWithTestNumbersForMissingNames) {
  ScorerDir dir("summary-printer");
  dir.add("RANKS.OUT", fixture("RANKS.OUT"));
  auto run = run_scorer(dir.settings(), "GRANKS.OUT{Enter}PS{Enter}E");
  EXPECT_EQ(run.status, 0);
  // The deviations of 80, 90 and 80 from 83.333 give squares that sum to 66.667, and 66.667 / 2 =
  // 33.333. The five-number line, shown for five grades, does not appear for three. A record
  // without identification is named by its place in the file, hence TEST # 2.
  EXPECT_EQ(dir.printed(), "\r\nSummary Information\r\n" + std::string(70, '-') +
                               "\r\n\r\n"
                               "N       =      3.000\r\n"
                               "Mean    =     83.333               St. Dev  =       5.774\r\n"
                               "Median  =     80.000               S.E.M.   =       3.333\r\n"
                               "Minimum =     80.000               Sum      =     250.000\r\n"
                               "Maximum =     90.000               Variance =      33.333\r\n"
                               "\r\n" +
                               kRankHeading + rank_row("ANNE", " 80.00     3") + rank_row("TEST # 2", " 90.00     1") +
                               rank_row("CARL", " 80.00     2") + "\f");
  // On the screen only the erased progress text stands behind the mode menu.
  EXPECT_TRUE(screen_shows(run, "(E)nd:S\n\n\nPress ENTER\n")) << run.dumps().back();
}

TEST(ScorerSummary, APrintCommandThatFailsEndsWithTheStandardMessage) {
  ScorerDir dir("summary-command");
  dir.add("RANKS.OUT", fixture("RANKS.OUT"));
  platform::Settings settings = dir.settings();
  // The command reads all its input before it exits, so the failure lies in its exit status and
  // not in a write. Unlike a grade file that cannot be opened, it ends the run, with status 1.
  settings.printer.sink = "|cat >/dev/null; exit 1";
  auto run = run_scorer(settings, "GRANKS.OUT{Enter}PS{Enter}E");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(screen_shows(run, "Device fault\n")) << run.dumps().back();
}

TEST(ScorerSummary, NoRecordsGiveTheHeadingsAndTheFormFeed) {
  ScorerDir dir("summary-none");
  dir.add("EMPTY.OUT", "no marker in here\r\n@@@@@@ six\r\n");
  auto run = run_scorer(dir.settings(), "GEMPTY.OUT{Enter}PS{Enter}E");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(screen_shows(run,
                           "(E)nd:S\nCalculating Summary Statistics...Too few grades to calculate statistics.\n\n"
                           "Press ENTER\n"));
  EXPECT_EQ(dir.printed(), "\r\n" + kRankHeading + "\f");
}

TEST(ScorerSummary, PauseBeforeTheRankTableOnlyAboveTenOnTheScreen) {
  for (int count : {10, 11}) {
    ScorerDir dir("pause-" + std::to_string(count));
    dir.add("MANY.OUT", summary_records(count, {4, 7, 9}));
    // With the pause one Enter more is needed before the final one.
    auto run =
        run_scorer(dir.settings(), std::string("GMANY.OUT{Enter}SS") + (count > 10 ? "{Enter}" : "") + "{Enter}E");
    EXPECT_EQ(run.status, 0) << count;
    // Matching is by case: this pause says "Press Enter", while the final one says "Press ENTER"
    // and is there for both counts.
    EXPECT_EQ(screen_shows(run, "\nPress Enter\n"), count > 10) << count;
    EXPECT_TRUE(screen_shows(run, "PUPIL " + std::to_string(count) + " ")) << count;
  }
}

TEST(ScorerSummary, AThousandRecordsWriteTheLowestRankInFull) {
  ScorerDir dir("thousand");
  std::string file;
  // With i right out of 1000 each grade is i / 10, so no two are equal: record 1 gets 0.10 and
  // rank 1000, record 1000 gets 100 and rank 1.
  for (int i = 1; i <= 1000; ++i) file += summary_record({"PUPIL " + std::to_string(i)}, 1000, i);
  dir.add("MANY.OUT", file);
  auto run = run_scorer(dir.settings(), "GMANY.OUT{Enter}PS{Enter}E");
  EXPECT_EQ(run.status, 0);
  std::string printed = dir.printed();
  EXPECT_NE(printed.find("N       =   1000.000\r\n"), std::string::npos);
  // The rank field has three places. A rank of 1000 does not fit, so it is written with a % in
  // front and all its digits, and is not cut.
  EXPECT_NE(printed.find("\r\n" + rank_row("PUPIL 1", "  0.10   %1000")), std::string::npos);
  EXPECT_NE(printed.find("\r\n" + rank_row("PUPIL 1000", "100.00     1")), std::string::npos);
}

TEST(ScorerSummary, ARecordBeyondTheThousandSlotsIsShownButNotGraded) {
  ScorerDir dir("overflow");
  dir.add("MANY.OUT", summary_records(1002, {5, 8}));
  auto run = run_scorer(dir.settings(), "GMANY.OUT{Enter}PD{Enter}E");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(screen_shows(run, "\nERROR *** GRADE TABLE FULL: RECORD 1001 AND LATER NOT GRADED.\n"))
      << run.dumps().back();
  EXPECT_FALSE(screen_shows(run, "RECORD 1002"));
  std::string printed = dir.printed();
  // Both extra records have their detailed lines, but no rank row.
  EXPECT_NE(printed.find("\r\nPUPIL 1001\r\n"), std::string::npos);
  EXPECT_NE(printed.find("\r\nPUPIL 1002\r\n"), std::string::npos);
  // Two blanks behind the name occur only in a rank row, where it is filled up to the grade; the
  // detailed line ends right after the name.
  EXPECT_EQ(printed.find("PUPIL 1001  "), std::string::npos);
  EXPECT_NE(printed.find("N       =   1000.000\r\n"), std::string::npos);
  EXPECT_EQ(count_of(printed, "PERCENTAGE RIGHT ="), 1002u);
}

TEST(ScorerBadFiles, RecordsThatCannotBeGradedAreLeftOutAndSaidSo) {
  ScorerDir dir("bad");
  std::string file = summary_record({"ANNE"}, 10, 8) + summary_record({"NONE"}, 0, 0) +
                     question_record({"HUGE"}, {"Q# 1 Y: 1"}, 1, 1e39) + summary_record({"BOB"}, 10, 6) +
                     "@@@@@@@\r\n" + "Test:CUT";
  dir.add("BAD.OUT", file);
  // Two Enters answer the pauses after ANNE and BOB and the third the final one: a record that is
  // refused shows no details and does not wait.
  auto run = run_scorer(dir.settings(), "GBAD.OUT{Enter}SD{Enter}{Enter}{Enter}E");
  EXPECT_EQ(run.status, 0) << run.dumps().back();
  // Refused records keep their place in the count, so the messages say 2 and 3 while BOB is record
  // 4 and the cut one 5.
  EXPECT_TRUE(screen_shows(run,
                           "Please press ENTER\nERROR *** RECORD 2 HAS NO QUESTIONS: NOT GRADED.\n"
                           "ERROR *** RECORD 3 HOLDS A NUMBER TOO LARGE: NOT GRADED.\n-----"))
      << run.dumps().back();
  // The progress text behind it is erased as ever.
  EXPECT_TRUE(screen_shows(run,
                           "Please press ENTER\nERROR *** GRADE FILE ENDS INSIDE RECORD 5: NOT GRADED.\n\n\n"
                           "Summary Information\n"));
  // The two good records are graded and ranked.
  EXPECT_TRUE(screen_shows(run, "N       =      2.000\n"));
  EXPECT_TRUE(screen_shows(run,
                           "\nANNE                                                             80.00     1\n"
                           "BOB                                                              60.00     2\n\n"
                           "Press ENTER"));
}

TEST(ScorerBadFiles, NegativeVarianceFromRoundingIsWrittenAsZero) {
  ScorerDir dir("variance");
  // Two right out of three each: 66.666664, three times.
  std::string file;
  // The three grades are equal, but their squares are rounded, so the variance can come out a
  // little below 0. Left as it is, it would also make the deviation and the S.E.M. depend on the
  // root of a negative number.
  for (int i = 0; i < 3; ++i) file += summary_record({}, 3, 2);
  dir.add("SAME.OUT", file);
  auto run = run_scorer(dir.settings(), "GSAME.OUT{Enter}PS{Enter}E");
  EXPECT_EQ(run.status, 0);
  std::string printed = dir.printed();
  EXPECT_NE(printed.find("Mean    =     66.667               St. Dev  =       0.000\r\n"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("S.E.M.   =       0.000\r\n"), std::string::npos);
  EXPECT_NE(printed.find("Variance =       0.000\r\n"), std::string::npos);
  EXPECT_NE(printed.find(rank_row("TEST # 3", " 66.67     1")), std::string::npos);
}

TEST(ScorerBadFiles, GradesWhoseSumsLeaveTheSingleRangeStillGetTheirRankTable) {
  ScorerDir dir("too-large");
  // 1 right out of 1E-30 questions: a grade of 1E+32, whose square no single holds.
  dir.add("BIG.OUT", summary_record({"BIG"}, 1e-30, 1) + summary_record({"SMALL"}, 2, 1));
  auto run = run_scorer(dir.settings(), "GBIG.OUT{Enter}PS{Enter}E");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(screen_shows(run,
                           "(E)nd:S\nCalculating Summary Statistics...Grades too large to calculate statistics.\n\n"
                           "Press ENTER\n"))
      << run.dumps().back();
  // Nothing of the summary is printed; both records are ranked.
  EXPECT_EQ(dir.printed(), "\r\n" + kRankHeading + "BIG" + std::string(61, ' ') + "\r\n%1.0000E+32     1\r\n" +
                               rank_row("SMALL", " 50.00     2") + "\f");
}

TEST(ScorerRankTable, LongNamesPushTheGradeToTheNextLine) {
  ScorerDir dir("long-names");
  // Of these lengths, 55 keeps the grade on the same line, while 56 moves it to the next, still at
  // column 65. The digits after the c's are there to show that a name is cut at 60 characters.
  const std::string n55(55, 'a'), n56(56, 'b'), n70 = std::string(60, 'c') + "0123456789";
  dir.add("LONG.OUT", summary_record({n55}, 4, 1) + summary_record({n56}, 4, 2) + summary_record({n70}, 4, 3));
  auto run = run_scorer(dir.settings(), "GLONG.OUT{Enter}PS{Enter}E");
  EXPECT_EQ(run.status, 0);
  std::string printed = dir.printed();
  EXPECT_NE(printed.find(kRankHeading + rank_row(n55, " 25.00     3") + n56 + "\r\n" + rank_row("", " 50.00     2") +
                         std::string(60, 'c') + "\r\n" + rank_row("", " 75.00     1") + "\f"),
            std::string::npos)
      << printed;
}

}  // namespace
}  // namespace kelvor::test
