#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "common/text_case.h"
#include "editor/files.h"
#include "encoder/encoded_file.h"
#include "tests/editor/zolpad_run.h"
#include "tests/support/sound_log.h"

namespace kelvor::test {
namespace {

// What the editor holds when the run ends.
struct Left {
  Lines lines;
  std::string file_name;
  int view_offset = -1;
};

std::function<void(const editor::Editor&)> keep(Left& left) {
  return [&left](const editor::Editor& e) {
    left.lines = lines_of(e);
    left.file_name = e.file_name.str();
    left.view_offset = e.view_offset;
  };
}

// The names in a folder by character code, the journal file aside (the
// start of the editor makes it in the current folder).
std::vector<std::string> files_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (common::upper(entry.path().filename().string()) != "FILE1.BUF") names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A document of `count` lines named `name`.
std::function<void(editor::Editor&)> named_lines(int count, const std::string& name) {
  return [count, name](editor::Editor& e) {
    numbered_lines(count)(e);
    e.file_name = name;
  };
}

TEST(ZolpadClear, YesEmptiesTheDocumentAndKeepsTheCopy) {
  ZolpadRun zolpad("clear-yes");
  zolpad.add("file1.BUF", "old journal");
  Left left;
  // Copy "ine" of lines 1 and 2, clear, then paste the copy.
  auto run = zolpad.run("{F3}{Right}{F9}{Down}{Right}{F9}{F4}{F8}y{F10}", named_lines(30, "A.ZOL"), keep(left));
  EXPECT_TRUE(screen_shows(run, "Clear workspace (Y/N)\n"));
  EXPECT_EQ(left.lines, (Lines{"ine ", "ine "}));
  EXPECT_EQ(left.file_name, "");
  EXPECT_EQ(left.view_offset, 0);
  EXPECT_EQ(run.screen_row(1).substr(34, 10), "<UNTITLED>");
  EXPECT_EQ(run.screen_row(1).substr(63, 13), "COPY: 2 LINES");
  // DOS finds the old journal by any case and makes the new one FILE1.BUF:
  // one journal is left, and it is empty.
  std::vector<std::filesystem::path> journals;
  for (const auto& entry : std::filesystem::directory_iterator(zolpad.dir.path())) {
    if (common::upper(entry.path().filename().string()) == "FILE1.BUF") journals.push_back(entry.path());
  }
  ASSERT_EQ(journals.size(), 1u);
  EXPECT_EQ(file_bytes(journals[0]), "");
}

TEST(ZolpadClear, NoKeepsEverything) {
  ZolpadRun zolpad("clear-no");
  Left left;
  auto run = zolpad.run("{F8} {Enter}xn", named_lines(3, "A.ZOL"), keep(left));
  EXPECT_TRUE(screen_shows(run, "Clear workspace (Y/N)x"));
  EXPECT_EQ(left.lines, (Lines{"line 1", "line 2", "line 3"}));
  EXPECT_EQ(left.file_name, "A.ZOL");
  EXPECT_EQ(run.screen_row(2).substr(0, 7), "line 1 ");
}

// Row r of the chooser: the items at columns 1, 20, 40 and 60.
std::string chooser_row(const std::vector<std::string>& items) {
  std::string row(80, ' ');
  const std::size_t columns[] = {0, 19, 39, 59};
  for (std::size_t i = 0; i < items.size(); ++i) row.replace(columns[i], items[i].size(), items[i]);
  return row;
}

TEST(ZolpadChooser, WithoutScriptsOffersThreeItems) {
  ZolpadRun zolpad("chooser-empty");
  Left left;
  auto run = zolpad.run("{F5}", numbered_lines(2), keep(left));
  const auto rows = run.rows();
  EXPECT_EQ(rows[1], padded("Choose program to use:"));
  EXPECT_EQ(rows[2], padded(""));
  EXPECT_EQ(rows[3], chooser_row({" 1 )End", " 2 )Enter by name", " 3 )Edit"}));
  EXPECT_EQ(rows[4], padded("Enter choice, Press Enter:"));
  EXPECT_EQ(run.pc->screen().attr_at(2, 1), 0x1F);
  EXPECT_EQ(cursor_of(run), std::make_pair(5, 28));
}

TEST(ZolpadChooser, EndAndEditGoBackToTheDocument) {
  for (const char* choice : {"1", "3"}) {
    ZolpadRun zolpad("chooser-end");
    Left left;
    auto run = zolpad.run(std::string("{F3}{Down}{F5}") + choice + "{Enter}", named_lines(2, "A.ZOL"), keep(left));
    EXPECT_EQ(left.lines, (Lines{"line 1", "line 2"}));
    EXPECT_EQ(left.file_name, "A.ZOL");
    EXPECT_EQ(run.screen_row(3).substr(0, 7), "line 2 ");
    EXPECT_EQ(cursor_of(run), std::make_pair(3, 1)) << choice;
    EXPECT_EQ(run.pc->screen().attr_at(3, 1), 0x07);
  }
}

TEST(ZolpadChooser, TheEditedRowIsKept) {
  for (const char* choice : {"1", "2"}) {
    ZolpadRun zolpad("chooser-edited-row");
    zolpad.add("A.ZOL", "appended\r\n");
    Left left;
    // The end of line 1 typed over, then End, or the script appended.
    auto run = zolpad.run(std::string("{F3}{End}xy{F5}") + choice + "{Enter}y", numbered_lines(2), keep(left));
    EXPECT_EQ(left.lines.at(0), "line 1xy") << choice;
    EXPECT_EQ(left.lines.size(), choice == std::string("1") ? 3u : 2u);
  }
}

TEST(ZolpadChooser, ListsTheFirstEightyScriptsByCharacterCode) {
  ZolpadRun zolpad("chooser-81");
  for (int i = 81; i >= 1; --i) zolpad.add("S" + std::to_string(100 + i) + ".ZOL", "");
  zolpad.add("A.ZOL", "");
  zolpad.add("NOTES.TXT", "");
  auto run = zolpad.run("{F5}");
  const std::string screen = joined_screen(run);
  // 83 items on rows 4 to 24, and the prompt on row 25.
  EXPECT_EQ(run.rows()[3], chooser_row({" 1 )A", " 2 )S101", " 3 )S102", " 4 )S103"}));
  EXPECT_EQ(run.rows()[23], chooser_row({" 81 )End", " 82 )Enter by name", " 83 )Edit"}));
  EXPECT_EQ(run.rows()[24], padded("Enter choice, Press Enter:"));
  EXPECT_EQ(screen.find("S180"), std::string::npos);
  EXPECT_EQ(screen.find("NOTES"), std::string::npos);
}

TEST(ZolpadChooser, TheChoiceIsRoundedAndAskedAgainOutOfRange) {
  ZolpadRun zolpad("chooser-choice");
  zolpad.add("A.ZOL", "from a\r\n");
  zolpad.add("B.ZOL", "from b\r\n");
  Left left;
  auto run = zolpad.run("{F5}0{Enter}x{Enter}6{Enter}2.5{Enter}", {}, keep(left));
  EXPECT_TRUE(screen_shows(run,
                           "Enter choice, Press Enter: 0\n\nEnter choice, Press Enter: x\n\n"
                           "Enter choice, Press Enter: 6\n\nEnter choice, Press Enter: 2.5\n"));
  EXPECT_EQ(left.lines, Lines{"from b"});
  EXPECT_EQ(left.file_name, "B.ZOL");
}

TEST(ZolpadChooser, EnterByName) {
  struct NameCase {
    const char* typed;
    const char* file_name;
  };
  for (const auto& [typed, file_name] :
       {NameCase{"notes", "C:\\SUB\\notes.ZOL"}, NameCase{"a:notes.txt", "a:notes.txt"}}) {
    ZolpadRun zolpad("chooser-by-name");
    zolpad.add("KELVOR2.INI", "C:\\SUB\\\r\n 79 \r\n\r\n 7 , 0 \r\n 0 , 7 \r\n");
    std::filesystem::create_directory(zolpad.dir.path() / "SUB");
    zolpad.add("SUB/NOTES.ZOL", "notes\r\n");
    Left left;
    // NOTES is item 1, Enter by name item 3.
    auto run = zolpad.run(std::string("{F5}3{Enter}") + typed + "{Enter}", {}, keep(left));
    EXPECT_TRUE(screen_shows(
        run, "Enter choice, Press Enter: 3\n\nEnter file name (.ZOL assumed):" + std::string(typed) + "\n"));
    EXPECT_EQ(left.file_name, file_name);
    EXPECT_EQ(left.lines, left.file_name == "a:notes.txt" ? Lines{} : Lines{"notes"});
  }
}

TEST(ZolpadSave, NamesThatPassTheCheck) {
  const std::pair<const char*, bool> cases[] = {
      {"a:b.zol", true},  {"a[b.ZOL", true},  {"my file.ZOL", true}, {"a\\b]c.d.e", true}, {"ab:c.ZOL", false},
      {"a*b.ZOL", false}, {"x;y.ZOL", false}, {"a\"b.ZOL", false},   {"a:b:c.ZOL", false}, {":ab.ZOL", false},
      {"a+b.ZOL", false}, {"a,b.ZOL", false}, {"a/b.ZOL", false},    {"a?b.ZOL", false},   {"a=b.ZOL", false},
      {"a<b.ZOL", false}, {"a>b.ZOL", false}, {"a|b.ZOL", false},
  };
  for (const auto& [name, accepted] : cases) EXPECT_EQ(editor::validate_file_name(name), accepted) << name;
}

TEST(ZolpadSave, AnUntitledDocumentWithNothingTypedWritesNothing) {
  ZolpadRun zolpad("save-untitled");
  Left left;
  auto run = zolpad.run("{F7}{Enter}", numbered_lines(2), keep(left));
  EXPECT_TRUE(screen_shows(run, "\nFile to be saved (.ZOL):\n"));
  EXPECT_TRUE(files_in(zolpad.dir.path()).empty());
  EXPECT_EQ(run.screen_row(25), kHelp1);
  EXPECT_EQ(left.file_name, "");
}

TEST(ZolpadSave, ATypedNameGetsTheExtensionAndTheSettingsPath) {
  ZolpadRun zolpad("save-new");
  zolpad.add("KELVOR2.INI", "C:\r\n 79 \r\n\r\n 7 , 0 \r\n 0 , 7 \r\n");
  SoundLog sounds;
  zolpad.settings.speaker.log_path = sounds.path();
  Left left;
  // A rejected name brings the prompt back with nothing else; any key but R or Q is ignored.
  auto run = zolpad.run("{F7}a*b{Enter}lesson{Enter}x{Esc}r", document_of({"one  ", "", "three"}), keep(left));
  EXPECT_EQ(file_bytes(zolpad.dir.path() / "LESSON.ZOL"), "one  \r\n\r\nthree\r\n");
  EXPECT_EQ(left.file_name, "C:lesson.ZOL");
  EXPECT_EQ(run.screen_row(1).substr(33, 14), "<C:lesson.ZOL>");
  EXPECT_TRUE(screen_shows(run, "\nFile to be saved (.ZOL): a*b\n"));
  EXPECT_TRUE(screen_shows(run, "\nFile to be saved (.ZOL): lesson\n"));
  EXPECT_TRUE(screen_shows(run, "\n(R)eturn (Q)uit\n"));
  EXPECT_EQ(sounds.text(), "");  // no backup, no pause
  EXPECT_FALSE(std::filesystem::exists(zolpad.dir.path() / "LESSON.BAK"));
}

TEST(ZolpadSave, ReplacingKeepsTheEarlierVersionAsTheBackup) {
  ZolpadRun zolpad("save-replace");
  zolpad.add("LESSON.ZOL", "old version\r\n");
  zolpad.add("LESSON.BAK", "older version\r\n");
  SoundLog sounds;
  zolpad.settings.speaker.log_path = sounds.path();
  Left left;
  // The current name is taken when nothing is typed.
  auto run = zolpad.run("{F7}{Enter}rxy", named_lines(2, "LESSON.ZOL"), keep(left));
  EXPECT_TRUE(screen_shows(run, "\nFile to be saved (.ZOL): (LESSON.ZOL):\n"));
  EXPECT_EQ(run.pc->screen().attr_at(25, 26), 0x70);  // the name in the highlight colours
  EXPECT_TRUE(screen_shows(run, "\nLESSON.ZOL exists. Replace (Y/N)x\n"));
  EXPECT_EQ(file_bytes(zolpad.dir.path() / "LESSON.ZOL"), "line 1\r\nline 2\r\n");
  EXPECT_EQ(file_bytes(zolpad.dir.path() / "LESSON.BAK"), "old version\r\n");
  // The row stands through the six silent seconds.
  EXPECT_EQ(sounds.text(), "play mfp1p1p1\n");
  EXPECT_TRUE(screen_shows(run, "\nSaving file ...LESSON.ZOL Backup is:LESSON.BAK\n"));
  EXPECT_EQ(left.file_name, "LESSON.ZOL");
}

TEST(ZolpadSave, AScriptNamedLikeItsBackupIsReplacedWhole) {
  ZolpadRun zolpad("save-own-backup");
  zolpad.add("LESSON.BAK", "old\r\n");
  auto run = zolpad.run("{F7}lesson.bak{Enter}ry", numbered_lines(1));
  EXPECT_TRUE(screen_shows(run, "\nSaving file ...lesson.bak Backup is:lesson.BAK\n"));
  EXPECT_EQ(files_in(zolpad.dir.path()), std::vector<std::string>{"LESSON.BAK"});
  EXPECT_EQ(file_bytes(zolpad.dir.path() / "LESSON.BAK"), "line 1\r\n");
}

TEST(ZolpadSave, TheBackupNameEndsAtTheFirstFullStopOfThePath) {
  ZolpadRun zolpad("save-dotted-path");
  std::filesystem::create_directory(zolpad.dir.path() / "V1.0");
  zolpad.add("V1.0/LESSON.ZOL", "old\r\n");
  zolpad.run("{F7}C:\\V1.0\\LESSON.ZOL{Enter}ry", numbered_lines(1));
  EXPECT_EQ(file_bytes(zolpad.dir.path() / "V1.BAK"), "old\r\n");
  EXPECT_EQ(file_bytes(zolpad.dir.path() / "V1.0/LESSON.ZOL"), "line 1\r\n");
}

TEST(ZolpadSave, DecliningTheReplaceLeavesAnUntitledDocument) {
  ZolpadRun zolpad("save-decline");
  zolpad.add("A.ZOL", "kept\r\n");
  Left left;
  // Q, then N: nothing written, editing goes on; then a save under a new name with R.
  auto run = zolpad.run("{F7}a{Enter}qn{F7}b{Enter}r", numbered_lines(1), keep(left));
  EXPECT_EQ(file_bytes(zolpad.dir.path() / "A.ZOL"), "kept\r\n");
  EXPECT_EQ(file_bytes(zolpad.dir.path() / "B.ZOL"), "line 1\r\n");
  EXPECT_TRUE(screen_shows(run, "<UNTITLED>"));
  EXPECT_EQ(left.file_name, "b.ZOL");
}

TEST(ZolpadSave, QuitEndsTheProgramOnceTheFileIsWritten) {
  ZolpadRun zolpad("save-quit");
  auto run = zolpad.run("{F7}done{Enter}q", numbered_lines(1));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(file_bytes(zolpad.dir.path() / "DONE.ZOL"), "line 1\r\n");
  EXPECT_EQ(joined_screen(run), std::string(25, '\n'));
}

TEST(ZolpadSave, EscAndEnterOrYSaves) {
  for (const char* answer : {"{Enter}", "y"}) {
    ZolpadRun zolpad("save-esc");
    zolpad.run(std::string("{Esc}") + answer + "esc{Enter}r", numbered_lines(1));
    EXPECT_EQ(file_bytes(zolpad.dir.path() / "ESC.ZOL"), "line 1\r\n") << answer;
  }
}

TEST(ZolpadSave, AnEncodedScriptIsSavedPlain) {
  ZolpadRun zolpad("save-encoded");
  zolpad.add("ENC.ZOL", encoder::encode_text("secret text\r\n", encoder::derive_password_key("pw")));
  zolpad.run("pw{Enter}{F7}{Enter}ry", {}, {}, "enc");
  EXPECT_EQ(file_bytes(zolpad.dir.path() / "ENC.ZOL"), "secret text\r\n");
  EXPECT_NE(file_bytes(zolpad.dir.path() / "ENC.BAK").find('\xFE'), std::string::npos);
}

// A disk that fails the write of the new version after a few bytes.
struct WriteFaultCase {
  const char* name;
  int host_errno;
  int error;
  bool ends;  // the saving-error exit
};

void PrintTo(const WriteFaultCase& c, std::ostream* os) { *os << c.name; }

class ZolpadSaveFault : public ::testing::TestWithParam<WriteFaultCase> {};

TEST_P(ZolpadSaveFault, TheEarlierVersionIsNeverLost) {
  const WriteFaultCase& c = GetParam();
  ZolpadRun zolpad(std::string("save-fault-") + c.name);
  zolpad.add("LESSON.ZOL", "old version\r\n");
  Left left;
  auto disk = [&](editor::Editor& e) {
    named_lines(3, "LESSON.ZOL")(e);
    e.pc.dos().inject_write_fault(5, c.host_errno);
  };
  // Enter after the report; the saving-error exit then reads one item.
  auto run = zolpad.run(std::string("{F7}{Enter}ry{Enter}") + (c.ends ? "item{Enter}" : ""), disk, keep(left));
  EXPECT_TRUE(screen_shows(run, "Error  " + std::to_string(c.error) + "   Ref: 0"));
  EXPECT_EQ(file_bytes(zolpad.dir.path() / "LESSON.BAK"), "old version\r\n");
  // No part of the new version stands under the script's name.
  EXPECT_FALSE(std::filesystem::exists(zolpad.dir.path() / "LESSON.ZOL"));
  EXPECT_EQ(files_in(zolpad.dir.path()), std::vector<std::string>{"LESSON.BAK"});
  if (c.ends) {
    EXPECT_TRUE(screen_shows(run, "Error saving. File file2.BUF may contain info.\nPress Enter:\n? item"));
  } else {
    EXPECT_EQ(left.lines, (Lines{"line 1", "line 2", "line 3"}));
    EXPECT_EQ(run.screen_row(2).substr(0, 7), "line 1 ");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ZolpadSaveFault,
                         ::testing::Values(WriteFaultCase{"DiskFull", ENOSPC, 61, true},
                                           WriteFaultCase{"TooManyFiles", EMFILE, 67, true},
                                           WriteFaultCase{"BadFileName", ENAMETOOLONG, 64, true},
                                           WriteFaultCase{"ReadOnly", EROFS, 70, false},
                                           WriteFaultCase{"DeviceError", EIO, 57, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ZolpadFiles, TypedNamesStayInsideTheDrive) {
  ZolpadRun zolpad("names-inside");
  // Drive C is a folder inside the scratch folder, which holds a script.
  std::filesystem::create_directory(zolpad.dir.path() / "drive");
  zolpad.settings.dos.drives['C'] = zolpad.dir.path() / "drive";
  zolpad.add("SECRET.ZOL", "outside\r\n");
  Left left;
  // The chooser's Enter by name, then F7, each with a name that climbs out.
  auto run = zolpad.run("{F5}2{Enter}..\\SECRET{Enter}{F7}C:\\..\\OUT{Enter}r", numbered_lines(1), keep(left));
  EXPECT_TRUE(screen_shows(run, " not found"));
  EXPECT_EQ(left.lines, Lines{"line 1"});
  EXPECT_FALSE(std::filesystem::exists(zolpad.dir.path() / "OUT.ZOL"));
  EXPECT_EQ(file_bytes(zolpad.dir.path() / "SECRET.ZOL"), "outside\r\n");
  EXPECT_EQ(files_in(zolpad.dir.path()), (std::vector<std::string>{"SECRET.ZOL", "drive"}));
}

// A host limit on the size of a file (ulimit -f) is a full disk: the save
// meets it, ends by the saving-error exit, and the earlier version stays as
// the backup with nothing of the new one under the script's name.
TEST(ZolpadSave, AFileSizeLimitIsAFullDisk) {
  ScratchDir dir("zolpad-file-size-limit");
  std::string old_version;
  for (int i = 1; i <= 40; ++i) old_version += "line " + std::to_string(i) + " of the earlier version\r\n";
  write_file(dir.path() / "LESSON.ZOL", old_version);
  // Loaded at the start; one more line, F7 over the same name, Enter after
  // the report and one item for the saving-error exit.
  write_file(dir.path() / "keys.txt", "{C-F4}more{F7}{Enter}ry{Enter}x{Enter}");
  const std::string zolpad = std::string(KELVOR_BINARY_DIR) + "/zolpad";
  const rlim_t limit = old_version.size() / 2;
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    struct rlimit size_limit {
      limit, limit
    };
    if (::setrlimit(RLIMIT_FSIZE, &size_limit) != 0 || ::chdir(dir.path().c_str()) != 0) ::_exit(120);
    ::setenv("KELVOR_DISPLAY", "headless", 1);
    ::setenv("KELVOR_KEYS", "keys.txt", 1);
    ::execl(zolpad.c_str(), "zolpad", "lesson", static_cast<char*>(nullptr));
    ::_exit(121);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(file_bytes(dir.path() / "LESSON.BAK"), old_version);
  EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"LESSON.BAK", "keys.txt"}));
}

TEST(ZolpadSave, AFolderThatIsNotThereIsReportedAndEditingGoesOn) {
  ZolpadRun zolpad("save-no-folder");
  Left left;
  auto run = zolpad.run("{F7}NOSUCH\\X{Enter}r{Enter}", numbered_lines(30), keep(left));
  EXPECT_TRUE(screen_shows(run, "Error  76   Ref: 0"));
  EXPECT_EQ(left.lines.size(), 30u);
  EXPECT_EQ(left.view_offset, 0);
  EXPECT_EQ(run.screen_row(2).substr(0, 7), "line 1 ");
}

TEST(ZolpadSave, ABackupThatCannotGiveWayStopsTheSave) {
  ZolpadRun zolpad("save-backup-stays");
  zolpad.add("LESSON.ZOL", "old version\r\n");
  // A folder of the backup's name is no file to delete, and the rename fails.
  std::filesystem::create_directory(zolpad.dir.path() / "LESSON.BAK");
  auto run = zolpad.run("{F7}lesson{Enter}ry{Enter}", numbered_lines(1));
  EXPECT_TRUE(screen_shows(run, "Error  58   Ref: 0"));
  EXPECT_EQ(file_bytes(zolpad.dir.path() / "LESSON.ZOL"), "old version\r\n");
}

}  // namespace
}  // namespace kelvor::test
