/*
 * Turns a voice file into a run of sound, silence and marker pieces, and writes 8-bit recordings
 * in the same format. In the reader, next() switches between next_block, which reads a block's
 * fields and sets format_ and data_left_, and sound_bytes, which hands that data out until it is
 * used up. The steps return nothing to keep the loop going, or a piece to report. at_ must follow
 * every read from the source, since a repeat block seeks back to an offset taken from it. The
 * writer keeps end_ on the terminator, which each addition overwrites and puts back further on;
 * start() has to come before append().
 */
#include "voice/voice_file.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kelvor::voice {
namespace {

constexpr char kSignature[] = "Creative Voice File\x1A";
// Without the string's closing NUL: 20 bytes, so the three header words begin at offset 20.
constexpr std::size_t kSignatureBytes = sizeof kSignature - 1;
// The rate is in bytes 0 to 3, the channels in 5 and the codec in 6 and 7; the others are read but
// not looked at.
constexpr std::size_t kNewFormatFields = 12;

std::uint16_t word_at(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t length_at(const std::uint8_t* p) { return p[0] | p[1] << 8 | static_cast<std::uint32_t>(p[2]) << 16; }
std::uint32_t dword_at(const std::uint8_t* p) { return length_at(p) | static_cast<std::uint32_t>(p[3]) << 24; }
// Version 010Ah gives FEF5h + 1234h, cut to 16 bits: 1129h.
std::uint16_t check_word(std::uint16_t version) { return static_cast<std::uint16_t>(~version + 0x1234); }

// For the one-byte time constants this admits 6 (4000 Hz) to 235 (47619 Hz); 5 gives 3984 and 236
// gives 50000.
bool playable_rate(std::uint32_t rate_hz) {
  return rate_hz >= VoiceReader::kMinRateHz && rate_hz <= VoiceReader::kMaxRateHz;
}

// The codec of an old-format pack byte.
std::optional<VoiceCodec> codec_of_pack(std::uint8_t pack) {
  static constexpr VoiceCodec kPacks[] = {VoiceCodec::Pcm8, VoiceCodec::Adpcm4, VoiceCodec::Adpcm26,
                                          VoiceCodec::Adpcm2};
  if (pack >= std::size(kPacks)) return std::nullopt;
  return kPacks[pack];
}

std::optional<VoiceCodec> codec_of_new_format(std::uint16_t codec) {
  switch (codec) {
    case 0:
    case 1:
    case 2:
    case 3: return codec_of_pack(static_cast<std::uint8_t>(codec));
    case 4: return VoiceCodec::Pcm16;
    case 6: return VoiceCodec::ALaw;
    case 7: return VoiceCodec::MuLaw;
    default: return std::nullopt;
  }
}

bool is_adpcm(VoiceCodec codec) {
  return codec == VoiceCodec::Adpcm4 || codec == VoiceCodec::Adpcm26 || codec == VoiceCodec::Adpcm2;
}

// The rate must not be 0. Stereo at 22050 Hz makes 44100 samples a second, a period of 22
// microseconds and a time constant of 234.
std::uint8_t time_constant_of(std::uint32_t rate_hz, int channels) {
  std::uint32_t period = 1000000 / (rate_hz * static_cast<std::uint32_t>(channels));
  return static_cast<std::uint8_t>(256 - std::min<std::uint32_t>(period, 256));
}

void put_length(std::uint8_t* p, std::uint32_t length) {
  p[0] = static_cast<std::uint8_t>(length);
  p[1] = static_cast<std::uint8_t>(length >> 8);
  p[2] = static_cast<std::uint8_t>(length >> 16);
}

}  // namespace

std::size_t VoiceBytes::read(std::uint8_t* out, std::size_t size) {
  // at_ never passes the end, because seek refuses larger offsets, so the subtraction cannot wrap.
  // At the end n is 0.
  std::size_t n = std::min(size, bytes_.size() - at_);
  if (n > 0) std::memcpy(out, bytes_.data() + at_, n);
  at_ += n;
  return n;
}

bool VoiceBytes::seek(std::uint64_t offset) {
  if (offset > bytes_.size()) return false;
  at_ = static_cast<std::size_t>(offset);
  return true;
}

int VoiceFormat::frame_bytes() const { return (codec == VoiceCodec::Pcm16 ? 2 : 1) * (is_adpcm(codec) ? 1 : channels); }

std::vector<std::uint8_t> voice_header(std::uint16_t version) {
  std::vector<std::uint8_t> header(kSignature, kSignature + kSignatureBytes);
  std::uint16_t check = check_word(version);
  for (std::uint16_t word : {static_cast<std::uint16_t>(kVoiceHeaderBytes), version, check}) {
    header.push_back(static_cast<std::uint8_t>(word));
    header.push_back(static_cast<std::uint8_t>(word >> 8));
  }
  return header;
}

std::uint32_t voice_rate_of_time_constant(std::uint8_t time_constant) { return 1000000 / (256 - time_constant); }

// The classic G.711 expansions, to the 16-bit range.
std::int16_t alaw_to_linear(std::uint8_t code) {
  // A-law bytes are stored with every other bit inverted. Segments 0 and 1 share a step of 16, and
  // the 8 puts the result mid-step. AAh becomes FFh: 240 + 264 = 504, shifted left by 6 gives
  // 32256.
  code ^= 0x55;
  int magnitude = (code & 0x0F) << 4;
  int segment = (code & 0x70) >> 4;
  magnitude += segment == 0 ? 8 : 0x108;
  if (segment > 1) magnitude <<= segment - 1;
  return static_cast<std::int16_t>(code & 0x80 ? magnitude : -magnitude);
}

std::int16_t mulaw_to_linear(std::uint8_t code) {
  // Mu-law bytes are stored inverted, and the bias of 84h is taken off again after the shift. FFh
  // becomes 0 and decodes to 0; 80h becomes 7Fh, 252 shifted left by 7, less 132: 32124.
  code = static_cast<std::uint8_t>(~code);
  int magnitude = (((code & 0x0F) << 3) + 0x84) << ((code & 0x70) >> 4);
  return static_cast<std::int16_t>(code & 0x80 ? 0x84 - magnitude : magnitude - 0x84);
}

// ---- reading

bool VoiceReader::read_exact(std::uint8_t* out, std::size_t size) {
  std::size_t n = source_.read(out, size);
  at_ += n;
  return n == size;
}

// Reads the bytes instead of seeking past them, so a length that runs beyond the end of the file
// shows up as a short read.
bool VoiceReader::skip(std::uint64_t size) {
  std::array<std::uint8_t, 512> scrap;
  while (size > 0) {
    std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(size, scrap.size()));
    if (!read_exact(scrap.data(), piece)) return false;
    size -= piece;
  }
  return true;
}

