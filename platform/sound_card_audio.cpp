/*
 * Moves 16-bit samples between the DSP and SDL's queues. play gathers frames in to_play_ and send
 * passes them on in blocks; record hands out frames from captured_, which take_captured refills.
 * Both go through ready first, which starts SDL once and reopens a device when channels or rate
 * change. When that fails, played frames are dropped and recorded ones stay as the caller passed
 * them.
 */
#include "platform/sound_card_audio.h"

#include <chrono>
#include <thread>

#include "platform/sdl_audio.h"

namespace kelvor::platform {

namespace {

constexpr std::size_t kSendFrames = 256;
// A machine on a virtual clock plays faster than any device drains; past
// this much queued sound the old part is dropped.
constexpr int kMostQueuedSeconds = 2;
// How long a recording waits for the capture device before it hears silence.
constexpr auto kCaptureWait = std::chrono::milliseconds(200);
constexpr auto kPoll = std::chrono::milliseconds(2);

// Two seconds of stereo at 22050 Hz are 44100 frames, or 176400 bytes.
Uint32 bytes_of(int frames, int channels) {
  return static_cast<Uint32>(frames) * static_cast<Uint32>(channels) * sizeof(std::int16_t);
}

}  // namespace

SoundCardAudio::~SoundCardAudio() {
  if (output_.id != 0) {
    send();
    // The limit keeps a stalled device from holding up the end. The sleep after the loop covers
    // the 1024-frame buffer asked for in ready: at 22050 Hz it is 46 + 20 = 66 ms.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kMostQueuedSeconds);
    while (sdl_->get_queued_audio_size(output_.id) > 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(kPoll);
    // The device's last buffer is still playing when the queue is empty.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000 * 1024 / output_.rate_hz + 20));
  }
  close(output_);
  close(capture_);
  if (started_) sdl_->quit_subsystem(SDL_INIT_AUDIO);
}

bool SoundCardAudio::ready(Device& device, bool capture, int channels, int rate_hz) {
  // A failed open also leaves its form behind with id 0, so it is not tried again for every frame,
  // only when the form changes.
  if (device.channels == channels && device.rate_hz == rate_hz) return device.id != 0;
  // Empties to_play_ while output_ still describes the old form, so that frames of two forms never
  // mix.
  if (!capture) send();
  close(device);
  device.channels = channels;
  device.rate_hz = rate_hz;
  QuietStderr quiet;
  if (!tried_start_) {
    tried_start_ = true;
    sdl_ = SdlAudio::shared();
    started_ = sdl_ != nullptr && sdl_->start(driver_);
  }
  if (!started_) return false;
  SDL_AudioSpec want{};
  want.freq = rate_hz;
  want.format = AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(channels);
  want.samples = 1024;
  SDL_AudioSpec have{};
  // No allowed changes means SDL converts to the device's own format, so the rate and channels
  // stored above stay true. The device opens paused and needs the call below to run.
  device.id = sdl_->open_audio_device(nullptr, capture ? 1 : 0, &want, &have, 0);
  if (device.id == 0) return false;
  sdl_->pause_audio_device(device.id, 0);
  return true;
}

void SoundCardAudio::close(Device& device) {
  if (device.id != 0) sdl_->close_audio_device(device.id);
  device.id = 0;
}

void SoundCardAudio::send() {
  if (output_.id == 0 || to_play_.empty()) return;
  if (sdl_->get_queued_audio_size(output_.id) > bytes_of(output_.rate_hz * kMostQueuedSeconds, output_.channels))
    sdl_->clear_queued_audio(output_.id);
  sdl_->queue_audio(output_.id, to_play_.data(), static_cast<Uint32>(to_play_.size() * sizeof(std::int16_t)));
  to_play_.clear();
}

void SoundCardAudio::play(const std::int16_t* frame, int channels, int rate_hz) {
  if (!ready(output_, false, channels, rate_hz)) return;
  to_play_.insert(to_play_.end(), frame, frame + channels);
  // to_play_ counts samples, not frames: a stereo block is sent at 512.
  if (to_play_.size() >= kSendFrames * static_cast<std::size_t>(channels)) send();
}

// What the capture device has gathered, into captured_.
bool SoundCardAudio::take_captured() {
  Uint32 size = sdl_->get_queued_audio_size(capture_.id);
  if (size == 0) return false;
  std::vector<std::int16_t> samples(size / sizeof(std::int16_t));
  Uint32 got = sdl_->dequeue_audio(capture_.id, samples.data(), size);
  // SDL may hand over less than was asked for, so only the bytes it reports are kept.
  captured_.insert(captured_.end(), samples.begin(), samples.begin() + got / sizeof(std::int16_t));
  return got > 0;
}

void SoundCardAudio::record(std::int16_t* frame, int channels, int rate_hz) {
  if (!ready(capture_, true, channels, rate_hz)) {
    captured_.clear();
    return;
  }
  // The order of the tests matters: SDL is asked only when less than one frame is left, and the
  // wait follows only if that gave nothing and the device was not already dry.
  if (captured_.size() < static_cast<std::size_t>(channels) && !take_captured() && !dry_) {
    auto until = std::chrono::steady_clock::now() + kCaptureWait;
    while (!take_captured() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(kPoll);
  }
  if (captured_.size() < static_cast<std::size_t>(channels)) {
    dry_ = true;
    return;  // silence, as the frame came
  }
  dry_ = false;
  for (int c = 0; c < channels; ++c) {
    frame[c] = captured_.front();
    captured_.pop_front();
  }
}

}  // namespace kelvor::platform
