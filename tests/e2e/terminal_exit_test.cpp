// How a program leaves a real terminal: whatever ends it, the terminal is
// given back in its line modes, and nothing typed for the program reaches
// the shell after it.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>

#include "tests/support/files.h"
#include "tests/support/headless_run.h"
#include "tests/support/tmux_session.h"

namespace kelvor::test {
namespace {

namespace fs = std::filesystem;

const std::string kBannerx = std::string(KELVOR_BINARY_DIR) + "/bannerx";

// A shell script that starts `program` (its process number in
// program.pid), then says how it ended and whether the terminal reads whole
// lines again, and then what the shell reads next. A sanitizer build leaves
// the fault signals to the program.
void write_run_script(const fs::path& dir, const std::string& program) {
  write_file(dir / "run.sh",
             "export ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0\n"
             "sh -c 'echo $$ > program.pid; exec \"$0\" \"$@\"' " +
                 program +
                 "\n"
                 "echo \"status $?\"\n"
                 "stty -a | grep -o -- '-*icanon' | head -n 1\n"
                 "read -r line\n"
                 "echo \"shell got [$line]\"\n"
                 "sleep 60\n");
}

struct SignalCase {
  const char* name;
  int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class FatalSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(FatalSignal, GivesTheTerminalBackAndEndsByIt) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  const SignalCase& c = GetParam();
  ScratchDir dir(std::string("e2e-signal-") + c.name);
  write_run_script(dir.path(), kBannerx);
  TmuxSession tmux(dir.path().string(), "sh run.sh");
  ASSERT_TRUE(tmux.wait_for("Enter option")) << tmux.screen();
  const pid_t pid = std::stoi(file_bytes(dir.path() / "program.pid"));
  ASSERT_EQ(::kill(pid, c.signal), 0);
  ASSERT_TRUE(tmux.wait_for("status " + std::to_string(128 + c.signal) + "\n")) << tmux.screen();
  EXPECT_TRUE(tmux.wait_for("\nicanon\n")) << tmux.screen();
}

INSTANTIATE_TEST_SUITE_P(Signals, FatalSignal,
                         ::testing::Values(SignalCase{"segv", SIGSEGV}, SignalCase{"bus", SIGBUS},
                                           SignalCase{"fpe", SIGFPE}, SignalCase{"xcpu", SIGXCPU},
                                           SignalCase{"term", SIGTERM}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A line typed ahead while the program ends: the program takes what its
// keyboard buffer holds, and the rest is dropped instead of running in the
// shell.
TEST(TypedAhead, NoTailOfItReachesTheShell) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir dir("e2e-typed-ahead");
  write_run_script(dir.path(), kBannerx);
  TmuxSession tmux(dir.path().string(), "sh run.sh");
  ASSERT_TRUE(tmux.wait_for("Enter option")) << tmux.screen();
  tmux.type("E\r" + std::string(30, 'x') + "echo LEAKED\r");
  ASSERT_TRUE(tmux.wait_for("status 0\n")) << tmux.screen();
  tmux.type("next\r");
  EXPECT_TRUE(tmux.wait_for("shell got [next]\n")) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("LEAKED"), std::string::npos) << tmux.screen();
}

// Ctrl-\ leaves at once wherever the program is; here ZOLDESK's error report
// restarts the wizard into the same failure (a kinds.cre holding a number
// too large) for as long as Enter is pressed.
TEST(CtrlBackslash, LeavesTheProgramWithStatus130) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir dir("e2e-ctrl-backslash");
  write_file(dir.path() / "kinds.cre", "\"broken\",99999,0,0,0,0,0,0,0\r\n");
  write_run_script(dir.path(), std::string(KELVOR_BINARY_DIR) + "/zoldesk /CRE");
  TmuxSession tmux(dir.path().string(), "sh run.sh");
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(tmux.wait_for("Press Any Key to Continue")) << tmux.screen();
    tmux.type(" ");
    ASSERT_TRUE(tmux.wait_for("Error: 6")) << tmux.screen();
    if (round == 0) tmux.send("Enter");
  }
  tmux.send("'C-\\'");
  ASSERT_TRUE(tmux.wait_for("status 130\n")) << tmux.screen();
  EXPECT_TRUE(tmux.wait_for("\nicanon\n")) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("Error: 6"), std::string::npos) << tmux.screen();
}

}  // namespace
}  // namespace kelvor::test
