// The AT's two cascaded 8259 interrupt controllers: lines 0 to 7 on the
// first (ports 20h/21h, vectors 08h-0Fh), lines 8 to 15 on the second
// (A0h/A1h, vectors 70h-77h), which reaches the CPU through line 2 of the
// first. Lines are edge-triggered: raising a line that is already up does
// nothing, so a device lowers its line when it is acknowledged before it can
// interrupt again. Priorities are fixed, line 0 first; a line in service
// holds back itself and every line below it until its end of interrupt.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "platform/port_bus.h"

namespace kelvor::platform {

class InterruptControllers {
 public:
  static constexpr int kCascadeLine = 2;
  static constexpr std::uint16_t kPrimaryCommand = 0x20, kPrimaryData = 0x21;
  static constexpr std::uint16_t kSecondaryCommand = 0xA0, kSecondaryData = 0xA1;
  static constexpr std::uint8_t kEndOfInterrupt = 0x20;

  explicit InterruptControllers(PortBus& bus);

  void raise(int line);  // 0 to 15
  void lower(int line);

  // Whether a request waits that the CPU would take now (interrupts enabled).
  bool has_request() const;
  // The CPU takes the waiting request: it goes in service, and its vector is
  // returned; none when nothing waits.
  std::optional<std::uint8_t> acknowledge();

  // The registers by chip (0 first, 1 second), as the BIOS reaches them.
  std::uint8_t mask(int chip) const { return chips_[chip].imr; }
  void set_mask(int chip, std::uint8_t mask) { chips_[chip].imr = mask; }
  std::uint8_t requests(int chip) const { return chips_[chip].irr; }
  std::uint8_t in_service(int chip) const { return chips_[chip].isr; }
  void end_of_interrupt(int chip) { chips_[chip].end_highest(); }

 private:
  struct Chip {
    std::uint8_t irr = 0;    // requests
    std::uint8_t imr = 0;    // masks
    std::uint8_t isr = 0;    // in service
    std::uint8_t level = 0;  // lines held up by their devices
    std::uint8_t vector_base = 0;
    bool read_isr = false;  // what the command port reads (OCW3)
    // The line to take next, given the extra requests that come from
    // outside (the cascade); -1 for none.
    int next_line(std::uint8_t cascaded) const;
    void end_highest();
    void command(std::uint8_t value);
  };
  std::uint8_t cascaded() const;  // the second chip's request on line 2

  std::array<Chip, 2> chips_;
  std::array<PortBus::Registration, 2> ports_;
};

// A device's interrupt line.
class InterruptLine {
 public:
  InterruptLine(InterruptControllers& controllers, int line) : controllers_(&controllers), line_(line) {}
  void raise() const { controllers_->raise(line_); }
  void lower() const { controllers_->lower(line_); }
  int number() const { return line_; }

 private:
  InterruptControllers* controllers_;
  int line_;
};

}  // namespace kelvor::platform
