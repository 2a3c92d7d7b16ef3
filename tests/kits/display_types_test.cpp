// The kits' display-type tables: the types the programs name, each with the
// size and colours its name says, on the mode that shows them.
#include "platform/kits/display_types.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvor::platform {
namespace {

// Joins number and name in table order, so a missing, added or reordered type changes the string.
std::string listed(std::span<const DisplayType> table) {
  std::string out;
  for (const DisplayType& t : table) out += (out.empty() ? "" : ", ") + std::to_string(t.number) + " " + t.name;
  return out;
}

TEST(DisplayTypes, TheTablesHoldTheTypesTheProgramsName) {
  EXPECT_EQ(listed(gx_display_types()),
            "0 CGA 320x200x4, 1 CGA 640x200x2, 2 EGA 320x200x16, 3 EGA 640x200x16, 4 EGA 640x350x2, "
            "5 EGA 640x350x16, 6 VGA 640x480x2, 7 VGA 640x480x16, 8 VGA 320x200x256, 9 Hercules 720x348x2, "
            "11 Tseng 640x350x256, 15 Paradise 800x600x2, 36 VESA 640x400x256, 37 VESA 640x480x256, "
            "38 VESA 800x600x16, 39 VESA 800x600x256, 40 VESA 1024x768x256");
  // Compares only from type 10 onwards. Without that type find gives npos and substr throws, which
  // still fails the test.
  EXPECT_EQ(listed(pcx_display_types()).substr(listed(pcx_display_types()).find("10 ")),
            "10 Tseng 800x600x16, 11 Tseng 640x350x256, 12 Tseng 640x480x256, 13 Tseng 800x600x256, "
            "14 Paradise 800x600x16, 15 Paradise 800x600x2, 16 Paradise 640x400x256, 17 Paradise 640x480x256, "
            "18 Video7 800x600x16, 19 Video7 640x400x256, 20 Video7 640x480x256, 21 Video7 800x600x256");
  for (auto table : {gx_display_types(), pcx_display_types()})
    for (const DisplayType& t : table) {
      // The part after the first blank must repeat the fields: "CGA 320x200x4" needs width 320,
      // height 200 and 4 colours.
      const std::string name = t.name;
      const std::string size = std::to_string(t.width) + "x" + std::to_string(t.height) + "x";
      EXPECT_EQ(name.substr(name.find(' ') + 1), size + std::to_string(t.colours)) << name;
      EXPECT_EQ(std::make_pair(t.mode->width, t.mode->height), std::make_pair(t.width, t.height)) << name;
      // The size must match the mode exactly, but the mode may have more colours than the type
      // uses, so a two-colour type can stand on a richer mode.
      EXPECT_GE(t.mode->colours, t.colours) << name;
    }
  // ZOLPAD's mode 12 is the toolkit's type 7.
  EXPECT_EQ(pcx_display_type(7)->mode->number, 12);
  // Types are looked up by number, not by position: 10 falls in the gap between 9 and 11 and gives
  // a null pointer, which callers have to expect.
  EXPECT_EQ(gx_display_type(10), nullptr);
}

}  // namespace
}  // namespace kelvor::platform
