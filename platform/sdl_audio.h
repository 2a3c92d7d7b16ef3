// SDL's audio functions, taken from the shared library when the first sound
// is to go out. A program that never sounds never loads it, and every
// program starts without the fifty libraries SDL brings along.
#pragma once
#include <SDL.h>

#include <optional>
#include <string>

namespace kelvor::platform {

struct SdlAudio {
  decltype(&SDL_SetHint) set_hint;
  decltype(&SDL_ResetHint) reset_hint;
  decltype(&SDL_InitSubSystem) init_subsystem;
  decltype(&SDL_QuitSubSystem) quit_subsystem;
  decltype(&SDL_OpenAudioDevice) open_audio_device;
  decltype(&SDL_PauseAudioDevice) pause_audio_device;
  decltype(&SDL_CloseAudioDevice) close_audio_device;
  decltype(&SDL_QueueAudio) queue_audio;
  decltype(&SDL_GetQueuedAudioSize) get_queued_audio_size;
  decltype(&SDL_ClearQueuedAudio) clear_queued_audio;
  decltype(&SDL_DequeueAudio) dequeue_audio;

  // The functions from the library named (a file name the dynamic loader
  // looks up, or a path); nothing when it cannot be loaded or lacks one.
  static std::optional<SdlAudio> load(const char* library);
  // SDL 2's library, loaded at the first call and kept for the process;
  // nullptr when it is not there, so that sounds pass in silence.
  static const SdlAudio* shared();

  // Starts SDL's audio with the driver named (empty: SDL's choice), without
  // its signal handlers; false when it cannot start. Each start is ended by
  // quit_subsystem(SDL_INIT_AUDIO).
  bool start(const std::string& driver) const;
};

// Audio back ends write their complaints (no card, no server) to stderr, which
// is the terminal the screen is drawn on; a missing device only means silence.
class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace kelvor::platform
