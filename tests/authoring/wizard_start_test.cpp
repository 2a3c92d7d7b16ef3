// The wizard's start: CREATE.INI, the key list and its box, the storage
// name with its completion, the existing-script question, bad names, and
// the tutorial-type menu with kinds.cre.
#include <gtest/gtest.h>

#include "tests/authoring/wizard_run.h"
#include "tests/support/without_root.h"

namespace kelvor::test {
namespace {

const std::string kPause = ".pause (*Please press ENTER to continue*)";

// The dump taken while the storage name was first asked for.
int name_prompt_dump(const HeadlessRun& run) {
  // Searches from the start and returns the first match, so later prompts for another name do not
  // matter. The comparison is a prefix test, as the rest of the row may hold typed text.
  for (size_t i = 0; i < run.dumps().size(); ++i) {
    if (run.rows(static_cast<int>(i))[8].rfind("Enter a storage name of not more than 8 characters: ?", 0) == 0)
      return static_cast<int>(i);
  }
  // Means that the prompt never appeared. It is no usable dump index, which is why the first test
  // asserts on it before reading rows.
  return -1;
}

// A row of blanks becomes empty: find_last_not_of then returns npos, and npos + 1 wraps to 0, so
// everything is erased.
std::string trimmed(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// Rows are counted from 0 here, so rows[23] is the 24th line of the screen.
TEST(WizardStart, WithoutCreateIniOnlyF9AndF10AreListed) {
  ScratchDir dir("start-noini");
  auto run = run_create(dir.settings(), "1{Enter}");
  int at = name_prompt_dump(run);
  ASSERT_GE(at, 0);
  auto rows = run.rows(at);
  EXPECT_EQ(trimmed(rows[2]), "CREATE - The KELVOR Authoring Program");
  EXPECT_EQ(trimmed(rows[4]), "┌────────────────────────────────────────────────────────────────────────────┐");
  EXPECT_TRUE(trimmed(rows[5]).starts_with("│Enter a storage name for this tutorial. Note that the default storage"))
      << rows[5];
  // With no CREATE.INI there is no default disk, and the sentence is shown with nothing between
  // "is" and the comma.
  EXPECT_TRUE(trimmed(rows[6]).starts_with("│disk is , and default extension is .ZOL.")) << rows[6];
  // The top of the box follows the number of keys: with these two it is row 19, with one text from
  // CREATE.INI row 18, and with eight row 11.
  EXPECT_EQ(trimmed(rows[19]), "┌────────────────────────┐");
  EXPECT_EQ(trimmed(rows[20]), "│FUNCTION KEYS DEFINED:  │");
  EXPECT_EQ(trimmed(rows[21]), "│ 9 : .B                 │");
  EXPECT_EQ(trimmed(rows[22]), "│ 10 : .A                │");
  EXPECT_EQ(trimmed(rows[23]), "└────────────────────────┘");
}

TEST(WizardStart, EightKeyTextsMoveTheListUpAndTheDiskAndColoursApply) {
  ScratchDir dir("start-ini");
  // The file gives the default disk, then the two input colours, then one quoted key text per line
  // in key order.
  std::string ini = "C\r\n 1 , 2 \r\n";
  for (const char* text : {"one", "", "three", "four", "five", "six", "seven", "eight"})
    ini += std::string("\"") + text + "\"\r\n";
  write_file(dir.path() / "CREATE.INI", ini);
  auto run = run_create(dir.settings(), "1{Enter}lesson{Enter}x{Esc}yeq{Enter}");
  EXPECT_EQ(run.status, 0);
  auto rows = run.rows(name_prompt_dump(run));
  EXPECT_TRUE(trimmed(rows[6]).starts_with("│disk is C:, and default extension is .ZOL.")) << rows[6];
  // Eight key texts put the top of the box at row 19 - 8 = 11, and the heading and first key
  // follow below it.
  EXPECT_TRUE(trimmed(rows[11]).starts_with("┌")) << rows[11];
  EXPECT_TRUE(trimmed(rows[12]).starts_with("│FUNCTION KEYS DEFINED:")) << rows[12];
  EXPECT_TRUE(trimmed(rows[13]).starts_with("│ 1 : one")) << rows[13];
  // An empty key text counts but gets no row.
  EXPECT_TRUE(trimmed(rows[14]).starts_with("│ 3 : three")) << rows[14];
  // The name typed in small letters ends up as LESSON.ZOL on the disk. The one-letter title has
  // (80 - 1) / 2 = 39.5 blanks, rounded to 40.
  EXPECT_EQ(file_bytes(dir.path() / "LESSON.ZOL"),
            crlf({".cls", ".skip  10 ", std::string(40, ' ') + "x", ".skip  9 ", kPause, ".cls"}));
  // The author's typing stands in the input colours 1 on 2.
  bool found = false;
  for (size_t i = 0; i < run.dumps().size(); ++i) {
    // Looks only at dumps in which the title line already holds the typed letter behind its ">"
    // mark.
    if (!run.rows(static_cast<int>(i))[6].starts_with(">x")) continue;
    const std::string& dump = run.dumps()[i];
    // The colours follow the "--" line of a dump, two hex digits for each of the 80 columns. A row
    // is thus 160 digits and a line end, and row 6 starts 6 * 161 = 966 characters in.
    std::string attrs = dump.substr(dump.find("\n--\n") + 4 + 6 * 161, 160);
    // Column 0 holds the ">", so digits 2 and 3 belong to the "x". The background comes first:
    // "21" is colour 1 on 2.
    EXPECT_EQ(attrs.substr(2, 2), "21");
    found = true;
  }
  // Without this the test would pass when no dump matched and no colour was ever compared.
  EXPECT_TRUE(found);
}

TEST(WizardStart, AKeyTextOf80CharactersMakesTheBox80ColumnsWide) {
  ScratchDir dir("start-wide");
  // 80 characters plus the key number and the frame are wider than the screen, so the box has to
  // stop at the screen's width.
  write_file(dir.path() / "CREATE.INI", "C\r\n 0 , 7 \r\n\"" + std::string(80, 'k') + "\"\r\n");
  auto run = run_create(dir.settings(), "1{Enter}");
  auto rows = run.rows(name_prompt_dump(run));
  // One key text read: the list starts a row lower.
  std::string top = trimmed(rows[18]);
  EXPECT_EQ(top.substr(0, 3), "┌");
  EXPECT_EQ(top.substr(top.size() - 3), "┐");
  // Each frame character takes three bytes in UTF-8, so 80 columns are 240 bytes. The corner
  // checks above cut three bytes for the same reason.
  EXPECT_EQ(top.size(), 80u * 3);
  EXPECT_TRUE(trimmed(rows[19]).starts_with("│FUNCTION KEYS DEFINED:")) << rows[19];
}

// A typed name and the file it must lead to.
struct NameCase {
  const char* name;
  const char* typed;
  // Written in capitals, since that is how the names arrive on the host whatever case was typed.
  const char* host_file;  // relative to the scratch folder
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class StorageName : public ::testing::TestWithParam<NameCase> {};

TEST_P(StorageName, IsCompletedWithZolAndTheDefaultDisk) {
  ScratchDir dir(std::string("name-") + GetParam().name);
  // Made for the "folder" case, because the wizard does not get past a name whose folder is
  // missing.
  std::filesystem::create_directory(dir.path() / "TUT");
  // Makes C the default disk, which is the scratch folder; the "drive_given" case names the same
  // disk itself.
  write_file(dir.path() / "CREATE.INI", "C\r\n 0 , 7 \r\n");
  auto run = run_create(dir.settings(), std::string("2{Enter}") + GetParam().typed + "{Enter}{Esc}yeq{Enter}");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / GetParam().host_file));
}

// A plain name is cut to eight letters before the extension is added: "abcdefghijkl" becomes
// ABCDEFGH.ZOL. An extension that was typed is kept, so "lesson.tut" does not become a .ZOL file.
INSTANTIATE_TEST_SUITE_P(Names, StorageName,
                         ::testing::Values(NameCase{"plain", "lesson", "LESSON.ZOL"},
                                           NameCase{"folder", "\\tut\\lesson", "TUT/LESSON.ZOL"},
                                           NameCase{"extension", "lesson.tut", "LESSON.TUT"},
                                           NameCase{"twelve_letters", "abcdefghijkl", "ABCDEFGH.ZOL"},
                                           NameCase{"drive_given", "c:given", "GIVEN.ZOL"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(StorageNameFailures, ANameThatCannotBeAppendedToIsAskedAgain) {
  ScratchDir dir("name-bad");
  // A folder with a script's name cannot be opened as a file, which makes the second typed name
  // fail.
  std::filesystem::create_directory(dir.path() / "DIR.ZOL");
  // After each bad name one line is used up by the "Press Enter" prompt: first an empty one, then
  // "y", which shows that any text will do there.
  auto run = run_create(dir.settings(), "2{Enter}\\nope\\x{Enter}{Enter}dir{Enter}y{Enter}ok{Enter}{Esc}yeq{Enter}");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(screen_shows(run,
                           "Enter a storage name of not more than 8 characters: ? \\nope\\x\n"
                           "Error in name \\nope\\x.zol Press Enter:?\n"));
  EXPECT_TRUE(screen_shows(run, "Error in name dir.zol Press Enter:? y"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "OK.ZOL"));
  // The screen is cleared and the key list comes back without the header.
  int second = -1;
  // Runs on to the last match on purpose. The text ends in "? o", so it can only be the dump taken
  // after the first letter of "ok", at the third prompt.
  for (size_t i = 0; i < run.dumps().size(); ++i)
    if (trimmed(run.rows(static_cast<int>(i))[8]) == "Enter a storage name of not more than 8 characters: ? o")
      second = static_cast<int>(i);
  ASSERT_GE(second, 0);
  EXPECT_EQ(trimmed(run.rows(second)[2]), "");
  EXPECT_EQ(trimmed(run.rows(second)[20]), "│FUNCTION KEYS DEFINED:  │");
}

TEST(StorageNameFailures, AReadOnlyScriptChosenForAddIsAskedAgain) {
  namespace fs = std::filesystem;
  ScratchDir dir("name-readonly");
  write_file(dir.path() / "RO.ZOL", "x\r\n");
  // The test may go on as another user, who must still be able to create NEW.ZOL in this folder.
  fs::permissions(dir.path(), fs::perms::all);
  // Readable by everyone and writable by no one, so the script is found and offered for adding but
  // cannot be opened for it. Root would ignore these rights.
  fs::permissions(dir.path() / "RO.ZOL", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Only a number comes back from the run, so the screen is searched inside and the files are
  // compared outside.
  int asked_again = without_root([&dir] {
    auto run = run_create(dir.settings(), "2{Enter}ro{Enter}a{Enter}new{Enter}{Esc}yeq{Enter}");
    return static_cast<int>(screen_shows(run, "Error in name ro.zol Press Enter:?"));
  });
  // Must come before the comparison with 1, as the special value would otherwise count as a
  // failure on machines where root cannot be given up.
  if (asked_again == kRootKept) GTEST_SKIP() << "cannot give up the rights of root here";
  EXPECT_EQ(asked_again, 1);
  EXPECT_EQ(file_bytes(dir.path() / "RO.ZOL"), "x\r\n");
  EXPECT_TRUE(fs::exists(dir.path() / "NEW.ZOL"));
}

TEST(StorageNameRestart, AnEmptyNameOrChooseAnotherStartsZoldeskAgain) {
  ScratchDir dir("name-restart");
  write_file(dir.path() / "T.ZOL", "keep\r\n");
  // With "/CRE" the restart leads back into the wizard's splash, which
  // takes any key.
  auto run = run_create(dir.settings(), answers({"2", ""}) + " " + answers({"2", "t"}) + "c" + " " + answers({"0"}));
  EXPECT_EQ(run.status, 0);
  // The first start and two restarts make three splash screens.
  EXPECT_EQ(screens_showing(run, "Press Any Key to Continue"), 3);
  EXPECT_EQ(file_bytes(dir.path() / "T.ZOL"), "keep\r\n");
}

TEST(StorageNameRestart, AbortInTheTitleStartsTheWizardAgainAndLeavesTheEmptyScript) {
  ScratchDir dir("name-abort");
  // ".A" is typed on the second title line, so "first" has been entered but the title not yet
  // accepted.
  auto run = run_create(dir.settings(), answers({"1", "new", "first", ".A"}) + " " + answers({"0"}));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(screens_showing(run, "Press Any Key to Continue"), 2);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "NEW.ZOL"));
  // The script is created as soon as its name is accepted, but title lines are held back until the
  // whole title is confirmed.
  EXPECT_EQ(file_bytes(dir.path() / "NEW.ZOL"), "");
}

// The type menu and kinds.cre.
TEST(TypeMenu, WithoutKindsOnlyTheBuiltInRowsAndOnlyExactChoices) {
  ScratchDir dir("types-none");
  // "1.0" and "01" have the value of a valid choice and are still refused, so the built-in entries
  // are matched as text.
  auto run = run_create(dir.settings(), answers({"5", "1.0", "01", "", "0"}));
  EXPECT_EQ(run.status, 0);
  // The dump before the last, in which the "0" is typed but not yet entered. All earlier attempts
  // are still on the screen, each two rows below the one before.
  auto rows = run.rows(static_cast<int>(run.dumps().size()) - 2);
  EXPECT_EQ(trimmed(rows[1]), "│                  Define the Type of Tutorial You Will Be Writing            │");
  EXPECT_TRUE(trimmed(rows[6]).starts_with("│ 4 ) Define your own tutorial type")) << rows[6];
  EXPECT_TRUE(trimmed(rows[8]).starts_with("└")) << rows[8];
  EXPECT_EQ(trimmed(rows[9]), " Choose :? 5");
  EXPECT_EQ(trimmed(rows[11]), " Choose :? 1.0");
  EXPECT_EQ(trimmed(rows[13]), " Choose :? 01");
  EXPECT_EQ(trimmed(rows[15]), " Choose :?");
  EXPECT_EQ(trimmed(rows[17]), " Choose :? 0");
}

TEST(TypeMenu, ReadsTheFirstTenKindsAndOffersThemFromFive) {
  ScratchDir dir("types-twelve");
  std::string kinds;
  // Twelve records, two more than the menu takes, each with its own name so that a wrong limit
  // shows.
  for (int i = 1; i <= 12; ++i) kinds += "\"kind " + std::to_string(i) + "\", 1 , 1 , 0 , 0 , 0 , 1 , 0 , 1 \r\n";
  write_file(dir.path() / "kinds.cre", kinds);
  // Ten kinds fill entries 5 to 14, so 15 is refused although the file has records left, and 14
  // picks "kind 10".
  auto run = run_create(dir.settings(), "15{Enter}14{Enter}t{Enter}q{Esc}a{Enter}eq{Enter}");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(screen_shows(run, "│ 13 ) kind 9"));
  EXPECT_TRUE(screen_shows(run, "│ 14 ) kind 10"));
  EXPECT_FALSE(screen_shows(run, "kind 11"));
  EXPECT_TRUE(screen_shows(run, "└─────"));
  auto rows = run.rows(0 + 1);
  // Each kind adds a row: the frame closes at 8 + 10 = 18, and the prompt moves from row 9 to row
  // 19.
  EXPECT_TRUE(trimmed(rows[18]).starts_with("└")) << rows[18];
  EXPECT_EQ(trimmed(rows[19]), " Choose :?");
  // Kind 10 skips the title: the script starts with its question.
  EXPECT_TRUE(file_bytes(dir.path() / "T.ZOL").starts_with(".cls\r\n.cls\r\n@BEGIN QUESTION\r\n\r\n@TRIES  1 \r\n"));
}

// With one kind the entries end at 5. "4.5" neither opens the definition of a new type, as "4"
// does, nor picks "one", which would skip the title.
TEST(TypeMenu, AValueJustAboveFourRoundsToTheEntryOfZeros) {
  ScratchDir dir("types-zero");
  write_file(dir.path() / "kinds.cre", "\"one\", 1 , 1 , 0 , 0 , 0 , 1 , 0 , 1 \r\n");
  // All zeros: a title, the tries and the count asked, the kind menu, no replies.
  auto run = run_create(dir.settings(),
                        "4.5{Enter}t{Enter}{Esc}yq5{Enter}{Esc}1{Enter}a{Enter}k"
                        "eq{Enter}");
  EXPECT_EQ(run.status, 0);
  // The 5 tries come from the typed answer, and the empty line behind the right answer stands
  // where a reply would be.
  EXPECT_NE(file_bytes(dir.path() / "T.ZOL")
                .find("@TRIES  5 \r\n@READ (*Please enter your answer here: *)\r\n"
                      "@RIGHT (*a*) KEYWORD\r\n\r\n@END QUESTION"),
            std::string::npos);
}

TEST(TypeMenu, ARecordThatEndsEarlyGoesToTheErrorReport) {
  ScratchDir dir("types-short");
  // Only two of the eight numbers are there before the file ends.
  write_file(dir.path() / "kinds.cre", "\"short\", 1 , 1 \r\n");
  // No keys are given beyond the splash, so kinds.cre must be read before the author makes any
  // choice.
  auto run = run_create(dir.settings(), "");
  EXPECT_EQ(run.status, 3);
  EXPECT_TRUE(screen_shows(run, "Error: 62   REFERENCE: 41040\n Press Enter:"));
}

}  // namespace
}  // namespace kelvor::test
