// The virtual PC's memory: a 1 MiB real-mode image. The BIOS data area, the
// keyboard buffer and text video memory are views over it, so a program that
// reads or pokes them sees what the services see.
#pragma once
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/dma.h"
#include "platform/event_queue.h"
#include "platform/interrupts.h"
#include "platform/native_drivers.h"
#include "platform/pic.h"
#include "platform/port_bus.h"

namespace kelvor::platform {

constexpr uint32_t linear(uint16_t segment, uint16_t offset) { return (static_cast<uint32_t>(segment) << 4) + offset; }

// BIOS data area offsets in segment 0040h.
namespace bda {
constexpr uint16_t kSegment = 0x0040;
constexpr uint16_t kEquipment = 0x0010;       // word: the installed hardware
constexpr uint16_t kKeyHead = 0x001A;         // word: offset of the next key to take
constexpr uint16_t kKeyTail = 0x001C;         // word: offset where the next key goes
constexpr uint16_t kKeyBufferStart = 0x001E;  // 16 key words
constexpr uint16_t kKeyBufferEnd = 0x003E;    // one past the last key word
constexpr uint16_t kTimerTick = 0x006C;       // dword: ticks since midnight
constexpr uint16_t kTimerOverflow = 0x0070;   // byte: set when the tick passed midnight
constexpr uint16_t kKeyStartPtr = 0x0080;     // word: where the key ring starts
constexpr uint16_t kKeyEndPtr = 0x0082;       // word: one past where it ends

// Equipment word bits.
constexpr uint16_t kHasFloppy = 0x0001;
constexpr uint16_t kVideoMask = 0x0030;  // bits 5-4: the video mode at start
constexpr uint16_t kVideoColour80 = 0x0020;
constexpr uint16_t kVideoMono = 0x0030;
}  // namespace bda

constexpr uint16_t kColourTextSegment = 0xB800;
constexpr uint16_t kMonoTextSegment = 0xB000;
constexpr uint32_t kTicksPerDay = 0x1800B0;

class BiosDataArea;
class KeyBuffer;

// Besides memory, the machine has the port bus with the interrupt
// controllers and the DMA controller on it, the interrupt flag, and the one
// queue of timed device events. Every port access, every read of memory
// through the machine and every step of the clock is an instruction
// boundary: events that came due run, and a waiting interrupt is delivered
// when interrupts are enabled, through its vector, with the flag cleared
// while the handler runs (as INT and IRET do).
class Machine {
 public:
  static constexpr uint32_t kMemorySize = 1u << 20;
  // What a port access and a pass of a program's delay loop cost.
  static constexpr int64_t kAccessUs = 1;

  Machine(Clock& clock, bool monochrome);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Little-endian reads and writes, as a program makes them; a read of the
  // timer tick costs an access and brings the tick up to the clock first.
  uint8_t read8(uint32_t address);
  uint16_t read16(uint32_t address);
  uint32_t read32(uint32_t address);
  void write8(uint32_t address, uint8_t value);
  void write16(uint32_t address, uint16_t value);
  uint8_t* bytes(uint32_t address) { return &memory_[address & (kMemorySize - 1)]; }
  const uint8_t* bytes(uint32_t address) const { return &memory_[address & (kMemorySize - 1)]; }

  Clock& clock() { return clock_; }
  int64_t now_us() const { return clock_.now_us(); }

  // Port access, one byte, as IN and OUT.
  uint8_t in(uint16_t port);
  void out(uint16_t port, uint8_t value);
  // One pass of a program's countdown loop.
  void delay_pass();

  // The interrupt flag, as CLI and STI set it.
  void disable_interrupts() { interrupts_enabled_ = false; }
  void enable_interrupts();
  bool interrupts_enabled() const { return interrupts_enabled_; }
  // INT n: the vector's handler runs with interrupts disabled.
  void interrupt(uint8_t vector);
  // CALL FAR to a driver a program loaded: the native driver whose
  // signature stands at the entry's block takes the registers.
  void far_call(FarAddress entry, DosRegisters& registers);

