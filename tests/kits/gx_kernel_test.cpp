// The GX kernel: buffers in the three memory kinds and the fall-back they
// make observable, the display type it chooses for a picture, loading and
// its codes, palettes, display information, scaling and showing.
#include "platform/kits/gx_kernel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/kits/pixel_buffer.h"
#include "tests/kits/kit_rig.h"
#include "tests/kits/pcx_bytes.h"
#include "tests/support/files.h"

namespace kelvor::test {
namespace {

namespace fs = std::filesystem;
using platform::AdapterSettings;
using platform::DisplayInfo;
using platform::GxKernel;
using platform::VirtualBuffer;
namespace result = platform::kit_result;

// An 8-bit picture whose pixel (x, y) is colour (x + y) % 256, with a
// palette of greys.
std::vector<uint8_t> pcx_256(int width, int height) {
  PcxFields f;
  f.x2 = static_cast<uint16_t>(width - 1);
  f.y2 = static_cast<uint16_t>(height - 1);
  std::vector<uint8_t> raw;
  // Lines are rounded up to an even byte count, so a width of 5 gives 6 bytes with one of padding.
  // This must equal what pcx_header_bytes works out while bytes_per_line stays 0, or the rows
  // would slide against the header.
  const int bpl = (width + 1) / 2 * 2;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < bpl; ++x) raw.push_back(static_cast<uint8_t>(x < width ? (x + y) % 256 : 0));
  std::vector<uint8_t> table = vga_table();
  // Byte 0 of the table is its marker, so colour i starts at 1 + 3 * i. Equal red, green and blue
  // make it grey.
  for (int i = 0; i < 256; ++i) table[1 + 3 * i] = table[2 + 3 * i] = table[3 + 3 * i] = static_cast<uint8_t>(i);
  return pcx_file(f, pcx_run_length(raw), {table});
}

// A 16-colour picture (4 bits, one plane) whose pixel (x, y) is (x + y) % 16.
std::vector<uint8_t> pcx_16(int width, int height, const std::vector<uint8_t>& palette = {}) {
  PcxFields f;
  f.bits = 4;
  f.x2 = static_cast<uint16_t>(width - 1);
  f.y2 = static_cast<uint16_t>(height - 1);
  // Without a palette the header's 48 bytes stay zero, and the decoder then shows the PC's own 16
  // colours.
  f.palette = palette;
  // The same rounding to whole words as in pcx_header_bytes: 10 pixels are 40 bits, which take 3
  // words or 6 bytes, room for 12 pixels.
  const int bpl = ((width * 4 + 15) / 16) * 2;
  std::vector<uint8_t> raw;
  for (int y = 0; y < height; ++y)
    for (int b = 0; b < bpl; ++b) {
      const int x = 2 * b;
      // The left pixel goes in the high four bits. Pixels past the width are padding of colour 0,
      // which matters for the second half of the last byte when the width is odd.
      const int hi = x < width ? (x + y) % 16 : 0, lo = x + 1 < width ? (x + 1 + y) % 16 : 0;
      raw.push_back(static_cast<uint8_t>(hi << 4 | lo));
    }
  return pcx_file(f, pcx_run_length(raw));
}

// The rig's folder is drive C, so swap files the kit makes there show up here. Only the folder
// itself is searched, not those below it, and the extension must be in capitals.
std::vector<fs::path> swap_files(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".SWP") found.push_back(e.path());
  return found;
}

TEST(GxKernel, ConventionalBuffersTakeTheRoomTheProgramGaveBackToDos) {
  KitRig rig;
  // The kit is declared after the rig, so it is destroyed first, while the PC it was given still
  // exists.
  GxKernel kit(*rig.pc);
  VirtualBuffer a, b;
  // 640 x 480 in 16 colours packs into 153600 bytes.
  EXPECT_EQ(kit.kit_create_buffer(0, a, 7, 640, 480), result::kNoMemory);  // the program holds it all
  // 256000 bytes hold one buffer of 153600 but not two: after the first, 102400 are left, so the
  // second create must fail until the first is destroyed.
  ASSERT_TRUE(rig.pc->program_memory().give_back(256000));
  EXPECT_EQ(kit.kit_create_buffer(0, a, 7, 640, 480), result::kOk);
  EXPECT_EQ(kit.kit_create_buffer(0, b, 7, 640, 480), result::kNoMemory);
  EXPECT_EQ(kit.kit_destroy_buffer(a), result::kOk);
  EXPECT_EQ(kit.kit_create_buffer(0, b, 7, 640, 480), result::kOk);
  EXPECT_EQ(kit.kit_destroy_buffer(b), result::kOk);
  // A destroyed buffer is no longer known to the kit, so destroying it twice is an error and not a
  // silent success.
  EXPECT_EQ(kit.kit_destroy_buffer(b), result::kBadBuffer);
  // Everything the kit took is back: the program can take its bytes again.
  rig.pc->program_memory().take_back(256000);
  // 640 KiB is more than the program can give back and must be refused, while the 256000 bytes
  // taken back just before can be given again.
  EXPECT_FALSE(rig.pc->program_memory().give_back(640 * 1024));
  EXPECT_TRUE(rig.pc->program_memory().give_back(256000));
}

