#include "platform/speaker.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/failure.h"
#include "platform/sdl_audio.h"

namespace kelvor::platform {

namespace {

constexpr double kBeepHz = 800;
constexpr int64_t kBeepUs = 250000;
constexpr int kSampleRate = 44100;
constexpr int16_t kAmplitude = 4000;  // the speaker is loud enough at a fraction of full scale
// In virtual time nothing drains the device's queue; past this much queued
// sound the old part is dropped so that a long scripted run cannot pile it up.
constexpr int kMostQueuedSeconds = 2;

}  // namespace

// A square wave on an SDL audio device; samples are queued, never pulled.
class Speaker::Output {
 public:
  // Nothing when SDL is not installed or no device opens.
  static std::unique_ptr<Output> open(const std::string& driver) {
    QuietStderr quiet;
    const SdlAudio* sdl = SdlAudio::shared();
    if (sdl == nullptr) return nullptr;
    if (!sdl->start(driver)) return nullptr;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device = sdl->open_audio_device(nullptr, 0, &want, &have, 0);
    if (device == 0) {
      sdl->quit_subsystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    sdl->pause_audio_device(device, 0);
    return std::unique_ptr<Output>(new Output(*sdl, device));
  }

  ~Output() {
    sdl_.close_audio_device(device_);
    sdl_.quit_subsystem(SDL_INIT_AUDIO);
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void queue(const std::vector<MusicNote>& notes) {
    std::vector<int16_t> samples;
    for (const MusicNote& n : notes) {
      add(samples, n.frequency_hz, n.sound_us);
      add(samples, 0, n.silence_us);
    }
    if (samples.empty()) return;
    if (sdl_.get_queued_audio_size(device_) > static_cast<Uint32>(kSampleRate * kMostQueuedSeconds * sizeof(int16_t)))
      sdl_.clear_queued_audio(device_);
    sdl_.queue_audio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
  }

 private:
  Output(const SdlAudio& sdl, SDL_AudioDeviceID device) : sdl_(sdl), device_(device) {}

  void add(std::vector<int16_t>& samples, double hz, int64_t us) {
    int64_t count = us * kSampleRate / 1000000;
    // A tone above half the sample rate cannot be drawn, and nobody hears it.
    if (hz <= 0 || hz >= kSampleRate / 2.0) {
      samples.insert(samples.end(), static_cast<size_t>(count), 0);
      return;
    }
    double step = hz / kSampleRate;
    for (int64_t i = 0; i < count; ++i) {
      samples.push_back(phase_ < 0.5 ? kAmplitude : static_cast<int16_t>(-kAmplitude));
      phase_ += step;
      if (phase_ >= 1.0) phase_ -= 1.0;
    }
  }

  const SdlAudio& sdl_;
  SDL_AudioDeviceID device_;
  double phase_ = 0;  // carried on so that notes join without a click
};

Speaker::Speaker(Clock& clock, SpeakerSettings settings, Wait wait)
    : clock_(clock), settings_(std::move(settings)), wait_(std::move(wait)) {
  if (!wait_) wait_ = [this](int64_t us) { clock_.sleep_us(us); };
  if (!settings_.log_path.empty()) {
    log_.open(settings_.log_path, std::ios::app);
    if (!log_) throw std::runtime_error("cannot open sound log " + settings_.log_path);
  }
}

Speaker::~Speaker() = default;

void Speaker::beep() {
  log("beep");
  sound({{kBeepHz, kBeepUs, 0}});
}

void Speaker::tone(double frequency_hz, double ticks) {
  // Written so that NaN fails too.
  if (!(frequency_hz >= 37 && frequency_hz <= 32767) || !(ticks >= 0 && ticks <= 65535))
    throw Failure(ErrorNumber::IllegalFunctionCall);
  std::ostringstream line;
  line.precision(7);
  line << "tone " << frequency_hz << ' ' << ticks;
  log(line.str());
  sound({{frequency_hz, us_for_ticks(ticks), 0}});
}

void Speaker::play(std::string_view music) {
  std::vector<MusicNote> notes = parse_music_string(music, music_);
  log("play " + std::string(music));
  sound(notes);
}

void Speaker::log(const std::string& line) {
  if (!log_.is_open()) return;
  log_ << line << '\n';
  log_.flush();
}

Speaker::Output* Speaker::output() {
  if (!tried_output_ && settings_.audio) {
    tried_output_ = true;
    output_ = Output::open(settings_.audio_driver);
  }
  return output_.get();
}

void Speaker::sound(const std::vector<MusicNote>& notes) {
  int64_t total = 0;
  for (const MusicNote& n : notes) total += n.sound_us + n.silence_us;
  if (total <= 0) return;
  // The samples play while the clock waits, so the wait is the sound's length.
  if (Output* out = output()) out->queue(notes);
  wait_(total);
}

}  // namespace kelvor::platform
