// The sound card on the host's audio devices through SDL: what the DSP
// plays goes to the default output device and what it records comes from
// the default capture device. Each device opens at its first use, and
// again when the DSP's rate or channels change; without one the card goes
// on in silence on the machine clock.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace kelvor::platform {

struct SdlAudio;

class SoundCardAudio {
 public:
  explicit SoundCardAudio(std::string driver) : driver_(std::move(driver)) {}
  // Lets what was played drain (two seconds at most) before closing.
  ~SoundCardAudio();
  SoundCardAudio(const SoundCardAudio&) = delete;
  SoundCardAudio& operator=(const SoundCardAudio&) = delete;

  void play(const std::int16_t* frame, int channels, int rate_hz);
  void record(std::int16_t* frame, int channels, int rate_hz);

 private:
  struct Device {
    std::uint32_t id = 0;
    int channels = 0, rate_hz = 0;  // the form it was opened (or tried) in
  };
  bool ready(Device& device, bool capture, int channels, int rate_hz);
  void close(Device& device);
  void send();
  bool take_captured();

  std::string driver_;
  const SdlAudio* sdl_ = nullptr;
  bool tried_start_ = false, started_ = false;
  Device output_, capture_;
  std::vector<std::int16_t> to_play_;
  std::deque<std::int16_t> captured_;
  bool dry_ = false;  // the capture device gave nothing in time; not waited for again until it does
};

}  // namespace kelvor::platform