  PortBus& ports() { return ports_; }
  InterruptControllers& pic() { return pic_; }
  DmaController& dma() { return dma_; }
  EventQueue& events() { return events_; }
  NativeCode& native_code() { return native_code_; }
  NativeDrivers& native_drivers() { return native_drivers_; }
  InterruptVectorTable vectors() { return InterruptVectorTable(*this); }

  // Runs what came due and delivers a waiting interrupt.
  void boundary();

  BiosDataArea bios();
  KeyBuffer key_buffer();

  // Equipment word bits 5-4: 11 is monochrome (text at B000h), else colour.
  bool monochrome();
  uint16_t text_segment() { return monochrome() ? kMonoTextSegment : kColourTextSegment; }

  // The timer tick at 0040:006C, brought up to the clock.
  uint32_t timer_tick();

 private:
  uint32_t load(uint32_t address, int size);  // refreshes the tick when it reads it
  uint32_t peek(uint32_t address, int size) const;
  void poke(uint32_t address, uint32_t value, int size);
  void refresh_timer();

  Clock& clock_;
  struct Free {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  // From calloc: the pages come zeroed from the system and only those a
  // program touches are ever mapped, so a PC costs little to build.
  std::unique_ptr<uint8_t[], Free> memory_;
  int64_t last_tick_total_ = 0;
  PortBus ports_;
  InterruptControllers pic_;
  DmaController dma_;
  EventQueue events_;
  NativeCode native_code_;
  NativeDrivers native_drivers_;
  bool interrupts_enabled_ = true;
  bool at_boundary_ = false;  // a handler's own accesses deliver nothing more
  int clock_listener_ = -1;
  std::unique_ptr<BiosInterrupts> bios_interrupts_;
};

// Little-endian fields at offsets in one segment of the machine's memory,
// read and written as a program would. The typed views build on it.
class MemoryView {
 public:
  MemoryView(Machine& machine, uint16_t segment) : machine_(machine), segment_(segment) {}
  uint8_t byte(uint16_t offset) const { return machine_.read8(linear(segment_, offset)); }
  uint16_t word(uint16_t offset) const { return machine_.read16(linear(segment_, offset)); }
  uint32_t dword(uint16_t offset) const { return machine_.read32(linear(segment_, offset)); }
  void set_byte(uint16_t offset, uint8_t value) { machine_.write8(linear(segment_, offset), value); }
  void set_word(uint16_t offset, uint16_t value) { machine_.write16(linear(segment_, offset), value); }

 private:
  Machine& machine_;
  uint16_t segment_;
};

// The BIOS data area at 0040:0000.
class BiosDataArea : public MemoryView {
 public:
  explicit BiosDataArea(Machine& machine) : MemoryView(machine, bda::kSegment) {}
  uint16_t equipment() const { return word(bda::kEquipment); }
  void set_equipment(uint16_t bits) { set_word(bda::kEquipment, bits); }
  uint32_t timer_tick() const { return dword(bda::kTimerTick); }
};

// The BIOS keyboard buffer: key words (character low, scan code high) in a
// ring between the start and end pointers, taken at the head and added at
// the tail. Empty when head = tail; full when one more word would make them
// equal, so it holds 15 keys.
class KeyBuffer {
 public:
  static constexpr int kSlots = (bda::kKeyBufferEnd - bda::kKeyBufferStart) / 2;

  explicit KeyBuffer(Machine& machine) : bios_(machine) {}
  uint16_t head() const { return bios_.word(bda::kKeyHead); }
  uint16_t tail() const { return bios_.word(bda::kKeyTail); }
  void set_head(uint16_t offset) { bios_.set_word(bda::kKeyHead, offset); }
  void set_tail(uint16_t offset) { bios_.set_word(bda::kKeyTail, offset); }
  // Word `slot` (0 to 15) of the buffer's area, whatever head and tail say.
  void set_slot(int slot, uint16_t word) {
    bios_.set_word(static_cast<uint16_t>(bda::kKeyBufferStart + 2 * slot), word);
  }

  bool empty() const { return head() == tail(); }
  bool push(uint16_t word);  // false when the buffer is full
  std::optional<uint16_t> pop();

 private:
  uint16_t after(uint16_t offset) const;  // the next word's offset, wrapped

  BiosDataArea bios_;
};

}  // namespace kelvor::platform
