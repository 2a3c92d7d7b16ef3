/*
 * Keeps sound going by swapping two slots, each tied to one half of the transfer buffer. start
 * fills and plays half 0, then fills half 1 while the card is busy. From then on on_interrupt
 * acknowledges the finished half, starts the other one and refills the half just freed. playing_
 * names the slot the card is working on, so a refill must go to the other slot or it would
 * overwrite sound still being read.
 */
#include "voice/voice_player.h"

#include <algorithm>

namespace kelvor::voice {

namespace {
constexpr std::uint8_t kOutputRate = 0x41;
constexpr std::uint8_t kPcm16Output = 0xB0, kPcm8Output = 0xC0;  // single cycle
constexpr std::uint8_t kSigned = 0x10, kStereo = 0x20;
constexpr std::uint8_t kSilence = 0x80;
constexpr std::uint8_t kPause = 0xD0, kContinue = 0xD4;
constexpr std::uint32_t kMaxSilenceFrames = 0x10000;

struct AdpcmCommands {
  std::uint8_t first, later;  // the first takes the block's reference byte
};
// Any codec but the two named gets the last pair, so PCM must be sorted out before the call, as
// play_sound does, and A-law and mu-law already expanded by fill.
AdpcmCommands adpcm_commands(VoiceCodec codec) {
  switch (codec) {
    case VoiceCodec::Adpcm4: return {0x75, 0x74};
    case VoiceCodec::Adpcm26: return {0x77, 0x76};
    default: return {0x17, 0x16};
  }
}
}  // namespace

VoicePlayer::VoicePlayer(DriverParts& parts, std::uint16_t handle)
    : parts_(parts), stream_(parts.machine, parts.dos, handle, parts.work, parts.work_size), reader_(stream_) {}

bool VoicePlayer::start() {
  fill(0);
  if (!playable(slots_[0])) return false;
  playing_ = 0;
  play(0);
  fill(1);
  return true;
}

// Half a half is asked for, so that A-law and mu-law fit once expanded.
void VoicePlayer::fill(int which) {
  Slot& slot = slots_[which];
  std::uint8_t* bytes = parts_.machine.bytes(parts_.buffer.half_physical(which));
  // Markers are passed over, and so is a piece with no sound in it, which
  // no transfer could carry.
  do {
    slot.piece = reader_.next(bytes, parts_.buffer.half / 2);
  } while (slot.piece.kind == VoicePiece::Kind::Marker ||
           (slot.piece.kind == VoicePiece::Kind::Sound && slot.piece.bytes == 0));
  slot.frames_left = slot.piece.frames;
  const VoiceCodec codec = slot.piece.format.codec;
  if (slot.piece.kind == VoicePiece::Kind::Sound && (codec == VoiceCodec::ALaw || codec == VoiceCodec::MuLaw))
    expand_to_16_bits(slot, bytes);
  // Set after the expansion, so an expanded A-law or mu-law piece counts as 16-bit and its
  // interrupt is acknowledged as such.
  slot.sixteen = slot.piece.kind == VoicePiece::Kind::Sound && slot.piece.format.codec == VoiceCodec::Pcm16;
}

// In place from the end, each sample's two bytes landing at or after its one.
void VoicePlayer::expand_to_16_bits(Slot& slot, std::uint8_t* bytes) {
  const bool alaw = slot.piece.format.codec == VoiceCodec::ALaw;
  // Sample 3 goes to bytes 6 and 7, sample 1 to bytes 2 and 3. Going upwards, sample 0 would
  // overwrite byte 1 before it was read.
  for (std::size_t i = slot.piece.bytes; i-- > 0;) {
    const std::int16_t sample = alaw ? alaw_to_linear(bytes[i]) : mulaw_to_linear(bytes[i]);
    bytes[2 * i] = static_cast<std::uint8_t>(sample);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(sample) >> 8);
  }
  // Size and codec change together: play_sound halves the byte count of Pcm16 to get back to
  // samples.
  slot.piece.bytes *= 2;
  slot.piece.format.codec = VoiceCodec::Pcm16;
}

void VoicePlayer::play(int which) {
  Slot& slot = slots_[which];
  CardLink& card = parts_.card;
  card.set_rate(kOutputRate, slot.piece.format.rate_hz);
  if (slot.piece.kind == VoicePiece::Kind::Silence) {
    // A silence of 100,000 frames plays 65,536 first and leaves 34,464 for the next interrupt. The
    // lower bound of 1 keeps frames - 1 from wrapping when the piece has no frames.
    const std::uint32_t frames = std::clamp<std::uint32_t>(slot.frames_left, 1, kMaxSilenceFrames);
    slot.frames_left -= std::min(frames, slot.frames_left);
    card.write_dsp(kSilence);
    card.write_dsp(static_cast<std::uint8_t>(frames - 1));
    card.write_dsp(static_cast<std::uint8_t>((frames - 1) >> 8));
    return;
  }
  play_sound(slot, which);
}

void VoicePlayer::play_sound(const Slot& slot, int which) {
  CardLink& card = parts_.card;
  const VoiceFormat& format = slot.piece.format;
  const auto bytes = static_cast<std::uint32_t>(slot.piece.bytes);
  // The DMA channel has to be ready before the DSP gets its command, since the transfer begins
  // once the last length byte is in.
  card.program_dma(parts_.buffer.half_physical(which), bytes, false);
  const std::uint8_t stereo = format.channels == 2 ? kStereo : 0;
  std::uint32_t length = bytes;
  switch (format.codec) {
    case VoiceCodec::Pcm8:
      card.write_dsp(kPcm8Output);
      card.write_dsp(stereo);
      break;
    case VoiceCodec::Pcm16:
      card.write_dsp(kPcm16Output);
      card.write_dsp(kSigned | stereo);
      // The 16-bit commands count samples, not bytes: 4,096 bytes give 2,048, sent as 2,047, which
      // is FFh and then 07h.
      length = bytes / 2;
      break;
    default: {
      AdpcmCommands commands = adpcm_commands(format.codec);
      card.write_dsp(slot.piece.starts_block ? commands.first : commands.later);
      break;
    }
  }
  card.write_dsp(static_cast<std::uint8_t>(length - 1));
  card.write_dsp(static_cast<std::uint8_t>((length - 1) >> 8));
}

bool VoicePlayer::on_interrupt() {
  Slot& done = slots_[playing_];
  parts_.card.acknowledge(done.sixteen);
  // The rest of a long silence stays in the same slot, and the other half waits, already filled.
  if (done.piece.kind == VoicePiece::Kind::Silence && done.frames_left > 0) {
    play(playing_);
    return true;
  }
  const int next = 1 - playing_;
  if (!playable(slots_[next])) return false;
  playing_ = next;
  // Started before the refill, so that reading the file does not lengthen the gap between two
  // pieces.
  play(next);
  fill(1 - next);
  return true;
}

// A reset ends the DSP's transfer at once, wherever it stands.
void VoicePlayer::stop() {
  parts_.card.reset_dsp();
  parts_.card.mask_dma();
}

void VoicePlayer::pause() {
  if (paused_) return;
  parts_.card.write_dsp(kPause);
  paused_ = true;
}

void VoicePlayer::resume() {
  if (!paused_) return;
  parts_.card.write_dsp(kContinue);
  paused_ = false;
}

}  // namespace kelvor::voice