// The reason is kept in end_, so that later calls to next() give the same end again.
VoicePiece VoiceReader::finish(VoiceEnd why) {
  ended_ = true;
  end_ = why;
  data_left_ = 0;
  to_end_of_file_ = false;
  VoicePiece piece;
  piece.end = why;
  return piece;
}

VoicePiece VoiceReader::next(std::uint8_t* out, std::size_t capacity) {
  if (ended_) return finish(end_);
  if (!started_) {
    started_ = true;
    if (auto bad = read_header()) return *bad;
  }
  for (;;) {
    std::optional<VoicePiece> piece = data_left_ > 0 || to_end_of_file_ ? sound_bytes(out, capacity) : next_block();
    if (piece) return *piece;
  }
}

std::optional<VoicePiece> VoiceReader::read_header() {
  std::array<std::uint8_t, kVoiceHeaderBytes> header;
  if (!read_exact(header.data(), header.size())) return finish(VoiceEnd::BadHeader);
  std::uint16_t first_block = word_at(&header[20]);
  version_ = word_at(&header[22]);
  // The last test also protects the subtraction below, which would wrap for an offset under 26.
  if (std::memcmp(header.data(), kSignature, kSignatureBytes) != 0 || word_at(&header[24]) != check_word(version_) ||
      first_block < kVoiceHeaderBytes)
    return finish(VoiceEnd::BadHeader);
  if (!skip(first_block - kVoiceHeaderBytes)) return finish(VoiceEnd::Truncated);
  return std::nullopt;
}

