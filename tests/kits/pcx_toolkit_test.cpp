// The PCX toolkit PIXVIEW uses: a mode set keeps a screen already in the
// mode, pictures land at their place cut at the screen's edges, and the
// codes its callers look for.
#include "platform/kits/pcx_toolkit.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/kits/kit_rig.h"
#include "tests/kits/pcx_bytes.h"

namespace kelvor::test {
namespace {

using platform::PcxToolkit;
namespace result = platform::kit_result;

// A 4 x 3 picture of 16 colours (4 bits, one plane): pixel (x, y) is colour
// 1 + x + 4 y, the header's palette the PC's colours in order.
std::vector<uint8_t> small_picture() {
  PcxFields f;
  f.bits = 4;
  f.x2 = 3;
  f.y2 = 2;
  std::vector<uint8_t> raw;
  for (int y = 0; y < 3; ++y) {
    raw.push_back(static_cast<uint8_t>((1 + 4 * y) << 4 | (2 + 4 * y)));
    raw.push_back(static_cast<uint8_t>((3 + 4 * y) << 4 | (4 + 4 * y)));
  }
  return pcx_file(f, pcx_run_length(raw));
}

struct ToolkitRig {
  ToolkitRig() {
    write_file(rig.dir.path() / "PIC.PCX", small_picture());
    std::vector<uint8_t> cut = small_picture();
    cut.resize(128 + 4);  // the first two rows
    write_file(rig.dir.path() / "CUT.PCX", cut);
    write_file(rig.dir.path() / "TEXT.PCX", std::string(300, 'x'));
    write_file(rig.dir.path() / "SHORT.PCX", std::string("\x0A\x05\x01", 3));
  }
  KitRig rig;
  PcxToolkit kit{*rig.pc};
};

TEST(PcxToolkit, SettingTheModeTheScreenIsInKeepsWhatItShows) {
  ToolkitRig t;
  platform::Pc& pc = *t.rig.pc;
  pc.screen().set_mode(12);  // as ZOLPAD leaves the screen for its logo
  pc.graphics().pset(100, 100, 9);
  ASSERT_EQ(t.kit.pcxkit_set_display_type(7), result::kOk);
  ASSERT_EQ(t.kit.pcxkit_set_mode(1), result::kOk);
  EXPECT_EQ(pc.graphics().point(100, 100), 9);
  EXPECT_EQ(pc.screen().mode(), 12);
  // Another type's mode is set afresh.
  ASSERT_EQ(t.kit.pcxkit_set_display_type(8), result::kOk);
  ASSERT_EQ(t.kit.pcxkit_set_mode(1), result::kOk);
  EXPECT_EQ(pc.screen().mode(), 13);
  EXPECT_EQ(pc.graphics().point(100, 100), 0);
  pc.graphics().pset(5, 5, 200);
  ASSERT_EQ(t.kit.pcxkit_set_mode(1), result::kOk);
  EXPECT_EQ(pc.graphics().point(5, 5), 200);
  ASSERT_EQ(t.kit.pcxkit_set_mode(0), result::kOk);
  EXPECT_FALSE(pc.graphics().active());
}

TEST(PcxToolkit, APictureLandsAtItsPlaceWithItsColours) {
  ToolkitRig t;
  platform::Pc& pc = *t.rig.pc;
  ASSERT_EQ(t.kit.pcxkit_set_display_type(7), result::kOk);
  ASSERT_EQ(t.kit.pcxkit_set_mode(1), result::kOk);
  std::vector<std::int16_t> palette(401);
  ASSERT_EQ(t.kit.pcxkit_read_pcx_palette(7, "pic", palette), result::kFileNotOpened);  // no ".PCX" added here
  ASSERT_EQ(t.kit.pcxkit_read_pcx_palette(7, "pic.pcx", palette), result::kOk);
  ASSERT_EQ(t.kit.pcxkit_set_display_palette(palette), result::kOk);
  ASSERT_EQ(t.kit.pcxkit_show_pcx_file("PIC.PCX", 10, 20, 0), result::kOk);
  EXPECT_EQ(pc.graphics().point(10, 20), 1);
  EXPECT_EQ(pc.graphics().point(13, 22), 12);
  EXPECT_EQ(pc.graphics().point(14, 22), 0);
  // Cut at the screen's edges, without complaint.
  ASSERT_EQ(t.kit.pcxkit_show_pcx_file("PIC.PCX", 638, 478, 0), result::kOk);
  EXPECT_EQ(pc.graphics().point(639, 479), 6);
  ASSERT_EQ(t.kit.pcxkit_show_pcx_file("PIC.PCX", -2, -1, 0), result::kOk);
  EXPECT_EQ(pc.graphics().point(0, 0), 7);
}

TEST(PcxToolkit, ItsCodes) {
  ToolkitRig t;
  platform::Pc& pc = *t.rig.pc;
  EXPECT_EQ(t.kit.pcxkit_set_work_buffer({0, 0x2000}, 2047), -2);
  EXPECT_EQ(t.kit.pcxkit_set_work_buffer({0, 0x2000}, 20000), 0);
  for (int type : {-1, 22, 40}) EXPECT_EQ(t.kit.pcxkit_set_display_type(static_cast<std::int16_t>(type)), -6);
  EXPECT_EQ(t.kit.pcxkit_set_mode(1), result::kNoDisplayType);
  ASSERT_EQ(t.kit.pcxkit_set_display_type(12), 0);  // a Tseng card's
  EXPECT_EQ(t.kit.pcxkit_set_mode(1), result::kNoHardware);
  ASSERT_EQ(t.kit.pcxkit_set_display_type(7), 0);
  EXPECT_EQ(t.kit.pcxkit_set_mode(2), -7);
  EXPECT_EQ(t.kit.pcxkit_show_pcx_file("PIC.PCX", 0, 0, 0), -7);  // the screen is still in text mode
  ASSERT_EQ(t.kit.pcxkit_set_mode(1), 0);
  EXPECT_EQ(t.kit.pcxkit_show_pcx_file("NONE.PCX", 0, 0, 0), -1);
  EXPECT_EQ(t.kit.pcxkit_show_pcx_file("TEXT.PCX", 0, 0, 0), -5);
  EXPECT_EQ(t.kit.pcxkit_show_pcx_file("SHORT.PCX", 0, 0, 0), -3);
  // A file cut short shows what it holds and says so.
  EXPECT_EQ(t.kit.pcxkit_show_pcx_file("CUT.PCX", 0, 0, 0), -3);
  EXPECT_EQ(pc.graphics().point(3, 1), 8);
  EXPECT_EQ(pc.graphics().point(0, 2), 0);
}

}  // namespace
}  // namespace kelvor::test
