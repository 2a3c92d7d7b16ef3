#include "platform/sdl_audio.h"

#include <dlfcn.h>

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
      take(handle, "SDL_ClearQueuedAudio", f.clear_queued_audio);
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

}  // namespace kelvor::platform
