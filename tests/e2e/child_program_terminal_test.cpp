// Programs started by another in a real terminal: the help viewer run and
// waited for, and the interactive command interpreter, each given the
// terminal and giving it back. The stand-in kelvor_key_echo starts them
// ("!" its command tail, "$" the shell) and writes "status N" afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/headless_run.h"
#include "tests/support/tmux_session.h"

namespace kelvor::test {
namespace {

namespace fs = std::filesystem;

class ChildProgramTerminal : public ::testing::TestWithParam<const char*> {};

TEST_P(ChildProgramTerminal, TheHelpViewerAndTheShellGetTheTerminalAndGiveItBack) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir dir(std::string("e2e-child-") + GetParam());
  fs::copy_file(fs::path(KELVOR_SOURCE_DIR) / "data" / "zol.hlp", dir.path() / "zol.hlp");
  const std::string bin = KELVOR_BINARY_DIR;
  TmuxSession tmux(dir.path().string(), "env TERM=" + std::string(GetParam()) + " PATH=" + bin +
                                            ":/usr/bin:/bin COMSPEC=/bin/sh PS1=shell-ready\\> " + bin +
                                            "/kelvor_key_echo wqhelp zol.hlp");
  tmux.type("a");
  ASSERT_TRUE(tmux.wait_for("key 97 30\n")) << tmux.screen();
  tmux.type("!");
  ASSERT_TRUE(tmux.wait_for(" ZOL.HLP   lines 1-24 of 88")) << tmux.screen();
  tmux.send("PageDown");
  ASSERT_TRUE(tmux.wait_for(" ZOL.HLP   lines 25-48 of 88")) << tmux.screen();
  tmux.send("Escape");
  // The help viewer leaves a cleared screen, which the caller now shows.
  ASSERT_TRUE(tmux.wait_for("status 0\n")) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("key 97 30"), std::string::npos) << tmux.screen();

  tmux.type("$");
  ASSERT_TRUE(tmux.wait_for("shell-ready>")) << tmux.screen();
  tmux.type("echo shell-$((2+3))");
  tmux.send("Enter");
  ASSERT_TRUE(tmux.wait_for("shell-5")) << tmux.screen();
  tmux.type("exit 4");
  tmux.send("Enter");
  // Back in the caller, on its own screen, with the shell's status.
  ASSERT_TRUE(tmux.wait_for("status 0\nkey 36 5\nstatus 4\n")) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("shell-5"), std::string::npos) << tmux.screen();
  tmux.type("q");
  EXPECT_TRUE(tmux.wait_until_dead()) << tmux.screen();
}

INSTANTIATE_TEST_SUITE_P(Terms, ChildProgramTerminal, ::testing::ValuesIn(kelvor::test::kTerminalTypes),
                         kelvor::test::terminal_test_name);

}  // namespace
}  // namespace kelvor::test