std::optional<VoicePiece> VoiceReader::next_block() {
  std::uint8_t type = 0;
  // A file that stops where a block would begin ends normally, without a terminator; one that
  // stops inside the length is truncated.
  if (!read_exact(&type, 1)) return finish(VoiceEnd::EndOfFile);
  if (type == 0) return finish(VoiceEnd::Terminator);
  std::array<std::uint8_t, 3> size;
  if (!read_exact(size.data(), size.size())) return finish(VoiceEnd::Truncated);
  std::uint32_t length = length_at(size.data());
  switch (type) {
    case 1: return begin_sound(length);
    case 2: return begin_continuation(length);
    case 3: return silence(length);
    case 4: return marker(length);
    case 5: return skip(length) ? std::nullopt : std::optional(finish(VoiceEnd::EndOfFile));
    case 6: return begin_loop(length);
    case 7:
      if (!skip(length)) return finish(VoiceEnd::EndOfFile);
      // Has to follow the skip: it may move the source back to the loop's start, and skipping
      // after that would eat the loop's first bytes.
      end_loop();
      return std::nullopt;
    case 8: return read_extended(length);
    case 9: return begin_new_format(length);
    default: return finish(VoiceEnd::UnknownBlock);
  }
}

// A block's first `size` bytes of its `length`: the end when the block is
// too short for them or the file ends inside them.
std::optional<VoicePiece> VoiceReader::read_fields(std::uint8_t* fields, std::size_t size, std::uint32_t length) {
  if (length < size) return finish(VoiceEnd::BadBlock);
  if (!read_exact(fields, size)) return finish(VoiceEnd::Truncated);
  return std::nullopt;
}

// The fields of a block that holds nothing else; the rest is passed over.
std::optional<VoicePiece> VoiceReader::read_block(std::uint8_t* fields, std::size_t size, std::uint32_t length) {
  if (auto end = read_fields(fields, size, length)) return end;
  if (!skip(length - size)) return finish(VoiceEnd::EndOfFile);
  return std::nullopt;
}

std::optional<VoicePiece> VoiceReader::begin_sound(std::uint32_t length) {
  std::uint8_t fields[2];
  if (auto end = read_fields(fields, sizeof fields, length)) return end;
  VoiceFormat format;
  if (extended_) {
    format = extended_format_;  // an extended block overrides the sound block's own fields
    // The override serves one sound block; the next one uses its own fields again unless another
    // extended block precedes it.
    extended_ = false;
  } else {
    std::optional<VoiceCodec> codec = codec_of_pack(fields[1]);
    if (!codec) return finish(VoiceEnd::Unsupported);
    format.codec = *codec;
    format.time_constant = fields[0];
    format.rate_hz = voice_rate_of_time_constant(fields[0]);
    if (!playable_rate(format.rate_hz)) return finish(VoiceEnd::BadRate);
  }
  format_ = format;
  have_format_ = true;
  // read_fields has made sure that length is at least 2. A length of exactly 2 leaves no sound,
  // and next() moves on to the next block.
  data_left_ = length - 2;
  block_start_ = true;
  return std::nullopt;
}

std::optional<VoicePiece> VoiceReader::begin_continuation(std::uint32_t length) {
  if (!have_format_) return finish(VoiceEnd::BadBlock);
  data_left_ = length;
  block_start_ = false;
  return std::nullopt;
}

std::optional<VoicePiece> VoiceReader::read_extended(std::uint32_t length) {
  std::uint8_t fields[4];
  if (auto end = read_block(fields, sizeof fields, length)) return end;
  std::uint16_t time_constant = word_at(fields);
  std::optional<VoiceCodec> codec = codec_of_pack(fields[2]);
  int channels = fields[3] == 0 ? 1 : 2;
  if (!codec || fields[3] > 1 || (channels == 2 && is_adpcm(*codec))) return finish(VoiceEnd::Unsupported);
  // Rounded: writers round the time constant, so the plain quotient falls
  // a hertz short of the rate they meant.
  std::uint32_t periods = (65536u - time_constant) * static_cast<std::uint32_t>(channels);
  // Time constant 59731 in stereo gives 5805 x 2 = 11610 periods. The plain quotient is 22049;
  // adding half the divisor makes it 22050.
  std::uint32_t rate_hz = (256000000u + periods / 2) / periods;
  if (!playable_rate(rate_hz)) return finish(VoiceEnd::BadRate);
  extended_format_ = VoiceFormat{*codec, channels, rate_hz, static_cast<std::uint8_t>(time_constant >> 8)};
  extended_ = true;
  return std::nullopt;
}

