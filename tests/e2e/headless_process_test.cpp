// The real executable in headless mode, as a scripted run uses it: a key
// script file, numbered dumps, and the status when the keys run out.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/files.h"
#include "tests/support/headless_run.h"
#include "tests/support/tmux_session.h"

namespace kelvor::test {
namespace {

const std::string kZoldesk = std::string(KELVOR_BINARY_DIR) + "/zoldesk";

struct ProcessResult {
  int status;
  std::string output;
};

// ZOLDESK started in `dir`, which is so its drive C.
ProcessResult run_scripted(const ScratchDir& dir, const std::string& keys, const std::string& args = "") {
  write_file(dir.path() / "keys.txt", keys);
  std::string cmd = "cd '" + dir.path().string() + "' && KELVOR_DISPLAY=headless KELVOR_KEYS=keys.txt " +
                    "KELVOR_SCREENS=screens " + kZoldesk + " " + args + " 2>&1; echo \"status=$?\"";
  std::string out = shell_output(cmd);
  size_t at = out.rfind("status=");
  return {std::stoi(out.substr(at + 7)), out.substr(0, at)};
}

TEST(HeadlessProcess, DumpsEveryWaitAndStopsWithStatusThreeWhenKeysRunOut) {
  ScratchDir dir("headless-process");
  auto result = run_scripted(dir, "ab\r\n{Bksp}{Bksp}");
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.output, "keys exhausted\n");
  // One dump per wait (five keys asked for: a, b, two Backspaces, and the
  // wait that found the script used up) and one at the end.
  for (const char* name : {"0001.txt", "0005.txt", "0006.txt"})
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "screens" / name)) << name;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "screens" / "0007.txt"));
  std::string dump = file_bytes(dir.path() / "screens" / "0003.txt");
  std::istringstream lines(dump);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    if (count == 22) {
      EXPECT_EQ(line, "CHOOSE :ab" + std::string(70, ' '));
    } else if (count == 26) {
      EXPECT_EQ(line, "--");
    } else if (count > 26 && count <= 51) {
      EXPECT_EQ(line.size(), 160u);
    } else if (count == 52) {
      EXPECT_EQ(line, "cursor 22 11 shown");
    }
  }
  EXPECT_EQ(count, 52);
}

TEST(HeadlessProcess, EndsWithStatusZeroAndALastDump) {
  ScratchDir dir("headless-end");
  auto result = run_scripted(dir, "6{Enter}");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "");
  std::string last = file_bytes(dir.path() / "screens" / "0003.txt");
  EXPECT_EQ(last.substr(0, 80), std::string(80, ' '));
  EXPECT_NE(last.find("cursor 1 1 hidden"), std::string::npos);
}

TEST(HeadlessProcess, BadKeyScriptIsRefusedWithoutRunning) {
  ScratchDir dir("headless-bad");
  auto result = run_scripted(dir, "{Nope}");
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.output.find("unknown key name {Nope}"), std::string::npos);
}

// The audio library, and the fifty libraries it brings along, come in at the
// first sound, not when a program starts.
TEST(ProgramStart, NoProgramLinksTheAudioLibrary) {
  for (const char* program : {"zoldesk", "scorer", "bannerx"}) {
    std::string libraries = shell_output("ldd '" + std::string(KELVOR_BINARY_DIR) + "/" + program + "' 2>&1");
    ASSERT_NE(libraries.find("libc.so"), std::string::npos) << program << ":\n" << libraries;
    EXPECT_EQ(libraries.find("libSDL2"), std::string::npos) << program << ":\n" << libraries;
  }
}

// The stand-in kelvor_key_echo starts another of itself on "!": the child
// takes the keys after it, the parent goes on after the child's "q", and
// the dumps of both are one numbered sequence in the one folder.
TEST(HeadlessProcess, AStartedProgramContinuesTheScriptAndTheDumps) {
  ScratchDir dir("headless-child");
  write_file(dir.path() / "keys.txt", "a!bqcq");
  const std::string bin = KELVOR_BINARY_DIR;
  std::string out = shell_output("cd '" + dir.path().string() + "' && PATH='" + bin +
                                 "':\"$PATH\" KELVOR_DISPLAY=headless KELVOR_KEYS=keys.txt KELVOR_SCREENS=screens " +
                                 bin + "/kelvor_key_echo kelvor_key_echo 2>&1; echo \"status=$?\"");
  EXPECT_EQ(out, "status=0\n");
  // Parent: waits for a and !; child: waits for b and q, ends; parent:
  // waits for c and q, ends.
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "screens" / "0008.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "screens" / "0009.txt"));
  std::string child_end = file_bytes(dir.path() / "screens" / "0005.txt");
  std::string last = file_bytes(dir.path() / "screens" / "0008.txt");
  EXPECT_EQ(child_end.substr(0, 4 * 81), last.substr(0, 4 * 81));  // the parent shows what the child left
  std::string rows;
  for (int r = 0; r < 7; ++r) rows += last.substr(static_cast<size_t>(r) * 81, 12) + "|";
  EXPECT_EQ(rows, "key 97 30   |key 33 2    |key 98 48   |key 113 16  |status 0    |key 99 46   |key 113 16  |");
  EXPECT_EQ(file_bytes(dir.path() / "keys.txt"), "a!bqcq");  // the user's script is never written
}

// A host limit on the size of a file (ulimit -f) is a full disk: the write
// that meets it fails with error 61, which BANNERX's recovery takes, and
// what came before it stays in the file.
TEST(HeadlessProcess, AFileSizeLimitIsAFullDisk) {
  ScratchDir dir("file-size-limit");
  write_file(dir.path() / "keys.txt",
             "F{Enter}BIG.BAN{Enter}WWWWWWWWWWW{Enter}go on{Enter}"
             "F{Enter}NEW.BAN{Enter}A{Enter}E{Enter}");
  const std::string bannerx = std::string(KELVOR_BINARY_DIR) + "/bannerx";
  constexpr rlim_t kLimit = 500;
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    struct rlimit limit {
      kLimit, kLimit
    };
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || ::chdir(dir.path().c_str()) != 0) ::_exit(120);
    ::setenv("KELVOR_DISPLAY", "headless", 1);
    ::setenv("KELVOR_KEYS", "keys.txt", 1);
    ::execl(bannerx.c_str(), "bannerx", static_cast<char*>(nullptr));
    ::_exit(121);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "BIG.BAN"), kLimit);
  EXPECT_GT(std::filesystem::file_size(dir.path() / "NEW.BAN"), 0u);
}

}  // namespace
}  // namespace kelvor::test
