// Programs a running program starts through the command interpreter: a
// command line it waits for, the interactive interpreter, and the command
// left typed ahead at its end. The two programs share the screen, and in a
// headless run one key script and one numbering of dumps.
#include "platform/child_program.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/handover.h"
#include "platform/key_script.h"
#include "platform/kits/display_types.h"
#include "tests/support/files.h"
#include "tests/support/headless_run.h"

namespace kelvor::test {
namespace {

namespace fs = std::filesystem;
using platform::Key;
using platform::Pc;

void make_script(const fs::path& p, const std::string& body) {
  write_file(p, "#!/bin/sh\n" + body);
  ::chmod(p.c_str(), 0755);
}

// Settings that find the stand-in program kelvor_key_echo, which shows each
// key it reads as "key CHAR SCAN" and ends after "q".
platform::Settings with_key_echo(const ScratchDir& dir) {
  platform::Settings s = dir.settings();
  s.command.search_path = KELVOR_BINARY_DIR;
  s.command.temp_folder = dir.path();
  return s;
}

std::string row(const std::string& dump, int r) { return dump.substr(static_cast<size_t>(r - 1) * 81, 80); }
std::string trimmed(std::string s) { return s.erase(s.find_last_not_of(' ') + 1); }

TEST(CommandShell, IsTheSettingsShellWithNoArgumentsInTheStartFolder) {
  ScratchDir dir("shell");
  make_script(dir.path() / "myshell", "echo \"$# $(pwd)\" > shell.txt\nexit 5\n");
  platform::Settings settings = dir.settings();
  settings.command.shell = (dir.path() / "myshell").string();
  int status = -1;
  run_headless(settings, "", "", [&](Pc& pc, const std::string&) { status = run_command_shell(pc); });
  EXPECT_EQ(status, 5);
  EXPECT_EQ(file_bytes(dir.path() / "shell.txt"), "0 " + fs::canonical(dir.path()).string() + "\n");
}

TEST(CommandShell, AShellThatIsNotThereGivesTheShellsStatus) {
  ScratchDir dir("no-shell");
  platform::Settings settings = dir.settings();
  settings.command.shell = "kelvor-no-such-shell";
  int status = -1;
  run_headless(settings, "", "", [&](Pc& pc, const std::string&) { status = run_command_shell(pc); });
  EXPECT_EQ(status, 127);
}

TEST(CommandAndWait, RunsTheLineAndGivesItsStatus) {
  ScratchDir dir("and-wait");
  make_script(dir.path() / "HELPER", "echo \"$@\" > ran.txt\nexit 4\n");
  std::vector<int> statuses;
  ::testing::internal::CaptureStdout();
  run_headless(dir.settings(), "", "", [&](Pc& pc, const std::string&) {
    statuses.push_back(run_command_and_wait(pc, "helper one two"));
    statuses.push_back(run_command_and_wait(pc, "nosuch"));
  });
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Bad command or file name\n");
  EXPECT_EQ(statuses, (std::vector<int>{4, -1}));
  EXPECT_EQ(file_bytes(dir.path() / "ran.txt"), "one two\n");
}

// A parent reads "x", starts the key echo, which takes "a" and "q", and
// reads "z" afterwards; the dumps of both are one sequence, kept in memory
// or written to the screens folder.
class ParentAndChild : public ::testing::TestWithParam<bool> {};

TEST_P(ParentAndChild, ShareOneKeyScriptScreenAndDumpNumbering) {
  const bool to_folder = GetParam();
  ScratchDir dir(to_folder ? "handover-folder" : "handover-kept");
  platform::Settings settings = with_key_echo(dir);
  if (to_folder) settings.display.screens_dir = (dir.path() / "screens").string();
  std::vector<Key> parent_keys;
  int status = -1;
  std::string row3_after;
  auto run = run_headless(settings, "xaqz", "", [&](Pc& pc, const std::string&) {
    pc.screen().write("parent screen");
    pc.screen().new_line();
    parent_keys.push_back(pc.keyboard().wait_key());
    status = run_command_and_wait(pc, "KELVOR_KEY_ECHO");
    for (int c = 1; c <= 80; ++c) row3_after += static_cast<char>(pc.screen().char_at(3, c));
    parent_keys.push_back(pc.keyboard().wait_key());
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(parent_keys, (std::vector<Key>{Key::character('x'), Key::character('z')}));
  EXPECT_EQ(trimmed(row3_after), "key 113 16");  // the parent sees the screen the child left

  // 1 parent waits for x; 2, 3 the child waits for a and q; 4 the child
  // ends; 5 the parent waits for z; 6 the parent ends.
  std::vector<std::string> dumps;
  if (to_folder) {
    for (int n = 1; n <= 6; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "%04d.txt", n);
      dumps.push_back(file_bytes(dir.path() / "screens" / name));
    }
    EXPECT_FALSE(fs::exists(dir.path() / "screens" / "0007.txt"));
  } else {
    dumps = run.dumps();
  }
  ASSERT_EQ(dumps.size(), 6u);
  EXPECT_EQ(trimmed(row(dumps[1], 1)), "parent screen");  // the child starts on the parent's screen
  EXPECT_EQ(trimmed(row(dumps[1], 2)), "");
  EXPECT_EQ(trimmed(row(dumps[2], 2)), "key 97 30");
  EXPECT_EQ(trimmed(row(dumps[3], 3)), "key 113 16");
  EXPECT_EQ(dumps[4], dumps[3]);
  // The hand-over files are gone.
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().rfind("kelvor-handover", 0), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Dumps, ParentAndChild, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "InTheScreensFolder" : "KeptInMemory"; });

TEST(ChildHandover, AChildThatUsesUpTheKeysLeavesTheParentNone) {
  ScratchDir dir("handover-exhausted");
  int status = -1;
  ::testing::internal::CaptureStderr();
  auto run = run_headless(with_key_echo(dir), "{wait 2}a", "", [&](Pc& pc, const std::string&) {
    status = run_command_and_wait(pc, "kelvor_key_echo");
    pc.keyboard().wait_key();
  });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "keys exhausted\nkeys exhausted\n");
  EXPECT_EQ(status, 3);
  EXPECT_EQ(run.status, 3);
  // Child: waits for a, waits for nothing, ends. Parent: waits, ends.
  EXPECT_EQ(run.dumps().size(), 5u);
}

// Row r of the graphics screen's text cells, without trailing blanks.
std::string graphics_row(Pc& pc, int r) {
  std::string out;
  for (int c = 1; c <= pc.graphics().text_cols(); ++c) out += static_cast<char>(pc.graphics().char_at(r, c));
  return trimmed(out);
}

// The parent leaves a 640 x 480 screen with a colour of its own; the child
// reports it, switches to the 256-colour mode and draws; the parent then
// shows the child's screen. Both run on one key script.
TEST(ChildHandover, AGraphicsScreenWithItsPaletteGoesToTheChildAndBack) {
  ScratchDir dir("handover-graphics");
  std::string child_report, child_last;
  int child_pixel = -1;
  platform::Palette::State palette;
  bool type_8 = false;
  auto run = run_headless(with_key_echo(dir), "Gq", "", [&](Pc& pc, const std::string&) {
    pc.screen().set_mode(12);
    pc.graphics().pset(300, 300, 9);
    pc.graphics().set_palette_register(9, 20);
    pc.graphics().set_dac(20, 10, 20, 30);
    run_command_and_wait(pc, "kelvor_key_echo");
    type_8 = pc.graphics().mode() == *platform::gx_display_type(8)->mode;
    child_pixel = pc.graphics().point(100, 100);
    palette = pc.graphics().palette().state();
    child_report = graphics_row(pc, 1);
    child_last = graphics_row(pc, 2);
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(child_report, "18 9 10,20,30");  // mode 12h, the pixel, its colour
  EXPECT_TRUE(type_8);
  EXPECT_EQ(child_pixel, 200);
  EXPECT_EQ(palette.dac[200], (std::array<uint8_t, 3>{1, 2, 3}));
  EXPECT_EQ(child_last, "key 113 16");
}

// The interpreter's line gives the tail with its blanks; the child starts
// at the time the parent reached and the parent goes on at the child's.
TEST(ChildHandover, TheTailWithItsBlanksAndTheClockPassToTheChild) {
  ScratchDir dir("handover-tail");
  int64_t after = 0;
  auto run = run_headless(with_key_echo(dir), "{wait 3}xTC{wait 2}q", "", [&](Pc& pc, const std::string&) {
    pc.keyboard().wait_key();
    run_command_and_wait(pc, "kelvor_key_echo   a  b ");
    after = pc.clock().now_us();
  });
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> rows = run.rows();
  EXPECT_EQ(trimmed(rows[1]), "tail [  a  b ]");
  EXPECT_EQ(trimmed(rows[3]), "clock 3");
  EXPECT_GE(after, 5'000'000);
  EXPECT_LT(after, 6'000'000);
}

// What is not a program of the suite changes nothing: the parent keeps its
// screen and every key, waits included.
TEST(ChildHandover, AProgramOutsideTheSuiteLeavesScreenAndKeysAsTheyWere) {
  ScratchDir dir("handover-outside");
  make_script(dir.path() / "other", "cat \"$KELVOR_KEYS\" > seen.txt\n");
  std::vector<Key> keys;
  platform::Settings settings = with_key_echo(dir);
  ::testing::internal::CaptureStdout();
  auto run = run_headless(settings, "a{wait 1.5}b", "", [&](Pc& pc, const std::string&) {
    pc.screen().write("mine");
    run_command_and_wait(pc, "other");
    run_command_and_wait(pc, "nosuch");
    int64_t before = pc.clock().now_us();
    keys.push_back(pc.keyboard().wait_key());
    keys.push_back(pc.keyboard().wait_key());
    EXPECT_EQ(pc.clock().now_us() - before, 1'500'000);
  });
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(file_bytes(dir.path() / "seen.txt"), "a{wait 1.500000}b");
  EXPECT_EQ(keys, (std::vector<Key>{Key::character('a'), Key::character('b')}));
  EXPECT_EQ(trimmed(run.rows(0)[0]), "mine");
}

// The command left typed ahead runs once the program has ended; it starts
// with the keys still in the BIOS buffer, then the rest of the script.
TEST(ChildHandover, TheTypedAheadProgramTakesTheBufferedKeysThenTheScript) {
  ScratchDir dir("handover-typed");
  fs::create_symlink(fs::path(KELVOR_BINARY_DIR) / "kelvor_key_echo", dir.path() / "echo");
  auto run = run_headless(with_key_echo(dir), "cq", "", [&](Pc& pc, const std::string&) {
    for (char c : std::string("echo\rb")) pc.keyboard().type_ahead(Key::character(static_cast<uint8_t>(c)));
  });
  EXPECT_EQ(run.status, 0);
  // The parent's last dump, then the child's waits for b, c and q, and its end.
  ASSERT_EQ(run.dumps().size(), 5u);
  EXPECT_EQ(trimmed(row(run.dumps()[4], 1)), "key 98 48");
  EXPECT_EQ(trimmed(row(run.dumps()[4], 2)), "key 99 46");
  EXPECT_EQ(trimmed(row(run.dumps()[4], 3)), "key 113 16");
}

// A program started by another gives back its screen, its dump count and
// the keys it did not use, those in the BIOS buffer first.
TEST(ChildHandover, AChildGivesBackWhatItLeft) {
  ScratchDir dir("hand-back");
  platform::ScreenHandover inherited;
  inherited.cells[0] = 'P';
  inherited.cells[1] = 0x1F;
  inherited.cursor_row = 2;
  inherited.cursor_col = 7;
  inherited.dumps = 41;
  platform::Settings settings = dir.settings();
  settings.handover.state_file = dir.path() / "screen";
  settings.handover.key_file = dir.path() / "keys";
  settings.handover.inherited = inherited;
  auto run = run_headless(settings, "ab{F1}{wait 2}c", "", [&](Pc& pc, const std::string&) {
    EXPECT_EQ(pc.screen().char_at(1, 1), 'P');
    EXPECT_EQ(pc.screen().attr_at(1, 1), 0x1F);
    EXPECT_EQ(pc.screen().row(), 2);
    EXPECT_EQ(pc.screen().col(), 7);
    pc.keyboard().wait_key();
    pc.screen().write("child");
    pc.keyboard().type_ahead(Key::character('z'));
  });
  hand_back(*run.pc);
  platform::ScreenHandover back = platform::read_handover_file(dir.path() / "screen");
  EXPECT_EQ(back.dumps, 43);  // its wait and its end
  EXPECT_EQ(back.cells[0], 'P');
  EXPECT_EQ(back.cells[2 * (80 + 6)], 'c');
  EXPECT_EQ(back.cursor_row, 2);
  EXPECT_EQ(back.cursor_col, 12);
  EXPECT_EQ(file_bytes(dir.path() / "keys"), "zb{F1}{wait 2.000000}c");
}

}  // namespace
}  // namespace kelvor::test