std::optional<VoicePiece> VoiceReader::begin_new_format(std::uint32_t length) {
  std::uint8_t fields[kNewFormatFields];
  if (auto end = read_fields(fields, sizeof fields, length)) return end;
  std::optional<VoiceCodec> codec = codec_of_new_format(word_at(&fields[6]));
  int channels = fields[5];
  if (!codec || channels < 1 || channels > 2 || (channels == 2 && is_adpcm(*codec)))
    return finish(VoiceEnd::Unsupported);
  std::uint32_t rate_hz = dword_at(fields);
  if (!playable_rate(rate_hz)) return finish(VoiceEnd::BadRate);
  format_ = VoiceFormat{*codec, channels, rate_hz, time_constant_of(rate_hz, channels)};
  have_format_ = true;
  // Drops an extended block still waiting, which would otherwise change a later type 1 block.
  extended_ = false;
  data_left_ = length - kNewFormatFields;
  // A version 1.10 file cannot hold this block by rights; the one writer
  // known to put it there counts its length 8 bytes short, so its sound
  // runs to the end of the file.
  to_end_of_file_ = version_ < kVoiceVersionNewFormat;
  block_start_ = true;
  return std::nullopt;
}

std::optional<VoicePiece> VoiceReader::silence(std::uint32_t length) {
  std::uint8_t fields[3];
  if (auto end = read_block(fields, sizeof fields, length)) return end;
  std::uint32_t rate_hz = voice_rate_of_time_constant(fields[2]);
  if (!playable_rate(rate_hz)) return finish(VoiceEnd::BadRate);
  VoicePiece piece;
  piece.kind = VoicePiece::Kind::Silence;
  // The field holds the length less one; the sum is wider than 16 bits, so FFFFh gives 65536
  // frames and not 0. format_ is left alone, so a continuation after the silence keeps the sound's
  // format.
  piece.frames = word_at(fields) + 1u;
  piece.format = VoiceFormat{VoiceCodec::Pcm8, 1, rate_hz, fields[2]};
  loop_.heard = true;
  return piece;
}

std::optional<VoicePiece> VoiceReader::marker(std::uint32_t length) {
  std::uint8_t fields[2];
  if (auto end = read_block(fields, sizeof fields, length)) return end;
  VoicePiece piece;
  piece.kind = VoicePiece::Kind::Marker;
  piece.marker = word_at(fields);
  return piece;
}

std::optional<VoicePiece> VoiceReader::begin_loop(std::uint32_t length) {
  std::uint8_t fields[2];
  if (auto end = read_block(fields, sizeof fields, length)) return end;
  std::uint16_t count = word_at(fields);
  // Loops do not nest: a repeat inside another replaces it.
  loop_ = Loop{};
  loop_.active = true;
  loop_.endless = count == 0xFFFF;
  loop_.passes_left = count;  // played once, then repeated `count` times
  loop_.start = at_;
  return std::nullopt;
}

// With a count of 2 the first two ends seek back, taking passes_left to 1 and then 0, and the
// third lets reading go on: three passes in all.
void VoiceReader::end_loop() {
  if (!loop_.active) return;
  // A pass with nothing to hear would repeat for ever without a sound.
  if (loop_.broken || !loop_.heard || (!loop_.endless && loop_.passes_left == 0)) {
    loop_.active = false;
    return;
  }
  if (!source_.seek(loop_.start)) {
    loop_.active = false;
    return;
  }
  at_ = loop_.start;
  if (!loop_.endless) --loop_.passes_left;
  loop_.heard = false;
}

