// The records a program hands to the GX kernel: a virtual buffer's header
// (the kit fills it when it makes the buffer; the program reads its corners)
// and the display information record of a display type.
#pragma once
#include <array>
#include <cstdint>

namespace kelvor::platform {

// Where a virtual buffer's pixels are kept.
enum class MemoryKind : std::int16_t { Conventional = 0, Expanded = 1, Disk = 2 };

struct VirtualBuffer {
  std::int16_t handle = 0;  // the kit's number for the buffer; 0: no buffer
  std::int16_t memory_kind = -1;
  std::int16_t display_type = -1;
  // The picture's corners, both included: 0, 0 and width - 1, height - 1.
  std::int16_t x1 = 0, y1 = 0, x2 = -1, y2 = -1;

  int width() const { return x2 - x1 + 1; }
  int height() const { return y2 - y1 + 1; }
};

// 38 bytes, 16-bit words low byte first: 0 display type, 2 colours,
// 4 bits per pixel, 6 BIOS mode, 8 bytes per line, 24 screen width in
// pixels, 26 screen height, 28 text columns, 30 text rows, 32 glyph height;
// the other bytes are 0.
struct DisplayInfo {
  static constexpr int kDisplayType = 0, kColours = 2, kBitsPerPixel = 4, kBiosMode = 6, kBytesPerLine = 8;
  static constexpr int kWidth = 24, kHeight = 26, kTextCols = 28, kTextRows = 30, kGlyphHeight = 32;

  std::array<std::uint8_t, 38> bytes{};

  std::int16_t word(int offset) const { return static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8)); }
  void set_word(int offset, int value) {
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
  }
  int width() const { return word(kWidth); }
  int height() const { return word(kHeight); }
};

}  // namespace kelvor::platform
