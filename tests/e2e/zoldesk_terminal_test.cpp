// ZOLDESK in a real terminal: the menu drawn through the terminal display
// and answered with typed keys.
#include <gtest/gtest.h>

#include <filesystem>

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

INSTANTIATE_TEST_SUITE_P(Terms, ZoldeskTerminal,
::testing::ValuesIn(kelvor::test::kTerminalTypes),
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
  write_file(dir.path() / "CREATE.INI", crlf({"C", " 0 , 7 ", "\"Hello\"", "\"\"", "\"\"", "\"\"", "\"\"", "\"\"",
                                              "\"\"", "\"\""}));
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

INSTANTIATE_TEST_SUITE_P(Terms, WizardKeysTerminal,
::testing::ValuesIn(kelvor::test::kTerminalTypes),
                         kelvor::test::terminal_test_name);

}  // namespace
}  // namespace kelvor::test
