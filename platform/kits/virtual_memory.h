// Where the GX kernel keeps its virtual buffers' bytes: a block of the DOS
// arena (conventional memory, so what a program gave back to DOS is what
// makes room), pages of expanded memory (a pool of the size the settings
// give), or a swap file of its own in the disk memory's folder.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kelvor::platform {

class Dos;
class DosMemory;
class Machine;

// Bytes at offsets 0 to size() - 1 in one kind of memory. Reads and
// writes answer false when the memory failed them (a swap file).
class MemoryStore {
 public:
  virtual ~MemoryStore() = default;
  virtual std::uint32_t size() const = 0;
  virtual bool read(std::uint32_t offset, std::span<std::uint8_t> into) = 0;
  virtual bool write(std::uint32_t offset, std::span<const std::uint8_t> bytes) = 0;
};

// A block of `bytes` from the DOS arena, owned by the program `owner`
// (its prefix segment); nullptr when the arena has no block that large.
std::unique_ptr<MemoryStore> conventional_store(Machine& machine, DosMemory& arena, std::uint32_t bytes,
                                                std::uint16_t owner);

// Expanded memory: `kilobytes` in pages of 16 KiB; none when 0.
class ExpandedMemory {
 public:
  static constexpr std::uint32_t kPageBytes = 16 * 1024;
  explicit ExpandedMemory(int kilobytes) : pages_(static_cast<std::uint32_t>(kilobytes) * 1024 / kPageBytes) {}
  bool present() const { return pages_ > 0; }
  std::uint32_t free_pages() const { return pages_ - used_; }
  // nullptr when too few pages are free; the pages come back when the
  // store is destroyed (the pool must outlive its stores).
  std::unique_ptr<MemoryStore> allocate(std::uint32_t bytes);

 private:
  friend class ExpandedStore;
  std::uint32_t pages_;
  std::uint32_t used_ = 0;
};

// Disk virtual memory: one swap file a buffer, "GXVMnnnn.SWP" in the folder
// it was installed for, deleted when the buffer goes.
class DiskMemory {
 public:
  // `folder` as a DOS name ("" the current folder); nullptr when it is no folder.
  static std::unique_ptr<DiskMemory> install(Dos& dos, std::string folder);
  // nullptr when the swap file cannot be made or filled to its size.
  std::unique_ptr<MemoryStore> allocate(std::uint32_t bytes);
  const std::string& folder() const { return folder_; }

 private:
  DiskMemory(Dos& dos, std::string folder) : dos_(dos), folder_(std::move(folder)) {}
  std::string next_name();

  Dos& dos_;
  std::string folder_;
  int next_ = 0;
};

}  // namespace kelvor::platform
