// VOXGRAB and VOXPLAY run headless in a scratch folder that holds the
// driver file, with a BLASTER variable and a card that agree unless a test
// says otherwise.
#pragma once
#include <string>
#include <vector>

#include "tests/support/headless_run.h"
#include "voice/voice_driver.h"
#include "voice/voxgrab.h"
#include "voice/voxplay.h"

namespace kelvor::test {

struct VoiceToolsRun {
  ScratchDir dir;
  std::vector<std::string> environment{"BLASTER=A220 I5 D1"};
  std::string card = "A220 I5 D1";

  explicit VoiceToolsRun(const std::string& name) : dir("voice-" + name) {
    write_file(dir.path() / "CTVDSK.DRV", voice::voice_driver_file());
  }
  platform::Settings settings() const {
    platform::Settings s = dir.settings();
    s.dos.environment = environment;
    s.sound_card = *platform::parse_sound_card_setting(card);
    return s;
  }
  HeadlessRun voxplay(const std::string& tail, const std::string& keys = "") const {
    return run_headless(settings(), keys, tail,
                        [](platform::Pc& pc, const std::string& t) { voice::Voxplay(pc).voxplay_main(t); });
  }
  HeadlessRun voxgrab(const std::string& keys) const {
    return run_headless(settings(), keys, "",
                        [](platform::Pc& pc, const std::string&) { voice::Voxgrab(pc).voxgrab_main(); });
  }
};

}  // namespace kelvor::test
