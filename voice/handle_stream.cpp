/*
 * Moves bytes between a DOS file handle and the caller's memory in bounded steps. Reading and
 * writing loop over one shared step, which uses the caller's memory directly or goes through the
 * work area. A step that falls short ends the loop, and a recorded DOS code outlasts later
 * successes.
 */
#include "voice/handle_stream.h"

#include <algorithm>
#include <cstring>

namespace kelvor::voice {

using platform::FarAddress;

std::optional<FarAddress> HandleStream::in_image(const std::uint8_t* bytes, std::size_t size) const {
  const std::uint8_t* image = machine_.bytes(0);
  if (bytes < image || bytes + size > image + platform::Machine::kMemorySize) return std::nullopt;
  // Offset 12345h in the image becomes 1234:0005.
  const auto at = static_cast<std::uint32_t>(bytes - image);
  return FarAddress{static_cast<std::uint16_t>(at & 0x0F), static_cast<std::uint16_t>(at >> 4)};
}

HandleStream::Step HandleStream::move(bool reading, std::uint8_t* bytes, std::size_t size) {
  std::optional<FarAddress> direct = in_image(bytes, size);
  // A direct offset is at most 15, so FFF0h bytes end by FFFFh and never wrap within the segment.
  std::uint16_t count = static_cast<std::uint16_t>(std::min<std::size_t>(size, direct ? 0xFFF0 : work_size_));
  FarAddress at = direct ? *direct : work_;
  std::uint8_t* work = machine_.bytes(work_.linear());
  if (!reading && !direct) std::memcpy(work, bytes, count);
  DriverDos::Moved moved = reading ? dos_.read(handle_, at, count) : dos_.write(handle_, at, count);
  if (reading && !direct) std::memcpy(bytes, work, moved.bytes);
  if (moved.error != 0) {
    dos_error_ = moved.error;
  } else if (!reading && moved.bytes < count) {
    // Only writes get this code; a short read without an error is the end of the file.
    dos_error_ = kDiskFull;
  }
  return {moved.bytes, moved.error == 0 && moved.bytes == count};
}

std::size_t HandleStream::read(std::uint8_t* out, std::size_t size) {
  std::size_t total = 0;
  while (total < size) {
    Step step = move(true, out + total, size - total);
    total += step.bytes;
    if (!step.whole) break;  // the end of the file, or a read DOS refused
  }
  return total;
}

bool HandleStream::write(const std::uint8_t* bytes, std::size_t size) {
  std::size_t total = 0;
  while (total < size) {
    Step step = move(false, const_cast<std::uint8_t*>(bytes) + total, size - total);
    // Bytes from earlier steps are already in the file when this fails.
    if (!step.whole) return false;
    total += step.bytes;
  }
  return true;
}

bool HandleStream::seek(std::uint64_t offset) {
  // DOS gets the offset as a signed 32-bit value; a larger one fails here and leaves dos_error_ as
  // it was.
  if (offset > 0x7FFFFFFF) return false;
  std::uint16_t error = 0;
  if (dos_.seek(handle_, static_cast<std::int32_t>(offset), 0, error)) return true;
  dos_error_ = error;
  return false;
}

}  // namespace kelvor::voice
