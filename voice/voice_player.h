// The driver's playing: the voice file read piece by piece into the two
// halves of the transfer buffer, each half played by one DSP command over
// the DMA channel while the other is filled, the next started from the
// card's interrupt. Sound goes through the card's own commands for its
// coding (8- and 16-bit PCM through the B0h-CFh commands, Creative ADPCM
// through the ADPCM commands); A-law and mu-law are expanded to 16-bit
// here; silence is the DSP's silence command.
#pragma once
#include <array>
#include <cstdint>

#include "voice/driver_parts.h"
#include "voice/handle_stream.h"
#include "voice/voice_file.h"

namespace kelvor::voice {

class VoicePlayer {
 public:
  VoicePlayer(DriverParts& parts, std::uint16_t handle);

  // Plays from the file's start; false when there was nothing to play.
  bool start();
  // A piece has played: the next one goes on; false once all has played.
  bool on_interrupt();
  void stop();
  void pause();
  void resume();
  void break_loop() { reader_.break_loop(); }

 private:
  struct Slot {
    VoicePiece piece;
    std::uint32_t frames_left = 0;  // of a silence longer than one command plays
    bool sixteen = false;           // played by a 16-bit command, so its interrupt is the 16-bit one
  };
  bool playable(const Slot& slot) const {
    return slot.piece.kind == VoicePiece::Kind::Sound || slot.piece.kind == VoicePiece::Kind::Silence;
  }
  void fill(int which);
  void play(int which);
  void play_sound(const Slot& slot, int which);
  void expand_to_16_bits(Slot& slot, std::uint8_t* bytes);

  DriverParts& parts_;
  HandleStream stream_;
  VoiceReader reader_;
  std::array<Slot, 2> slots_;
  int playing_ = 0;
  bool paused_ = false;
};

}  // namespace kelvor::voice