std::optional<VoicePiece> VoiceReader::sound_bytes(std::uint8_t* out, std::size_t capacity) {
  const std::size_t frame = static_cast<std::size_t>(format_.frame_bytes());
  // Rounded down to whole frames: 1001 bytes of room for 16-bit stereo, at 4 bytes a frame, makes
  // 1000.
  std::size_t want = capacity - capacity % frame;
  if (!to_end_of_file_) {
    if (data_left_ < frame) {  // a block's stray bytes, short of a frame
      if (!skip(data_left_)) return finish(VoiceEnd::EndOfFile);
      data_left_ = 0;
      return std::nullopt;
    }
    want = static_cast<std::size_t>(std::min<std::uint64_t>(want, data_left_ - data_left_ % frame));
  }
  if (want == 0) return finish(VoiceEnd::EndOfFile);  // no room for a frame
  std::size_t got = source_.read(out, want);
  at_ += got;
  // Counts the bytes really read, before the rounding below, to stay in step with at_.
  if (!to_end_of_file_) data_left_ -= got;
  got -= got % frame;
  if (got < want) {
    // The file ended inside the sound: what is there plays, then the end.
    if (got == 0) return finish(VoiceEnd::EndOfFile);
    // Not finish(), whose piece would replace the sound just read; the next call to next() reports
    // the end.
    ended_ = true;
    end_ = VoiceEnd::EndOfFile;
  }
  VoicePiece piece;
  piece.kind = VoicePiece::Kind::Sound;
  piece.format = format_;
  piece.bytes = got;
  piece.starts_block = block_start_;
  block_start_ = false;
  loop_.heard = true;
  return piece;
}

// ---- writing

bool VoiceWriter::start() {
  std::vector<std::uint8_t> bytes = voice_header();
  bytes.push_back(0);  // the terminator
  end_ = kVoiceHeaderBytes;
  // 0 can mean no open block, because that offset lies in the signature.
  length_at_ = 0;
  return sink_.seek(0) && sink_.write(bytes.data(), bytes.size());
}

bool VoiceWriter::append(const std::uint8_t* samples, std::size_t count) {
  while (count > 0) {
    if (length_at_ == 0 || block_length_ == kMaxBlockLength) {
      if (!open_block()) return false;
    }
    // Never 0, since a full block has just been replaced. The first block's length counts its two
    // field bytes, so it holds 16,777,213 samples, and a continuation two more.
    std::size_t piece = std::min<std::size_t>(count, kMaxBlockLength - block_length_);
    if (!append_to_block(samples, piece)) return false;
    samples += piece;
    count -= piece;
  }
  return true;
}

// A sound block (its time constant and pack 0) first, continuations after.
bool VoiceWriter::open_block() {
  bool first = length_at_ == 0;
  std::uint8_t block[7] = {static_cast<std::uint8_t>(first ? 1 : 2)};
  std::uint32_t length = first ? 2 : 0;
  put_length(&block[1], length);
  std::size_t size = 4;
  if (first) {
    block[size++] = time_constant_;
    block[size++] = 0;
  }
  block[size++] = 0;  // the terminator
  // The type byte lands on the old terminator. For the first block 7 bytes go to offset 26, which
  // puts length_at_ at 27 and end_ at 32, on the new terminator.
  if (!sink_.seek(end_) || !sink_.write(block, size)) return false;
  length_at_ = end_ + 1;
  block_length_ = length;
  end_ += size - 1;
  return true;
}

bool VoiceWriter::append_to_block(const std::uint8_t* samples, std::size_t count) {
  buffer_.assign(samples, samples + count);
  buffer_.push_back(0);  // the terminator
  // The samples go in before the length that covers them, and a failure here leaves the counters
  // as they were. A first append of 100 samples fills offsets 32 to 131, moves the terminator to
  // 132 and sets the length to 102.
  if (!sink_.seek(end_) || !sink_.write(buffer_.data(), buffer_.size())) return false;
  end_ += count;
  written_ += count;
  block_length_ += static_cast<std::uint32_t>(count);
  std::uint8_t length[3];
  put_length(length, block_length_);
  return sink_.seek(length_at_) && sink_.write(length, sizeof length);
}

}  // namespace kelvor::voice
