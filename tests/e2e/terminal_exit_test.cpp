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

// A shell script that starts BANNERX (its process number in bannerx.pid),
// then says how it ended and whether the terminal reads whole lines again.
// A sanitizer build leaves the fault signals to the program.
void write_run_script(const fs::path& dir) {
  write_file(dir / "run.sh",
             "export ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0\n"
             "sh -c 'echo $$ > bannerx.pid; exec \"$0\"' " + kBannerx + "\n"
             "echo \"status $?\"\n"
             "stty -a | grep -o -- '-*icanon' | head -n 1\n"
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
  write_run_script(dir.path());
  TmuxSession tmux(dir.path().string(), "sh run.sh");
  ASSERT_TRUE(tmux.wait_for("Enter option")) << tmux.screen();
  const pid_t pid = std::stoi(file_bytes(dir.path() / "bannerx.pid"));
  ASSERT_EQ(::kill(pid, c.signal), 0);
  ASSERT_TRUE(tmux.wait_for("status " + std::to_string(128 + c.signal) + "\n")) << tmux.screen();
  EXPECT_TRUE(tmux.wait_for("\nicanon\n")) << tmux.screen();
}

INSTANTIATE_TEST_SUITE_P(Signals, FatalSignal,
                         ::testing::Values(SignalCase{"segv", SIGSEGV}, SignalCase{"bus", SIGBUS},
                                           SignalCase{"fpe", SIGFPE}, SignalCase{"xcpu", SIGXCPU},
                                           SignalCase{"term", SIGTERM}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace kelvor::test
