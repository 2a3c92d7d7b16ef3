// VoiceFile: the Creative Voice File (.VOC). A 26-byte header ("Creative
// Voice File", 1Ah, the first block's offset, the version and its check
// word ~version + 1234h), then blocks of a type byte and a 3-byte length:
// 0 terminator (type byte only), 1 sound (time constant, pack, data),
// 2 continuation, 3 silence, 4 marker, 5 text, 6 repeat, 7 end repeat,
// 8 extended (the format of the next sound block), 9 new-format sound
// (rate, bits, channels, codec, data).
//
// The reader streams: it pulls the file block by block from its source,
// as a driver reads a DOS handle while it plays, and never holds more than
// the piece it is asked for. Whatever cannot be played ends the sound
// where it stands; everything before it plays.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kelvor::voice {

inline constexpr std::size_t kVoiceHeaderBytes = 26;
inline constexpr std::uint16_t kVoiceVersion = 0x010A;
inline constexpr std::uint16_t kVoiceVersionNewFormat = 0x0114;

// Where the reader gets the file: read gives up to `size` bytes and
// returns how many it gave, fewer only at the end of the file (or when
// the file cannot be read further); seek goes to an offset from the
// file's start.
class VoiceSource {
 public:
  virtual ~VoiceSource() = default;
  virtual std::size_t read(std::uint8_t* out, std::size_t size) = 0;
  virtual bool seek(std::uint64_t offset) = 0;
};

// Where the writer puts the file: write returns true when every byte was
// written.
class VoiceSink {
 public:
  virtual ~VoiceSink() = default;
  virtual bool write(const std::uint8_t* bytes, std::size_t size) = 0;
  virtual bool seek(std::uint64_t offset) = 0;
};

// A file already in memory.
class VoiceBytes final : public VoiceSource {
 public:
  explicit VoiceBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::size_t read(std::uint8_t* out, std::size_t size) override;
  bool seek(std::uint64_t offset) override;

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

enum class VoiceCodec : std::uint8_t {
  Pcm8,     // unsigned, 80h the midpoint
  Pcm16,    // signed, low byte first
  Adpcm4,   // Creative's packs 1 to 3; the card decodes them
  Adpcm26,  // 2.6 bits: three samples a byte
  Adpcm2,
  ALaw,  // new-format codecs 6 and 7, one byte a sample
  MuLaw,
};

struct VoiceFormat {
  VoiceCodec codec = VoiceCodec::Pcm8;
  int channels = 1;
  std::uint32_t rate_hz = 0;  // frames a second
  // For the DSP's time-constant command: 256 - 1,000,000 / (channels x
  // rate), as the file gives it for old-format blocks.
  std::uint8_t time_constant = 0;

  // Bytes of one frame; 1 for ADPCM, whose bytes hold several samples.
  int frame_bytes() const;
  bool operator==(const VoiceFormat&) const = default;
};

// Why the sound ended.
enum class VoiceEnd : std::uint8_t {
  Terminator,    // block type 0
  EndOfFile,     // the file ended between blocks, or inside sound data
  BadHeader,     // not a voice file, or its check word is wrong
  Truncated,     // the file ended inside a block's fields
  BadBlock,      // a block too short for its fields, or a continuation with no sound before it
  BadRate,       // a rate no card plays (time constant 0 or 255, among others)
  Unsupported,   // a pack or codec the card cannot play
  UnknownBlock,  // a block type above 9
};

struct VoicePiece {
  enum class Kind : std::uint8_t { Sound, Silence, Marker, End };
  Kind kind = Kind::End;
  VoiceFormat format;                  // Sound and Silence
  std::size_t bytes = 0;               // Sound: bytes placed in the buffer, whole frames
  bool starts_block = false;           // Sound: a block's first bytes (ADPCM's reference byte)
  std::uint32_t frames = 0;            // Silence: its length
  std::uint16_t marker = 0;            // Marker: its value
  VoiceEnd end = VoiceEnd::EndOfFile;  // End
};

class VoiceReader {
 public:
  static constexpr std::uint32_t kMinRateHz = 4000, kMaxRateHz = 48000;

