// The headless display's PNG beside each graphics dump, read by real peers.
#include <gtest/gtest.h>

#include <regex>

#include "tests/support/headless_run.h"
#include "tests/support/shell_output.h"

namespace kelvor::platform {
namespace {

TEST(ScreenPng, PeersReadTheColourNumbersAndTheScreensPaletteInMode1) {
  if (!test::commands_available("pngtopam identify")) GTEST_SKIP() << "netpbm and ImageMagick are test peers here";
  test::TempDir dir("kelvor-png");
  Settings settings;
  settings.display.screens_dir = dir.path().string();
  auto run = test::run_headless(settings, "{Enter}", "", [](Pc& pc, const std::string&) {
    pc.screen().set_mode(1);
    GraphicsScreen& g = pc.graphics();
    g.set_background(1);
    // Mode 1 keeps two bits a pixel, so 7 (binary 111) loses its top bit and becomes 3.
    g.pset(0, 0, 7);  // stored as 3
    g.pset(1, 0, 1);
    g.pset(2, 0, 2);
    g.pset(319, 199, 3);
    // The scripted Enter ends this wait, and with it the program under test.
    pc.keyboard().wait_key();
  });
  ASSERT_EQ(run.status, 0);
  const std::string png = (dir.path() / "0001.png").string();

  const std::string info = test::shell_output("identify -verbose " + png);
  EXPECT_NE(info.find("Geometry: 320x200+0+0"), std::string::npos) << info;
  EXPECT_NE(info.find("Type: Palette"), std::string::npos);
  // The palette in the order of the colour numbers: blue background, then
  // palette 1 bright.
  std::smatch m;
  // Captures the four lines that follow "Colormap:", one for each colour number of the mode.
  ASSERT_TRUE(std::regex_search(info, m, std::regex(R"(Colormap:\s*\n((?:\s*\d+: .*\n){4}))")));
  const std::string colormap = m[1].str();
  for (const char* entry : {"0: (0,0,170)", "1: (85,255,255)", "2: (255,85,255)", "3: (255,255,255)"})
    EXPECT_NE(colormap.find(entry), std::string::npos) << entry << " in\n" << colormap;

  // netpbm's RGB for the pixels.
  const std::string ppm = test::shell_output("pngtopam " + png);
  const std::string header = "P6\n320 200\n255\n";
  // This must hold before any pixel is read, because the offsets below start at the end of a
  // header of exactly this length.
  ASSERT_EQ(ppm.substr(0, header.size()), header);
  // Three bytes a pixel, row by row. The last pixel (319, 199) starts at 15 + (199 * 320 + 319) *
  // 3 = 192012. The casts keep a byte of 255 from turning into -1 where char is signed.
  auto pixel = [&](int x, int y) {
    const size_t at = header.size() + (static_cast<size_t>(y) * 320 + x) * 3;
    return std::vector<int>{static_cast<uint8_t>(ppm[at]), static_cast<uint8_t>(ppm[at + 1]),
                            static_cast<uint8_t>(ppm[at + 2])};
  };
  EXPECT_EQ(pixel(0, 0), (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(pixel(1, 0), (std::vector<int>{85, 255, 255}));
  EXPECT_EQ(pixel(2, 0), (std::vector<int>{255, 85, 255}));
  // Nothing was drawn here, so the pixel has colour number 0 and shows the background.
  EXPECT_EQ(pixel(3, 0), (std::vector<int>{0, 0, 170}));
  EXPECT_EQ(pixel(319, 199), (std::vector<int>{255, 255, 255}));
  // The text dump must stand beside the PNG under the same number.
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "0001.txt"));
}

}  // namespace
}  // namespace kelvor::platform
