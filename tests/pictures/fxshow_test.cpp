/*
 * Checks the scaling arithmetic on its own, then runs the whole Fxshow program without a display.
 * Each run test writes pictures and lists into a scratch folder, hands the program a command tail
 * and mostly scripted keys, and then reads what is left: exit status, pixels or text on the
 * screen, the machine's clock and the folder's files. The machine outlives the run inside its
 * result, which is what lets the tests look at the screen afterwards.
 */
#include "pictures/fxshow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

#include "pictures/scaled_geometry.h"
#include "tests/pictures/picture_files.h"
#include "tests/support/files.h"
#include "tests/support/headless_run.h"

namespace kelvor::test {
namespace {

namespace fs = std::filesystem;

TEST(ScaledGeometry, TheCopyIsScaledToTheNearestPixelAndCentredOrPutAtTheCorner) {
  const struct {
    pictures::Size picture;
    int scale;
    pictures::Size screen;
    pictures::Size copy;
    int x0, y0;
  } cases[] = {
      {{320, 200}, 100, {640, 480}, {320, 200}, 160, 140},
      {{640, 480}, 50, {640, 480}, {320, 240}, 160, 120},
      {{200, 100}, 500, {640, 480}, {1000, 500}, 0, 0},
      {{3, 5}, 50, {640, 480}, {2, 2}, 319, 239},         // 1.5 and 2.5 to the even pixel
      {{319, 200}, 100, {640, 200}, {319, 200}, 160, 0},  // a gap of 160.5 to 160
      {{317, 10}, 100, {640, 480}, {317, 10}, 162, 235},  // 161.5 to 162
  };
  for (const auto& c : cases) {
    // The origin is worked out from the scaled copy, not from the picture. 200 x 100 at 500
    // percent becomes 1000 x 500, larger than the screen both ways, so it starts at 0, 0; 640 x
    // 480 at 50 percent leaves gaps of 320 and 160, halved to 160 and 120.
    const pictures::Size copy = pictures::scaled_size(c.picture, c.scale);
    EXPECT_EQ(copy.width, c.copy.width);
    EXPECT_EQ(copy.height, c.copy.height);
    const pictures::Origin o = pictures::centred_origin(c.screen, copy);
    EXPECT_EQ(o.x, c.x0) << c.picture.width << " at " << c.scale;
    EXPECT_EQ(o.y, c.y0) << c.picture.height << " at " << c.scale;
  }
}

class FxshowRun : public ::testing::Test {
 protected:
  // Runs the program once on a new machine over the scratch folder. With no keys given, a picture
  // can end only by its own wait, so a test of a single picture that does show must pass
  // "{Enter}".
  HeadlessRun run(const std::string& tail, const std::string& keys = "") {
    return run_headless(dir_.settings(), keys, tail, [](platform::Pc& pc, const std::string& t) {
      pictures::Fxshow program(pc);
      program.fxshow_main(t);
    });
  }
  fs::path path(const std::string& name) const { return dir_.path() / name; }
  // Files the disk memory left in the folder.
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_.path())) out.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted to compare with a fixed
    // list.
    std::sort(out.begin(), out.end());
    return out;
  }

  // The test's name in the folder's name keeps the tests apart from one another.
  ScratchDir dir_{std::string("fxshow-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// The rectangle of lit (non-zero) pixels: x0, y0, width, height.
std::array<int, 4> lit_box(const platform::GraphicsScreen& screen) {
  // The box starts inside out, so the first lit pixel sets all four edges. A blank 640 x 480
  // screen gives 640, 480, -640, -480, which matches no expected box. Colour 0 counts as unlit, so
  // pictures measured this way must not use it.
  int x0 = screen.width(), y0 = screen.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x)
      if (screen.point(x, y) != 0) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST_F(FxshowRun, APictureIsScaledCentredAndCutAtTheScreensEdges) {
  const struct {
    int width, height;
    const char* tail;
    std::array<int, 4> box;
  } cases[] = {
      {320, 200, "pic /mon37 /gmode", {160, 140, 320, 200}},
      {640, 480, "pic,50 /GMODE/MON37", {160, 120, 320, 240}},
      {200, 100, "PIC,500 /GMODE /MON37", {0, 0, 640, 480}},
      {320, 200, "PIC,50 /GMODE /BLIND /MON37", {240, 190, 160, 100}},
      // The kit refuses the fade and shows the picture with the effect it held.
      {320, 200, "PIC /FADEIN /GMODE /MON37", {160, 140, 320, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    // Stripes four pixels wide in colours 1 to 7: never 0, so the whole copy is lit, and the first
    // pixel is 1. The file is written again for each case because its size changes.
    write_pcx_256(path("PIC.PCX"), c.width, c.height, [](int x, int) { return static_cast<uint8_t>(1 + x / 4 % 7); });
    // Every tail here has /GMODE, which leaves the graphics screen up at the end so that its
    // pixels can still be read.
    const HeadlessRun r = run(c.tail, "{Enter}");
    ASSERT_EQ(r.status, 0) << joined_screen(r);
    const platform::GraphicsScreen& screen = r.pc->graphics();
    ASSERT_EQ(screen.width(), 640);
    EXPECT_EQ(lit_box(screen), c.box);
    EXPECT_EQ(screen.point(c.box[0], c.box[1]), 1);  // the picture's first pixel at the corner
  }
}

// The picture first covers columns 160 to 479. Two moves of five bring it to 150, so column 160
// shows picture column 10; the small l, the other keys and Esc add nothing to the shift.
TEST_F(FxshowRun, LMovesThePictureFivePixelsLeavingItsOldColumnsAndOnlyEnterEndsIt) {
  // The colours repeat only after 250 columns, so a shift by a few pixels too many or too few
  // cannot pass for the right one.
  write_pcx_256(path("PIC.PCX"), 320, 200, [](int x, int) { return static_cast<uint8_t>(1 + x % 250); });
  const HeadlessRun r = run("PIC /MON37 /GMODE", "x{Up}LLl{Esc}{Enter}");
  ASSERT_EQ(r.status, 0);
  const platform::GraphicsScreen& screen = r.pc->graphics();
  const auto colour = [](int column) { return 1 + column % 250; };
  for (int i = 0; i < 310; ++i) ASSERT_EQ(screen.point(160 + i, 150), colour(10 + i)) << i;
  // After the first move the picture ends at 474 and after the second at 469. Columns 470 to 474
  // therefore keep the last five of the first move, and 475 to 479 the last five of the first
  // showing.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(screen.point(470 + i, 150), colour(315 + i));  // left by the first L
    EXPECT_EQ(screen.point(475 + i, 150), colour(315 + i));  // left by the first showing
  }
  EXPECT_EQ(screen.point(480, 150), 0);
}

TEST_F(FxshowRun, APictureOfAListEndsAfterThreeSecondsOrAKeyAndLDoesNothing) {
  write_pcx_256(path("PIC.PCX"), 320, 200, [](int, int) { return 5; });
  write_file(path("SHOW.LST"), crlf({"pic /mon37", "pic /wait1", "pic,50"}));
  const HeadlessRun waited = run("@show.lst");
  EXPECT_EQ(waited.status, 0);
  const int64_t seconds = waited.pc->clock().now_us() / 1'000'000;
  // Three seconds by default, one by /WAIT1 and three again make seven; the upper bound leaves
  // room for loading and drawing.
  EXPECT_GE(seconds, 7);
  EXPECT_LT(seconds, 9);

  // One key for each of the three pictures, so none of them waits its time out.
  const HeadlessRun keyed = run("@SHOW.LST", "LLL");
  EXPECT_EQ(keyed.status, 0);
  EXPECT_LT(keyed.pc->clock().now_us(), 1'000'000);
  EXPECT_EQ(keyed.pc->screen().mode(), 0);
}

TEST_F(FxshowRun, FailuresAreReportedAndTheNextPictureFollows) {
  write_pcx_256(path("PIC.PCX"), 8, 8, [](int, int) { return 3; });
  write_file(path("EMPTY.LST"), "");
  write_file(path("MIXED.LST"), crlf({"PIC /WAIT0", "NOPIC", "", "PIC /MON10"}));
  // In MIXED.LST the first line shows its picture; the missing file and the empty line each give
  // -1, and the /MON10 line gives -6. A failing line does not stop the list.
  const struct {
    const char* tail;
    const char* shown;
  } cases[] = {
      {"NOPIC", "Not enough memory or appropriate hardware not available: -1\n"},
      {"@NOFILE", "Could not find file NOFILE\n"},
      {"@EMPTY.LST", "Not enough memory or appropriate hardware not available: -1\n"},
      {"@MIXED.LST",
       "Not enough memory or appropriate hardware not available: -1\n"
       "Not enough memory or appropriate hardware not available: -1\n"
       "Not enough memory or appropriate hardware not available: -6\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    // The messages of a list follow the picture it showed on the text screen.
    const HeadlessRun r = run(c.tail);
    EXPECT_EQ(r.status, 0);
    // Only the start of the screen is compared, so whatever follows the messages is not checked.
    EXPECT_EQ(joined_screen(r).substr(0, std::string(c.shown).size()), c.shown);
  }
}

TEST_F(FxshowRun, AListLongerThan256LinesIsCutAndSaysHowManyLinesWereLeftOut) {
  std::string list;
  // 258 lines against a limit of 256 leave two over. No picture NO exists, so nothing is shown.
  for (int i = 0; i < 258; ++i) list += "NO\r\n";
  write_file(path("LONG.LST"), list);
  const HeadlessRun r = run("@LONG.LST");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(screen_shows(r, "Lines of the list left out (256 at most are shown): 2")) << joined_screen(r);
}

TEST_F(FxshowRun, ANumberBeyondSixteenBitsEndsWithOverflowAndLeavesNoSwapFile) {
  write_pcx_256(path("PIC.PCX"), 8, 8, [](int, int) { return 3; });
  // The first line shows a picture before the second fails, so the folder is checked after the
  // disk memory may have been in use.
  write_file(path("SHOW.LST"), crlf({"PIC /WAIT0", "PIC,99999"}));
  const HeadlessRun r = run("@SHOW.LST");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(screen_shows(r, "Overflow"));
  EXPECT_EQ(files(), (std::vector<std::string>{"PIC.PCX", "SHOW.LST"}));
}

TEST_F(FxshowRun, MemoryGivenBackIsTakenBackAndABigPictureLeavesNoSwapFile) {
  // 640 x 480 at 256 colours takes more than the 256000 bytes given back.
  write_pcx_256(path("BIG.PCX"), 640, 480, [](int x, int y) { return static_cast<uint8_t>(1 + (x ^ y) % 200); });
  platform::Settings settings = dir_.settings();
  settings.display.key_script = "{Enter}";
  // The machine is made here rather than by run(), because the free memory has to be read before
  // the program starts and compared after it ends.
  auto pc = platform::Pc::create(settings);
  const uint16_t before = pc->program_memory().paragraphs();
  const int status = platform::run_program(*pc, "BIG /GMODE", [](platform::Pc& p, const std::string& t) {
    pictures::Fxshow program(p);
    program.fxshow_main(t);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(pc->program_memory().paragraphs(), before);
  EXPECT_EQ(lit_box(pc->graphics()), (std::array<int, 4>{0, 0, 640, 480}));
  EXPECT_EQ(files(), (std::vector<std::string>{"BIG.PCX"}));
}

}  // namespace
}  // namespace kelvor::test
