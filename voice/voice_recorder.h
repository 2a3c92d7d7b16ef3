// The driver's recording: 8-bit unsigned mono at the time constant of the
// rate asked for, taken by the DSP's single-cycle input into one half of
// the transfer buffer while the other half is written to the voice file.
// The file is whole after every write (the writer keeps it so), and the
// recording ends on stop, on a failed write or after an hour of sound.
#pragma once
#include <cstdint>

#include "voice/driver_parts.h"
#include "voice/handle_stream.h"
#include "voice/voice_file.h"

namespace kelvor::voice {

class VoiceRecorder {
 public:
  static constexpr std::uint32_t kLimitSeconds = 3600;

  VoiceRecorder(DriverParts& parts, std::uint16_t handle, std::uint16_t rate_hz);

  // The header written and the first half under way; false when the file
  // could not be written.
  bool start();
  // A half is full: the other is taken next and this one written; false
  // once the recording has ended.
  bool on_interrupt();
  // Ends at once, with what the card took of the half under way.
  bool stop();
  // DOS's code for a write that failed, 0 for none.
  std::uint16_t dos_error() const { return stream_.dos_error(); }
  bool failed() const { return failed_; }

 private:
  void take(int which);
  bool keep(int which, std::uint32_t bytes);

  DriverParts& parts_;
  HandleStream stream_;
  std::uint8_t time_constant_;
  VoiceWriter writer_;
  std::uint64_t limit_;
  int taking_ = 0;
  bool failed_ = false;
};

}  // namespace kelvor::voice
