// ZOLPAD's logo from start to end: the mode probe finds mode 12, the
// command interpreter runs pixview.exe of the folder on "pixview zollogo
// 7,0,0", the logo the build drew comes back on the shared screen, and the
// editor waits and switches to text mode 0.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "editor/editor.h"
#include "editor/start_up.h"
#include "tests/support/files.h"
#include "tests/support/headless_run.h"

namespace kelvor::test {
namespace {

namespace fs = std::filesystem;

TEST(ZolpadLogo, TheBuiltPixviewShowsTheBuildsLogoThenTheEditorWaitsAndSetsTextMode) {
  ScratchDir dir("zolpad-logo");
  fs::copy_file(fs::path(KELVOR_BINARY_DIR) / "data" / "ZOLLOGO.PCX", dir.path() / "ZOLLOGO.PCX");
  const fs::path viewer = dir.path() / "pixview.exe";
  write_file(viewer, "#!/bin/sh\nexec \"" + std::string(KELVOR_BINARY_DIR) + "/pixview\" \"$@\"\n");
  ::chmod(viewer.c_str(), 0755);
  platform::Settings settings = dir.settings();
  settings.command.temp_folder = dir.path();

  int mode_after_viewer = -1, lit_pixels = 0, mode_after = -1;
  bool key_left = true;
  int64_t waited = -1;
  const HeadlessRun run = run_headless(settings, "{wait 1}q", "", [&](platform::Pc& pc, const std::string&) {
    editor::Editor e(pc);
    editor::probe_video_modes(e);
    const auto through_interpreter = e.run_command;
    e.run_command = [&](std::string_view line) {
      through_interpreter(line);
      mode_after_viewer = pc.screen().mode();
      for (uint8_t colour : pc.graphics().pixels()) lit_pixels += colour != 0;
    };
    const int64_t start = pc.clock().now_us();
    editor::show_logo(e);
    waited = pc.clock().now_us() - start;
    mode_after = pc.screen().mode();
    key_left = pc.keyboard().poll_key().has_value();
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(mode_after_viewer, 12);
  EXPECT_GT(lit_pixels, 1000);  // the word drawn on the picture
  EXPECT_EQ(mode_after, 0);
  EXPECT_GE(waited, 1'000'000);  // until the key, which is used up
  EXPECT_LT(waited, 2'000'000);
  EXPECT_FALSE(key_left);
}

}  // namespace
}  // namespace kelvor::test
