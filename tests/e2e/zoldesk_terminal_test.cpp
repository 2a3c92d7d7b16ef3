// ZOLDESK in a real terminal: the menu drawn through the terminal display
// and answered with typed keys.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/files.h"
#include "tests/support/headless_run.h"
#include "tests/support/tmux_session.h"

namespace kelvor::test {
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

INSTANTIATE_TEST_SUITE_P(Terms, ZoldeskTerminal, ::testing::ValuesIn(kelvor::test::kTerminalTypes),
                         kelvor::test::terminal_test_name);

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

// A terminal of 80x24, the usual default: the program asks it for 80x25
// (tmux does not follow), then shows how to leave; nothing typed meanwhile
// reaches the program, and only Ctrl-C ends it.
TEST(ZoldeskSmallTerminal, AsksForTheSizeAndLeavesOnCtrlCAlone) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir dir("e2e-80x24");
  const std::string log = (dir.path() / "terminal.log").string();
  // The program starts once the output is being logged; the shell tells
  // its status.
  TmuxSession tmux(dir.path().string(), "sh -c 'read go; " + kZoldesk + "; echo status \\$?; sleep 60'",
                   "xterm-256color", 80, 24);
  tmux.log_output(log);
  tmux.send("Enter");
  const std::string message = "Resize the window to 80x25 or more, or press Ctrl-C to leave";
  ASSERT_TRUE(tmux.wait_for(message)) << tmux.screen();
  EXPECT_NE(file_bytes(log).find("\x1b[8;25;80t"), std::string::npos);
  tmux.type("6");
  tmux.send("Enter");
  tmux.send("C-d");
  // The program reads them at once; the resize must come after.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  tmux.resize(80, 25);
  // The menu is still waiting for its first key.
  ASSERT_TRUE(tmux.wait_for("CHOOSE :\n")) << tmux.screen();
  tmux.resize(80, 24);
  ASSERT_TRUE(tmux.wait_for(message)) << tmux.screen();
  tmux.send("C-c");
  ASSERT_TRUE(tmux.wait_for("\nstatus 130\n")) << tmux.screen();
  // The terminal is given back: the program's screen is gone.
  EXPECT_EQ(tmux.screen().find("Resize the window"), std::string::npos) << tmux.screen();
}

// A terminal type that cannot place the cursor, or that nobody knows, is
// refused before anything is drawn, and the terminal keeps its line modes.
class RefusedTerminal : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusedTerminal, EndsWithStatusOneAndSaysWhy) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir dir("e2e-refused");
  TmuxSession tmux(dir.path().string(),
                   "sh -c 'env TERM=" + std::string(GetParam()) + " " + kZoldesk + "; echo status \\$?; sleep 60'");
  ASSERT_TRUE(tmux.wait_for("\nstatus 1\n")) << tmux.screen();
  EXPECT_NE(tmux.screen().find(std::string("KELVOR cannot ")), std::string::npos) << tmux.screen();
  EXPECT_NE(tmux.screen().find(std::string("\"") + GetParam() + "\""), std::string::npos) << tmux.screen();
}

INSTANTIATE_TEST_SUITE_P(Terms, RefusedTerminal, ::testing::Values("dumb", "no-such-terminal"),
                         kelvor::test::terminal_test_name);

}  // namespace
}  // namespace kelvor::test

namespace kelvor::test {
namespace {

// Function keys decoded in a real terminal: in the wizard's line entry F1
// types its key text from CREATE.INI and F10 its ".A".
class WizardKeysTerminal : public ::testing::TestWithParam<const char*> {};

TEST_P(WizardKeysTerminal, FunctionKeysTypeTheirTexts) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir dir(std::string("e2e-keys-") + GetParam());
  write_file(dir.path() / "CREATE.INI",
             crlf({"C", " 0 , 7 ", "\"Hello\"", "\"\"", "\"\"", "\"\"", "\"\"", "\"\"", "\"\"", "\"\""}));
  TmuxSession tmux(dir.path().string(), "env TERM=" + std::string(GetParam()) + " " + kZoldesk + " /CRE");
  ASSERT_TRUE(tmux.wait_for("Press Any Key to Continue")) << tmux.screen();
  tmux.type(" ");
  ASSERT_TRUE(tmux.wait_for(" Choose :?")) << tmux.screen();
  tmux.type("2");
  tmux.send("Enter");
  ASSERT_TRUE(tmux.wait_for("Enter a storage name of not more than 8 characters: ?")) << tmux.screen();
  tmux.type("keys");
  tmux.send("Enter");
  ASSERT_TRUE(tmux.wait_for("We will now create a title screen")) << tmux.screen();
  tmux.send("F1");
  ASSERT_TRUE(tmux.wait_for(">Hello")) << tmux.screen();
  tmux.send("F10");
  EXPECT_TRUE(tmux.wait_for(">Hello.A")) << tmux.screen();
}

INSTANTIATE_TEST_SUITE_P(Terms, WizardKeysTerminal, ::testing::ValuesIn(kelvor::test::kTerminalTypes),
                         kelvor::test::terminal_test_name);

}  // namespace
}  // namespace kelvor::test
