// The PC speaker: the beep, tones given in hertz and timer ticks, and music
// strings. A square wave goes out through SDL's audio when a device is there;
// without one the same time passes in silence. Every length is waited on the
// platform clock, so a headless run costs no time.
#pragma once
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/music_string.h"

namespace kelvor::platform {

struct SpeakerSettings {
  bool audio = false;        // try to open an audio device at the first sound
  std::string audio_driver;  // SDL's audio driver ("dummy", "disk"); empty: SDL's choice
  std::string log_path;      // a file that gets one line per sound; empty: none
};

class Speaker {
 public:
  // How the speaker waits out a sound; by default the clock's sleep. The PC
  // passes its own delay so that the screen shows what stands during a sound.
  using Wait = std::function<void(int64_t us)>;

  // Throws std::runtime_error when the log cannot be opened.
  Speaker(Clock& clock, SpeakerSettings settings, Wait wait = {});
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // 800 Hz for a quarter second.
  void beep();
  // A tone of 37 to 32767 Hz for 0 to 65535 timer ticks (0: no sound).
  // Anything else is Failure(5).
  void tone(double frequency_hz, double ticks);
  // Plays a music string to its end; a malformed one is Failure(5) and plays
  // nothing.
  void play(std::string_view music);

  // Tempo, octave, length and modes left by the strings played so far.
  const MusicState& music_state() const { return music_; }
  // A program that starts again starts at tempo 120, octave 4, length 4.
  void reset_music() { music_ = MusicState{}; }
  // Whether sounds go out to an audio device (opened at the first sound).
  bool audio_open() const { return output_ != nullptr; }

  class Output;

 private:
  void log(const std::string& line);
  Output* output();
  void sound(const std::vector<MusicNote>& notes);

  Clock& clock_;
  SpeakerSettings settings_;
  Wait wait_;
  std::ofstream log_;
  MusicState music_;
  std::unique_ptr<Output> output_;
  bool tried_output_ = false;
};

}  // namespace kelvor::platform
