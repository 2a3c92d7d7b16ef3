#include "platform/fm.h"

#include "platform/machine.h"

namespace kelvor::platform {

namespace {
constexpr std::uint8_t kTimer1Count = 0x02, kTimer2Count = 0x03, kTimerControl = 0x04;
constexpr std::uint8_t kOpl2LowBits = 0x06;
}  // namespace

bool FmChip::Timer::overflowed(std::int64_t now_us) const {
  return flag || (running && !masked && now_us - started_us >= (256 - count) * static_cast<std::int64_t>(unit_us));
}

FmChip::FmChip(Machine& machine, std::uint16_t base) : machine_(machine) {
  timers_[1].unit_us = 320;
  ports_.push_back(machine.ports().claim(
      base + 8, 1, [this](std::uint16_t) { return status(); }, [this](std::uint16_t, std::uint8_t v) { index_ = v; }));
  ports_.push_back(
      machine.ports().claim(base + 9, 1, {}, [this](std::uint16_t, std::uint8_t v) { write_register(v); }));
}

std::uint8_t FmChip::status() const {
  std::int64_t now = machine_.now_us();
  std::uint8_t status = kOpl2LowBits;
  if (timers_[0].overflowed(now)) status |= 0x40;
  if (timers_[1].overflowed(now)) status |= 0x20;
  if (status & 0x60) status |= 0x80;
  return status;
}

void FmChip::write_register(std::uint8_t value) {
  switch (index_) {
    case kTimer1Count: timers_[0].count = value; break;
    case kTimer2Count: timers_[1].count = value; break;
    case kTimerControl: write_control(value); break;
    default: break;  // the sound registers: nothing plays
  }
}

// Bit 7 clears both flags and ignores the rest; otherwise bits 6 and 5 mask
// timers 1 and 2, and bits 0 and 1 start or stop them.
void FmChip::write_control(std::uint8_t value) {
  std::int64_t now = machine_.now_us();
  if (value & 0x80) {
    for (Timer& t : timers_) {
      t.flag = false;
      if (t.running && !t.masked) t.started_us = now;  // a running timer counts its next period from here
    }
    return;
  }
  for (int i = 0; i < 2; ++i) {
    Timer& t = timers_[i];
    t.flag = t.overflowed(now);
    t.masked = (value & (i == 0 ? 0x40 : 0x20)) != 0;
    bool start = (value & (1 << i)) != 0;
    if (start && !t.running) t.started_us = now;
    t.running = start;
  }
}

}  // namespace kelvor::platform
