// ZOLPAD hands over to the tutorial player in a real terminal and comes
// back: a script opened, edited, saved under a new name and handed to a
// stand-in player with Ctrl-G; the stand-in notes how it was started and
// starts zolpad again, which finds the editor where it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/files.h"
#include "tests/support/headless_run.h"
#include "tests/support/tmux_session.h"

namespace kelvor::test {
namespace {

namespace fs = std::filesystem;

TEST(ZolpadPlayerTerminal, CtrlGRunsThePlayerAndTheEditorComesBackWhereItWas) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir dir("e2e-zolpad-player");
  std::string lesson;
  for (int i = 1; i <= 30; ++i) lesson += "line " + std::to_string(i) + "\r\n";
  write_file(dir.path() / "LESSON.ZOL", lesson);
  // The player as DOS would find it, in another letter case.
  fs::create_symlink(std::string(KELVOR_BINARY_DIR) + "/kelvor_player_standin", dir.path() / "ZOL.exe");

  TmuxSession tmux(dir.path().string(), std::string(KELVOR_BINARY_DIR) + "/zolpad lesson");
  ASSERT_TRUE(tmux.wait_for("<LESSON.ZOL>")) << tmux.screen();
  ASSERT_TRUE(tmux.wait_for_raw_input());
  // Line 14 on row 4 of a view from line 12, edited; its first four
  // columns copied.
  tmux.send("PageDown Down Down");
  tmux.type("edited ");
  tmux.send("Home F9 Right Right F9");
  ASSERT_TRUE(tmux.wait_for("COPY: 1 LINES")) << tmux.screen();
  tmux.send("F7");
  ASSERT_TRUE(tmux.wait_for("File to be saved (.ZOL): (LESSON.ZOL):")) << tmux.screen();
  tmux.type("new");
  tmux.send("Enter");
  ASSERT_TRUE(tmux.wait_for("(R)eturn (Q)uit")) << tmux.screen();
  tmux.type("r");
  ASSERT_TRUE(tmux.wait_for("<new.ZOL>")) << tmux.screen();

  tmux.send("C-g");
  ASSERT_TRUE(tmux.wait_for("  14 , 1 ")) << tmux.screen();
  ASSERT_TRUE(tmux.wait_for("<new.ZOL>")) << tmux.screen();
  // The title row with the restored name and copy buffer, the view from
  // line 12 with the cursor on line 14.
  const std::string screen = tmux.screen();
  const std::string title = screen.substr(0, screen.find('\n'));
  EXPECT_EQ(title.substr(0, 20), "Insert       14 , 1 ") << screen;
  EXPECT_EQ(title.substr(35, 9), "<new.ZOL>") << screen;
  EXPECT_EQ(title.substr(63, 13), "COPY: 1 LINES") << screen;
  const std::string rows = "line 12\nline 13\nedited line 14\nline 15\n";
  EXPECT_EQ(screen.substr(title.size() + 1, rows.size()), rows) << screen;
  EXPECT_EQ(file_bytes(dir.path() / "player.log"), "arguments 0\nfolder " + fs::canonical(dir.path()).string() +
                                                       "\nZOLPASS.ORV here\nZOLBUFF.ORV here\nterminal given back\n");
  EXPECT_FALSE(fs::exists(dir.path() / "ZOLPASS.ORV"));
  std::string saved = lesson;
  saved.replace(saved.find("line 14"), 7, "edited line 14");
  EXPECT_EQ(file_bytes(dir.path() / "NEW.ZOL"), saved);
  EXPECT_EQ(file_bytes(dir.path() / "ZOLBUFF.ORV"), saved);
}

}  // namespace
}  // namespace kelvor::test
