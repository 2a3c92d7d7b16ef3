// The Sound Blaster card on the bus: its DSP and FM chip at the base port,
// its interrupt line (line 2 wired to line 9, as on the AT) and its DMA
// channel, with the faults its settings select and the taps they name. Its
// sound goes to the host's audio devices when `audio` says the PC has them.
#pragma once
#include <memory>

#include "platform/dsp.h"
#include "platform/fm.h"
#include "platform/sound_card_audio.h"
#include "platform/sound_card_settings.h"
#include "platform/sound_card_tap.h"
#include "platform/speaker.h"

namespace kelvor::platform {

class Machine;

class SoundCard {
 public:
  SoundCard(Machine& machine, const SoundCardSettings& settings, const SpeakerSettings& audio = {});

  const SoundCardSettings& settings() const { return settings_; }
  // None for a card whose DSP is missing (fm-only).
  Dsp* dsp() { return dsp_.get(); }
  FmChip& fm() { return fm_; }
  // The controller line the card's interrupt arrives on.
  int line() const { return line_; }

 private:
  void connect_audio(const SpeakerSettings& audio);

  SoundCardSettings settings_;
  int line_;
  FmChip fm_;
  std::unique_ptr<SoundOutTap> out_tap_;  // before the DSP, which plays into them
  std::unique_ptr<SoundInTap> in_tap_;
  std::unique_ptr<SoundCardAudio> devices_;
  std::unique_ptr<Dsp> dsp_;
};

}  // namespace kelvor::platform
