/*
 * Reads and writes far pointers in the machine's vector table and gives C++ functions far
 * addresses that such pointers can hold. An installed function lives in a slot; its address is
 * computed from the slot number and decoded back on lookup. The Handler that install returns owns
 * the slot, so it has to live as long as a vector should reach the function. BiosInterrupts sets
 * up a default for each of the 16 hardware lines in this way and keeps the handlers.
 */
#include "platform/interrupts.h"

#include <stdexcept>

#include "platform/machine.h"

namespace kelvor::platform {

namespace {
constexpr std::uint8_t kIret = 0xCF;
constexpr std::uint16_t kLastInterruptOffset = 0x006B;  // byte in the BIOS data area
constexpr std::uint8_t kLine2Vector = 0x0A;
}  // namespace

FarAddress InterruptVectorTable::vector(std::uint8_t number) const {
  const std::uint8_t* entry = machine_.bytes(number * 4u);
  return {static_cast<std::uint16_t>(entry[0] | entry[1] << 8), static_cast<std::uint16_t>(entry[2] | entry[3] << 8)};
}

void InterruptVectorTable::set_vector(std::uint8_t number, FarAddress address) {
  machine_.write16(number * 4u, address.offset);
  machine_.write16(number * 4u + 2, address.segment);
}

NativeCode::Handler& NativeCode::Handler::operator=(Handler&& other) noexcept {
  if (this != &other) {
    // Frees the slot this handler already held before the other's slot is taken over.
    release();
    code_ = other.code_;
    slot_ = other.slot_;
    address_ = other.address_;
    other.code_ = nullptr;
  }
  return *this;
}

void NativeCode::Handler::release() {
  if (!code_) return;
  code_->slots_[slot_].reset();
  code_ = nullptr;
}

NativeCode::Handler NativeCode::install(std::function<void()> function) {
  for (int slot = 0; slot < kSlots; ++slot) {
    if (slots_[slot]) continue;
    slots_[slot] = std::make_shared<std::function<void()>>(std::move(function));
    FarAddress address{static_cast<std::uint16_t>(kFirstOffset + 4 * slot), kSegment};
    machine_.write8(address.linear(), kIret);
    return Handler(this, slot, address);
  }
  throw std::length_error("no free native code address");
}

std::function<void()> NativeCode::at(FarAddress address) const {
  // F000:100C decodes to (100Ch - 1000h) / 4, slot 3; F000:100D lies between two slots and finds
  // nothing.
  if (address.segment != kSegment || address.offset < kFirstOffset || (address.offset - kFirstOffset) % 4 != 0)
    return {};
  int slot = (address.offset - kFirstOffset) / 4;
  if (slot >= kSlots || !slots_[slot]) return {};
  // The caller gets a copy, which stays callable if the function releases its own handler while it
  // runs.
  return *slots_[slot];
}

BiosInterrupts::BiosInterrupts(Machine& machine) : machine_(machine) {
  InterruptVectorTable vectors(machine);
  for (int line = 0; line < 16; ++line) {
    std::uint8_t vector = static_cast<std::uint8_t>(line < 8 ? 0x08 + line : 0x70 + line - 8);
    NativeCode::Handler handler = line == 9 ? machine.native_code().install([this] { redirect_line_9(); })
                                            : machine.native_code().install([this, line] { unexpected(line); });
    vectors.set_vector(vector, handler.address());
    handlers_.push_back(std::move(handler));
  }
}

void BiosInterrupts::redirect_line_9() {
  InterruptControllers& pic = machine_.pic();
  // Only the second controller is ended here; ending the first is left to the handler behind
  // vector 0Ah.
  pic.end_of_interrupt(1);
  machine_.interrupt(kLine2Vector);
}

void BiosInterrupts::unexpected(int line) {
  InterruptControllers& pic = machine_.pic();
  int chip = line >> 3;
  // Read before the end of interrupt below, which clears the in-service bit.
  machine_.write8(linear(bda::kSegment, kLastInterruptOffset), pic.in_service(chip));
  // The cascade stays open: masking it would silence the whole second chip.
  if (line != InterruptControllers::kCascadeLine)
    pic.set_mask(chip, static_cast<std::uint8_t>(pic.mask(chip) | 1u << (line & 7)));
  pic.end_of_interrupt(chip);
  if (chip == 1) pic.end_of_interrupt(0);
}

}  // namespace kelvor::platform
