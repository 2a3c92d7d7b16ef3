// The interrupt vector table at 0000:0000 and the native code behind it.
// There is no CPU: a far address that stands for a function of ours (a
// program's interrupt handler, a BIOS routine) is kept in a table, and an
// interrupt through a vector that holds it calls the function. Each such
// address holds an IRET byte in the image, so it looks like code to a
// program that reads it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kelvor::platform {

class Machine;

struct FarAddress {
  std::uint16_t offset = 0;
  std::uint16_t segment = 0;
  std::uint32_t linear() const { return (static_cast<std::uint32_t>(segment) << 4) + offset; }
  friend bool operator==(const FarAddress&, const FarAddress&) = default;
};

// 256 far pointers, vector n at 0000:4n, offset word first.
class InterruptVectorTable {
 public:
  explicit InterruptVectorTable(Machine& machine) : machine_(machine) {}
  FarAddress vector(std::uint8_t number) const;
  void set_vector(std::uint8_t number, FarAddress address);

 private:
  Machine& machine_;
};

class NativeCode {
 public:
  static constexpr std::uint16_t kSegment = 0xF000;
  static constexpr std::uint16_t kFirstOffset = 0x1000;
  static constexpr int kSlots = 1024;  // four bytes apart, up to F000:1FFF

  // A function's hold on its far address; the address is free again (it
  // calls nothing) once the handler is destroyed.
  class Handler {
   public:
    Handler() = default;
    Handler(Handler&& other) noexcept { *this = std::move(other); }
    Handler& operator=(Handler&& other) noexcept;
    ~Handler() { release(); }
    FarAddress address() const { return address_; }
    void release();

   private:
    friend class NativeCode;
    Handler(NativeCode* code, int slot, FarAddress address) : code_(code), slot_(slot), address_(address) {}
    NativeCode* code_ = nullptr;
    int slot_ = -1;
    FarAddress address_;
  };

  explicit NativeCode(Machine& machine) : machine_(machine), slots_(kSlots) {}
  NativeCode(const NativeCode&) = delete;
  NativeCode& operator=(const NativeCode&) = delete;

  // Throws std::length_error when every address is taken.
  [[nodiscard]] Handler install(std::function<void()> function);
  // The function at a far address, or an empty one for an address that is
  // none of ours (which, without a CPU, runs nothing).
  std::function<void()> at(FarAddress address) const;

 private:
  Machine& machine_;
  std::vector<std::shared_ptr<std::function<void()>>> slots_;
};

// What the BIOS puts behind the hardware interrupts' vectors: line 9 ends
// its interrupt on the second controller and passes it on to vector 0Ah,
// where a handler for the XT's line 2 expects it; any other line nobody
// hooked is masked and ended, and the lines that were in service are noted
// at 0040:006B, so that a stray interrupt cannot hold the controller.
class BiosInterrupts {
 public:
  explicit BiosInterrupts(Machine& machine);

 private:
  void unexpected(int line);
  void redirect_line_9();

  Machine& machine_;
  std::vector<NativeCode::Handler> handlers_;
};

}  // namespace kelvor::platform
