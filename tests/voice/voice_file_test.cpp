// The voice file reader and writer: against sox and ffmpeg on the simple
// files both read alike, and against small files built byte by byte for
// the blocks they do not read.
#include "voice/voice_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/shell_output.h"

namespace kelvor::test {
namespace {

using voice::VoiceCodec;
using voice::VoiceEnd;
using voice::VoicePiece;
using Bytes = std::vector<std::uint8_t>;
using Kind = VoicePiece::Kind;

Bytes to_bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A file built block by block.
struct Voc {
  Bytes bytes;
  // Starts a file that holds just a header, so the chained calls below append blocks straight
  // after it. The other constructor carries on from bytes already built, such as a good file that
  // a test then extends with a faulty block.
  explicit Voc(std::uint16_t version = voice::kVoiceVersion) : bytes(voice::voice_header(version)) {}
  explicit Voc(Bytes start) : bytes(std::move(start)) {}
  Voc& block(std::uint8_t type, const Bytes& body) {
    return block(type, body, static_cast<std::uint32_t>(body.size()));
  }
  // The length is stated apart from the body so that a test can make the two disagree. Its low 24
  // bits go out lowest byte first: 1000 is written as E8 03 00, whatever the size of the body that
  // follows.
  Voc& block(std::uint8_t type, const Bytes& body, std::uint32_t length) {
    bytes.insert(bytes.end(), {type, static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                               static_cast<std::uint8_t>(length >> 16)});
    bytes.insert(bytes.end(), body.begin(), body.end());
    return *this;
  }
  // The rate byte and the pack byte count towards the block's length. With tc 83h, pack 0 and
  // three samples, the block is 01 05 00 00 83 00 and then the samples.
  Voc& sound(std::uint8_t tc, std::uint8_t pack, const Bytes& data) {
    Bytes body{tc, pack};
    body.insert(body.end(), data.begin(), data.end());
    return block(1, body);
  }
  // The terminator is a lone type byte with no length after it, which is why this doesn't go
  // through block().
  Voc& end() {
    bytes.push_back(0);
    return *this;
  }
};

Bytes word(std::uint16_t w) { return {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8)}; }
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Gives the 12 bytes that stand before the sound in a type 9 block: four of rate, one of bits, one
// of channels, two of codec and four zeros, with the numbers lowest byte first. Callers add the
// sound data with operator+.
Bytes new_format_fields(std::uint32_t rate, std::uint8_t bits, std::uint8_t channels, std::uint16_t codec) {
  return Bytes{static_cast<std::uint8_t>(rate),
               static_cast<std::uint8_t>(rate >> 8),
               static_cast<std::uint8_t>(rate >> 16),
               static_cast<std::uint8_t>(rate >> 24),
               bits,
               channels} +
         word(codec) + Bytes{0, 0, 0, 0};
}

// Everything a reader gives, its sound bytes joined.
struct Heard {
  std::vector<VoicePiece> pieces;
  Bytes sound;
  VoiceEnd end = VoiceEnd::EndOfFile;
  // The reference points into pieces, so it holds as long as this Heard does and its pieces don't
  // change. With no sound piece it refers to a default VoicePiece, so a test's expectations can
  // fail on its values instead of reading past the list.
  const VoicePiece& first_sound() const {
    for (const VoicePiece& p : pieces)
      if (p.kind == Kind::Sound) return p;
    static VoicePiece none;
    return none;
  }
};

// Calls next() until the reader reports its end or `most` calls are made. The limit lets a test
// step out of an endless repeat and go on later with the same reader, which keeps its place. When
// the limit stops it, `end` still has its initial EndOfFile and says nothing about the file.
Heard hear(voice::VoiceReader& reader, std::size_t capacity = 4096, int most = 100000) {
  Heard heard;
  Bytes buffer(capacity);
  for (int i = 0; i < most; ++i) {
    VoicePiece p = reader.next(buffer.data(), buffer.size());
    heard.pieces.push_back(p);
    // The same buffer serves each call, so the sound is copied out before the next one overwrites
    // it. Only the first p.bytes of it belong to this piece.
    if (p.kind == Kind::Sound) heard.sound.insert(heard.sound.end(), buffer.begin(), buffer.begin() + p.bytes);
    if (p.kind == Kind::End) {
      heard.end = p.end;
      break;
    }
  }
  return heard;
}

Heard hear(const Bytes& file, std::size_t capacity = 4096) {
  voice::VoiceBytes source(file);
  voice::VoiceReader reader(source);
  return hear(reader, capacity);
}

// A file in memory the writer can seek in, with a failing write on demand.
struct MemorySink final : voice::VoiceSink {
  Bytes bytes;
  std::size_t at = 0;
  // Counts calls to write(), not bytes, and seeks are free. With 2, two writes succeed and the
  // third returns false without changing the bytes.
  std::size_t fail_after = SIZE_MAX;  // writes allowed
  bool write(const std::uint8_t* p, std::size_t n) override {
    if (fail_after == 0) return false;
    --fail_after;
    // Grows the file only when the write runs past its end. A write after a seek back replaces
    // what is there, as in a real file, so bytes beyond it stay and a stale tail would show in the
    // comparisons.
    if (at + n > bytes.size()) bytes.resize(at + n);
    std::memcpy(bytes.data() + at, p, n);
    at += n;
    return true;
  }
  bool seek(std::uint64_t offset) override {
    at = static_cast<std::size_t>(offset);
    return true;
  }
};

// Makes a pattern in which lost or shifted bytes show up. Values wrap at 256: with step 7 it runs
// 0, 7, 14 and so on, and after 252 comes 3.
Bytes ramp(std::size_t n, int step = 7) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * step);
  return b;
}