TEST(GxKernel, APictureTooBigForConventionalMemoryLoadsFromDiskAndLeavesNoSwapFile) {
  KitRig rig;
  write_file(rig.dir.path() / "BIG.PCX", pcx_256(640, 480));  // 307200 bytes of pixels
  GxKernel kit(*rig.pc);
  ASSERT_TRUE(rig.pc->program_memory().give_back(256000));
  VirtualBuffer picture;
  // FXSHOW's order: conventional, expanded when present, disk when installed.
  EXPECT_EQ(kit.kit_load_pcx_buffer(2, "BIG.PCX", picture, -1), result::kNoDiskMemory);
  kit.kit_install_disk_memory("", 0);
  ASSERT_EQ(kit.kit_disk_memory_installed(), result::kOk);
  // At one byte a pixel the picture needs 307200 bytes, more than the 256000 given back, so
  // conventional memory still fails with disk memory installed: the kit does not change the kind
  // by itself.
  EXPECT_EQ(kit.kit_load_pcx_buffer(0, "BIG.PCX", picture, -1), result::kNoMemory);
  EXPECT_EQ(kit.kit_ems_present(), result::kNoExpandedMemory);
  // The name is found whatever its case. With -1 the kit picks the display type, and a load that
  // works returns that type's number instead of kOk.
  EXPECT_EQ(kit.kit_load_pcx_buffer(2, "big.pcx", picture, -1), 37);  // VESA 640x480x256
  // The corners are inclusive, so 640 x 480 ends at 639, 479.
  EXPECT_EQ(std::make_tuple(picture.x1, picture.y1, picture.x2, picture.y2),
            std::make_tuple(std::int16_t{0}, std::int16_t{0}, std::int16_t{639}, std::int16_t{479}));
  const auto swaps = swap_files(rig.dir.path());
  ASSERT_EQ(swaps.size(), 1u);
  EXPECT_EQ(fs::file_size(swaps[0]), 307200u);
  std::vector<uint8_t> row(640);
  // A row far down the picture shows that pixels come back from the disk in their place: the
  // expected value is 305 % 256 = 49.
  ASSERT_TRUE(kit.pixels(picture)->read_row(300, row));
  EXPECT_EQ(row[5], (5 + 300) % 256);
  EXPECT_EQ(kit.kit_free_pcx_buffer(picture), result::kOk);
  EXPECT_TRUE(swap_files(rig.dir.path()).empty());

  // Removing the disk memory takes the buffers still on it with their files.
  ASSERT_EQ(kit.kit_load_pcx_buffer(2, "BIG.PCX", picture, -1), 37);
  // The buffer is left loaded on purpose. Its file must go with the disk memory, and the handle
  // must be refused afterwards.
  EXPECT_EQ(kit.kit_remove_disk_memory(0), result::kOk);
  EXPECT_TRUE(swap_files(rig.dir.path()).empty());
  EXPECT_EQ(kit.kit_disk_memory_installed(), result::kNoDiskMemory);
  EXPECT_EQ(kit.kit_free_pcx_buffer(picture), result::kBadBuffer);
  EXPECT_EQ(kit.kit_install_disk_memory("NOWHERE", 0), result::kNoDiskMemory);
}

