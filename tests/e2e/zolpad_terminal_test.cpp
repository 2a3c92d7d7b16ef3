// ZOLPAD in a real terminal: typed lines that wrap at the line length, a
// block marked with F9 and pasted with F10.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/files.h"
#include "tests/support/headless_run.h"
#include "tests/support/tmux_session.h"

namespace kelvor::test {
namespace {

// The parameter is the TERM value the editor is started under; it also goes into the scratch
// folder's name, so runs for different terminals keep their files apart.
class ZolpadTerminal : public ::testing::TestWithParam<const char*> {};

TEST_P(ZolpadTerminal, TypedLinesWrapAndABlockIsPasted) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir dir(std::string("e2e-zolpad-") + GetParam());
  // Written before the session starts, so that the file is already in the folder when zolpad comes
  // up there.
  write_file(dir.path() / "KELVOR2.INI", "C:\r\n 30 \r\n\r\n 7 , 0 \r\n 0 , 7 \r\n");
  TmuxSession tmux(dir.path().string(), "env TERM=" + std::string(GetParam()) + " " + KELVOR_BINARY_DIR + "/zolpad");
  ASSERT_TRUE(tmux.wait_for("<UNTITLED>")) << tmux.screen();
  tmux.type("the quick brown fox jumps over the lazy dog");
  // No Enter was typed: the break after "jumps" is the editor's own. Waiting for "dog" makes sure
  // the whole text has arrived before the cursor moves.
  ASSERT_TRUE(tmux.wait_for("the quick brown fox jumps\nover the lazy dog\n")) << tmux.screen();
  // Columns 1 to 4 of both lines, pasted on line 4.
  tmux.send("Up Home F9 Down Right Right F9 Down Down Home F10");
  ASSERT_TRUE(tmux.wait_for("COPY: 2 LINES")) << tmux.screen();
  ASSERT_TRUE(tmux.wait_for("  4 , 1 ")) << tmux.screen();
  const std::string screen = tmux.screen();
  const std::string expected_rows =
      "Insert       4 , 1     36 K  |    <UNTITLED>                   COPY: 2 LINES\n"
      "the quick brown fox jumps\n"
      "over the lazy dog\n"
      "\n"
      "the\n"
      "over\n"
      "                                                                               \xE2\x86\x90\n";
  EXPECT_EQ(screen.substr(0, expected_rows.size()), expected_rows) << screen;
}

INSTANTIATE_TEST_SUITE_P(Terms, ZolpadTerminal, ::testing::ValuesIn(kelvor::test::kTerminalTypes),
                         kelvor::test::terminal_test_name);

}  // namespace
}  // namespace kelvor::test
