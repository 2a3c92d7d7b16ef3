#include "platform/program_memory.h"

#include <algorithm>

#include "platform/failure.h"

namespace kelvor::platform {

namespace {
constexpr std::uint16_t kOwnParagraphs = ProgramPrefix::kParagraphs + ProgramMemory::kDataParagraphs;
}

ProgramMemory::Space& ProgramMemory::Space::operator=(Space&& other) noexcept {
  if (this != &other) {
    release();
    owner_ = std::exchange(other.owner_, nullptr);
    stack_ = other.stack_;
    address_ = other.address_;
    size_ = other.size_;
  }
  return *this;
}

void ProgramMemory::Space::release() {
  if (owner_) std::exchange(owner_, nullptr)->release(stack_, address_.offset);
}

ProgramMemory::ProgramMemory(Machine& machine, DosMemory& arena, std::uint16_t psp)
    : machine_(machine), arena_(arena), psp_(psp) {}

ProgramMemory::Space ProgramMemory::allocate(std::uint16_t bytes) {
  if (bytes > stack_pointer_ - data_end_) throw Failure(ErrorNumber::OutOfMemory);
  std::uint16_t offset = data_end_;
  data_end_ = static_cast<std::uint16_t>(data_end_ + bytes);
  data_.push_back({offset, bytes, false});
  return Space(this, false, {offset, data_segment()}, bytes);
}

ProgramMemory::Space ProgramMemory::push(std::uint16_t bytes) {
  if (bytes > stack_pointer_ - data_end_) throw Failure(ErrorNumber::OutOfMemory);
  stack_pointer_ = static_cast<std::uint16_t>(stack_pointer_ - bytes);
  stack_.push_back({stack_pointer_, bytes, false});
  return Space(this, true, {stack_pointer_, data_segment()}, bytes);
}

void ProgramMemory::release(bool stack, std::uint16_t offset) {
  std::vector<Held>& held = stack ? stack_ : data_;
  for (Held& h : held) {
    if (h.offset == offset) h.released = true;
  }
  // What lies on top goes back once it is released; the rest waits for it.
  while (!held.empty() && held.back().released) {
    if (stack) {
      stack_pointer_ = static_cast<std::uint16_t>(held.back().offset + held.back().size);
    } else {
      data_end_ = held.back().offset;
    }
    held.pop_back();
  }
}

std::uint16_t ProgramMemory::paragraphs() {
  return MemoryControlBlock(machine_, static_cast<std::uint16_t>(psp_ - 1)).size();
}

bool ProgramMemory::give_back(std::uint32_t bytes) {
  std::uint32_t give = (bytes + 15) / 16;
  std::uint16_t have = paragraphs();
  if (give > have || have - give < kOwnParagraphs) return false;
  return arena_.resize(psp_, static_cast<std::uint16_t>(have - give)).error == DosError::None;
}

void ProgramMemory::take_back(std::uint32_t bytes) {
  std::uint32_t want = (bytes + 15) / 16;
  std::uint16_t have = paragraphs();
  std::uint32_t can = std::min<std::uint32_t>(want, arena_.free_behind(psp_));
  if (can > 0) arena_.resize(psp_, static_cast<std::uint16_t>(std::min<std::uint32_t>(have + can, 0xFFFF)));
}

}  // namespace kelvor::platform