TEST(GxKernel, ExpandedMemoryIsThereOnlyWithItsSetting) {
  {
    KitRig rig;
    GxKernel kit(*rig.pc);
    VirtualBuffer b;
    EXPECT_EQ(kit.kit_ems_present(), result::kNoExpandedMemory);
    EXPECT_EQ(kit.kit_create_buffer(1, b, 8, 320, 200), result::kNoExpandedMemory);
  }
  platform::Settings settings;
  settings.kits.ems_kb = 512;  // 32 pages of 16 KiB
  KitRig rig(settings);
  GxKernel kit(*rig.pc);
  VirtualBuffer a, b;
  EXPECT_EQ(kit.kit_ems_present(), result::kOk);
  EXPECT_EQ(kit.kit_create_buffer(1, a, 37, 640, 480), result::kOk);  // 19 pages
  // 307200 bytes fill 18.75 pages, rounded up to 19. Of the 32 pages 13 are left, too few for a
  // second buffer until the first is destroyed.
  EXPECT_EQ(kit.kit_create_buffer(1, b, 37, 640, 480), result::kNoMemory);
  kit.kit_destroy_buffer(a);
  EXPECT_EQ(kit.kit_create_buffer(1, b, 37, 640, 480), result::kOk);
}

TEST(GxKernel, TheKitChoosesTheDisplayTypeFromThePictureAndTheAdapter) {
  // The adapter decides which types can be chosen: a 640 x 480 picture in 256 colours gets 37 on
  // the first, but on vga_only it falls to 8, which keeps the colours and gives up size. A picture
  // larger than every screen gets the largest, 40.
  const AdapterSettings vga, vga_only{false, false}, hercules{true, true};
  struct Case {
    int width, height, colours;
    AdapterSettings adapter;
    int type;
  } cases[] = {
      {320, 200, 4, vga, 0},       {640, 200, 2, vga, 1},        {320, 200, 16, vga, 2},
      {640, 350, 16, vga, 5},      {640, 480, 2, vga, 6},        {640, 480, 16, vga, 7},
      {320, 200, 256, vga, 8},     {100, 50, 2, vga, 0},  // the smallest screen, fewest colours that will do
      {640, 400, 256, vga, 36},    {640, 480, 256, vga, 37},     {800, 600, 16, vga, 38},
      {800, 600, 256, vga, 39},    {1024, 768, 256, vga, 40},    {2000, 1500, 256, vga, 40},  // cut
      {700, 500, 16, vga, 38},     {640, 480, 256, vga_only, 8},                              // colours before size
      {800, 600, 16, vga_only, 7}, {640, 480, 16, hercules, 9},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::choose_display_type(c.width, c.height, c.colours, c.adapter).number, c.type)
        << c.width << "x" << c.height << "x" << c.colours;
}

TEST(GxKernel, LoadsRefuseWhatTheyCannotUse) {
  KitRig rig;
  std::vector<uint8_t> cut = pcx_16(64, 40);
  // The whole file is 1728 bytes: the header's 128 and 40 for each of 40 rows. Half of it, 864,
  // keeps the header and a little over 18 rows, so the load succeeds with what is there.
  cut.resize(cut.size() / 2);
  write_file(rig.dir.path() / "CUT.PCX", cut);
  // 200 bytes are longer than a PCX header, so the file is refused for what it says and not for
  // being short.
  write_file(rig.dir.path() / "TEXT.PCX", std::string(200, 'x'));
  std::vector<uint8_t> header_only = pcx_16(8, 8);
  // 60 bytes begin like a PCX file but end inside the 128-byte header, which is a read error and
  // not kNotPcx.
  header_only.resize(60);
  write_file(rig.dir.path() / "SHORT.PCX", header_only);
  write_file(rig.dir.path() / "PIC.PCX", pcx_16(64, 40));
  GxKernel kit(*rig.pc);
  ASSERT_TRUE(rig.pc->program_memory().give_back(256000));
  VirtualBuffer b;
  // Kinds are 0 conventional, 1 expanded and 2 disk, so 3 is out of range. A result may be an
  // error or, after a load that worked, the display type used.
  struct Case {
    int kind;
    const char* file;
    int type, result;
  } cases[] = {
      {0, "NONE.PCX", -1, result::kFileNotOpened},
      {0, "TEXT.PCX", -1, result::kNotPcx},
      {0, "SHORT.PCX", -1, result::kReadError},
      {0, "PIC.PCX", 10, result::kBadDisplayType},
      {0, "PIC.PCX", 41, result::kBadDisplayType},
      {3, "PIC.PCX", -1, result::kBadArgument},
      {0, "PIC.PCX", -1, 2},  // EGA 320x200x16
      {0, "PIC.PCX", 7, 7},
      {0, "CUT.PCX", -1, 2},  // what it holds
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kit.kit_load_pcx_buffer(static_cast<std::int16_t>(c.kind), c.file, b, static_cast<std::int16_t>(c.type)),
              c.result)
        << c.file << " " << c.type;
    // Display types are zero or more and errors are negative, so only loads that made a buffer are
    // freed, before b is used again.
    if (c.result >= 0) kit.kit_free_pcx_buffer(b);
  }
}

