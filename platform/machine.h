// The virtual PC's memory: a 1 MiB real-mode image. The BIOS data area, the
// keyboard buffer and text video memory are views over it, so a program that
// reads or pokes them sees what the services see.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/clock.h"

namespace kelvor::platform {

constexpr uint32_t linear(uint16_t segment, uint16_t offset) {
  return (static_cast<uint32_t>(segment) << 4) + offset;
}

// BIOS data area offsets in segment 0040h.
namespace bda {
constexpr uint16_t kSegment = 0x0040;
constexpr uint16_t kEquipment = 0x0010;
constexpr uint16_t kKeyHead = 0x001A;
constexpr uint16_t kKeyTail = 0x001C;
constexpr uint16_t kKeyBufferStart = 0x001E;
constexpr uint16_t kKeyBufferEnd = 0x003E;  // one past the last key word
constexpr uint16_t kTimerTick = 0x006C;
constexpr uint16_t kTimerOverflow = 0x0070;
constexpr uint16_t kKeyStartPtr = 0x0080;
constexpr uint16_t kKeyEndPtr = 0x0082;
}  // namespace bda

constexpr uint16_t kColourTextSegment = 0xB800;
constexpr uint16_t kMonoTextSegment = 0xB000;
constexpr uint32_t kTicksPerDay = 0x1800B0;

class Machine {
 public:
  static constexpr uint32_t kMemorySize = 1u << 20;

  Machine(Clock& clock, bool monochrome);

  uint8_t read8(uint32_t address) const;
  uint16_t read16(uint32_t address) const;
  void write8(uint32_t address, uint8_t value);
  void write16(uint32_t address, uint16_t value);
  uint8_t* bytes(uint32_t address) { return &memory_[address & (kMemorySize - 1)]; }
  const uint8_t* bytes(uint32_t address) const { return &memory_[address & (kMemorySize - 1)]; }

  Clock& clock() { return clock_; }

  // Equipment word bits 5-4: 11 is monochrome (text at B000h), else colour.
  bool monochrome() const;
  uint16_t text_segment() const { return monochrome() ? kMonoTextSegment : kColourTextSegment; }

  // Keyboard buffer: words (character low, scan code high) between head and tail.
  bool push_key_word(uint16_t word);  // false when the buffer is full
  std::optional<uint16_t> pop_key_word();
  bool key_buffer_empty() const;

  // The timer tick at 0040:006C, brought up to the clock.
  uint32_t timer_tick();

 private:
  void refresh_timer() const;

  Clock& clock_;
  mutable std::vector<uint8_t> memory_;
  mutable int64_t last_tick_total_ = 0;
};

}  // namespace kelvor::platform
