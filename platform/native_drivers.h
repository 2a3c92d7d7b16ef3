// Drivers that a program reads from disk into a memory block of its own and
// enters with a far call to offset 0 of that block, its function number and
// arguments in registers. There is no CPU to run the block's bytes: the
// machine looks at the signature at the start of the block and hands the
// call to the native driver made for it. A block that holds anything else
// answers every call with AX = 1 (not ready), so a program that asks it for
// its error status hears 1 too, and unknown bytes never run.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/interrupts.h"

namespace kelvor::platform {

class Machine;
struct DosRegisters;

class NativeDriver {
 public:
  virtual ~NativeDriver() = default;
  // One call: the registers as the caller loaded them, the results left in them.
  virtual void far_call(DosRegisters& registers) = 0;
};

class NativeDrivers {
 public:
  static constexpr std::uint16_t kNotReady = 1;
  // Makes the driver for a block at `segment` the first time it is entered.
  using Factory = std::function<std::unique_ptr<NativeDriver>(std::uint16_t segment)>;

  explicit NativeDrivers(Machine& machine) : machine_(machine) {}
  NativeDrivers(const NativeDrivers&) = delete;
  NativeDrivers& operator=(const NativeDrivers&) = delete;

  // A driver kind known by the bytes its file begins with; a kind added
  // again with the same signature replaces the earlier one.
  void add(std::string signature, Factory make);
  // A far call to `entry`. Each block keeps its driver, with the driver's
  // state, while its signature stays; new bytes there make a new driver.
  void far_call(FarAddress entry, DosRegisters& registers);

 private:
  struct Kind {
    std::string signature;
    Factory make;
  };
  struct Loaded {
    std::uint16_t segment;
    const Kind* kind;
    std::unique_ptr<NativeDriver> driver;
  };
  const Kind* kind_at(FarAddress entry) const;

  Machine& machine_;
  std::vector<std::unique_ptr<Kind>> kinds_;
  std::vector<Loaded> loaded_;
};

}  // namespace kelvor::platform