TEST(GxKernel, PalettesComeFromTheFileAsTheDisplayTypeShowsThem) {
  KitRig rig;
  std::vector<uint8_t> colours(48);
  for (int i = 0; i < 48; ++i) colours[i] = static_cast<uint8_t>(i * 5);
  write_file(rig.dir.path() / "PIC.PCX", pcx_16(16, 4, colours));
  write_file(rig.dir.path() / "GREY.PCX", pcx_256(16, 4));
  GxKernel kit(*rig.pc);
  // One word for the number of colours, then two channel bytes to a word, the first in the low
  // byte: 256 * 3 / 2 + 1 = 385.
  std::vector<std::int16_t> palette(385);
  ASSERT_EQ(kit.kit_read_pcx_palette(7, "PIC.PCX", palette), result::kOk);
  EXPECT_EQ(palette[0], 16);
  EXPECT_EQ(palette[1], 0 | 5 << 8);  // colour 0: red 0, green 5
  // The type has to be chosen before the mode is set, and the palette is set once the graphics
  // screen is up.
  ASSERT_EQ(kit.kit_set_display_type(7), result::kOk);
  ASSERT_EQ(kit.kit_set_mode(1), result::kOk);
  ASSERT_EQ(kit.kit_set_display_palette(palette), result::kOk);
  // 6 bits a channel on the VGA: 75 shows as 73 (18 << 2 | 18 >> 4).
  EXPECT_EQ(rig.pc->graphics().rgb(5), (platform::Rgb{73, 81, 85}));
  // 256 greys on a 16-colour type: the PC's own 16 colours.
  ASSERT_EQ(kit.kit_read_pcx_palette(7, "GREY.PCX", palette), result::kOk);
  EXPECT_EQ(palette[0], 16);
  ASSERT_EQ(kit.kit_read_pcx_palette(8, "GREY.PCX", palette), result::kOk);
  EXPECT_EQ(palette[0], 256);
  // One word short of what 256 colours need, so the kit must refuse it and not write past the end.
  std::vector<std::int16_t> small(384);
  EXPECT_EQ(kit.kit_read_pcx_palette(8, "GREY.PCX", small), result::kBadArgument);
  EXPECT_EQ(kit.kit_read_pcx_palette(8, "NONE.PCX", palette), result::kFileNotOpened);
  // A first word of 0 promises no colours, and such a palette is refused.
  std::vector<std::int16_t> empty(385, 0);
  EXPECT_EQ(kit.kit_set_display_palette(empty), result::kBadArgument);
}

TEST(GxKernel, DisplayTypesModesAndTheirInformation) {
  KitRig rig;
  GxKernel kit(*rig.pc);
  DisplayInfo info;
  ASSERT_EQ(kit.kit_get_display_info(40, info), result::kOk);
  EXPECT_EQ(info.word(24), 1024);
  EXPECT_EQ(info.word(26), 768);
  EXPECT_EQ(kit.kit_get_display_info(12, info), result::kBadDisplayType);
  // No type has been chosen yet, and asking for information on type 40 does not count as choosing
  // it.
  EXPECT_EQ(kit.kit_set_mode(1), result::kNoDisplayType);
  // Types 9 and 11 exist but need another card, so they give kNoHardware. Type 35 is none the kit
  // can set and gives kBadDisplayType.
  EXPECT_EQ(kit.kit_set_display_type(9), result::kNoHardware);   // Hercules on a VGA
  EXPECT_EQ(kit.kit_set_display_type(11), result::kNoHardware);  // a Tseng card's
  EXPECT_EQ(kit.kit_set_display_type(35), result::kBadDisplayType);
  ASSERT_EQ(kit.kit_set_display_type(40), result::kOk);
  EXPECT_EQ(kit.kit_set_mode(2), result::kBadMode);
  ASSERT_EQ(kit.kit_set_mode(1), result::kOk);
  EXPECT_EQ(rig.pc->graphics().width(), 1024);
  EXPECT_EQ(rig.pc->graphics().rgb(200), rig.pc->graphics().palette().rgb(200));
  ASSERT_EQ(kit.kit_set_mode(0), result::kOk);
  EXPECT_FALSE(rig.pc->graphics().active());

  platform::Settings no_vesa;
  no_vesa.kits.vesa = false;
  KitRig plain(no_vesa);
  GxKernel vga(*plain.pc);
  // Type 37 needs VESA and goes with the setting, while the plain VGA's 320 x 200 in 256 colours
  // stays.
  EXPECT_EQ(vga.kit_set_display_type(37), result::kNoHardware);
  EXPECT_EQ(vga.kit_set_display_type(8), result::kOk);
}

