// FXSHOW in a real terminal, its graphics screen drawn in Unicode symbols:
// the picture comes in with an effect, Enter ends it and the text screen
// comes back.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/pictures/picture_files.h"
#include "tests/support/headless_run.h"
#include "tests/support/tmux_session.h"

namespace kelvor::test {
namespace {

const std::string kFxshow = std::string(KELVOR_BINARY_DIR) + "/fxshow";

// Block and quadrant symbols (U+2580 to U+259F) in UTF-8.
bool shows_symbols(const std::string& screen) { return screen.find("\xE2\x96") != std::string::npos; }

TEST(FxshowTerminal, APictureInSymbolsEndsOnEnterAndTheTextScreenComesBack) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir dir("e2e-fxshow");
  write_pcx_256(dir.path() / "PIC.PCX", 320, 200,
                [](int x, int y) { return static_cast<uint8_t>(16 * ((x + y) % 16)); });
  TmuxSession tmux(dir.path().string(), "env KELVOR_PIXELS=symbols " + kFxshow + " pic /wipe /left");
  ASSERT_TRUE(tmux.wait_for_raw_input());
  bool drawn = false;
  for (int i = 0; i < 200 && !drawn; ++i) {
    drawn = shows_symbols(tmux.screen());
    if (!drawn) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(drawn) << tmux.screen();
  tmux.send("Enter");
  ASSERT_TRUE(tmux.wait_until_dead()) << tmux.screen();
  EXPECT_FALSE(shows_symbols(tmux.screen())) << tmux.screen();
}

}  // namespace
}  // namespace kelvor::test
