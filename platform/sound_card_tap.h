// The sound card's taps, WAV files through libsndfile: the output tap
// receives every frame the DSP plays, at the rate, width and channel
// count of the first sound (later sound in another form is brought to
// them), and the input tap is the microphone the DSP records from,
// resampled to the recording rate and silent after its end. libsndfile
// is loaded when a tap is first set, as SDL is for sound.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace kelvor::platform {

struct SndfileLibrary;

class SoundOutTap {
 public:
  // Throws std::runtime_error when the file cannot be written; until the
  // first sound it holds an empty recording.
  explicit SoundOutTap(std::filesystem::path file);
  ~SoundOutTap();
  SoundOutTap(const SoundOutTap&) = delete;
  SoundOutTap& operator=(const SoundOutTap&) = delete;

  void play(const std::int16_t* frame, int channels, int rate_hz, int bits);

 private:
  void open(int channels, int rate_hz, int bits);
  void flush();

  const SndfileLibrary& library_;
  std::filesystem::path file_;
  void* sound_ = nullptr;  // the open SNDFILE, from the first sound on
  int channels_ = 0;
  std::vector<std::int16_t> pending_;  // frames not yet written
};

class SoundInTap {
 public:
  // Reads the whole file; throws std::runtime_error when it cannot.
  explicit SoundInTap(const std::filesystem::path& file);

  void record(std::int16_t* frame, int channels, int rate_hz);

 private:
  std::int16_t sample(std::size_t index, int channel, int channels) const;

  std::vector<std::int16_t> samples_;  // interleaved
  int channels_ = 1;
  int rate_hz_ = 0;
  std::size_t frames_ = 0;
  double at_ = 0;  // in the file's frames
  int last_rate_hz_ = 0;
};

}  // namespace kelvor::platform
