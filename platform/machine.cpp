#include "platform/machine.h"

namespace kelvor::platform {

namespace {
constexpr uint32_t bda_address(uint16_t offset) { return linear(bda::kSegment, offset); }
}  // namespace

Machine::Machine(Clock& clock, bool monochrome) : clock_(clock), memory_(kMemorySize, 0) {
  // Unused interrupt vectors point at an IRET in the BIOS segment.
  for (int v = 0; v < 256; ++v) {
    write16(v * 4, static_cast<uint16_t>(0xFF53));
    write16(v * 4 + 2, 0xF000);
  }
  write8(linear(0xF000, 0xFF53), 0xCF);
  // Equipment word: one floppy drive, 80x25 colour or monochrome text.
  uint16_t equipment = 0x0001 | (monochrome ? 0x0030 : 0x0020);
  write16(bda_address(bda::kEquipment), equipment);
  write16(bda_address(bda::kKeyStartPtr), bda::kKeyBufferStart);
  write16(bda_address(bda::kKeyEndPtr), bda::kKeyBufferEnd);
  write16(bda_address(bda::kKeyHead), bda::kKeyBufferStart);
  write16(bda_address(bda::kKeyTail), bda::kKeyBufferStart);
  // The first refresh sets the tick to the time of day.
  last_tick_total_ = 0;
  refresh_timer();
}

uint8_t Machine::read8(uint32_t address) const {
  address &= kMemorySize - 1;
  if (address >= bda_address(bda::kTimerTick) && address <= bda_address(bda::kTimerOverflow)) refresh_timer();
  return memory_[address];
}

uint16_t Machine::read16(uint32_t address) const {
  return static_cast<uint16_t>(read8(address) | (read8(address + 1) << 8));
}

void Machine::write8(uint32_t address, uint8_t value) { memory_[address & (kMemorySize - 1)] = value; }

void Machine::write16(uint32_t address, uint16_t value) {
  write8(address, static_cast<uint8_t>(value & 0xFF));
  write8(address + 1, static_cast<uint8_t>(value >> 8));
}

bool Machine::monochrome() const {
  return (memory_[bda_address(bda::kEquipment)] & 0x30) == 0x30;
}

bool Machine::key_buffer_empty() const {
  return read16(bda_address(bda::kKeyHead)) == read16(bda_address(bda::kKeyTail));
}

bool Machine::push_key_word(uint16_t word) {
  uint16_t start = read16(bda_address(bda::kKeyStartPtr));
  uint16_t end = read16(bda_address(bda::kKeyEndPtr));
  uint16_t head = read16(bda_address(bda::kKeyHead));
  uint16_t tail = read16(bda_address(bda::kKeyTail));
  uint16_t next = static_cast<uint16_t>(tail + 2);
  if (next >= end) next = start;
  if (next == head) return false;
  write16(linear(bda::kSegment, tail), word);
  write16(bda_address(bda::kKeyTail), next);
  return true;
}

std::optional<uint16_t> Machine::pop_key_word() {
  uint16_t head = read16(bda_address(bda::kKeyHead));
  uint16_t tail = read16(bda_address(bda::kKeyTail));
  if (head == tail) return std::nullopt;
  uint16_t word = read16(linear(bda::kSegment, head));
  uint16_t next = static_cast<uint16_t>(head + 2);
  if (next >= read16(bda_address(bda::kKeyEndPtr))) next = read16(bda_address(bda::kKeyStartPtr));
  write16(bda_address(bda::kKeyHead), next);
  return word;
}

uint32_t Machine::timer_tick() {
  refresh_timer();
  return static_cast<uint32_t>(memory_[bda_address(bda::kTimerTick)] | (memory_[bda_address(bda::kTimerTick) + 1] << 8) |
                               (memory_[bda_address(bda::kTimerTick) + 2] << 16) |
                               (static_cast<uint32_t>(memory_[bda_address(bda::kTimerTick) + 3]) << 24));
}

void Machine::refresh_timer() const {
  int64_t total = ticks_for_us(clock_.start_of_day_us() + clock_.now_us());
  // A program that wrote its own value keeps it, moved on by the ticks since.
  uint32_t a = bda_address(bda::kTimerTick);
  uint32_t stored = memory_[a] | (memory_[a + 1] << 8) | (memory_[a + 2] << 16) | (static_cast<uint32_t>(memory_[a + 3]) << 24);
  int64_t value = static_cast<int64_t>(stored) + (total - last_tick_total_);
  last_tick_total_ = total;
  if (value >= kTicksPerDay) {
    value %= kTicksPerDay;
    memory_[bda_address(bda::kTimerOverflow)] = 1;
  }
  for (int i = 0; i < 4; ++i) memory_[a + i] = static_cast<uint8_t>((value >> (8 * i)) & 0xFF);
}

}  // namespace kelvor::platform
