#include "platform/video/video_modes.h"

#include "platform/failure.h"

namespace kelvor::platform {

namespace {

// 200-line modes use the 8-line glyphs, 350-line ones the 14-line and
// 480-line ones the 16-line glyphs, which gives them 30 text rows.
constexpr VideoMode kModes[] = {
    // number, BIOS, width, height, colours, cols, rows, glyph, VGA, mono
    {0, 0x03, 0, 0, 16, 80, 25, 8, true, false},       {0, 0x07, 0, 0, 16, 80, 25, 8, false, true},
    {1, 0x04, 320, 200, 4, 40, 25, 8, true, false},    {2, 0x06, 640, 200, 2, 80, 25, 8, true, false},
    {7, 0x0D, 320, 200, 16, 40, 25, 8, true, false},   {8, 0x0E, 640, 200, 16, 80, 25, 8, true, false},
    {9, 0x10, 640, 350, 16, 80, 25, 14, true, false},  {10, 0x0F, 640, 350, 4, 80, 25, 14, true, false},
    {11, 0x11, 640, 480, 2, 80, 30, 16, true, false},  {12, 0x12, 640, 480, 16, 80, 30, 16, true, false},
    {13, 0x13, 320, 200, 256, 40, 25, 8, true, false},
};

}  // namespace

std::span<const VideoMode> video_modes() { return kModes; }

const VideoMode& video_mode(int number, bool monochrome) {
  for (const VideoMode& m : kModes)
    if (m.number == number && (monochrome ? m.on_mono : m.on_vga)) return m;
  throw Failure(ErrorNumber::IllegalFunctionCall);
}

const VideoMode* video_mode_for_bios(int bios_mode) {
  for (const VideoMode& m : kModes)
    if (m.bios_mode == bios_mode) return &m;
  return nullptr;
}

}  // namespace kelvor::platform