// ---- peers

struct PeerDir {
  TempDir dir;
  std::string path(const std::string& name) const { return (dir.path() / name).string(); }
};

bool have_peers() { return commands_available("sox ffmpeg soxi"); }

// Headerless samples on standard output, so the result can be compared byte for byte with what the
// reader gives. Only errors are logged.
std::string ffmpeg_raw(const std::string& in, const std::string& format) {
  return shell_output("ffmpeg -v error -i " + in + " -f " + format + " -");
}

TEST(VoiceFilePeers, ReadsSoxSingleBlockFilesAsSoxAndFfmpegDo) {
  if (!have_peers()) GTEST_SKIP() << "sox or ffmpeg missing";
  PeerDir d;
  for (int rate : {8000, 11025, 22050, 44100}) {
    SCOPED_TRACE(rate);
    std::string wav = d.path("in.wav"), voc = d.path("out.voc");
    std::system(("sox -n -r " + std::to_string(rate) + " -b 16 -c 1 " + wav + " synth 0.3 sine 440 sine 1250").c_str());
    std::system(("sox " + wav + " -t voc -b 8 -c 1 " + voc).c_str());
    // A buffer of 1000 bytes splits the sound over several calls: 0.3 seconds at 8,000 Hz is 2,400
    // samples, so at least three pieces must join without a gap.
    Heard heard = hear(to_bytes(file_bytes(voc)), 1000);
    // Compared with sox's reading of the voice file and not with the WAV file, since going from 16
    // to 8 bits has already changed the samples.
    std::string by_sox = shell_output("sox " + voc + " -t raw -e unsigned -b 8 -");
    ASSERT_FALSE(by_sox.empty());
    EXPECT_EQ(heard.sound, to_bytes(by_sox));
    EXPECT_EQ(heard.sound, to_bytes(ffmpeg_raw(voc, "u8")));
    EXPECT_EQ(heard.end, VoiceEnd::Terminator);
    const VoicePiece& p = heard.first_sound();
    EXPECT_EQ(p.format.codec, VoiceCodec::Pcm8);
    // The file stores a time constant, not the rate asked for, so the rate is checked against what
    // soxi works out from the file. For 22,050 Hz that is about 22,222; the tolerance allows for
    // the fraction that a whole rate_hz drops.
    EXPECT_NEAR(p.format.rate_hz, std::stod(shell_output("soxi -r " + voc)), 0.5);
  }
}

