// The running program's own memory in its DOS block: its prefix, then a
// 64 KiB data segment whose bottom holds the program's static data and
// whose top its stack. What a program passes by address (a record a driver
// writes into, a buffer on its stack, a name in DS:DX) lives here, in the
// image. The block holds every paragraph DOS had left at the start; the
// program gives part back to DOS and takes it back.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/dos_memory.h"
#include "platform/interrupts.h"

namespace kelvor::platform {

class ProgramMemory {
 public:
  static constexpr std::uint16_t kDataParagraphs = 0x1000;
  static constexpr std::uint16_t kDataStart = 0x0010;
  static constexpr std::uint16_t kStackTop = 0xFFF0;

  // Bytes of the data segment held for as long as the object lives; they
  // are handed back in the opposite order, as a stack's are.
  class Space {
   public:
    Space() = default;
    Space(Space&& other) noexcept { *this = std::move(other); }
    Space& operator=(Space&& other) noexcept;
    ~Space() { release(); }
    FarAddress address() const { return address_; }
    std::uint16_t size() const { return size_; }
    void release();

   private:
    friend class ProgramMemory;
    Space(ProgramMemory* owner, bool stack, FarAddress address, std::uint16_t size)
        : owner_(owner), stack_(stack), address_(address), size_(size) {}
    ProgramMemory* owner_ = nullptr;
    bool stack_ = false;
    FarAddress address_;
    std::uint16_t size_ = 0;
  };

  ProgramMemory(Machine& machine, DosMemory& arena, std::uint16_t psp);
  ProgramMemory(const ProgramMemory&) = delete;
  ProgramMemory& operator=(const ProgramMemory&) = delete;

  Machine& machine() { return machine_; }
  std::uint16_t psp() const { return psp_; }
  std::uint16_t data_segment() const { return static_cast<std::uint16_t>(psp_ + ProgramPrefix::kParagraphs); }
  std::uint16_t stack_pointer() const { return stack_pointer_; }

  // Static data, from the bottom up; Failure(7) "Out of memory" when it
  // would meet the stack.
  [[nodiscard]] Space allocate(std::uint16_t bytes);
  // Room on the stack, from the top down; Failure(7) the same.
  [[nodiscard]] Space push(std::uint16_t bytes);

  // Gives `bytes` (in whole paragraphs, rounded up) at the end of the
  // program's block back to DOS; false, and nothing given, when that would
  // take the prefix or the data segment.
  bool give_back(std::uint32_t bytes);
  // Takes up to `bytes` back: what lies free behind the block, which may be
  // less when DOS gave the memory to another block meanwhile.
  void take_back(std::uint32_t bytes);
  // The paragraphs of the program's block.
  std::uint16_t paragraphs();

 private:
  struct Held {
    std::uint16_t offset, size;
    bool released;
  };
  void release(bool stack, std::uint16_t offset);

  Machine& machine_;
  DosMemory& arena_;
  std::uint16_t psp_;
  std::uint16_t data_end_ = kDataStart;
  std::uint16_t stack_pointer_ = kStackTop;
  std::vector<Held> data_, stack_;
};

}  // namespace kelvor::platform
