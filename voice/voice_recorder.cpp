/*
 * Records by letting the card fill one half of the transfer buffer while the other is appended to
 * the file. start writes the header and sets half 0 going, on_interrupt swaps the halves, and stop
 * saves what the half under way has taken so far. taking_ names the half the card is filling, and
 * failed_ stays set after a failed write.
 */
#include "voice/voice_recorder.h"

#include <algorithm>

namespace kelvor::voice {

namespace {
constexpr std::uint8_t kTimeConstant = 0x40, kPcm8Input = 0x24;

std::uint8_t time_constant_of(std::uint16_t rate_hz) {
  const std::uint32_t rate = std::clamp<std::uint32_t>(rate_hz, 4000, 44100);
  // 8,000 Hz gives 256 - 125 = 131. The clamp keeps the result between 6 and 234 and rules out a
  // division by zero.
  return static_cast<std::uint8_t>(256 - 1000000 / rate);
}
}  // namespace

// writer_ and limit_ are built from time_constant_, so it must stay declared before them in the
// class.
VoiceRecorder::VoiceRecorder(DriverParts& parts, std::uint16_t handle, std::uint16_t rate_hz)
    : parts_(parts),
      stream_(parts.machine, parts.dos, handle, parts.work, parts.work_size),
      time_constant_(time_constant_of(rate_hz)),
      writer_(stream_, time_constant_),
      limit_(static_cast<std::uint64_t>(voice_rate_of_time_constant(time_constant_)) * kLimitSeconds) {}

bool VoiceRecorder::start() {
  if (!writer_.start()) {
    failed_ = true;
    return false;
  }
  parts_.card.write_dsp(kTimeConstant);
  parts_.card.write_dsp(time_constant_);
  taking_ = 0;
  take(0);
  return true;
}

void VoiceRecorder::take(int which) {
  const std::uint64_t left = limit_ - writer_.samples_written();
  const auto bytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(parts_.buffer.half, left));
  parts_.card.program_dma(parts_.buffer.half_physical(which), bytes, true);
  parts_.card.write_dsp(kPcm8Input);
  parts_.card.write_dsp(static_cast<std::uint8_t>(bytes - 1));
  parts_.card.write_dsp(static_cast<std::uint8_t>((bytes - 1) >> 8));
}

bool VoiceRecorder::keep(int which, std::uint32_t bytes) {
  if (bytes == 0) return true;
  const std::uint8_t* samples = parts_.machine.bytes(parts_.buffer.half_physical(which));
  if (writer_.append(samples, bytes)) return true;
  failed_ = true;
  return false;
}

bool VoiceRecorder::on_interrupt() {
  parts_.card.acknowledge(false);
  const int full = taking_;
  // Read before take programs the channel anew, which would lose the count.
  const std::uint32_t bytes = parts_.card.dma_moved();
  const bool more = writer_.samples_written() + bytes < limit_;
  if (more) {
    // The other half is started before the full one is written, so the card goes on taking sound
    // during the file write.
    taking_ = 1 - full;
    take(taking_);
  }
  // keep comes first in the test, so the last half is still saved when the limit ends the
  // recording.
  if (!keep(full, bytes) || !more) {
    parts_.card.reset_dsp();
    parts_.card.mask_dma();
    return false;
  }
  return true;
}

bool VoiceRecorder::stop() {
  const std::uint32_t bytes = parts_.card.dma_moved();
  parts_.card.reset_dsp();
  parts_.card.mask_dma();
  return keep(taking_, bytes);
}

}  // namespace kelvor::voice