TEST(VoiceFilePeers, SoxAndFfmpegReadWhatWeWrite) {
  if (!have_peers()) GTEST_SKIP() << "sox or ffmpeg missing";
  PeerDir d;
  for (std::uint8_t tc : {0x83, 0xA6, 0xD3}) {
    SCOPED_TRACE(int(tc));
    MemorySink sink;
    voice::VoiceWriter writer(sink, tc);
    Bytes sound = ramp(5000, 3);
    ASSERT_TRUE(writer.start());
    // Four appends, three of 1,500 bytes and one of 500, so the peers read a block that has been
    // extended several times.
    for (std::size_t at = 0; at < sound.size(); at += 1500)
      ASSERT_TRUE(writer.append(sound.data() + at, std::min<std::size_t>(1500, sound.size() - at)));
    std::string voc = d.path("ours.voc");
    write_file(voc, std::string(sink.bytes.begin(), sink.bytes.end()));
    EXPECT_EQ(to_bytes(shell_output("sox " + voc + " -t raw -e unsigned -b 8 -")), sound);
    EXPECT_EQ(to_bytes(ffmpeg_raw(voc, "u8")), sound);
    // The rate keeps its fraction here: 83h gives 1000000 / 125 = 8000, A6h gives about 11111.1
    // and D3h about 22222.2.
    EXPECT_NEAR(1000000.0 / (256 - tc), std::stod(shell_output("soxi -r " + voc)), 0.05);
  }
}

// sox writes its new-format blocks into version 1.10 files with a length
// 8 bytes short; the whole sound is still heard, and nothing worse.
TEST(VoiceFilePeers, SoxNewFormatBlocksPlayToTheEndOfTheFile) {
  if (!have_peers()) GTEST_SKIP() << "sox or ffmpeg missing";
  PeerDir d;
  struct Case {
    std::string options;
    VoiceCodec codec;
    int channels;
  };
  for (const Case& c : {Case{"-b 16 -c 1", VoiceCodec::Pcm16, 1}, Case{"-b 16 -c 2", VoiceCodec::Pcm16, 2},
                        Case{"-b 8 -c 2", VoiceCodec::Pcm8, 2}}) {
    SCOPED_TRACE(c.options);
    std::string wav = d.path("in.wav"), voc = d.path("out.voc");
    // Made in the voice file's own format, so that sox changes nothing.
    std::system(("sox -n -r 11025 " + c.options + " " + wav + " synth 0.2 sine 440 sine 660").c_str());
    std::system(("sox " + wav + " -t voc " + voc).c_str());
    // 999 is not a multiple of the 2-byte or 4-byte frames in these cases, so the buffer can't be
    // filled with whole frames. The joined bytes must match all the same.
    Heard heard = hear(to_bytes(file_bytes(voc)), 999);
    // Taken from the WAV file because sox, reading its own voice file, trusts the short length and
    // stops before the end of the sound.
    std::string expected = shell_output("sox " + wav + " -t raw -L -");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(heard.sound, to_bytes(expected));
    EXPECT_EQ(heard.first_sound().format.codec, c.codec);
    EXPECT_EQ(heard.first_sound().format.channels, c.channels);
    EXPECT_EQ(heard.first_sound().format.rate_hz, 11025u);
    EXPECT_TRUE(heard.end == VoiceEnd::EndOfFile || heard.end == VoiceEnd::Terminator);
  }
}

