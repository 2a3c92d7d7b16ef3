// The hand-over file between a program and one it starts: what it writes
// reads back, and anything else is refused.
#include "platform/handover.h"

#include <gtest/gtest.h>

#include "platform/kits/display_types.h"
#include "tests/support/files.h"

namespace kelvor::platform {
namespace {

ScreenHandover sample() {
  ScreenHandover h;
  for (size_t i = 0; i < h.cells.size(); ++i) h.cells[i] = static_cast<uint8_t>(i * 7);
  h.cursor_row = 25;
  h.cursor_col = 80;
  h.cursor_shown = true;
  h.dumps = 1234;
  h.clock_us = 5'000'000;
  h.tail = "  a\tb ";
  return h;
}

// Where a hand-over file's graphics begin: after its lines and text cells.
size_t graphics_start(const std::string& text) { return text.find('\n', text.find("\ntail") + 1) + 1 + 4000; }

// A handed-over screen in `mode` using every colour it has, with a palette
// unlike the mode's own.
ScreenHandover graphics_sample(const VideoMode& mode) {
  ScreenHandover h = sample();
  h.bios_mode = mode.bios_mode;
  h.cursor_row = mode.text_rows;
  h.cursor_col = mode.text_cols;
  GraphicsContents& g = h.graphics;
  g.pixels.resize(static_cast<size_t>(mode.width) * mode.height);
  for (size_t i = 0; i < g.pixels.size(); ++i) g.pixels[i] = static_cast<uint8_t>(i % mode.colours);
  const auto cells = static_cast<size_t>(mode.text_cols) * mode.text_rows;
  g.cells.assign(cells, 'x');
  g.cells.back() = 0xFF;
  g.cell_colours.assign(cells, static_cast<uint8_t>(mode.highest_colour()));
  for (int i = 0; i < Palette::kRegisters; ++i) g.palette.registers[i] = static_cast<uint8_t>(63 - i);
  g.palette.dac[255] = {63, 1, 2};
  g.palette.colour_select = 0x3F;
  g.text_colour = mode.highest_colour();
  return h;
}

const std::string kHeader = "KELVOR handover 2\nmode 3h\ncursor 25 80 shown\ndumps 1234\nclock 5000000\n";

TEST(HandoverFile, ReadsBackWhatWasWritten) {
  ScreenHandover h = sample();
  std::string text = handover_text(h);
  EXPECT_EQ(text.substr(0, kHeader.size() + 18), kHeader + "tail 202061096220\n");
  EXPECT_EQ(text.size(), kHeader.size() + 18 + 4000u);
  EXPECT_EQ(parse_handover(text), h);
  h.cursor_shown = false;
  h.cursor_row = h.cursor_col = 1;
  h.dumps = 0;
  h.clock_us = 0;
  h.tail.clear();
  EXPECT_TRUE(handover_text(h).starts_with("KELVOR handover 2\nmode 3h\ncursor 1 1 hidden\ndumps 0\nclock 0\ntail\n"));
  EXPECT_EQ(parse_handover(handover_text(h)), h);
}

// The suite's graphics modes and those of the kits' other adapters.
std::vector<const VideoMode*> graphics_modes() {
  std::vector<const VideoMode*> modes;
  for (const VideoMode& mode : video_modes())
    if (mode.graphics()) modes.push_back(&mode);
  for (auto types : {gx_display_types(), pcx_display_types()})
    for (const DisplayType& type : types) modes.push_back(type.mode);
  return modes;
}

TEST(HandoverFile, ReadsBackEveryGraphicsModeWithItsPalette) {
  for (const VideoMode* each : graphics_modes()) {
    const VideoMode& mode = *each;
    const ScreenHandover h = graphics_sample(mode);
    const std::string text = handover_text(h);
    const size_t cells = static_cast<size_t>(mode.text_cols) * mode.text_rows;
    EXPECT_EQ(text.size(), graphics_start(text) + 16 + 768 + 2 + h.graphics.pixels.size() + 2 * cells)
        << mode.bios_mode;
    EXPECT_EQ(parse_handover(text), h) << mode.bios_mode;
  }
  EXPECT_EQ(handover_text(graphics_sample(*video_mode_for_bios(0x12))).substr(18, 9), "mode 12h\n");
  EXPECT_EQ(handover_text(graphics_sample(*video_mode_for_bios(0x0D))).substr(18, 8), "mode Dh\n");
  EXPECT_EQ(handover_text(graphics_sample(*gx_display_type(40)->mode)).substr(18, 10), "mode 105h\n");
  EXPECT_EQ(handover_text(graphics_sample(*gx_display_type(9)->mode)).substr(18, 9), "mode -1h\n");
}

TEST(HandoverFile, RefusesWhatItDoesNotWrite) {
  const std::string cells(4000, 'x');
  const std::string head = "KELVOR handover 2\nmode 3h\n";
  const std::string rest = "dumps 0\nclock 0\ntail\n" + cells;
  const std::string bad[] = {
      "",
      head,
      "KELVOR handover 1\ncursor 1 1 shown\ndumps 0\n" + cells,
      "KELVOR handover 2\nmode 14h\ncursor 1 1 shown\n" + rest,
      "KELVOR handover 2\nmode 03h\ncursor 1 1 shown\n" + rest,
      "KELVOR handover 2\nmode 3\ncursor 1 1 shown\n" + rest,
      "KELVOR handover 2\nmode dh\ncursor 1 1 shown\n" + rest,
      "KELVOR handover 2\nmode h\ncursor 1 1 shown\n" + rest,
      "KELVOR handover 2\nmode -2h\ncursor 1 1 shown\n" + rest,
      "KELVOR handover 2\nmode +3h\ncursor 1 1 shown\n" + rest,
      head + "cursor 0 1 shown\n" + rest,
      head + "cursor 26 1 shown\n" + rest,
      head + "cursor 1 81 shown\n" + rest,
      head + "cursor 01 1 shown\n" + rest,
      head + "cursor 1 1 visible\n" + rest,
      head + "cursor 1 1\n" + rest,
      head + "cursor 1x 1 shown\n" + rest,
      head + "cursor 1 1 shown\ndumps -1\nclock 0\ntail\n" + cells,
      head + "cursor 1 1 shown\ndumps -0\nclock 0\ntail\n" + cells,
      head + "cursor 1 1 shown\ndumps 99999999999\nclock 0\ntail\n" + cells,
      head + "cursor 1 1 shown\ndumps 1 2\nclock 0\ntail\n" + cells,
      head + "cursor 1 1 shown\ndumps 0\nclock -5\ntail\n" + cells,
      head + "cursor 1 1 shown\ndumps 0\ntail\n" + cells,
      head + "cursor 1 1 shown\ndumps 0\nclock 0\ntail \n" + cells,
      head + "cursor 1 1 shown\ndumps 0\nclock 0\ntail 2\n" + cells,
      head + "cursor 1 1 shown\ndumps 0\nclock 0\ntail 4A\n" + cells,
      head + "cursor 1 1 shown\ndumps 0\nclock 0\ntail  41\n" + cells,
      head + "cursor 1 1 shown\ndumps 0\nclock 0\n" + cells,
      head + "cursor 1 1 shown\n" + rest.substr(0, rest.size() - 1),
      head + "cursor 1 1 shown\n" + rest + "x",
  };
  for (const std::string& text : bad) EXPECT_THROW(parse_handover(text), HandoverError) << text.substr(0, 80);
}

TEST(HandoverFile, RefusesGraphicsThatTheModeCannotHold) {
  const VideoMode& mode = *video_mode_for_bios(0x12);
  const std::string good = handover_text(graphics_sample(mode));
  const size_t graphics = graphics_start(good);
  const size_t pixels = graphics + 16 + 768 + 2;
  const size_t cell_colours = pixels + 640 * 480 + 80 * 30;
  struct Change {
    const char* what;
    size_t at;
    char value;
  };
  const Change changes[] = {
      {"a register beyond 6 bits", graphics + 3, 64},
      {"a DAC value beyond 6 bits", graphics + 16 + 700, 64},
      {"a colour select beyond 6 bits", graphics + 16 + 768, 64},
      {"a text colour beyond the mode's", graphics + 16 + 768 + 1, 16},
      {"a pixel beyond the mode's colours", pixels + 1000, 16},
      {"a cell colour beyond the mode's", cell_colours + 5, 16},
  };
  ASSERT_NO_THROW(parse_handover(good));
  for (const Change& c : changes) {
    std::string text = good;
    text[c.at] = c.value;
    EXPECT_THROW(parse_handover(text), HandoverError) << c.what;
  }
  EXPECT_THROW(parse_handover(good.substr(0, good.size() - 1)), HandoverError);
  // The cursor may stand on the mode's rows 26 to 30, not beyond.
  std::string row31 = good;
  row31.replace(row31.find("cursor 30"), 9, "cursor 31");
  EXPECT_THROW(parse_handover(row31), HandoverError);
  std::string col41 = handover_text(graphics_sample(*video_mode_for_bios(0x13)));
  col41.replace(col41.find("cursor 25 40"), 12, "cursor 25 41");
  EXPECT_THROW(parse_handover(col41), HandoverError);
}

TEST(HandoverFile, IsReplacedWhole) {
  test::TempDir dir;
  const auto path = dir.path() / "screen";
  ASSERT_TRUE(replace_file(path, "old"));
  ASSERT_TRUE(replace_file(path, handover_text(sample())));
  EXPECT_EQ(read_handover_file(path), sample());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "screen.new"));
  EXPECT_FALSE(replace_file(dir.path() / "no" / "such", "x"));
  EXPECT_THROW(read_handover_file(dir.path() / "missing"), HandoverError);
}

}  // namespace
}  // namespace kelvor::platform
