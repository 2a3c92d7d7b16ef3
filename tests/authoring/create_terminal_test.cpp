// The wizard in a real terminal: a short tutorial typed through tmux, then
// the hand-over to a stand-in player by the typed-ahead ZOL.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/authoring/wizard_run.h"
#include "tests/support/tmux_session.h"

namespace kelvor::test {
namespace {

const std::string kZoldesk = std::string(KELVOR_BINARY_DIR) + "/zoldesk";

TEST(CreateTerminal, AuthorsATutorialAndStartsThePlayer) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir dir("e2e-create");
  // The stand-in player notes how it was started: its arguments, and whether
  // it has the terminal for its input and output.
  write_file(dir.path() / "zol",
             "#!/bin/sh\n"
             "if [ -t 0 ] && [ -t 1 ]; then t=terminal; else t=no-terminal; fi\n"
             "echo \"$# arguments, $t\" > player.ran\n"
             "echo \"PLAYER STARTED WITH $# ARGUMENTS\"\n");
  ::chmod((dir.path() / "zol").c_str(), 0755);
  TmuxSession tmux(dir.path().string(), "env PATH=/usr/bin:/bin " + kZoldesk + " /CRE");

  auto step = [&tmux](const std::string& shown) {
    ASSERT_TRUE(tmux.wait_for(shown)) << shown << "\n" << tmux.screen();
  };
  step("Press Any Key to Continue");
  tmux.type(" ");
  step(" Choose :?");
  tmux.type("2");
  tmux.send("Enter");
  step("Enter a storage name of not more than 8 characters: ?");
  tmux.type("demo");
  tmux.send("Enter");
  step("We will now create a title screen");
  tmux.type("Hello class");
  step(">Hello class");
  tmux.send("Escape");
  step("Does the title look okay (Y/N) ?");
  tmux.type("y");
  step("Choose (T)ext, (Q)uestion, (E)nd or (H)elp :");
  tmux.type("t");
  step("Enter text on the following lines");
  tmux.type("Some text");
  tmux.send("Enter");
  tmux.type("more");
  step(">more");
  tmux.send("Escape");
  step("Choose (T)ext, (Q)uestion, (E)nd or (H)elp :");
  tmux.type("q");
  step("Question Creation");
  tmux.type("Why?");
  step(">Why?");
  tmux.send("Escape");
  step("RIGHT ANSWERS SECTION");
  tmux.type("because");
  tmux.send("Enter");
  step("QUESTIONS STORED THIS RUN = 1");
  tmux.type("e");
  step("(S)top");
  tmux.type("s");
  step("Do you want to begin ZOL (Y/N)");
  tmux.type("y");
  // The player runs in the terminal ZOLDESK gave back, by its name alone.
  // (Its own output is not read back from the pane: tmux's switch back from
  // the alternate screen races with capture-pane under load.)
  ASSERT_TRUE(tmux.wait_until_dead()) << tmux.screen();
  EXPECT_EQ(file_bytes(dir.path() / "player.ran"), "0 arguments, terminal\n");

  const std::string pause = ".pause (*Please press ENTER to continue*)";
  EXPECT_EQ(file_bytes(dir.path() / "DEMO.ZOL"), crlf({".cls",
                                                       ".skip  10 ",
                                                       std::string(34, ' ') + "Hello class",
                                                       ".skip  9 ",
                                                       pause,
                                                       ".cls",
                                                       "Some text",
                                                       "more",
                                                       "",
                                                       "",
                                                       pause,
                                                       ".cls",
                                                       "@BEGIN QUESTION",
                                                       "",
                                                       "@TRIES  1 ",
                                                       "Why?",
                                                       "",
                                                       "@READ (*Please enter your answer here: *)",
                                                       "@RIGHT (*because*) KEYWORD",
                                                       "",
                                                       "@END QUESTION",
                                                       ".Pau (*Please press ENTER*)"}) +
                                                     "@STOP ");
}

}  // namespace
}  // namespace kelvor::test
