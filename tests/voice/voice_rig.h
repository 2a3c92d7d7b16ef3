// A headless PC with a sound card and a drive, and the voice tools'
// library state on it, for the library's tests.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "tests/support/files.h"
#include "voice/sound_card_library.h"

namespace kelvor::test {

struct VoiceRig {
  TempDir dir;
  std::unique_ptr<platform::Pc> pc;
  std::unique_ptr<voice::SoundCardState> state;
  std::unique_ptr<voice::SoundCardLibrary> library;

  // `card` as KELVOR_SOUND_CARD gives it, `environment` the host's strings.
  explicit VoiceRig(const std::string& card = "A220 I5 D1",
                    std::vector<std::string> environment = {"BLASTER=A220 I5 D1"}, std::uint8_t dos_major = 5) {
    platform::Settings s;
    s.display.headless = true;
    s.dos.drives['C'] = dir.path();
    s.dos.version_major = dos_major;
    s.dos.environment = std::move(environment);
    s.sound_card = *platform::parse_sound_card_setting(card);
    pc = platform::Pc::create(s);
    state = std::make_unique<voice::SoundCardState>(pc->program_memory());
    library = std::make_unique<voice::SoundCardLibrary>(*pc, *state);
  }
  platform::Machine& m() { return pc->machine(); }
  voice::SoundCardLibrary& lib() { return *library; }
  voice::SoundCardState& card() { return *state; }
};

}  // namespace kelvor::test
