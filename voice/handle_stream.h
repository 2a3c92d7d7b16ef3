// The voice file as the driver reaches it: a DOS handle, read and written
// through INT 21h. Bytes go straight between the file and the PC's memory
// when they are bound for it (the transfer buffer); others pass through
// the driver's work area.
#pragma once
#include <cstdint>

#include "platform/machine.h"
#include "voice/voice_driver.h"
#include "voice/voice_file.h"

namespace kelvor::voice {

class HandleStream final : public VoiceSource, public VoiceSink {
 public:
  // A write that DOS takes short, the disk being full: DOS's code for it.
  static constexpr std::uint16_t kDiskFull = 0x27;

  HandleStream(platform::Machine& machine, DriverDos& dos, std::uint16_t handle, platform::FarAddress work,
               std::uint16_t work_size)
      : machine_(machine), dos_(dos), handle_(handle), work_(work), work_size_(work_size) {}

  std::size_t read(std::uint8_t* out, std::size_t size) override;
  bool write(const std::uint8_t* bytes, std::size_t size) override;
  bool seek(std::uint64_t offset) override;
  // DOS's code for the last failure, 0 for none.
  std::uint16_t dos_error() const { return dos_error_; }

 private:
  // Where `bytes` lies in the PC's memory, or none for memory of our own.
  std::optional<platform::FarAddress> in_image(const std::uint8_t* bytes, std::size_t size) const;
  struct Step {
    std::size_t bytes;
    bool whole;  // DOS moved all it was asked for
  };
  // One DOS transfer of at most a segment's (or the work area's) worth.
  Step move(bool reading, std::uint8_t* bytes, std::size_t size);

  platform::Machine& machine_;
  DriverDos& dos_;
  std::uint16_t handle_;
  platform::FarAddress work_;
  std::uint16_t work_size_;
  std::uint16_t dos_error_ = 0;
};

}  // namespace kelvor::voice
