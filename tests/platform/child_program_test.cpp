// Programs a running program starts through the command interpreter: a
// command line it waits for, and the interactive interpreter.
#include "platform/child_program.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/support/files.h"
#include "tests/support/headless_run.h"

namespace kelvor::test {
namespace {

namespace fs = std::filesystem;

void make_script(const fs::path& p, const std::string& body) {
  write_file(p, "#!/bin/sh\n" + body);
  ::chmod(p.c_str(), 0755);
}

TEST(CommandShell, IsTheSettingsShellWithNoArgumentsInTheStartFolder) {
  ScratchDir dir("shell");
  make_script(dir.path() / "myshell", "echo \"$# $(pwd)\" > shell.txt\nexit 5\n");
  platform::Settings settings = dir.settings();
  settings.command.shell = (dir.path() / "myshell").string();
  int status = -1;
  run_headless(settings, "", "", [&](platform::Pc& pc, const std::string&) { status = run_command_shell(pc); });
  EXPECT_EQ(status, 5);
  EXPECT_EQ(file_bytes(dir.path() / "shell.txt"), "0 " + fs::canonical(dir.path()).string() + "\n");
}

TEST(CommandShell, AShellThatIsNotThereGivesTheShellsStatus) {
  ScratchDir dir("no-shell");
  platform::Settings settings = dir.settings();
  settings.command.shell = "kelvor-no-such-shell";
  int status = -1;
  run_headless(settings, "", "", [&](platform::Pc& pc, const std::string&) { status = run_command_shell(pc); });
  EXPECT_EQ(status, 127);
}

TEST(CommandAndWait, RunsTheLineAndGivesItsStatus) {
  ScratchDir dir("and-wait");
  make_script(dir.path() / "HELPER", "echo \"$@\" > ran.txt\nexit 4\n");
  std::vector<int> statuses;
  ::testing::internal::CaptureStdout();
  run_headless(dir.settings(), "", "", [&](platform::Pc& pc, const std::string&) {
    statuses.push_back(run_command_and_wait(pc, "helper one two"));
    statuses.push_back(run_command_and_wait(pc, "nosuch"));
  });
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Bad command or file name\n");
  EXPECT_EQ(statuses, (std::vector<int>{4, -1}));
  EXPECT_EQ(file_bytes(dir.path() / "ran.txt"), "one two\n");
}

}  // namespace
}  // namespace kelvor::test
