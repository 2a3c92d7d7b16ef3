// ZOLDESK in a real terminal: the menu drawn through the terminal display
// and answered with typed keys.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/headless_run.h"
#include "tests/support/tmux_session.h"

namespace kelvor::testing {
namespace {

const std::string kZoldesk = std::string(KELVOR_BINARY_DIR) + "/zoldesk";

class ZoldeskTerminal : public ::testing::TestWithParam<const char*> {};

TEST_P(ZoldeskTerminal, ShowsTheMenuAndEndsOnSix) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir dir(std::string("e2e-menu-") + GetParam());
  TmuxSession tmux(dir.path().string(), "env TERM=" + std::string(GetParam()) + " " + kZoldesk);
  ASSERT_TRUE(tmux.wait_for("CHOOSE :")) << tmux.screen();
  std::string screen = tmux.screen();
  EXPECT_NE(screen.find("                         KELVOR UTILITIES PROGRAM 2.10"), std::string::npos);
  EXPECT_NE(screen.find("   (5)RUN CREATE - Create a tutorial"), std::string::npos);
  tmux.type("abc");
  ASSERT_TRUE(tmux.wait_for("CHOOSE :abc"));
  tmux.send("Enter");
  // An answer without a number draws the menu afresh.
  ASSERT_TRUE(tmux.wait_for("CHOOSE :\n")) << tmux.screen();
  tmux.type("6");
  tmux.send("Enter");
  ASSERT_TRUE(tmux.wait_until_dead()) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("KELVOR UTILITIES"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Terms, ZoldeskTerminal,
                         ::testing::Values("xterm-256color", "tmux-256color", "screen-256color"),
                         [](const auto& info) {
                           std::string n = info.param;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

TEST(ZoldeskSmallTerminal, SaysSoAndDrawsOnceTheTerminalIsLargeEnough) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir dir("e2e-small");
  TmuxSession tmux(dir.path().string(), kZoldesk, "xterm-256color", 70, 20);
  ASSERT_TRUE(tmux.wait_for("KELVOR needs a terminal of at least 80x25; this one is 70x20")) << tmux.screen();
  tmux.resize(80, 25);
  ASSERT_TRUE(tmux.wait_for("CHOOSE :")) << tmux.screen();
  tmux.type("6");
  tmux.send("Enter");
  EXPECT_TRUE(tmux.wait_until_dead());
}

}  // namespace
}  // namespace kelvor::testing
