// A virtual buffer's picture: width x height colour numbers of one display
// type, packed as the type's screen memory packs them (1, 2, 4 or 8 bits a
// pixel, the leftmost in the highest bits, each row padded to whole bytes)
// in one kind of memory.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/kits/display_types.h"
#include "platform/kits/virtual_buffer.h"
#include "platform/kits/virtual_memory.h"

namespace kelvor::platform {

class PixelBuffer {
 public:
  // The bytes a buffer of that size needs.
  static std::uint64_t bytes_for(const DisplayType& type, int width, int height);

  PixelBuffer(std::unique_ptr<MemoryStore> store, MemoryKind kind, const DisplayType& type, int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  MemoryKind kind() const { return kind_; }
  const DisplayType& type() const { return type_; }

  // Row y's width() colour numbers; false when the memory failed.
  bool read_row(int y, std::span<std::uint8_t> colours);
  // Colours above the type's highest are stored as the highest.
  bool write_row(int y, std::span<const std::uint8_t> colours);
  // Every row, row after row; empty when the memory failed.
  std::vector<std::uint8_t> read_all();

 private:
  std::uint32_t row_bytes() const;

  std::unique_ptr<MemoryStore> store_;
  MemoryKind kind_;
  const DisplayType& type_;
  int width_, height_;
  std::vector<std::uint8_t> packed_;  // one row, reused
};

}  // namespace kelvor::platform
