// IMAGE in a real terminal, its graphics screen drawn in Unicode symbols:
// the editor shows, takes keys and saves, and the menu comes back as text.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/files.h"
#include "tests/support/headless_run.h"
#include "tests/support/tmux_session.h"

namespace kelvor::test {
namespace {

const std::string kZoldesk = std::string(KELVOR_BINARY_DIR) + "/zoldesk";

// Block and quadrant symbols (U+2580 to U+259F) in UTF-8.
bool shows_symbols(const std::string& screen) { return screen.find("\xE2\x96") != std::string::npos; }

// Polls for up to 10 seconds (200 waits of 50 ms). The whole content is compared because the file
// can exist before all of it is written.
bool wait_for_file(const std::filesystem::path& path, const std::string& bytes) {
  for (int i = 0; i < 200; ++i) {
    if (std::filesystem::exists(path) && file_bytes(path) == bytes) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Menu choice 1 opens the editor, and N, 3, 2 make the picture. Prompt answers need Enter, but the
// editor's keys act at once, so digits and arrows are sent without it.
TEST(ImageTerminal, TheEditorInSymbolsPaintsSavesAndGivesTheMenuBack) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir dir("e2e-image");
  TmuxSession tmux(dir.path().string(), "env KELVOR_PIXELS=symbols " + kZoldesk);
  ASSERT_TRUE(tmux.wait_for("CHOOSE :")) << tmux.screen();
  for (const char* answer : {"1", "N", "3", "2"}) {
    tmux.type(answer);
    tmux.send("Enter");
  }
  tmux.type("1");
  tmux.send("Right");
  tmux.type("2");
  tmux.send("Right");
  // One string does three things: 3 paints the last cell, S opens the save prompt and PIC is the
  // name typed there.
  tmux.type("3SPIC");
  tmux.send("Enter");
  std::string expected = "152\r\n3\r\n2\r\n6\r\n2\r\n108\r\n";
  for (int i = 0; i < 149; ++i) expected += "0\r\n";
  ASSERT_TRUE(wait_for_file(dir.path() / "PIC.IMG", expected)) << tmux.screen();
  // Taken only after the file is complete, so the painting keys have been handled by then.
  const std::string editor = tmux.screen();
  EXPECT_TRUE(shows_symbols(editor)) << editor;
  // The menu's prompt must be gone here; otherwise the later wait for it could succeed before the
  // editor had ended.
  EXPECT_EQ(editor.find("CHOOSE :"), std::string::npos);

  tmux.type("Ey");
  tmux.send("Enter");
  ASSERT_TRUE(tmux.wait_for("CHOOSE :")) << tmux.screen();
  const std::string menu = tmux.screen();
  EXPECT_NE(menu.find("                         KELVOR UTILITIES PROGRAM 2.10"), std::string::npos);
  EXPECT_FALSE(shows_symbols(menu)) << menu;
  tmux.type("6");
  tmux.send("Enter");
  EXPECT_TRUE(tmux.wait_until_dead()) << tmux.screen();
}

}  // namespace
}  // namespace kelvor::test
