// VOXGRAB and VOXPLAY in a real terminal, on the real clock: a recording
// stopped with Esc and handed to VOXPLAY, and VOXPLAY stopped with S.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/files.h"
#include "tests/support/headless_run.h"
#include "tests/support/tmux_session.h"
#include "tests/voice/voc_bytes.h"
#include "voice/voice_driver.h"

namespace kelvor::test {
namespace {

const std::string kBlaster = "env BLASTER='A220 I5 D1' ";

TEST(VoiceToolsTerminal, VoxgrabRecordsUntilEscAndHandsTheFileToVoxplay) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir dir("e2e-voxgrab");
  write_file(dir.path() / "CTVDSK.DRV", voice::voice_driver_file());
  write_file(dir.path() / "voxplay.exe",
             "#!/bin/sh\necho \"$@\" > given.txt\nexec " KELVOR_BINARY_DIR "/voxplay \"$@\"\n");
  ::chmod((dir.path() / "voxplay.exe").c_str(), 0755);
  TmuxSession tmux(dir.path().string(), kBlaster + KELVOR_BINARY_DIR + "/voxgrab");
  ASSERT_TRUE(tmux.wait_for("Enter filename:")) << tmux.screen();
  ASSERT_TRUE(tmux.wait_for_raw_input());
  tmux.type("msg");
  tmux.send("Enter");
  ASSERT_TRUE(tmux.wait_for("Recording...")) << tmux.screen();
  ASSERT_TRUE(tmux.wait_for("Press Esc")) << tmux.screen();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  tmux.send("Escape");
  ASSERT_TRUE(tmux.wait_for("Use the program VOXPLAY MSG.VOC  to play the message back.")) << tmux.screen();
  ASSERT_TRUE(tmux.wait_until_dead()) << tmux.screen();
  EXPECT_EQ(file_bytes(dir.path() / "given.txt"), "MSG.VOC\n");
  const std::string file = file_bytes(dir.path() / "MSG.VOC");
  EXPECT_EQ(file.substr(0, 19), "Creative Voice File");
  EXPECT_GT(file.size(), 26u + 6u + 1000u);  // some of the half second at 8,000 Hz
}

TEST(VoiceToolsTerminal, VoxplayStopsAtS) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir dir("e2e-voxplay");
  write_file(dir.path() / "CTVDSK.DRV", voice::voice_driver_file());
  // A minute of sound: only S ends it in time.
  write_file(dir.path() / "LONG.VOC", VocBytes().sound8(0x83, std::string(480000, '\x80')).end());
  TmuxSession tmux(dir.path().string(), kBlaster + KELVOR_BINARY_DIR + "/voxplay long");
  ASSERT_TRUE(tmux.wait_for_raw_input());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(tmux.dead());
  tmux.type("s");
  ASSERT_TRUE(tmux.wait_until_dead()) << tmux.screen();
}

}  // namespace
}  // namespace kelvor::test
