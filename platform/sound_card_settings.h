// What sound card the PC has: KELVOR_SOUND_CARD, in the form of the
// BLASTER variable ("A220 I5 D1": base port in hexadecimal, interrupt
// line, 8-bit DMA channel), or "none". Words after the keys select faults
// for tests. This is the card itself; the BLASTER variable the programs
// read is the user's claim about it, and may disagree, as on a real PC.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace kelvor::platform {

struct SoundCardSettings {
  bool present = true;
  std::uint16_t base_port = 0x220;
  int irq = 5;
  int dma_channel = 1;
  bool silent_dsp = false;    // "silent-dsp": the DSP never answers
  bool fm_only = false;       // "fm-only": an FM chip and no DSP on the ports
  bool spurious_irq = false;  // "spurious-irq": after each reset the card interrupts once by itself, 10 ms after its
                              // status was last read
  bool wrong_irq = false;     // "wrong-irq": its interrupt arrives on line 7 (line 5 when set to 7)
  bool stuck_dma = false;     // "stuck-dma": its transfers never move a byte
  // The taps (KELVOR_SOUND_CARD_OUT, KELVOR_SOUND_CARD_IN): WAV files of
  // what the DSP plays and of what it records from; empty: none.
  std::filesystem::path out_tap, in_tap;
};

// Keys A, I and D in any order and case, each at most once; H, M, P and T
// are taken and ignored (16-bit data goes through the D channel); flags
// in any case. Empty: the default card. Nothing for any other value.
std::optional<SoundCardSettings> parse_sound_card_setting(std::string_view value);

}  // namespace kelvor::platform