TEST(VoiceFilePeers, ALawAndMuLawExpandAsSoxDoes) {
  if (!have_peers()) GTEST_SKIP() << "sox or ffmpeg missing";
  PeerDir d;
  std::string codes = d.path("codes");
  // The file holds the codes 0 to 255 in order, so the 16-bit sample at place n in sox's output is
  // the expansion of code n. That is why 512 bytes are expected.
  write_file(codes, std::string(reinterpret_cast<const char*>(ramp(256, 1).data()), 256));
  for (auto [encoding, expand] :
       {std::pair{"a-law", &voice::alaw_to_linear}, std::pair{"u-law", &voice::mulaw_to_linear}}) {
    SCOPED_TRACE(encoding);
    std::string by_sox = shell_output("sox -t raw -e " + std::string(encoding) + " -b 8 -r 8000 -c 1 " + codes +
                                      " -t raw -e signed -b 16 -L -");
    ASSERT_EQ(by_sox.size(), 512u);
    for (int code = 0; code < 256; ++code) {
      // Each byte is made unsigned before the two are joined; a negative char would otherwise
      // spread its sign over the high byte.
      auto expected = static_cast<std::int16_t>(static_cast<std::uint8_t>(by_sox[2 * code]) |
                                                static_cast<std::uint8_t>(by_sox[2 * code + 1]) << 8);
      EXPECT_EQ(expand(static_cast<std::uint8_t>(code)), expected) << code;
    }
  }
}

// ---- blocks

