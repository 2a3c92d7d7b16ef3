// DOS's memory arena in the image: a chain of memory-control blocks, each
// the paragraph before its block (byte 0 'M', or 'Z' for the last; word 1
// the owner's prefix segment, 0 when free; word 3 the size in paragraphs;
// bytes 8-15 the owner's name), the list of lists that leads to the first
// one, and the running program's prefix and environment block. Programs
// and the DOS services see the same bytes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace kelvor::platform {

// DOS's error codes, as function calls return them in AX with carry.
enum class DosError : std::uint16_t {
  None = 0,
  InvalidFunction = 1,
  FileNotFound = 2,
  PathNotFound = 3,
  TooManyOpenFiles = 4,
  AccessDenied = 5,
  InvalidHandle = 6,
  ArenaDestroyed = 7,
  InsufficientMemory = 8,
  InvalidBlock = 9,
  InvalidAccess = 0x0C,
  InvalidDrive = 0x0F,
  NoMoreFiles = 0x12,
};

class MemoryControlBlock : public MemoryView {
 public:
  static constexpr std::uint8_t kMiddle = 'M', kLast = 'Z';
  static constexpr std::uint16_t kFree = 0, kDos = 8;

  MemoryControlBlock(Machine& machine, std::uint16_t segment) : MemoryView(machine, segment), segment_(segment) {}
  std::uint16_t segment() const { return segment_; }
  std::uint16_t block() const { return static_cast<std::uint16_t>(segment_ + 1); }
  std::uint8_t type() const { return byte(0); }
  std::uint16_t owner() const { return word(1); }
  std::uint16_t size() const { return word(3); }
  bool last() const { return type() == kLast; }
  std::uint32_t next() const { return segment_ + 1u + size(); }
  void set(std::uint8_t type, std::uint16_t owner, std::uint16_t size);
  void set_name(std::string_view name);

 private:
  std::uint16_t segment_;
};

// A program segment prefix: INT 20h at 0, the top of its memory at 2, its
// parent at 16h, the file handle table at 18h, the environment's segment
// at 2Ch, INT 21h and RETF at 50h, the command tail at 80h (length, text,
// 0Dh), which is also the default disk transfer area.
class ProgramPrefix : public MemoryView {
 public:
  static constexpr std::uint16_t kParagraphs = 0x10;
  static constexpr std::uint16_t kEnvironment = 0x2C;
  static constexpr std::uint16_t kCommandTail = 0x80;

  ProgramPrefix(Machine& machine, std::uint16_t segment) : MemoryView(machine, segment) {}
  std::uint16_t environment() const { return word(kEnvironment); }
  void build(std::uint16_t top, std::uint16_t environment, std::string_view tail);
};

class DosMemory {
 public:
  static constexpr std::uint16_t kDosSegment = 0x00C0;   // where DOS keeps its list of lists
  static constexpr std::uint16_t kListOfLists = 0x0026;  // the first block's segment is the word before it
  static constexpr std::uint16_t kFirstBlock = 0x016F;
  static constexpr std::uint16_t kTop = 0xA000;               // conventional memory ends below the video memory
  static constexpr std::uint16_t kEnvironmentLimit = 0x8000;  // DOS's largest environment

  struct Outcome {
    DosError error = DosError::None;
    std::uint16_t value = 0;  // the segment or size asked for; with error 8 the largest block
  };

  // An arena of one free block from kFirstBlock to the top.
  explicit DosMemory(Machine& machine);

  std::uint16_t first_block() const;
  // 48h: a block of `paragraphs` for `owner`, first fit.
  Outcome allocate(std::uint16_t paragraphs, std::uint16_t owner);
  // 49h: the block at `segment` (the block, not its control block) freed.
  DosError free(std::uint16_t segment);
  // 4Ah: the block grown or shrunk; a grow that does not fit leaves the
  // block as it was and tells the largest size it could have.
  Outcome resize(std::uint16_t segment, std::uint16_t paragraphs);
  // The free paragraphs right behind a block (0 when it is the last or the
  // next is in use).
  std::uint16_t free_behind(std::uint16_t segment);

  // The blocks from the first, as the chain gives them; error 7 when it
  // leaves the arena or a block's type is neither M nor Z.
  std::vector<MemoryControlBlock> blocks(DosError* error = nullptr);

  // Lays out a program as DOS loads one: its environment block (the host's
  // strings, an empty one, then a word 1 and the program's path), then its
  // prefix at the start of a block that holds all the memory left. Returns
  // the prefix's segment.
  std::uint16_t load_program(const std::vector<std::string>& environment, std::string_view path, std::string_view tail);

 private:
  void merge_free(MemoryControlBlock block);
  DosError join_free();
  void split(MemoryControlBlock block, std::uint16_t paragraphs);
  std::optional<MemoryControlBlock> block_at(std::uint16_t segment);
  std::vector<std::uint8_t> environment_block(const std::vector<std::string>& environment, std::string_view path) const;

  Machine& machine_;
};

}  // namespace kelvor::platform
