/*
 * Provides blocks of bytes in three kinds of memory behind one read and write interface. Each
 * allocator answers nullptr when it cannot supply the size; otherwise the store it returns holds
 * the arena block, the pages or the swap file and gives it back in its destructor. Stores keep
 * references to the machine, arena, DOS or pool behind them, so those must live longer. Callers
 * keep offset plus length within size().
 */
#include "platform/kits/virtual_memory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/dos.h"
#include "platform/dos_memory.h"
#include "platform/failure.h"
#include "platform/machine.h"

namespace kelvor::platform {

namespace {

// Keeps its bytes in the emulated machine's own memory and owns the arena block at segment_.
class ConventionalStore final : public MemoryStore {
 public:
  ConventionalStore(Machine& machine, DosMemory& arena, std::uint16_t segment, std::uint32_t bytes)
      : machine_(machine), arena_(arena), segment_(segment), bytes_(bytes) {}
  ~ConventionalStore() override { arena_.free(segment_); }
  std::uint32_t size() const override { return bytes_; }
  bool read(std::uint32_t offset, std::span<std::uint8_t> into) override {
    // The offset is added to the linear address, not to a 16-bit segment offset, so a block can be
    // larger than 64 KiB.
    std::memcpy(into.data(), machine_.bytes(linear(segment_, 0) + offset), into.size());
    return true;
  }
  bool write(std::uint32_t offset, std::span<const std::uint8_t> bytes) override {
    std::memcpy(machine_.bytes(linear(segment_, 0) + offset), bytes.data(), bytes.size());
    return true;
  }

 private:
  Machine& machine_;
  DosMemory& arena_;
  std::uint16_t segment_;
  std::uint32_t bytes_;
};

// Owns both the open handle and the file's name, since it has to close the one and delete the
// other.
class SwapFileStore final : public MemoryStore {
 public:
  SwapFileStore(Dos& dos, std::string name, int handle, std::uint32_t bytes)
      : dos_(dos), name_(std::move(name)), handle_(handle), bytes_(bytes) {}
  ~SwapFileStore() override {
    // A destructor must not let an exception out, so a Failure ends here. The handle is closed
    // before the file is deleted.
    try {
      dos_.close_handle(handle_);
      dos_.kill(name_);
    } catch (const Failure&) {
      // The file went by other hands; nothing is left to remove.
    }
  }
  std::uint32_t size() const override { return bytes_; }
  bool read(std::uint32_t offset, std::span<std::uint8_t> into) override {
    try {
      // Reads and writes share one file position, so each seeks to its own offset first.
      dos_.seek_handle(handle_, offset, 0);
      // A short count is a failure too, even when DOS raised none.
      return dos_.read_handle(handle_, into.data(), into.size()) == into.size();
    } catch (const Failure&) {
      return false;
    }
  }
  bool write(std::uint32_t offset, std::span<const std::uint8_t> bytes) override {
    try {
      dos_.seek_handle(handle_, offset, 0);
      return dos_.write_handle(handle_, bytes.data(), bytes.size()) == bytes.size();
    } catch (const Failure&) {
      return false;
    }
  }

 private:
  Dos& dos_;
  std::string name_;
  int handle_;
  std::uint32_t bytes_;
};

}  // namespace

// Stands outside the unnamed namespace because ExpandedMemory names it as a friend, which is what
// lets it change used_. The bytes live in a vector of its own; the pool only counts pages.
class ExpandedStore final : public MemoryStore {
 public:
  ExpandedStore(ExpandedMemory& pool, std::uint32_t pages, std::uint32_t bytes)
      : pool_(pool), pages_(pages), bytes_(bytes) {
    // Taken here and returned in the destructor, so the count follows the store's lifetime.
    pool_.used_ += pages_;
  }
  ~ExpandedStore() override { pool_.used_ -= pages_; }
  std::uint32_t size() const override { return static_cast<std::uint32_t>(bytes_.size()); }
  bool read(std::uint32_t offset, std::span<std::uint8_t> into) override {
    std::copy_n(bytes_.begin() + offset, into.size(), into.begin());
    return true;
  }
  bool write(std::uint32_t offset, std::span<const std::uint8_t> bytes) override {
    std::ranges::copy(bytes, bytes_.begin() + offset);
    return true;
  }

