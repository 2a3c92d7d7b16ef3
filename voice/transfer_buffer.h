// The voice driver's transfer buffer: two halves in a row, wholly inside
// one 64 KiB page of physical memory (the 8237 cannot cross one).
#pragma once
#include <cstdint>

#include "platform/interrupts.h"

namespace kelvor::voice {

struct TransferBuffer {
  std::uint32_t address = 0;  // physical
  std::uint32_t half = 0;     // bytes in each half

  // The far address of a half, as DOS calls take it.
  platform::FarAddress half_address(int which) const {
    std::uint32_t at = address + (which ? half : 0);
    return {static_cast<std::uint16_t>(at & 0x0F), static_cast<std::uint16_t>(at >> 4)};
  }
  std::uint32_t half_physical(int which) const { return address + (which ? half : 0); }

  // Where `bytes` can lie in a block of twice as many at `block`
  // (paragraph aligned) without crossing a page.
  static std::uint32_t place(std::uint32_t block, std::uint32_t bytes) {
    std::uint32_t page_end = (block | 0xFFFF) + 1;
    return block + bytes <= page_end ? block : page_end;
  }
};

}  // namespace kelvor::voice
