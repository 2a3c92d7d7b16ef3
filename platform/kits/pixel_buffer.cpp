/*
 * Keeps a picture of colour numbers packed in a memory store and converts one row at a time
 * between one byte a pixel and the packed form. Reads and writes share the single row buffer
 * packed_, and a row's place in the store is its number times the padded row size.
 */
#include "platform/kits/pixel_buffer.h"

#include <algorithm>

namespace kelvor::platform {

std::uint64_t PixelBuffer::bytes_for(const DisplayType& type, int width, int height) {
  // Adding 7 rounds a part-filled byte up: 5 pixels of 2 bits are 10 bits, (10 + 7) / 8 = 2 bytes.
  const std::uint64_t row = (static_cast<std::uint64_t>(width) * type.bits_per_pixel() + 7) / 8;
  return row * static_cast<std::uint64_t>(height);
}

// packed_ is sized by row_bytes(), which reads type_ and width_, so both must stay declared before
// it.
PixelBuffer::PixelBuffer(std::unique_ptr<MemoryStore> store, MemoryKind kind, const DisplayType& type, int width,
                         int height)
    : store_(std::move(store)), kind_(kind), type_(type), width_(width), height_(height), packed_(row_bytes()) {}

std::uint32_t PixelBuffer::row_bytes() const {
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(width_) * type_.bits_per_pixel() + 7) / 8);
}

bool PixelBuffer::read_row(int y, std::span<std::uint8_t> colours) {
  if (!store_->read(static_cast<std::uint32_t>(y) * row_bytes(), packed_)) return false;
  const int bits = type_.bits_per_pixel();
  const int per_byte = 8 / bits;
  const std::uint8_t mask = static_cast<std::uint8_t>((1 << bits) - 1);
  for (int x = 0; x < width_; ++x) {
    // The leftmost pixel sits highest: at 2 bits, pixel 5 is second in byte 1, shift 8 - 2 * 2 =
    // 4.
    const int shift = 8 - bits * (x % per_byte + 1);
    colours[x] = static_cast<std::uint8_t>((packed_[x / per_byte] >> shift) & mask);
  }
  return true;
}

bool PixelBuffer::write_row(int y, std::span<const std::uint8_t> colours) {
  const int bits = type_.bits_per_pixel();
  const int per_byte = 8 / bits;
  const int highest = type_.colours - 1;
  // The pixels are ORed in below, so bits of the previous row must go first.
  std::ranges::fill(packed_, 0);
  for (int x = 0; x < width_; ++x) {
    const int shift = 8 - bits * (x % per_byte + 1);
    // Without the cap a large number would spill into its neighbours' bits: with 4 colours, 9 is
    // stored as 3.
    packed_[x / per_byte] |= static_cast<std::uint8_t>(std::min<int>(colours[x], highest) << shift);
  }
  return store_->write(static_cast<std::uint32_t>(y) * row_bytes(), packed_);
}

std::vector<std::uint8_t> PixelBuffer::read_all() {
  std::vector<std::uint8_t> all(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y)
    if (!read_row(y, std::span(all).subspan(static_cast<size_t>(y) * width_, width_))) return {};
  return all;
}

}  // namespace kelvor::platform
