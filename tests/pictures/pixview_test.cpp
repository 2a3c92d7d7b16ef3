/*
 * Runs the picture viewer on a headless PC with a command tail and a key script, then reads back
 * its exit status, screen mode and pixels. The fixture writes one 40 by 30 picture into a scratch
 * folder ahead of the test body, so a tail such as "pic 7,10,20" finds it there. Tests that need
 * another starting screen pass a function that prepares the PC first.
 */
#include "pictures/pixview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/pictures/picture_files.h"
#include "tests/support/files.h"
#include "tests/support/headless_run.h"

namespace kelvor::test {
namespace {

constexpr int kVga16 = 12;  // the suite's mode of display type 7

class PixviewRun : public ::testing::Test {
 protected:
  PixviewRun() {
    // Colour 1 + x % 15 in every row: no pixel of it is 0.
    write_file(dir_.path() / "PIC.PCX", pcx_16(40, 30, [](int x, int) { return static_cast<uint8_t>(1 + x % 15); }));
  }
  // `before` acts on the same PC just ahead of the program; the default is an empty function,
  // which tests as false and is skipped.
  HeadlessRun run(const std::string& tail, const std::string& keys = "",
                  const std::function<void(platform::Pc&)>& before = {}) {
    return run_headless(dir_.settings(), keys, tail, [&](platform::Pc& pc, const std::string& t) {
      if (before) before(pc);
      pictures::Pixview program(pc);
      program.pixview_main(t);
    });
  }
  ScratchDir dir_{std::string("pixview-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(PixviewRun, ThePictureStandsAtItsPlaceAndTheScreenStaysInTheMode) {
  std::filesystem::copy_file(dir_.path() / "PIC.PCX", dir_.path() / "LOGO.PIC");
  // The second tail has leading blanks, an extension and a blank inside a number: "1 0" must read
  // as 10 for the same pixels to match.
  for (const char* tail : {"pic 7,10,20", "  LOGO.PIC 7, 1 0,20"}) {
    SCOPED_TRACE(tail);
    const HeadlessRun r = run(tail);
    EXPECT_EQ(r.status, 0);
    const platform::GraphicsScreen& screen = r.pc->graphics();
    EXPECT_EQ(r.pc->screen().mode(), kVga16);
    EXPECT_EQ(screen.point(9, 20), 0);
    EXPECT_EQ(screen.point(10, 19), 0);
    EXPECT_EQ(screen.point(10, 20), 1);
    // The picture covers columns 10 to 49 and rows 20 to 49. Its last column is x = 39, so the
    // colour here is 1 + 9 = 10.
    EXPECT_EQ(screen.point(49, 49), 1 + 39 % 15);
    EXPECT_EQ(screen.point(50, 49), 0);
    EXPECT_EQ(screen.point(49, 50), 0);
  }
}

TEST_F(PixviewRun, WithARestorePartAKeyIsAwaitedAndUsedUpThenTheSecondModeSet) {
  for (const char* tail : {"PIC 7,10,20,7,0", "PIC 7,10,20,7", "PIC 25,0,0,7,0", "NOFILE 7,0,0,7"}) {
    SCOPED_TRACE(tail);
    const HeadlessRun waits = run(tail);
    EXPECT_EQ(waits.status, 3);  // the key script ran out at the wait
    // Type 25 sets no mode, yet the restore part still waits, so that run is in mode 0 at the
    // wait.
    EXPECT_EQ(waits.pc->screen().mode(), std::string(tail).find(" 25,") == std::string::npos ? kVga16 : 0);
    const HeadlessRun r = run(tail, "{F10}");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.pc->screen().mode(), 0);
    EXPECT_FALSE(r.pc->keyboard().poll_key());
  }
  // Mode 1 of the second type: the picture stays, its mode is set already.
  const HeadlessRun kept = run("PIC 7,0,0,7,1", "x");
  EXPECT_EQ(kept.pc->screen().mode(), kVga16);
  EXPECT_EQ(kept.pc->graphics().point(0, 0), 1);
}

TEST_F(PixviewRun, ShortTailsAndBadTypesLeaveTheScreenAsItWas) {
  const auto text_before = [](platform::Pc& pc) { pc.screen().write("KEEP ME"); };
  for (const char* tail : {"", "   ", "PIC", "PIC 7,10", "PIC,7,10,20", "PIC 25,0,0"}) {
    SCOPED_TRACE(tail);
    const HeadlessRun r = run(tail, "", text_before);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.pc->screen().mode(), 0);
    EXPECT_EQ(r.screen_row(1).substr(0, 7), "KEEP ME");
  }
}

TEST_F(PixviewRun, AScreenAlreadyInTheModeKeepsWhatItShowsAndAMissingFileShowsNothing) {
  const auto drawn = [](platform::Pc& pc) {
    pc.screen().set_mode(kVga16);
    // This point lies outside the 40 by 30 picture drawn at 0,0, so it keeps its colour only if
    // the screen is not cleared.
    pc.graphics().pset(300, 300, 14);
  };
  const HeadlessRun over = run("PIC 7,0,0", "", drawn);
  EXPECT_EQ(over.pc->graphics().point(300, 300), 14);
  EXPECT_EQ(over.pc->graphics().point(0, 0), 1);

  const HeadlessRun missing = run("NOFILE 7,0,0");
  EXPECT_EQ(missing.status, 0);
  EXPECT_EQ(missing.pc->screen().mode(), kVga16);
  EXPECT_EQ(missing.pc->graphics().point(0, 0), 0);
}

}  // namespace
}  // namespace kelvor::test
