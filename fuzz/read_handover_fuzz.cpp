// libFuzzer target: any bytes as the two files a program hands to one it
// starts, the hand-over file and the key script. What reads without an
// error must write back the same: the hand-over file byte for byte, the key
// script as the same keys and waits; a graphics screen it reads must fit
// its mode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/handover.h"
#include "platform/key_script.h"

using namespace kelvor::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    ScreenHandover h = parse_handover(bytes);
    if (handover_text(h) != bytes) std::abort();
    const VideoMode& mode = *handover_mode(h.bios_mode);
    if (mode.graphics()) GraphicsScreen().restore(mode, h.graphics);
  } catch (const HandoverError&) {
  }
  try {
    std::vector<ScriptKey> keys = parse_key_script(bytes);
    std::vector<ScriptKey> back = parse_key_script(key_script_text(keys));
    if (back.size() != keys.size()) std::abort();
    for (size_t i = 0; i < keys.size(); ++i)
      if (back[i].key != keys[i].key || back[i].wait_us != keys[i].wait_us) std::abort();
  } catch (const KeyScriptError&) {
  }
  return 0;
}
