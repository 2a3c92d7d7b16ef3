/*
 * Ties one emulated PC's memory, ports and interrupts to a shared clock. A port access spends a
 * microsecond, reaches the port and then calls boundary(), which runs due events and delivers
 * waiting interrupts. Memory reads pass through load(), which either calls boundary() or, around
 * the timer tick, brings the tick up to date; writes go straight to the array and run no events.
 * The BIOS views and the key ring keep their state in that same memory, so the constructor fills
 * it before it listens for clock steps.
 */
#include "platform/machine.h"

#include <new>

namespace kelvor::platform {

namespace {
// Unused interrupt vectors point at an IRET in the BIOS segment.
constexpr uint16_t kBiosSegment = 0xF000;
constexpr uint16_t kIretOffset = 0xFF53;
constexpr uint8_t kIret = 0xCF;

constexpr uint32_t bda_address(uint16_t offset) { return linear(bda::kSegment, offset); }
}  // namespace

Machine::Machine(Clock& clock, bool monochrome)
    : clock_(clock),
      memory_(static_cast<uint8_t*>(std::calloc(kMemorySize, 1))),
      pic_(ports_),
      dma_(*this, ports_),
      native_code_(*this),
      native_drivers_(*this) {
  if (!memory_) throw std::bad_alloc();
  // A vector takes four bytes, offset first: vector 8 sits at 32 to 35 and points to F000:FF53,
  // linear FFF53h.
  for (int v = 0; v < 256; ++v) {
    write16(v * 4, kIretOffset);
    write16(v * 4 + 2, kBiosSegment);
  }
  write8(linear(kBiosSegment, kIretOffset), kIret);
  bios_interrupts_ = std::make_unique<BiosInterrupts>(*this);
  BiosDataArea area = bios();
  // One floppy drive, 80x25 colour or monochrome text.
  area.set_equipment(bda::kHasFloppy | (monochrome ? bda::kVideoMono : bda::kVideoColour80));
  area.set_word(bda::kKeyStartPtr, bda::kKeyBufferStart);
  area.set_word(bda::kKeyEndPtr, bda::kKeyBufferEnd);
  KeyBuffer keys = key_buffer();
  keys.set_head(bda::kKeyBufferStart);
  keys.set_tail(bda::kKeyBufferStart);
  // The first refresh sets the tick to the time of day.
  last_tick_total_ = 0;
  refresh_timer();
  clock_listener_ = clock_.on_step([this] { boundary(); });
}

// The callback holds a pointer to this machine, so the clock must outlive the machine.
Machine::~Machine() { clock_.remove_step_listener(clock_listener_); }

uint8_t Machine::in(uint16_t port) {
  clock_.spend_us(kAccessUs);
  uint8_t value = ports_.read(port);
  boundary();
  return value;
}

void Machine::out(uint16_t port, uint8_t value) {
  clock_.spend_us(kAccessUs);
  ports_.write(port, value);
  boundary();
}

void Machine::delay_pass() { clock_.spend_us(kAccessUs); }

void Machine::enable_interrupts() {
  interrupts_enabled_ = true;
  boundary();
}

void Machine::interrupt(uint8_t vector) {
  std::function<void()> handler = native_code_.at(vectors().vector(vector));
  bool enabled = interrupts_enabled_;
  interrupts_enabled_ = false;
  if (handler) handler();
  interrupts_enabled_ = enabled;
}

void Machine::far_call(FarAddress entry, DosRegisters& registers) {
  boundary();
  native_drivers_.far_call(entry, registers);
}

void Machine::boundary() {
  // Handlers read memory and ports, which leads back here; the guard makes those calls return at
  // once, so the loop below delivers one interrupt at a time.
  if (at_boundary_) return;
  at_boundary_ = true;
  events_.run_due(clock_.now_us());
  while (interrupts_enabled_) {
    std::optional<uint8_t> vector = pic_.acknowledge();
    if (!vector) break;
    interrupt(*vector);
    // The handler may have used up time, so newly due events run before the controller is asked
    // again.
    events_.run_due(clock_.now_us());
  }
  at_boundary_ = false;
}

BiosDataArea Machine::bios() { return BiosDataArea(*this); }
KeyBuffer Machine::key_buffer() { return KeyBuffer(*this); }

uint32_t Machine::load(uint32_t address, int size) {
  address &= kMemorySize - 1;
  // True when the read overlaps 46Ch to 470h: two bytes at 46Bh do, one byte there does not.
  if (address <= bda_address(bda::kTimerOverflow) && address + size > bda_address(bda::kTimerTick)) {
    clock_.spend_us(kAccessUs);
    refresh_timer();
  } else {
    boundary();
  }
  return peek(address, size);
}

uint32_t Machine::peek(uint32_t address, int size) const {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | memory_[(address + i) & (kMemorySize - 1)];
  return value;
}

void Machine::poke(uint32_t address, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) memory_[(address + i) & (kMemorySize - 1)] = static_cast<uint8_t>(value >> (8 * i));
}

uint8_t Machine::read8(uint32_t address) { return static_cast<uint8_t>(load(address, 1)); }
uint16_t Machine::read16(uint32_t address) { return static_cast<uint16_t>(load(address, 2)); }
uint32_t Machine::read32(uint32_t address) { return load(address, 4); }
void Machine::write8(uint32_t address, uint8_t value) { poke(address, value, 1); }
void Machine::write16(uint32_t address, uint16_t value) { poke(address, value, 2); }

bool Machine::monochrome() { return (bios().equipment() & bda::kVideoMask) == bda::kVideoMono; }

uint32_t Machine::timer_tick() { return bios().timer_tick(); }

void Machine::refresh_timer() {
  int64_t total = ticks_for_us(clock_.start_of_day_us() + clock_.now_us());
  // A program that wrote its own value keeps it, moved on by the ticks since.
  const uint32_t tick = bda_address(bda::kTimerTick);
  // Uses peek() because load() would call back here. With 100 stored and the total gone from 5000
  // to 5018, the tick becomes 118.
  int64_t value = static_cast<int64_t>(peek(tick, 4)) + (total - last_tick_total_);
  last_tick_total_ = total;
  if (value >= kTicksPerDay) {
    // 1573045 becomes 5. The overflow byte is set, not counted up, so two midnights look like one.
    value %= kTicksPerDay;
    memory_[bda_address(bda::kTimerOverflow)] = 1;
  }
  poke(tick, static_cast<uint32_t>(value), 4);
}

uint16_t KeyBuffer::after(uint16_t offset) const {
  uint16_t next = static_cast<uint16_t>(offset + 2);
  return next >= bios_.word(bda::kKeyEndPtr) ? bios_.word(bda::kKeyStartPtr) : next;
}

bool KeyBuffer::push(uint16_t word) {
  uint16_t at = tail();
  uint16_t next = after(at);
  if (next == head()) return false;
  bios_.set_word(at, word);
  set_tail(next);
  return true;
}

std::optional<uint16_t> KeyBuffer::pop() {
  uint16_t at = head();
  if (at == tail()) return std::nullopt;
  // Read before the head moves: the read can run a handler that pushes a key, and push() cannot
  // reuse this slot while the head is on it.
  uint16_t word = bios_.word(at);
  set_head(after(at));
  return word;
}

}  // namespace kelvor::platform