TEST(GxKernel, ScalingStretchesThePictureAndShowingCutsItAtTheScreen) {
  KitRig rig;
  GxKernel kit(*rig.pc);
  ASSERT_TRUE(rig.pc->program_memory().give_back(256000));
  VirtualBuffer small, big, wide;
  ASSERT_EQ(kit.kit_create_buffer(0, small, 8, 4, 2), result::kOk);
  kit.pixels(small)->write_row(0, std::vector<uint8_t>{1, 2, 3, 4});
  kit.pixels(small)->write_row(1, std::vector<uint8_t>{5, 6, 7, 8});
  ASSERT_EQ(kit.kit_create_buffer(0, big, 8, 8, 4), result::kOk);
  // The sizes of the two buffers set the scale. From 4 x 2 to 8 x 4 each pixel becomes a 2 x 2
  // block, so rows 0 and 1 repeat the first source row and rows 2 and 3 the second.
  ASSERT_EQ(kit.kit_scale_buffer(small, big), result::kOk);
  std::vector<uint8_t> row(8);
  kit.pixels(big)->read_row(1, row);
  EXPECT_EQ(row, (std::vector<uint8_t>{1, 1, 2, 2, 3, 3, 4, 4}));
  kit.pixels(big)->read_row(2, row);
  EXPECT_EQ(row, (std::vector<uint8_t>{5, 5, 6, 6, 7, 7, 8, 8}));

  // A 16-colour buffer keeps its pixels at 4 bits: colour 20 is stored as 15.
  ASSERT_EQ(kit.kit_create_buffer(0, wide, 7, 700, 3), result::kOk);
  std::vector<uint8_t> line(700, 3);
  // Column 639 is the last a 640-wide screen can show and 640 the first cut off, so the two get
  // values that differ from the rest of the line.
  line[639] = 9;
  line[640] = 20;
  kit.pixels(wide)->write_row(2, line);
  kit.pixels(wide)->read_row(2, line);
  EXPECT_EQ(line[640], 15);
  ASSERT_EQ(kit.kit_set_display_type(7), result::kOk);
  ASSERT_EQ(kit.kit_set_mode(1), result::kOk);
  // The buffer's corner 0, 0 goes to screen row 477, so its row 2 lands on 479, where the 9 must
  // appear in the last column. Row 476, just above the window, must stay 0.
  EXPECT_EQ(kit.kit_show_buffer(wide, 0, 0, 0, 477, 639, 479, 0), result::kOk);
  EXPECT_EQ(rig.pc->graphics().point(639, 479), 9);
  EXPECT_EQ(rig.pc->graphics().point(0, 476), 0);
  // The window's right edge, 5, lies left of its left edge, 10. The next call fails for its
  // negative start in the buffer.
  EXPECT_EQ(kit.kit_show_buffer(wide, 0, 0, 10, 10, 5, 20, 0), result::kBadArgument);
  EXPECT_EQ(kit.kit_show_buffer(wide, -1, 0, 0, 0, 639, 479, 0), result::kBadArgument);
  // With the graphics mode left, the same buffer and valid coordinates must fail for the mode
  // alone.
  kit.kit_set_mode(0);
  EXPECT_EQ(kit.kit_show_buffer(wide, 0, 0, 0, 0, 639, 479, 0), result::kBadMode);
}

}  // namespace
}  // namespace kelvor::test
