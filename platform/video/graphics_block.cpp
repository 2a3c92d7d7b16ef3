/*
 * Moves rectangles of pixels between a graphics screen and arrays of 16-bit elements. Capture and
 * placement both take the packing from the screen's current mode, so a block keeps its meaning
 * only in a mode of the same bits per pixel. Both finish their checks before the first write.
 */
#include "platform/video/graphics_block.h"

#include <algorithm>

#include "platform/failure.h"

namespace kelvor::platform {

namespace {

size_t row_bytes(int width, int bits) { return (static_cast<size_t>(width) * bits + 7) / 8; }

// Going through uint16_t keeps the sign out of the shift: an element of -256 (FF00h) gives 0 for
// its even byte and FFh for its odd one.
uint8_t block_byte(std::span<const int16_t> block, size_t k) {
  const auto element = static_cast<uint16_t>(block[2 + k / 2]);
  return static_cast<uint8_t>(k % 2 == 0 ? element & 0xFF : element >> 8);
}

void set_block_byte(std::span<int16_t> block, size_t k, uint8_t byte) {
  auto element = static_cast<uint16_t>(block[2 + k / 2]);
  element = k % 2 == 0 ? static_cast<uint16_t>((element & 0xFF00) | byte)
                       : static_cast<uint16_t>((element & 0x00FF) | (byte << 8));
  block[2 + k / 2] = static_cast<int16_t>(element);
}

[[noreturn]] void illegal() { throw Failure(ErrorNumber::IllegalFunctionCall); }

}  // namespace

int block_bits_per_pixel(const VideoMode& mode) {
  switch (mode.colours) {
    case 2: return 1;
    case 4: return 2;
    case 16: return 4;
    default: return 8;
  }
}

// Rows are rounded up to bytes, then their total to elements: 10 x 3 pixels at 2 bits take 3 bytes
// a row, 9 in all, so 5 elements and the 2 of the header make 7.
size_t block_elements(const VideoMode& mode, int width, int height) {
  return 2 + (row_bytes(width, block_bits_per_pixel(mode)) * height + 1) / 2;
}

void capture_block(const GraphicsScreen& screen, Point a, Point b, std::span<int16_t> out) {
  const int x1 = std::min(a.x, b.x), x2 = std::max(a.x, b.x);
  const int y1 = std::min(a.y, b.y), y2 = std::max(a.y, b.y);
  // With two opposite corners on the screen, so is every pixel between them, and no point() below
  // returns -1.
  if (!screen.active() || screen.point(x1, y1) < 0 || screen.point(x2, y2) < 0) illegal();
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  const int bits = block_bits_per_pixel(screen.mode());
  if (block_elements(screen.mode(), w, h) > out.size()) illegal();

  out[0] = static_cast<int16_t>(w * bits);
  out[1] = static_cast<int16_t>(h);
  const size_t per_row = row_bytes(w, bits);
  const int per_byte = 8 / bits;
  for (int y = 0; y < h; ++y) {
    for (size_t byte = 0; byte < per_row; ++byte) {
      uint8_t packed = 0;
      for (int i = 0; i < per_byte; ++i) {
        const int x = static_cast<int>(byte) * per_byte + i;
        // Pixels past the right edge are packed as 0, so the padding bits don't depend on the
        // screen.
        const int colour = x < w ? screen.point(x1 + x, y1 + y) : 0;
        packed = static_cast<uint8_t>(packed | (colour << (8 - bits * (i + 1))));
      }
      set_block_byte(out, y * per_row + byte, packed);
    }
  }
}

void place_block(GraphicsScreen& screen, Point at, std::span<const int16_t> block, PlaceMode mode) {
  if (!screen.active() || block.size() < 2) illegal();
  const int bits = block_bits_per_pixel(screen.mode());
  // A remainder is dropped: 7 bits at 2 bits per pixel are 3 pixels.
  const int w = static_cast<uint16_t>(block[0]) / bits;
  const int h = static_cast<uint16_t>(block[1]);
  if (w == 0 || h == 0) illegal();
  if (screen.point(at.x, at.y) < 0 || screen.point(at.x + w - 1, at.y + h - 1) < 0) illegal();
  if (block_elements(screen.mode(), w, h) > block.size()) illegal();

  const size_t per_row = row_bytes(w, bits);
  const int per_byte = 8 / bits;
  const int mask = (1 << bits) - 1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t byte = block_byte(block, y * per_row + static_cast<size_t>(x / per_byte));
      int colour = (byte >> (8 - bits * (x % per_byte + 1))) & mask;
      // Placing the same block twice this way brings the old pixel back: 5 xor 3 is 6, and 6 xor 3
      // is 5.
      if (mode == PlaceMode::Xor) colour ^= screen.point(at.x + x, at.y + y);
      screen.pset(at.x + x, at.y + y, colour);
    }
  }
}

}  // namespace kelvor::platform