 private:
  ExpandedMemory& pool_;
  std::uint32_t pages_;
  std::vector<std::uint8_t> bytes_;
};

std::unique_ptr<MemoryStore> conventional_store(Machine& machine, DosMemory& arena, std::uint32_t bytes,
                                                std::uint16_t owner) {
  // DOS hands out paragraphs of 16 bytes, rounded up: 17 bytes take 2. The limit below keeps the
  // count within the 16 bits allocate is given.
  const std::uint32_t paragraphs = (bytes + 15) / 16;
  if (paragraphs == 0 || paragraphs > 0xFFFF) return nullptr;
  const DosMemory::Outcome got = arena.allocate(static_cast<std::uint16_t>(paragraphs), owner);
  if (got.error != DosError::None) return nullptr;
  return std::make_unique<ConventionalStore>(machine, arena, got.value, bytes);
}

std::unique_ptr<MemoryStore> ExpandedMemory::allocate(std::uint32_t bytes) {
  // Whole pages are charged: 16385 bytes take 2. A request for 0 bytes takes no page and still
  // gets a store.
  const std::uint32_t pages = (bytes + kPageBytes - 1) / kPageBytes;
  if (pages > free_pages()) return nullptr;
  return std::make_unique<ExpandedStore>(*this, pages, bytes);
}

std::unique_ptr<DiskMemory> DiskMemory::install(Dos& dos, std::string folder) {
  if (!folder.empty()) {
    // The swap file's name is appended directly, so a separator is added unless one is there.
    // After a bare drive such as D: none is added, as that would turn the drive's current folder
    // into its root.
    if (folder.back() != '\\' && folder.back() != '/' && folder.back() != ':') folder += '\\';
    try {
      dos.search(folder);
    } catch (const Failure&) {
      return nullptr;
    }
  }
  // The constructor is private, which std::make_unique cannot reach.
  return std::unique_ptr<DiskMemory>(new DiskMemory(dos, std::move(folder)));
}

std::string DiskMemory::next_name() {
  for (int tries = 0; tries < 10000; ++tries) {
    char name[16];
    // next_ carries on from call to call, so the search starts after the last name tried and wraps
    // from 9999 to 0000. Names already on the disk are passed over; when all 10000 are taken the
    // answer is an empty string.
    std::snprintf(name, sizeof name, "GXVM%04d.SWP", next_++ % 10000);
    std::string full = folder_ + name;
    if (!dos_.exists(full)) return full;
  }
  return {};
}

std::unique_ptr<MemoryStore> DiskMemory::allocate(std::uint32_t bytes) {
  const std::string name = next_name();
  if (name.empty()) return nullptr;
  int handle = 0;
  try {
    handle = dos_.create_handle(name);
  } catch (const Failure&) {
    return nullptr;
  }
  // The store takes over the handle before the filling starts, so giving up below also closes and
  // deletes the partial file.
  auto store = std::make_unique<SwapFileStore>(dos_, name, handle, bytes);
  // The file takes its whole size at once, so a full disk fails here and
  // not halfway through a picture.
  const std::vector<std::uint8_t> zeros(64 * 1024, 0);
  // Written in pieces of at most 64 KiB: 150000 bytes go out as 65536, 65536 and 18928.
  for (std::uint32_t at = 0; at < bytes;) {
    const std::uint32_t piece = std::min<std::uint32_t>(bytes - at, static_cast<std::uint32_t>(zeros.size()));
    if (!store->write(at, std::span(zeros).first(piece))) return nullptr;
    at += piece;
  }
  return store;
}

}  // namespace kelvor::platform
