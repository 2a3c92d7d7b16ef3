/*
 * Keeps a DOS memory arena as a chain of control blocks inside the machine's own memory and lays a
 * program out in it. No second list is held: the chain is walked afresh from the image for each
 * request, so changes a program makes to it are seen. Allocation first joins free neighbours, then
 * takes the first block that fits and cuts off the rest; freeing only clears the owner and leaves
 * the joining to later calls. Loading a program places the environment first, then gives the
 * prefix the largest block left.
 */
#include "platform/dos_memory.h"

#include <algorithm>

namespace kelvor::platform {

namespace {
constexpr std::uint16_t kMaxBlocks = 0xA000;  // a chain longer than memory has paragraphs is a loop

// Rounds up to whole paragraphs of 16 bytes: 16 bytes need 1, 17 need 2.
std::uint16_t paragraphs_for(std::size_t bytes) { return static_cast<std::uint16_t>((bytes + 15) / 16); }

// The program's name as DOS 4 and later keep it in its block: the file
// name without folder or extension, at most 8 characters.
std::string block_name(std::string_view path) {
  std::size_t slash = path.find_last_of("\\/:");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Without a point, find gives npos and the minimum is 8, so "C:\PROGRAM.EXE" gives "PROGRAM" and
  // a longer name is cut.
  return std::string(name.substr(0, std::min(name.find('.'), std::size_t{8})));
}
}  // namespace

// Bytes from 5 on are not touched, so a name set earlier stays in the block.
void MemoryControlBlock::set(std::uint8_t block_type, std::uint16_t block_owner, std::uint16_t paragraphs) {
  set_byte(0, block_type);
  set_word(1, block_owner);
  set_word(3, paragraphs);
}

void MemoryControlBlock::set_name(std::string_view name) {
  for (std::uint16_t i = 0; i < 8; ++i)
    set_byte(static_cast<std::uint16_t>(8 + i), i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
}

void ProgramPrefix::build(std::uint16_t top, std::uint16_t environment, std::string_view tail) {
  for (std::uint16_t i = 0; i < 0x100; ++i) set_byte(i, 0);
  // The low byte is stored first, so memory holds CD 20.
  set_word(0x00, 0x20CD);  // INT 20h
  set_word(0x02, top);
  set_word(0x16, 0);  // no parent here: the program is what was started
  // The first five entries become 1, 1, 1, 2, 3 and the other fifteen 0xFF, which marks them
  // unused.
  for (std::uint16_t i = 0; i < 20; ++i)
    set_byte(static_cast<std::uint16_t>(0x18 + i), i < 5 ? static_cast<std::uint8_t>(i < 3 ? 1 : i - 1) : 0xFF);
  set_word(kEnvironment, environment);
  set_byte(0x50, 0xCD);  // INT 21h, RETF
  set_byte(0x51, 0x21);
  set_byte(0x52, 0xCB);
  // The text starts at 81h, so 126 characters end at FEh and the closing 0Dh takes FFh, the
  // prefix's last byte. The length does not count the 0Dh.
  std::size_t length = std::min<std::size_t>(tail.size(), 126);
  set_byte(kCommandTail, static_cast<std::uint8_t>(length));
  for (std::size_t i = 0; i < length; ++i)
    set_byte(static_cast<std::uint16_t>(kCommandTail + 1 + i), static_cast<std::uint8_t>(tail[i]));
  set_byte(static_cast<std::uint16_t>(kCommandTail + 1 + length), 0x0D);
}

// The one block has 0xA000 - 0x016F - 1 = 0x9E90 paragraphs; the 1 is its control block.
DosMemory::DosMemory(Machine& machine) : machine_(machine) {
  MemoryView(machine, kDosSegment).set_word(kListOfLists - 2, kFirstBlock);
  MemoryControlBlock(machine, kFirstBlock)
      .set(MemoryControlBlock::kLast, MemoryControlBlock::kFree, static_cast<std::uint16_t>(kTop - kFirstBlock - 1));
}

std::uint16_t DosMemory::first_block() const {
  return static_cast<std::uint16_t>(machine_.bytes(linear(kDosSegment, kListOfLists - 2))[0] |
                                    machine_.bytes(linear(kDosSegment, kListOfLists - 2))[1] << 8);
}

std::vector<MemoryControlBlock> DosMemory::blocks(DosError* error) {
  std::vector<MemoryControlBlock> out;
  if (error) *error = DosError::None;
  // Kept in 32 bits so that a damaged size carries the segment past kTop, where the walk stops,
  // instead of wrapping round to low memory.
  std::uint32_t segment = first_block();
  for (std::uint16_t n = 0; n < kMaxBlocks; ++n) {
    if (segment >= kTop) break;
    MemoryControlBlock block(machine_, static_cast<std::uint16_t>(segment));
    if (block.type() != MemoryControlBlock::kMiddle && block.type() != MemoryControlBlock::kLast) break;
    out.push_back(block);
    if (block.last()) return out;
    segment = block.next();
  }
  if (error) *error = DosError::ArenaDestroyed;
  return out;
}

// Free neighbours become one block, as DOS joins them before it allocates.
void DosMemory::merge_free(MemoryControlBlock block) {
  // The second control block's paragraph is won too: free blocks of 10 and 5 become one of 16.
  // Taking the neighbour's type passes on the Z when it was the last.
  while (!block.last() && block.owner() == MemoryControlBlock::kFree) {
    MemoryControlBlock next(machine_, static_cast<std::uint16_t>(block.next()));
    if (next.owner() != MemoryControlBlock::kFree) return;
    block.set(next.type(), MemoryControlBlock::kFree, static_cast<std::uint16_t>(block.size() + 1 + next.size()));
  }
}

// The whole chain is checked first, because the joining loop below has no bound of its own and
// relies on reaching a Z.
DosError DosMemory::join_free() {
  DosError error;
  blocks(&error);
  if (error != DosError::None) return error;
  for (std::uint32_t segment = first_block();;) {
    MemoryControlBlock block(machine_, static_cast<std::uint16_t>(segment));
    merge_free(block);
    if (block.last()) return DosError::None;
    segment = block.next();
  }
}

DosMemory::Outcome DosMemory::allocate(std::uint16_t paragraphs, std::uint16_t owner) {
  if (DosError error = join_free(); error != DosError::None) return {error, 0};
  std::uint16_t largest = 0;
  for (MemoryControlBlock& block : blocks()) {
    if (block.owner() != MemoryControlBlock::kFree) continue;
    if (block.size() < paragraphs) {
      largest = std::max(largest, block.size());
      continue;
    }
    split(block, paragraphs);
    // The type must be read after the split, which turns a Z into an M when it cuts off a rest. On
    // an exact fit the block keeps its type.
    block.set(block.type(), owner, paragraphs);
    return {DosError::None, block.block()};
  }
  return {DosError::InsufficientMemory, largest};
}

// Cuts a block to `paragraphs`; the rest becomes a free block of its own,
// which takes the type (and so the Z).
void DosMemory::split(MemoryControlBlock block, std::uint16_t paragraphs) {
  if (block.size() <= paragraphs) return;
  MemoryControlBlock rest(machine_, static_cast<std::uint16_t>(block.segment() + 1 + paragraphs));
  // Written before the block itself is changed, as it needs the old type and size. Cutting 0x50
  // paragraphs to 0x10 leaves 0x3F, and a rest of size 0 is possible.
  rest.set(block.type(), MemoryControlBlock::kFree, static_cast<std::uint16_t>(block.size() - paragraphs - 1));
  block.set(MemoryControlBlock::kMiddle, block.owner(), paragraphs);
}

// The control block of a block DOS gave out, or none for any other segment.
std::optional<MemoryControlBlock> DosMemory::block_at(std::uint16_t segment) {
  for (MemoryControlBlock& block : blocks()) {
    if (block.block() == segment && block.owner() != MemoryControlBlock::kFree) return block;
  }
  return std::nullopt;
}

// A block freed twice gives InvalidBlock, since block_at passes over free ones.
DosError DosMemory::free(std::uint16_t segment) {
  std::optional<MemoryControlBlock> block = block_at(segment);
  if (!block) return DosError::InvalidBlock;
  block->set_word(1, MemoryControlBlock::kFree);
  return DosError::None;
}

std::uint16_t DosMemory::free_behind(std::uint16_t segment) {
  std::optional<MemoryControlBlock> block = block_at(segment);
  if (!block || block->last()) return 0;
  MemoryControlBlock next(machine_, static_cast<std::uint16_t>(block->next()));
  if (next.owner() != MemoryControlBlock::kFree) return 0;
  // Asking also joins the free blocks behind, which resize counts on when it takes in just the
  // next one.
  merge_free(next);
  return static_cast<std::uint16_t>(next.size() + 1);
}

DosMemory::Outcome DosMemory::resize(std::uint16_t segment, std::uint16_t paragraphs) {
  std::optional<MemoryControlBlock> block = block_at(segment);
  if (!block) return {DosError::InvalidBlock, 0};
  // A block of 0x20 with 0x0F free behind can reach 0x30, the control block between them included.
  // Growing it to 0x28 joins all 0x30 and cuts off a free block of 7.
  std::uint32_t most = block->size() + static_cast<std::uint32_t>(free_behind(segment));
  if (paragraphs > most) return {DosError::InsufficientMemory, static_cast<std::uint16_t>(most)};
  if (paragraphs > block->size()) {
    // The free block behind joins this one, then the rest is cut off again.
    MemoryControlBlock next(machine_, static_cast<std::uint16_t>(block->next()));
    block->set(next.type(), block->owner(), static_cast<std::uint16_t>(most));
  }
  split(*block, paragraphs);
  // After a shrink, the piece cut off may stand before another free block; a block in use is left
  // alone.
  if (!block->last()) merge_free(MemoryControlBlock(machine_, static_cast<std::uint16_t>(block->next())));
  return {DosError::None, paragraphs};
}

std::vector<std::uint8_t> DosMemory::environment_block(const std::vector<std::string>& environment,
                                                       std::string_view path) const {
  std::vector<std::uint8_t> bytes;
  // Set aside beforehand so that the path still fits after the strings. "A=1" with the path
  // "C:\P.EXE" takes 4 + 1 + 2 + 9 = 16 bytes.
  std::size_t tail = 1 + 2 + path.size() + 1;  // the closing empty string, the word and the path
  for (const std::string& entry : environment) {
    // What does not fit in DOS's largest environment is left out.
    if (entry.find('\0') != std::string::npos || bytes.size() + entry.size() + 1 + tail > kEnvironmentLimit) continue;
    bytes.insert(bytes.end(), entry.begin(), entry.end());
    bytes.push_back(0);
  }
  bytes.push_back(0);
  bytes.push_back(1);
  bytes.push_back(0);
  bytes.insert(bytes.end(), path.begin(), path.end());
  bytes.push_back(0);
  return bytes;
}

std::uint16_t DosMemory::load_program(const std::vector<std::string>& environment, std::string_view path,
                                      std::string_view tail) {
  std::vector<std::uint8_t> env = environment_block(environment, path);
  // DOS stands in as owner until the prefix's segment is known; an owner of 0 would mark the block
  // free.
  Outcome env_block = allocate(paragraphs_for(env.size()), MemoryControlBlock::kDos);
  for (std::size_t i = 0; i < env.size(); ++i)
    machine_.write8(linear(env_block.value, 0) + static_cast<std::uint32_t>(i), env[i]);
  // The program gets the largest block: all that is left.
  Outcome largest = allocate(0xFFFF, MemoryControlBlock::kDos);
  // The request for 0xFFFF is more than the arena holds, so it fails and tells the largest size,
  // which is then asked for exactly.
  Outcome program = allocate(largest.value, MemoryControlBlock::kDos);
  std::uint16_t psp = program.value;
  // The program owns its own block and, below, its environment, both under the prefix's segment.
  // The control block lies one paragraph before each.
  MemoryControlBlock(machine_, static_cast<std::uint16_t>(psp - 1)).set_word(1, psp);
  MemoryControlBlock(machine_, static_cast<std::uint16_t>(psp - 1)).set_name(block_name(path));
  MemoryControlBlock(machine_, static_cast<std::uint16_t>(env_block.value - 1)).set_word(1, psp);
  ProgramPrefix(machine_, psp).build(kTop, env_block.value, tail);
  return psp;
}

}  // namespace kelvor::platform
