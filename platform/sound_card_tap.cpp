/*
 * Copies sound to and from WAV files through libsndfile, whose functions are looked up at run
 * time. The output side gathers 16-bit frames in memory and writes them in blocks, and its
 * destructor writes what is left. The input side reads its file whole on construction, closes it,
 * and from then on serves frames from memory at a moving position. Both sides share one table of
 * library functions, and constructing either throws when that table cannot be filled.
 */
#include "platform/sound_card_tap.h"

#include <dlfcn.h>
#include <sndfile.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

namespace kelvor::platform {

// The pointers take their types from the declarations in sndfile.h, so calls are type-checked
// without linking to the library.
struct SndfileLibrary {
  decltype(&sf_open) open;
  decltype(&sf_close) close;
  decltype(&sf_writef_short) writef_short;
  decltype(&sf_readf_short) readf_short;
  decltype(&sf_command) command;
  decltype(&sf_strerror) strerror;
};

namespace {

constexpr std::size_t kFlushFrames = 4096;

template <typename Function>
bool take(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

// All six functions or nothing. On success the handle is left open, since closing it could unmap
// the code the pointers lead to.
std::optional<SndfileLibrary> load_sndfile() {
  void* handle = ::dlopen("libsndfile.so.1", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return std::nullopt;
  SndfileLibrary f{};
  if (take(handle, "sf_open", f.open) && take(handle, "sf_close", f.close) &&
      take(handle, "sf_writef_short", f.writef_short) && take(handle, "sf_readf_short", f.readf_short) &&
      take(handle, "sf_command", f.command) && take(handle, "sf_strerror", f.strerror))
    return f;
  ::dlclose(handle);
  return std::nullopt;
}

// Loaded once for the process, when the first tap is set.
const SndfileLibrary& sndfile() {
  // A failed load is remembered too: later taps throw without trying again.
  static const std::optional<SndfileLibrary> library = load_sndfile();
  if (!library) throw std::runtime_error("the sound card's taps need libsndfile (libsndfile.so.1)");
  return *library;
}

SNDFILE* open_for_writing(const SndfileLibrary& sf, const std::filesystem::path& file, int channels, int rate_hz,
                          int bits) {
  SF_INFO info{};
  info.samplerate = rate_hz;
  info.channels = channels;
  // Callers hand over 16-bit samples at either width; libsndfile narrows them for an 8-bit file.
  info.format = SF_FORMAT_WAV | (bits == 8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
  SNDFILE* sound = sf.open(file.c_str(), SFM_WRITE, &info);
  // With no handle to ask, a null argument fetches the error of the failed open.
  if (sound == nullptr)
    throw std::runtime_error("KELVOR_SOUND_CARD_OUT: cannot write " + file.string() + ": " + sf.strerror(nullptr));
  return sound;
}

}  // namespace

SoundOutTap::SoundOutTap(std::filesystem::path file) : library_(sndfile()), file_(std::move(file)) {
  library_.close(open_for_writing(library_, file_, 1, 8000, 8));  // no sound yet
}

SoundOutTap::~SoundOutTap() {
  if (sound_ == nullptr) return;
  flush();
  library_.close(static_cast<SNDFILE*>(sound_));
}

// Opening for writing truncates, so this replaces the empty recording.
void SoundOutTap::open(int channels, int rate_hz, int bits) {
  sound_ = open_for_writing(library_, file_, channels, rate_hz, bits);
  channels_ = channels;
  pending_.reserve(kFlushFrames * static_cast<std::size_t>(channels));
}

void SoundOutTap::flush() {
  if (pending_.empty()) return;
  // The count is in frames, not samples: 8192 pending stereo samples are 4096 frames.
  library_.writef_short(static_cast<SNDFILE*>(sound_), pending_.data(),
                        static_cast<sf_count_t>(pending_.size() / static_cast<std::size_t>(channels_)));
  pending_.clear();
}

void SoundOutTap::play(const std::int16_t* frame, int channels, int rate_hz, int bits) {
  if (sound_ == nullptr) open(channels, rate_hz, bits);
  for (int c = 0; c < channels_; ++c) {
    // Mono goes to each channel of a stereo file; stereo is averaged for a mono one, so 1000 and
    // -500 give 250. The sum is an int and cannot overflow.
    int sample = channels == channels_ ? frame[c] : channels < channels_ ? frame[0] : (frame[0] + frame[1]) / 2;
    pending_.push_back(static_cast<std::int16_t>(sample));
  }
  if (pending_.size() >= kFlushFrames * static_cast<std::size_t>(channels_)) flush();
}

SoundInTap::SoundInTap(const std::filesystem::path& file) {
  const SndfileLibrary& sf = sndfile();
  SF_INFO info{};
  SNDFILE* sound = sf.open(file.c_str(), SFM_READ, &info);
  if (sound == nullptr)
    throw std::runtime_error("KELVOR_SOUND_CARD_IN: cannot read " + file.string() + ": " + sf.strerror(nullptr));
  channels_ = info.channels;
  rate_hz_ = info.samplerate;
  samples_.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(channels_));
  // The count actually read bounds later access, as it may be less than the header promised.
  frames_ = static_cast<std::size_t>(sf.readf_short(sound, samples_.data(), info.frames));
  sf.close(sound);
}

std::int16_t SoundInTap::sample(std::size_t index, int channel, int channels) const {
  if (index >= frames_) return 0;
  const std::int16_t* frame = &samples_[index * static_cast<std::size_t>(channels_)];
  if (channels == 1 && channels_ > 1) {
    int sum = 0;
    for (int c = 0; c < channels_; ++c) sum += frame[c];
    return static_cast<std::int16_t>(sum / channels_);
  }
  // A channel the file lacks takes its last one, so a mono file feeds both sides.
  return frame[std::min(channel, channels_ - 1)];
}

// Linear between the file's frames either side of the moment. A
// recording at another rate than the last starts on a whole frame, so
// that one at the file's own rate hears its frames as they are.
void SoundInTap::record(std::int16_t* frame, int channels, int rate_hz) {
  if (rate_hz != last_rate_hz_) at_ = std::ceil(at_);
  last_rate_hz_ = rate_hz;
  auto index = static_cast<std::size_t>(at_);
  double part = at_ - static_cast<double>(index);
  for (int c = 0; c < channels; ++c) {
    double a = sample(index, c, channels);
    // The last frame has no successor and is held, not faded towards zero.
    double b = part == 0 || index + 1 >= frames_ ? a : sample(index + 1, c, channels);
    frame[c] = static_cast<std::int16_t>(std::lround(a + (b - a) * part));
  }
  // A 22050 Hz file recorded at 44100 Hz advances by 0.5: between frames of 100 and 200 comes 150.
  // Past the end the position stands still.
  if (index < frames_) at_ += static_cast<double>(rate_hz_) / rate_hz;
}

}  // namespace kelvor::platform