TEST(VoiceFileReader, PlaysEveryOldBlockTypeInOrder) {
  Voc f;
  f.sound(0x83, 0, {1, 2, 3})
      .block(2, {4, 5})
      .block(3, word(99) + Bytes{0xA6})
      .block(4, word(7))
      .block(5, to_bytes(std::string("hello", 6)))
      .block(2, {6})
      .end()
      .block(1, {0x83, 0, 9});  // after the terminator: never read
  Heard h = hear(f.bytes);
  // Two sounds, a silence, a marker, a last sound and the end. The text block gives no piece.
  ASSERT_EQ(h.pieces.size(), 6u);
  EXPECT_EQ(h.sound, (Bytes{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(h.pieces[0].starts_block);
  EXPECT_EQ(h.pieces[0].format.rate_hz, 8000u);
  EXPECT_FALSE(h.pieces[1].starts_block);
  EXPECT_EQ(h.pieces[1].format, h.pieces[0].format);
  EXPECT_EQ(h.pieces[2].kind, Kind::Silence);
  // The silence block stores its length less one, so 99 stands for 100 frames. It has its own rate
  // byte: A6h is 1000000 / 90, or 11111 Hz, and not the 8000 Hz of the sound before it.
  EXPECT_EQ(h.pieces[2].frames, 100u);
  EXPECT_EQ(h.pieces[2].format.time_constant, 0xA6);
  EXPECT_EQ(h.pieces[2].format.rate_hz, 11111u);
  EXPECT_EQ(h.pieces[3].kind, Kind::Marker);
  EXPECT_EQ(h.pieces[3].marker, 7);
  EXPECT_EQ(h.pieces[4].kind, Kind::Sound);
  EXPECT_EQ(h.end, VoiceEnd::Terminator);
}

TEST(VoiceFileReader, AdpcmPacksKeepTheirBytesAndMarkTheReferenceByte) {
  for (auto [pack, codec] :
       {std::pair{1, VoiceCodec::Adpcm4}, std::pair{2, VoiceCodec::Adpcm26}, std::pair{3, VoiceCodec::Adpcm2}}) {
    SCOPED_TRACE(pack);
    Bytes data = ramp(10);
    Voc f;
    f.sound(0xA6, static_cast<std::uint8_t>(pack), data).block(2, {0xEE}).end();
    // Four bytes at a time, the ten bytes arrive as 4, 4 and 2, and the continuation block adds a
    // piece of 1. Of these four, just the first has starts_block set: the reference byte stands at
    // the head of the sound block, and a continuation brings no new one.
    Heard h = hear(f.bytes, 4);
    EXPECT_EQ(h.sound, data + Bytes{0xEE});
    EXPECT_EQ(h.pieces[0].format.codec, codec);
    EXPECT_EQ(h.pieces[0].format.frame_bytes(), 1);
    std::vector<bool> starts;
    for (const VoicePiece& p : h.pieces)
      if (p.kind == Kind::Sound) starts.push_back(p.starts_block);
    EXPECT_EQ(starts, (std::vector<bool>{true, false, false, false}));
  }
}

TEST(VoiceFileReader, ExtendedBlockGivesTheNextSoundBlockItsFormat) {
  // Stereo 22,050 Hz: 65536 - 256,000,000 / 44,100 = 59731 (E953h).
  Voc f;
  // The first sound block's own rate byte 10h and pack 3 must be ignored in favour of the extended
  // block's fields. The second sound block has no extended block before it, so its own 83h and
  // pack 0 count again.
  f.block(8, word(0xE953) + Bytes{0, 1}).sound(0x10, 3, {1, 2, 3, 4, 5}).sound(0x83, 0, {6}).end();
  Heard h = hear(f.bytes);
  ASSERT_EQ(h.pieces.size(), 3u);
  // Working back, 256,000,000 / 5,805 / 2 is about 22049.96, so cutting off the fraction would
  // give 22049 and fail. The time constant is the high byte of E953h.
  voice::VoiceFormat stereo{VoiceCodec::Pcm8, 2, 22050, 0xE9};
  EXPECT_EQ(h.pieces[0].format, stereo);
  EXPECT_EQ(h.pieces[0].bytes, 4u);  // the odd byte is half a frame
  EXPECT_EQ(h.pieces[1].format, (voice::VoiceFormat{VoiceCodec::Pcm8, 1, 8000, 0x83}));
  EXPECT_EQ(h.sound, (Bytes{1, 2, 3, 4, 6}));
}

TEST(VoiceFileReader, NewFormatBlocksOfEveryCodecKeepTheirLength) {
  struct Case {
    std::uint16_t codec;
    std::uint8_t bits, channels;
    VoiceCodec expected;
    int frame;
  };
  for (const Case& c :
       {Case{0, 8, 1, VoiceCodec::Pcm8, 1}, Case{0, 8, 2, VoiceCodec::Pcm8, 2}, Case{4, 16, 1, VoiceCodec::Pcm16, 2},
        Case{4, 16, 2, VoiceCodec::Pcm16, 4}, Case{1, 4, 1, VoiceCodec::Adpcm4, 1},
        Case{2, 3, 1, VoiceCodec::Adpcm26, 1}, Case{3, 2, 1, VoiceCodec::Adpcm2, 1}, Case{6, 8, 1, VoiceCodec::ALaw, 1},
        Case{7, 8, 2, VoiceCodec::MuLaw, 2}}) {
    SCOPED_TRACE(c.codec * 10 + c.channels);
    Bytes data = ramp(9);
    Voc f(voice::kVoiceVersionNewFormat);
    f.block(9, new_format_fields(16000, c.bits, c.channels, c.codec) + data).block(4, word(1)).end();
    Heard h = hear(f.bytes);
    const VoicePiece& p = h.first_sound();
    EXPECT_EQ(p.format.codec, c.expected);
    EXPECT_EQ(p.format.channels, c.channels);
    EXPECT_EQ(p.format.rate_hz, 16000u);
    // The one-byte time constant is worked out from the rate times the channels, in whole numbers:
    // mono is 256 - 62 = 194 and stereo is 256 - 31 = 225.
    EXPECT_EQ(p.format.time_constant, 256 - 1000000 / (16000 * c.channels));
    EXPECT_EQ(p.format.frame_bytes(), c.frame);
    // Only whole frames are heard. Nine bytes hold four 2-byte frames or two 4-byte frames, 8
    // bytes either way, and the ninth is dropped from the sound. It still belongs to the block, so
    // it has to be skipped before the marker block can be read.
    EXPECT_EQ(h.sound, Bytes(data.begin(), data.begin() + 9 - 9 % c.frame));
    EXPECT_EQ(h.pieces.at(h.pieces.size() - 2).kind, Kind::Marker);  // the block's length was kept
    EXPECT_EQ(h.end, VoiceEnd::Terminator);
  }
}

// ---- repeats

Voc looped(std::uint16_t count, const Bytes& body) {
  Voc f;
  f.sound(0x83, 0, {1}).block(6, word(count));
  f.bytes.insert(f.bytes.end(), body.begin(), body.end());
  f.block(7, {}).sound(0x83, 0, {9}).end();
  return f;
}

TEST(VoiceFileReader, RepeatPlaysItsBodyOnceAndThenCountTimesMore) {
  Bytes body = Voc().sound(0x83, 0, {5, 6}).bytes;
  // Voc begins with a header, which must not land in the middle of the looped file, so it is cut
  // off to leave the bare blocks.
  body.erase(body.begin(), body.begin() + voice::kVoiceHeaderBytes);
  // The count is of extra passes: 0 plays the body once and 2 plays it three times.
  EXPECT_EQ(hear(looped(0, body).bytes).sound, (Bytes{1, 5, 6, 9}));
  EXPECT_EQ(hear(looped(2, body).bytes).sound, (Bytes{1, 5, 6, 5, 6, 5, 6, 9}));
}

TEST(VoiceFileReader, EndlessRepeatLastsUntilTheLoopIsBroken) {
  Bytes body = Voc().sound(0x83, 0, {5}).bytes;
  body.erase(body.begin(), body.begin() + voice::kVoiceHeaderBytes);
  Voc f = looped(0xFFFF, body);
  voice::VoiceBytes source(f.bytes);
  voice::VoiceReader reader(source);
  // 50 calls are far more than the sound before the loop needs, so the last piece must come from a
  // repeated pass. The same reader is then used again, since the loop's state lives in it.
  Heard first = hear(reader, 16, 50);
  EXPECT_EQ(first.pieces.back().kind, Kind::Sound);  // still looping
  reader.break_loop();
  Heard rest = hear(reader);
  EXPECT_EQ(rest.sound, (Bytes{9}));  // the pass under way ends the loop
  EXPECT_EQ(rest.end, VoiceEnd::Terminator);
}

TEST(VoiceFileReader, LoopsWithNothingToHearDoNotHang) {
  Bytes marker = Voc().block(4, word(3)).bytes;
  marker.erase(marker.begin(), marker.begin() + voice::kVoiceHeaderBytes);
  for (const Bytes& body : {Bytes{}, marker}) {
    // An endless count around an empty body could keep next() from ever returning. Around a marker
    // it could give markers until hear() reaches its limit, and then neither the 9 nor the
    // terminator would be seen. The reader must leave both loops by itself.
    Heard h = hear(looped(0xFFFF, body).bytes);
    EXPECT_EQ(h.sound, (Bytes{1, 9}));
    EXPECT_EQ(h.end, VoiceEnd::Terminator);
  }
  // An end of repeat with no repeat is passed over.
  Voc stray;
  stray.sound(0x83, 0, {1}).block(7, {}).sound(0x83, 0, {2}).end();
  EXPECT_EQ(hear(stray.bytes).sound, (Bytes{1, 2}));
}

// ---- bad input

TEST(VoiceFileReader, BadInputPlaysWhatIsSoundThenEnds) {
  Bytes good = Voc().sound(0x83, 0, {1, 2}).bytes;
  Bytes wrong_check = good;
  // Bytes 24 and 25 hold the check word, which is derived from the version. Flipping one bit makes
  // the two disagree while the rest of the header stays valid.
  wrong_check[24] ^= 1;
  Bytes wrong_name = good;
  wrong_name[0] = 'c';
  Bytes early_offset = good;
  // Bytes 20 and 21 say where the first block starts. 19h is 25, one short of the 26-byte header.
  early_offset[20] = 0x19;
  struct Case {
    std::string what;
    Bytes file;
    Bytes sound;
    VoiceEnd end;
  };
  // Most rows add a fault to the good file, so 1 and 2 must be heard before the reader stops with
  // the right reason. A file cut within a block's length or fields is Truncated, but one cut
  // within its sound plays what is there and gives EndOfFile. A silence block whose stated length
  // can't hold its three bytes is BadBlock, not Truncated.
  const std::vector<Case> cases = {
      {"empty", {}, {}, VoiceEnd::BadHeader},
      {"short header", Bytes(good.begin(), good.begin() + 25), {}, VoiceEnd::BadHeader},
      {"wrong name", wrong_name, {}, VoiceEnd::BadHeader},
      {"wrong check word", wrong_check, {}, VoiceEnd::BadHeader},
      {"first block inside the header", early_offset, {}, VoiceEnd::BadHeader},
      {"no terminator", good, {1, 2}, VoiceEnd::EndOfFile},
      {"ends in a block's length", good + Bytes{2, 5}, {1, 2}, VoiceEnd::Truncated},
      {"ends in a block's fields", good + Bytes{3, 3, 0, 0, 9}, {1, 2}, VoiceEnd::Truncated},
      {"length past the end", Voc().block(1, {0x83, 0, 7, 8}, 1000).bytes, {7, 8}, VoiceEnd::EndOfFile},
      {"rate byte 0", Voc(good).sound(0, 0, {3}).end().bytes, {1, 2}, VoiceEnd::BadRate},
      {"rate byte 255", Voc(good).sound(255, 0, {3}).end().bytes, {1, 2}, VoiceEnd::BadRate},
      {"silence at rate byte 255", Voc(good).block(3, word(5) + Bytes{255}).end().bytes, {1, 2}, VoiceEnd::BadRate},
      {"new-format rate 0",
       Voc(good).block(9, new_format_fields(0, 8, 1, 0) + Bytes{3}).bytes,
       {1, 2},
       VoiceEnd::BadRate},
      {"unknown block type", Voc(good).block(10, {3}).sound(0x83, 0, {4}).end().bytes, {1, 2}, VoiceEnd::UnknownBlock},
      {"pack 4", Voc(good).sound(0x83, 4, {3}).end().bytes, {1, 2}, VoiceEnd::Unsupported},
      {"codec 5", Voc(good).block(9, new_format_fields(8000, 8, 1, 5) + Bytes{3}).bytes, {1, 2}, VoiceEnd::Unsupported},
      {"three channels",
       Voc(good).block(9, new_format_fields(8000, 8, 3, 0) + Bytes{3}).bytes,
       {1, 2},
       VoiceEnd::Unsupported},
      {"stereo ADPCM", Voc(good).block(8, word(0xE953) + Bytes{1, 1}).bytes, {1, 2}, VoiceEnd::Unsupported},
      {"continuation first", Voc().block(2, {3}).end().bytes, {}, VoiceEnd::BadBlock},
      {"silence too short", Voc(good).block(3, {1, 0}).end().bytes, {1, 2}, VoiceEnd::BadBlock},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Heard h = hear(c.file);
    EXPECT_EQ(h.sound, c.sound);
    EXPECT_EQ(h.end, c.end);
    voice::VoiceBytes source(c.file);
    voice::VoiceReader reader(source);
    // Run to its end first, so that the call below asks a finished reader for one more piece. It
    // must give End again, not start over or read past the fault.
    hear(reader);
    Bytes buffer(8);
    EXPECT_EQ(reader.next(buffer.data(), buffer.size()).kind, Kind::End);  // and stays ended
  }
}

// ---- streaming

// Counts what the reader asks of its source.
struct CountingSource final : voice::VoiceSource {
  voice::VoiceBytes bytes;
  std::size_t given = 0, largest = 0;
  explicit CountingSource(const Bytes& b) : bytes(b) {}
  std::size_t read(std::uint8_t* out, std::size_t size) override {
    largest = std::max(largest, size);
    std::size_t n = bytes.read(out, size);
    given += n;
    return n;
  }
  bool seek(std::uint64_t offset) override { return bytes.seek(offset); }
};

TEST(VoiceFileReader, ReadsALongBlockPieceByPiece) {
  Bytes data = ramp(100000);
  Voc f;
  f.sound(0x83, 0, data).end();
  CountingSource source(f.bytes);
  voice::VoiceReader reader(source);
  Bytes buffer(4000);
  VoicePiece p = reader.next(buffer.data(), buffer.size());
  EXPECT_EQ(p.bytes, 4000u);
  // The 26-byte header, 4 bytes of type and length, the rate and pack bytes, and one buffer of
  // sound: nothing has been read ahead from a block of 100,000 samples.
  EXPECT_EQ(source.given, voice::kVoiceHeaderBytes + 6 + 4000);
  Heard rest = hear(reader, 4000);
  EXPECT_LE(source.largest, 4000u);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.end()) + rest.sound, data);
}

// ---- writing

TEST(VoiceFileWriter, FileIsCompleteAfterEveryStep) {
  MemorySink sink;
  voice::VoiceWriter writer(sink, 0x83);
  ASSERT_TRUE(writer.start());
  // The size is given because the header contains a zero byte, at which a string made from the
  // bare literal would end.
  Bytes header = to_bytes(std::string("Creative Voice File\x1A\x1A\x00\x0A\x01\x29\x11", 26));
  EXPECT_EQ(sink.bytes, header + Bytes{0});
  ASSERT_TRUE(writer.append(ramp(3).data(), 3));
  // The length 5 covers the rate and pack bytes and three samples. The new samples take the place
  // of the old terminator and a fresh one follows. The next append must also go back and raise the
  // length to 7, so that the file can be read after each step.
  EXPECT_EQ(sink.bytes, header + Bytes({1, 5, 0, 0, 0x83, 0, 0, 7, 14, 0}));
  ASSERT_TRUE(writer.append(Bytes{0x80, 0x81}.data(), 2));
  EXPECT_EQ(sink.bytes, header + Bytes({1, 7, 0, 0, 0x83, 0, 0, 7, 14, 0x80, 0x81, 0}));
  EXPECT_EQ(writer.samples_written(), 5u);
}

TEST(VoiceFileWriter, AFullBlockGoesOnInAContinuation) {
  MemorySink sink;
  voice::VoiceWriter writer(sink, 0x83);
  ASSERT_TRUE(writer.start());
  // The first block's length includes its rate and pack bytes, so it holds two fewer samples than
  // kMaxBlockLength. Of the 1,000 samples beyond that length, 1,002 therefore go into the
  // continuation, which has no such fields.
  Bytes sound = ramp(voice::VoiceWriter::kMaxBlockLength + 1000, 1);
  ASSERT_TRUE(writer.append(sound.data(), sound.size() - 10));
  // By now the continuation is open with 992 samples. These ten must extend it to 1,002, written
  // as EA 03 00, and leave the full first block as it is.
  ASSERT_TRUE(writer.append(sound.data() + sound.size() - 10, 10));
  const std::size_t second = voice::kVoiceHeaderBytes + 4 + voice::VoiceWriter::kMaxBlockLength;
  ASSERT_EQ(sink.bytes.size(), second + 4 + 1002 + 1);
  EXPECT_EQ(Bytes(sink.bytes.begin() + 26, sink.bytes.begin() + 30), (Bytes{1, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Bytes(sink.bytes.begin() + second, sink.bytes.begin() + second + 4), (Bytes{2, 0xEA, 3, 0}));
  EXPECT_EQ(sink.bytes.back(), 0);
  Heard h = hear(sink.bytes, 1 << 16);
  EXPECT_EQ(h.sound, sound);
  EXPECT_EQ(h.end, VoiceEnd::Terminator);
}

TEST(VoiceFileWriter, AFailedWriteIsReported) {
  for (std::size_t allowed : {0, 1, 2}) {
    MemorySink sink;
    sink.fail_after = allowed;
    voice::VoiceWriter writer(sink, 0x83);
    // The failure may come in start() or in append(), depending on how many writes are allowed,
    // and either must return false. After a failed start, append() is not called.
    bool ok = writer.start() && writer.append(Bytes{1, 2}.data(), 2);
    EXPECT_FALSE(ok) << allowed;
  }
}

}  // namespace
}  // namespace kelvor::test
