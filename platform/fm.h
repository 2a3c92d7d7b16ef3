// The sound card's FM chip as far as a program probes it: the register
// number written to +8, the value to +9, and the status read at +8 (bit 7
// an unmasked timer overflowed, bit 6 timer 1, bit 5 timer 2; an OPL2 shows
// 06h in its low bits). Timer 1 counts in 80 us steps, timer 2 in 320 us,
// from their register's count up to 256. No sound is made.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/port_bus.h"

namespace kelvor::platform {

class Machine;

class FmChip {
 public:
  FmChip(Machine& machine, std::uint16_t base);

  std::uint8_t status() const;

 private:
  struct Timer {
    int unit_us = 80;
    std::uint8_t count = 0;
    bool masked = false;
    bool running = false;
    std::int64_t started_us = 0;
    bool flag = false;  // kept until register 4's bit 7 clears it
    bool overflowed(std::int64_t now_us) const;
  };
  void write_register(std::uint8_t value);
  void write_control(std::uint8_t value);

  Machine& machine_;
  std::uint8_t index_ = 0;
  std::array<Timer, 2> timers_;
  std::vector<PortBus::Registration> ports_;
};

}  // namespace kelvor::platform
