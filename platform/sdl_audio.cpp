#include "platform/sdl_audio.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace kelvor::platform {

namespace {

template <typename Function>
bool take(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

}  // namespace

std::optional<SdlAudio> SdlAudio::load(const char* library) {
  // Never closed: SDL's audio thread and exit handlers run from its code.
  void* handle = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return std::nullopt;
  SdlAudio f{};
  bool all =
      take(handle, "SDL_SetHint", f.set_hint) && take(handle, "SDL_ResetHint", f.reset_hint) &&
      take(handle, "SDL_InitSubSystem", f.init_subsystem) && take(handle, "SDL_QuitSubSystem", f.quit_subsystem) &&
      take(handle, "SDL_OpenAudioDevice", f.open_audio_device) &&
      take(handle, "SDL_PauseAudioDevice", f.pause_audio_device) &&
      take(handle, "SDL_CloseAudioDevice", f.close_audio_device) && take(handle, "SDL_QueueAudio", f.queue_audio) &&
      take(handle, "SDL_GetQueuedAudioSize", f.get_queued_audio_size) &&
      take(handle, "SDL_ClearQueuedAudio", f.clear_queued_audio) && take(handle, "SDL_DequeueAudio", f.dequeue_audio);
  if (!all) {
    ::dlclose(handle);
    return std::nullopt;
  }
  return f;
}

const SdlAudio* SdlAudio::shared() {
  // One library per process, as the dynamic loader keeps it anyway; what is
  // kept here are its addresses, which never change once loaded.
  static const std::optional<SdlAudio> audio = load("libSDL2-2.0.so.0");
  return audio ? &*audio : nullptr;
}

bool SdlAudio::start(const std::string& driver) const {
  set_hint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Hints outlive the device: a driver named for one device must not stick.
  if (driver.empty()) {
    reset_hint(SDL_HINT_AUDIODRIVER);
  } else {
    set_hint(SDL_HINT_AUDIODRIVER, driver.c_str());
  }
  return init_subsystem(SDL_INIT_AUDIO) == 0;
}

QuietStderr::QuietStderr() : saved_(::dup(STDERR_FILENO)) {
  int null = ::open("/dev/null", O_WRONLY);
  if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
  if (null >= 0) ::close(null);
}

QuietStderr::~QuietStderr() {
  if (saved_ >= 0) {
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
}

}  // namespace kelvor::platform
