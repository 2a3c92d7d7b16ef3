// Every key reaches the program in a real terminal: the control keys that a
// terminal would otherwise take for itself (stop and start output, suspend,
// interrupt, the literal next) arrive as keys, Enter and Ctrl-J stay apart,
// the terminal's Backspace is the PC's, and Esc followed at once by a key is
// Alt with that key while an Esc on its own stays Esc. Watched through the
// stand-in kelvor_key_echo, which writes "key CHAR SCAN" for each key.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/headless_run.h"
#include "tests/support/tmux_session.h"

namespace kelvor::test {
namespace {

class RawKeysTerminal : public ::testing::TestWithParam<const char*> {};

TEST_P(RawKeysTerminal, EveryKeyArrivesAsThePcGaveIt) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir dir(std::string("e2e-raw-keys-") + GetParam());
  TmuxSession tmux(dir.path().string(),
                   "env TERM=" + std::string(GetParam()) + " " + KELVOR_BINARY_DIR + "/kelvor_key_echo");
  struct Case {
    const char* keys;  // as send-keys takes them
    const char* shown;
  } cases[] = {
      {"C-s", "key 19 31"}, {"C-q", "key 17 16"},   {"C-z", "key 26 44"},     {"C-c", "key 3 46"},
      {"C-y", "key 25 21"}, {"C-v", "key 22 47"},   {"C-o", "key 15 24"},     {"Enter", "key 13 28"},
      {"C-j", "key 10 36"}, {"BSpace", "key 8 14"}, {"Escape x", "key 0 45"},
  };
  ASSERT_TRUE(tmux.wait_for_raw_input()) << tmux.screen();
  std::string shown;
  for (const Case& c : cases) {
    tmux.send(c.keys);
    shown += std::string(c.shown) + "\n";
    ASSERT_TRUE(tmux.wait_for(shown)) << c.keys << ":\n" << tmux.screen();
  }
  // Esc, then a key after the terminal display's Esc delay (40 ms): two keys.
  tmux.send("Escape");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  tmux.send("x");
  shown += "key 27 1\nkey 120 45\n";
  ASSERT_TRUE(tmux.wait_for(shown)) << tmux.screen();
  EXPECT_FALSE(tmux.dead());
  tmux.send("q");
  EXPECT_TRUE(tmux.wait_until_dead()) << tmux.screen();
}

INSTANTIATE_TEST_SUITE_P(Terms, RawKeysTerminal, ::testing::ValuesIn(kelvor::test::kTerminalTypes),
                         kelvor::test::terminal_test_name);

}  // namespace
}  // namespace kelvor::test