  explicit VoiceReader(VoiceSource& source) : source_(source) {}

  // The next piece: sound fills at most `capacity` bytes of `out` (at
  // least one frame's worth is needed). After an End, every call is End.
  VoicePiece next(std::uint8_t* out, std::size_t capacity);
  // The loop being played ends after its current pass.
  void break_loop() { loop_.broken = loop_.active; }

 private:
  struct Loop {
    bool active = false, broken = false;
    bool endless = false;
    std::uint16_t passes_left = 0;
    bool heard = false;  // sound or silence in this pass
    std::uint64_t start = 0;
  };

  bool read_exact(std::uint8_t* out, std::size_t size);
  bool skip(std::uint64_t size);
  VoicePiece finish(VoiceEnd why);
  std::optional<VoicePiece> read_fields(std::uint8_t* fields, std::size_t size, std::uint32_t length);
  std::optional<VoicePiece> read_block(std::uint8_t* fields, std::size_t size, std::uint32_t length);
  // Each of these gives a piece to report, or nothing when reading goes on.
  std::optional<VoicePiece> read_header();
  std::optional<VoicePiece> next_block();
  std::optional<VoicePiece> sound_bytes(std::uint8_t* out, std::size_t capacity);
  std::optional<VoicePiece> begin_sound(std::uint32_t length);
  std::optional<VoicePiece> begin_continuation(std::uint32_t length);
  std::optional<VoicePiece> begin_new_format(std::uint32_t length);
  std::optional<VoicePiece> read_extended(std::uint32_t length);
  std::optional<VoicePiece> silence(std::uint32_t length);
  std::optional<VoicePiece> marker(std::uint32_t length);
  std::optional<VoicePiece> begin_loop(std::uint32_t length);
  void end_loop();

  VoiceSource& source_;
  std::uint64_t at_ = 0;  // offset in the file
  bool started_ = false, ended_ = false;
  VoiceEnd end_ = VoiceEnd::EndOfFile;
  std::uint16_t version_ = 0;
  bool have_format_ = false;
  VoiceFormat format_;  // of the last sound block, for continuations
  bool extended_ = false;
  VoiceFormat extended_format_;  // from a type 8 block, for the next type 1
  std::uint64_t data_left_ = 0;  // of the sound block being read
  bool to_end_of_file_ = false;  // the block's length is not to be trusted
  bool block_start_ = false;
  Loop loop_;
};

// Writes 8-bit unsigned mono sound at one time constant, complete and
// correct after every call that returned true: the header and terminator
// at start, then one sound block whose length is brought up to date with
// each append (continuation blocks once it is full).
class VoiceWriter {
 public:
  static constexpr std::uint32_t kMaxBlockLength = 0xFFFFFF;

  VoiceWriter(VoiceSink& sink, std::uint8_t time_constant) : sink_(sink), time_constant_(time_constant) {}

  bool start();
  bool append(const std::uint8_t* samples, std::size_t count);
  std::uint64_t samples_written() const { return written_; }

 private:
  bool open_block();
  bool append_to_block(const std::uint8_t* samples, std::size_t count);

  VoiceSink& sink_;
  std::uint8_t time_constant_;
  std::uint64_t end_ = kVoiceHeaderBytes;  // where the terminator stands
  std::uint64_t length_at_ = 0;            // the open block's length field, 0 with none
  std::uint32_t block_length_ = 0;
  std::uint64_t written_ = 0;
  std::vector<std::uint8_t> buffer_;
};

// The 26 header bytes for a version.
std::vector<std::uint8_t> voice_header(std::uint16_t version = kVoiceVersion);
// The sample rate of an old-format time constant: 1,000,000 / (256 - tc).
std::uint32_t voice_rate_of_time_constant(std::uint8_t time_constant);
// G.711 expansions to 16-bit signed samples.
std::int16_t alaw_to_linear(std::uint8_t code);
std::int16_t mulaw_to_linear(std::uint8_t code);

}  // namespace kelvor::voice
