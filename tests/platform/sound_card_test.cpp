// The sound card as a program reaches it through ports: the DSP's reset,
// commands, interrupts and DMA transfers, the FM chip's timers, the faults
// the settings select, and the KELVOR_SOUND_CARD form.
#include "platform/sound_card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine.h"
#include "tests/support/files.h"
#include "tests/support/shell_output.h"

namespace kelvor::platform {
namespace {

// The card's ports count from here: +6 resets the DSP, +Ah gives its answers, +Ch takes commands
// and shows busy in bit 7, +Eh shows a waiting answer in bit 7 and acknowledges the 8-bit
// interrupt, +Fh acknowledges the 16-bit one, and +8 and +9 belong to the FM chip.
constexpr uint16_t kBase = 0x220;

// A refused value is recorded as a failure but the defaults are returned, so that a constructor
// using this can finish.
SoundCardSettings card(const char* value) {
  std::optional<SoundCardSettings> s = parse_sound_card_setting(value);
  if (!s) ADD_FAILURE() << "refused: " << value;
  return s.value_or(SoundCardSettings{});
}

// A machine with the card plugged in and handlers on the lines it may raise. The order of the
// members matters: the card needs the machine and the machine the clock, and destruction in
// reverse releases the handlers and the card before the machine they were installed in.
struct Rig {
  VirtualClock clock;
  Machine m{clock, false};
  SoundCard sb;
  std::vector<int> interrupts;  // the vectors that were taken
  std::vector<NativeCode::Handler> handlers;

  explicit Rig(const char* setting = "A220 I5 D1") : Rig(card(setting)) {}
  explicit Rig(const SoundCardSettings& settings, const SpeakerSettings& audio = {}) : sb(m, settings, audio) {
    m.out(0x21, 0x00);  // every line open, so that a wrong one shows too
    m.out(0xA1, 0x00);
    for (int v : {0x0A, 0x0D, 0x0F}) {
      handlers.push_back(m.native_code().install([this, v] {
        // The handler ends the interrupt at the controller only. It does not acknowledge it at the
        // card, so the card's line stays up until a test reads the status port itself.
        interrupts.push_back(v);
        m.out(0x20, 0x20);
      }));
      m.vectors().set_vector(static_cast<uint8_t>(v), handlers.back().address());
    }
  }

  // Sends one byte once the DSP is no longer busy. Each poll costs a microsecond of virtual time,
  // which is what lets the busy state pass. There is no limit, so this must not be used on a card
  // whose port reads FFh, such as one with the silent-dsp fault.
  void write(uint8_t byte) {
    while (m.in(kBase + 0xC) & 0x80) {
    }
    m.out(kBase + 0xC, byte);
  }
  // Polls for an answer at most 512 times and returns -1 if none came, a value no byte can have.
  int read() {
    for (int i = 0; i < 512; ++i) {
      if (m.in(kBase + 0xE) & 0x80) return m.in(kBase + 0xA);
    }
    return -1;
  }
  void reset() {
    m.out(kBase + 6, 1);
    m.out(kBase + 6, 0);
  }
  // Sets up DMA channel 1 in the order the controller needs: mask the channel, clear the flip-flop
  // so that the next byte is taken as a low one, set mode, page, address and count, and unmask
  // last. For 0x12345 the page is 1 and the address bytes are 45h and 23h. The count is the number
  // of bytes minus one. Mode 45h writes to memory, 49h reads from it, and 59h reads with
  // auto-initialisation.
  void program_dma(uint8_t mode, uint32_t address, uint16_t count) {
    m.out(0x0A, 0x05);
    m.out(0x0C, 0);
    m.out(0x0B, mode);
    m.out(0x83, static_cast<uint8_t>(address >> 16));
    m.out(0x02, static_cast<uint8_t>(address));
    m.out(0x02, static_cast<uint8_t>(address >> 8));
    m.out(0x03, static_cast<uint8_t>(count));
    m.out(0x03, static_cast<uint8_t>(count >> 8));
    m.out(0x0A, 0x01);
  }
  void wait_us(int64_t us) { clock.advance(us); }
};

TEST(Dsp, AnswersItsResetTwentyMicrosecondsAfterTheZero) {
  Rig rig;
  rig.m.out(kBase + 6, 1);
  EXPECT_EQ(rig.m.in(kBase + 0xC) & 0x80, 0x80);  // busy while resetting
  rig.m.out(kBase + 6, 0);
  int64_t zero_at = rig.clock.now_us();
  while (!(rig.m.in(kBase + 0xE) & 0x80)) ASSERT_LT(rig.clock.now_us() - zero_at, 100);
  // Polling in steps of one microsecond allows an exact comparison here.
  EXPECT_EQ(rig.clock.now_us() - zero_at, 20);
  EXPECT_EQ(rig.m.in(kBase + 0xA), 0xAA);
  EXPECT_EQ(rig.m.in(kBase + 0xE) & 0x80, 0);
  EXPECT_EQ(rig.m.in(kBase + 0xA), 0xAA);  // an empty queue repeats its last byte
  EXPECT_EQ(rig.m.in(kBase + 0xC) & 0x80, 0);
  // A reset begun again before the answer answers only after its own 0.
  rig.reset();
  rig.m.out(kBase + 6, 1);
  // Far longer than the 20 microseconds an answer takes, so an answer left over from the first
  // reset would have shown up by now.
  rig.wait_us(100);
  EXPECT_EQ(rig.m.in(kBase + 0xE) & 0x80, 0);
  rig.m.out(kBase + 6, 0);
  rig.wait_us(Dsp::kResetUs);
  EXPECT_EQ(rig.read(), 0xAA);
}

TEST(Dsp, IdentifiesItselfAndTellsItsVersion) {
  Rig rig;
  rig.write(0xE0);
  rig.write(0xC6);
  // Command E0h answers with its argument inverted: C6h gives 39h, and 00h below gives FFh.
  EXPECT_EQ(rig.read(), 0x39);
  rig.write(0xE1);
  // The version comes as two bytes, the major number first: 4.5.
  EXPECT_EQ(rig.read(), 4);
  EXPECT_EQ(rig.read(), 5);
  rig.write(0x99);  // unknown: dropped, and the next command is read as a command
  rig.write(0xE0);
  rig.write(0x00);
  EXPECT_EQ(rig.read(), 0xFF);
}

TEST(Dsp, CommandF2RaisesOneInterruptUntilItIsAcknowledged) {
  Rig rig;
  rig.write(0xF2);
  // The request takes time to rise, so the write alone must not bring it.
  EXPECT_TRUE(rig.interrupts.empty());
  rig.wait_us(Dsp::kIrqRequestUs);
  EXPECT_EQ(rig.interrupts, std::vector<int>{0x0D});
  rig.write(0xF2);
  rig.wait_us(100);
  EXPECT_EQ(rig.interrupts.size(), 1u);  // the line is still up: no new edge
  // Reading the status lowers the line, and only then can the next F2h make a new edge.
  rig.m.in(kBase + 0xE);
  rig.write(0xF2);
  rig.wait_us(100);
  EXPECT_EQ(rig.interrupts.size(), 2u);
}

TEST(Dsp, SingleCycleInputMovesSilenceWithinOneSamplePeriod) {
  Rig rig;
  // The byte starts as 1 so that the arrival of silence, 80h, can be seen.
  rig.m.write8(0x12345, 1);
  // A count of 0 is a transfer of one byte, which matches the length of 0 that command 24h gets
  // below.
  rig.program_dma(0x45, 0x12345, 0);
  rig.write(0x40);
  // The time constant is 256 minus the sample period: 256 - 166 = 90 microseconds, and 1000000 /
  // 90 gives 11111.
  rig.write(0xA6);  // 11111 Hz: 90 us a sample
  EXPECT_EQ(rig.sb.dsp()->rate_hz(), 11111);
  rig.write(0x24);
  rig.write(0x00);
  rig.write(0x00);
  int64_t started = rig.clock.now_us();
  while (rig.m.read8(0x12345) == 1) {
    ASSERT_LT(rig.clock.now_us() - started, 1000) << "no byte came";
    rig.m.delay_pass();
  }
  // One period of 90 microseconds plus one step of the polling loop.
  EXPECT_LE(rig.clock.now_us() - started, 91);
  EXPECT_EQ(rig.m.read8(0x12345), 0x80);
  // Gives the interrupt a boundary at which it can be delivered.
  rig.wait_us(1);
  EXPECT_EQ(rig.interrupts, std::vector<int>{0x0D});
  EXPECT_TRUE(rig.m.dma().channel(1).masked());
  EXPECT_FALSE(rig.sb.dsp()->transferring());
}

// Collects what the DSP plays, as 16-bit values with the channels of a frame one after another.
// The callback holds a pointer to this object, so it must stay where it is once attached, and no
// transfer may play after it is gone.
struct Played {
  std::vector<int> samples;
  void attach(Dsp& dsp) {
    dsp.set_audio({[this](const int16_t* frame, int channels, int, int) {
                     for (int c = 0; c < channels; ++c) samples.push_back(frame[c]);
                   },
                   {}});
  }
};

TEST(Dsp, SixteenBitAutoInitialisedOutputRunsBlocksUntilTold) {
  Rig rig;
  Played played;
  played.attach(*rig.sb.dsp());
  const uint8_t data[] = {0x00, 0x80, 0xFF, 0x7F};  // -32768, 32767
  for (int i = 0; i < 4; ++i) rig.m.write8(0x20000 + i, data[i]);
  rig.program_dma(0x59, 0x20000, 3);  // auto-init, from memory
  rig.write(0x41);
  // Command 41h takes the rate itself, high byte first: 1F40h is 8000.
  rig.write(0x1F);
  rig.write(0x40);  // 8000 Hz
  rig.write(0xB4);  // 16-bit output, auto-init
  rig.write(0x10);  // signed mono
  // Lengths are given minus one and count samples: two samples of two bytes fill the four bytes of
  // the DMA buffer.
  rig.write(0x01);  // two samples a block
  rig.write(0x00);
  rig.wait_us(250);  // one block and a half
  EXPECT_EQ(played.samples, (std::vector<int>{-32768, 32767}));
  EXPECT_EQ(rig.interrupts, std::vector<int>{0x0D});
  EXPECT_EQ(rig.m.in(kBase + 0xE) & 0x80, 0);  // the 8-bit acknowledge leaves the 16-bit one up
  rig.wait_us(250);
  // The second block has ended too, but its interrupt makes no new edge because the first was
  // never acknowledged at the 16-bit port.
  EXPECT_EQ(rig.interrupts.size(), 1u);
  rig.m.in(kBase + 0xF);
  rig.write(0xD9);  // end after this block
  rig.wait_us(1000);
  EXPECT_FALSE(rig.sb.dsp()->transferring());
  // Three blocks of two samples: D9h lets the third run to its end. The second interrupt is the
  // one of that last block.
  EXPECT_EQ(played.samples.size(), 6u);
  EXPECT_EQ(rig.interrupts.size(), 2u);
}

TEST(Dsp, PauseHoldsTheTransferAndContinueGoesOn) {
  Rig rig;
  Played played;
  played.attach(*rig.sb.dsp());
  // Unsigned 8-bit samples are centred on 80h and scaled by 256, so 80h to 83h are heard as 0,
  // 256, 512 and 768.
  for (int i = 0; i < 4; ++i) rig.m.write8(0x30000 + i, static_cast<uint8_t>(0x80 + i));
  rig.program_dma(0x49, 0x30000, 3);
  rig.write(0x40);
  rig.write(0x9C);  // 10000 Hz
  rig.write(0x14);
  rig.write(0x03);
  rig.write(0x00);
  rig.wait_us(150);
  rig.write(0xD0);
  // A hundred sample periods at 10000 Hz. A pause that did not hold would have played the
  // remaining three samples.
  rig.wait_us(10000);
  EXPECT_EQ(played.samples, (std::vector<int>{0}));
  rig.write(0xD4);
  rig.wait_us(1000);
  EXPECT_EQ(played.samples, (std::vector<int>{0, 256, 512, 768}));
  EXPECT_EQ(rig.interrupts.size(), 1u);
}

TEST(Dsp, AdpcmStartsFromItsReferenceByteAndAdaptsItsStep) {
  Rig rig;
  Played played;
  played.attach(*rig.sb.dsp());
  // Reference 80h; then 4-bit codes +7 (step up), 0 (step down), -1, +0.
  const uint8_t data[] = {0x80, 0x70, 0x98};
  for (int i = 0; i < 3; ++i) rig.m.write8(0x40000 + i, data[i]);
  rig.program_dma(0x49, 0x40000, 2);
  rig.write(0x40);
  rig.write(0x9C);
  // Command 75h is given three bytes: the reference, which is heard as a sample itself, and two
  // bytes with two codes each, high half first. That makes five samples.
  rig.write(0x75);
  rig.write(0x02);
  rig.write(0x00);
  rig.wait_us(1000);
  // 128, 128+7, 135 (step 2 falls back to 1), 135-1, 134+0
  std::vector<int> want;
  // The 8-bit levels are moved to zero and scaled, so 135 becomes 7 * 256 = 1792.
  for (int s : {128, 135, 135, 134, 134}) want.push_back((s - 128) * 256);
  EXPECT_EQ(played.samples, want);
  EXPECT_EQ(rig.interrupts.size(), 1u);
}

TEST(Dsp, ATransferHeldByAMaskedChannelGoesOnWhenItIsUnmasked) {
  Rig rig;
  rig.m.write8(0x50000, 1);
  rig.m.write8(0x50001, 1);
  // The transfer is started before the channel is set up, so the DSP has to wait for it without
  // losing the command.
  rig.write(0x40);
  rig.write(0xA6);
  rig.write(0x24);
  rig.write(0x01);
  rig.write(0x00);
  rig.wait_us(5000);
  EXPECT_EQ(rig.m.read8(0x50000), 1);
  rig.program_dma(0x45, 0x50000, 1);
  // Two bytes at 90 microseconds each take 180.
  rig.wait_us(200);
  EXPECT_EQ(rig.m.read8(0x50000), 0x80);
  EXPECT_EQ(rig.m.read8(0x50001), 0x80);
  EXPECT_EQ(rig.interrupts.size(), 1u);
}

// ---- the taps

SoundCardSettings tapped(const std::filesystem::path& out, const std::filesystem::path& in = {}) {
  SoundCardSettings s = card("A220 I5 D1");
  s.out_tap = out;
  s.in_tap = in;
  return s;
}

std::vector<std::uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

// What sox makes of a WAV file: its rate, width and channels, and its
// samples as they stand in it.
struct SoxView {
  // Rate, bits and channels, each followed by a space because tr replaces the line ends. The
  // expected strings therefore end in a space as well.
  std::string form;
  std::vector<std::uint8_t> samples;
  explicit SoxView(const std::filesystem::path& wav)
      : form(test::shell_output("for f in r b c; do soxi -$f " + wav.string() + "; done | tr '\\n' ' '")),
        samples(bytes_of(test::shell_output("sox " + wav.string() + " -t raw -"))) {}
};

TEST(SoundCardTaps, OutputTapHoldsWhatTheDspPlaysInItsOwnForm) {
  if (!test::commands_available("sox soxi")) GTEST_SKIP() << "sox missing";
  struct Case {
    std::string what;
    std::vector<std::uint8_t> commands;  // after the data is in place
    std::vector<std::uint8_t> data;
    std::string form;
    // The data followed by three frames of silence: 80h for 8-bit sound, and zero bytes for
    // 16-bit, where a stereo frame takes four.
    std::vector<std::uint8_t> heard;
  };
  const std::vector<Case> cases = {
      {"8-bit mono, then silence",
       {0x40, 0x9C, 0x14, 0x03, 0x00},  // 10000 Hz
       {0x80, 0x81, 0xFF, 0x00},
       "10000 8 1 ",
       {0x80, 0x81, 0xFF, 0x00, 0x80, 0x80, 0x80}},
      {"16-bit stereo, then silence",
       {0x41, 0x56, 0x22, 0xB0, 0x30, 0x03, 0x00},  // 22050 Hz, signed stereo, four words
       {0x00, 0x80, 0xFF, 0x7F, 0x34, 0x12, 0x00, 0x00},
       "22050 16 2 ",
       {0x00, 0x80, 0xFF, 0x7F, 0x34, 0x12, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    std::filesystem::path out = dir.path() / "played.wav";
    {
      // The rig lives in a block of its own so that it is destroyed, and nothing can still be
      // writing the file, before sox reads it.
      Rig rig(tapped(out));
      for (std::size_t i = 0; i < c.data.size(); ++i) rig.m.write8(0x20000 + static_cast<std::uint32_t>(i), c.data[i]);
      rig.program_dma(0x49, 0x20000, static_cast<std::uint16_t>(c.data.size() - 1));
      for (std::uint8_t b : c.commands) rig.write(b);
      rig.wait_us(150);
      rig.write(0xD0);  // a pause, which the tap does not hear
      rig.wait_us(20000);
      rig.write(0xD4);
      rig.wait_us(2000);
      ASSERT_EQ(rig.interrupts.size(), 1u);
      // The request must be acknowledged at the port for its width, or the silence that follows
      // could not raise a second interrupt.
      rig.m.in(kBase + (c.form.find(" 16 ") != std::string::npos ? 0xF : 0xE));
      for (std::uint8_t b : {0x80, 0x02, 0x00}) rig.write(b);  // three samples of silence
      rig.wait_us(2000);
      EXPECT_EQ(rig.interrupts.size(), 2u);
      EXPECT_FALSE(rig.sb.dsp()->transferring());
    }
    SoxView view(out);
    EXPECT_EQ(view.form, c.form);
    EXPECT_EQ(view.samples, c.heard);
  }
}

TEST(SoundCardTaps, InputTapIsTheMicrophoneAtTheRecordingRate) {
  if (!test::commands_available("sox")) GTEST_SKIP() << "sox missing";
  for (int rate : {8000, 16000}) {
    SCOPED_TRACE(rate);
    test::TempDir dir;
    std::filesystem::path mic = dir.path() / "mic.wav";
    // 0.002 seconds is rate / 500 frames: 16 at 8000 Hz and 32 at 16000 Hz.
    std::system(("sox -n -r " + std::to_string(rate) + " -b 8 -c 1 " + mic.string() + " synth 0.002 sine 700").c_str());
    std::vector<std::uint8_t> tone = bytes_of(test::shell_output("sox " + mic.string() + " -t raw -"));
    ASSERT_EQ(tone.size(), static_cast<std::size_t>(rate / 500));
    Rig rig(tapped({}, mic));
    const std::uint16_t count = 24;  // more than the 16 frames the tone has at 8000 Hz
    rig.program_dma(0x45, 0x30000, count - 1);
    // The time constant 83h is 131, and 256 - 131 = 125 microseconds a sample, the period the wait
    // below counts with.
    for (std::uint8_t b : {0x40, 0x83, 0x24, count - 1, 0x00}) rig.write(static_cast<std::uint8_t>(b));  // 8000 Hz
    rig.wait_us(count * 125 + 200);
    ASSERT_EQ(rig.interrupts.size(), 1u);
    std::vector<std::uint8_t> recorded(count);
    for (std::uint16_t i = 0; i < count; ++i) recorded[i] = rig.m.read8(0x30000 + i);
    std::vector<std::uint8_t> want;
    // The card records at 8000 Hz whatever the file's rate, so from a 16000 Hz file every second
    // sample is expected: 0, 2, 4 and so on up to 30.
    for (std::size_t i = 0; i < 16; ++i) want.push_back(tone[i * static_cast<std::size_t>(rate / 8000)]);
    want.resize(count, 0x80);  // silence after its end
    EXPECT_EQ(recorded, want);
  }
}

TEST(SoundCardTaps, TapsThatCannotBeUsedAreRefused) {
  test::TempDir dir;
  VirtualClock clock;
  Machine m{clock, false};
  // A tap that cannot be used is refused when the card is made, not at its first sound: here the
  // output's folder does not exist, and below the input is no WAV file.
  EXPECT_THROW(SoundCard(m, tapped(dir.path() / "no" / "such.wav")), std::runtime_error);
  test::write_file(dir.path() / "noise.wav", "not a sound");
  EXPECT_THROW(SoundCard(m, tapped({}, dir.path() / "noise.wav")), std::runtime_error);
}

// SDL's disk driver stands for the host's devices: it plays into one raw
// file and records from another, in the form the device was opened in.
TEST(SoundCardAudio, PlaysToTheOutputDeviceAndRecordsFromTheCaptureDevice) {
  test::TempDir dir;
  std::filesystem::path out = dir.path() / "out.raw", in = dir.path() / "in.raw";
  std::string mic;
  for (int i = 0; i < 16; ++i) {
    // Multiples of 256 lose nothing when cut to 8 bits. For i = 1 this is (37 - 100) * 256 =
    // -16128, and the card must record -63 + 128 = 65.
    int sample = (i * 37 % 200 - 100) * 256;
    mic += static_cast<char>(sample & 0xFF);
    mic += static_cast<char>(sample >> 8 & 0xFF);
  }
  test::write_file(in, mic);
  ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  ::setenv("SDL_DISKAUDIOFILEIN", in.c_str(), 1);
  {
    // The two variables above have to be set before this opens the devices. The block ends before
    // they are removed and the output is read.
    Rig rig(card("A220 I5 D1"), SpeakerSettings{true, "disk", ""});
    const std::vector<std::uint8_t> data = {0x80, 0x81, 0xFF, 0x00};
    for (std::uint32_t i = 0; i < data.size(); ++i) rig.m.write8(0x20000 + i, data[i]);
    rig.program_dma(0x49, 0x20000, 3);
    for (std::uint8_t b : {0x40, 0x9C, 0x14, 0x03, 0x00}) rig.write(b);
    rig.wait_us(1000);
    // Without this acknowledgement the recording's interrupt would make no new edge, and the loop
    // below would run out.
    rig.m.in(kBase + 0xE);
    rig.program_dma(0x45, 0x30000, 15);
    for (std::uint8_t b : {0x40, 0x83, 0x24, 0x0F, 0x00}) rig.write(b);  // 16 bytes at 8000 Hz
    // The number of tries is limited, so a missing interrupt ends in a failed check and not in an
    // endless loop.
    for (int i = 0; i < 100 && rig.interrupts.size() < 2; ++i) rig.wait_us(200);
    ASSERT_EQ(rig.interrupts.size(), 2u);
    for (int i = 0; i < 16; ++i) {
      int sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(mic[2 * i]) |
                                             static_cast<std::uint8_t>(mic[2 * i + 1]) << 8);
      EXPECT_EQ(rig.m.read8(0x30000 + static_cast<std::uint32_t>(i)), (sample >> 8) + 0x80) << i;
    }
  }
  ::unsetenv("SDL_DISKAUDIOFILE");
  ::unsetenv("SDL_DISKAUDIOFILEIN");
  std::string played = test::file_bytes(out);
  // The device plays silence until the first samples come, and after them.
  std::size_t at = played.find(std::string("\x00\x01\x00\x7F\x00\x80", 6));
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(played.find_first_not_of('\0'), at + 1);
  EXPECT_EQ(played.find_first_not_of('\0', at + 6), std::string::npos);
}

TEST(FmChip, Timer1OverflowsEightyMicrosecondsAfterItStarts) {
  Rig rig;
  auto reg = [&](uint8_t r, uint8_t v) {
    rig.m.out(kBase + 8, r);
    rig.m.out(kBase + 9, v);
  };
  // Register 4 first masks both timers with 60h and then clears their flags with 80h.
  reg(4, 0x60);
  reg(4, 0x80);
  EXPECT_EQ(rig.m.in(kBase + 8), 0x06);
  // Timer 1 counts up from this value in steps of 80 microseconds, so from FFh it overflows after
  // a single step.
  reg(2, 0xFF);
  reg(4, 0x21);
  int64_t started = rig.clock.now_us();
  while ((rig.m.in(kBase + 8) & 0xE0) != 0xC0) ASSERT_LT(rig.clock.now_us() - started, 200);
  EXPECT_GE(rig.clock.now_us() - started, 80);
  EXPECT_LE(rig.clock.now_us() - started, 81);
  reg(4, 0x60);
  EXPECT_EQ(rig.m.in(kBase + 8) & 0xE0, 0xC0);  // the flag stays until cleared
  reg(4, 0x80);
  EXPECT_EQ(rig.m.in(kBase + 8), 0x06);
  reg(3, 0xFF);
  reg(4, 0x42);  // timer 2 started, timer 1 masked
  rig.wait_us(320);
  // The bits are 80h for the request, 20h for timer 2 and the 06h the idle chip shows. Timer 1's
  // 40h must be missing.
  EXPECT_EQ(rig.m.in(kBase + 8), 0xA6);
}

TEST(SoundCardFaults, EachFaultShowsAtThePorts) {
  {
    Rig rig("A220 I5 D1 silent-dsp");
    rig.reset();
    rig.wait_us(1000);
    // Bit 7 is clear here and set at the command port below, so a program sees a DSP that never
    // has an answer and is always busy.
    EXPECT_EQ(rig.m.in(kBase + 0xE), 0x7F);
    EXPECT_EQ(rig.m.in(kBase + 0xC), 0xFF);
    EXPECT_EQ(rig.m.in(kBase + 8), 0x06);  // the FM chip still answers
  }
  {
    Rig rig("A220 I5 D1 FM-ONLY");
    // With fm-only no DSP exists at all, so its data port floats like an unclaimed one.
    EXPECT_EQ(rig.sb.dsp(), nullptr);
    EXPECT_EQ(rig.m.in(kBase + 0xA), 0xFF);
    EXPECT_EQ(rig.m.in(kBase + 8), 0x06);
  }
  {
    Rig rig("A220 I5 D1 wrong-irq");
    rig.write(0xF2);
    rig.wait_us(100);
    EXPECT_EQ(rig.interrupts, std::vector<int>{0x0F});
  }
  {
    Rig rig("A220 I5 D1 spurious-irq");
    rig.wait_us(Dsp::kSpuriousIrqUs * 2);
    EXPECT_TRUE(rig.interrupts.empty());  // none before a reset
    rig.reset();
    rig.wait_us(Dsp::kResetUs);
    rig.m.in(kBase + 0xE);
    // Stops ten microseconds short, so that the read that follows has to start the full time
    // again.
    rig.wait_us(Dsp::kSpuriousIrqUs - 10);
    rig.m.in(kBase + 0xE);  // each read of the status puts it off
    rig.wait_us(Dsp::kSpuriousIrqUs - 1);
    EXPECT_TRUE(rig.interrupts.empty());
    rig.wait_us(1);
    EXPECT_EQ(rig.interrupts, std::vector<int>{0x0D});
    rig.m.in(kBase + 0xE);
    rig.wait_us(Dsp::kSpuriousIrqUs * 10);
    EXPECT_EQ(rig.interrupts.size(), 1u);  // one a reset
  }
  {
    Rig rig("A220 I5 D1 stuck-dma");
    rig.m.write8(0x12345, 1);
    rig.program_dma(0x45, 0x12345, 0);
    rig.write(0x24);
    rig.write(0x00);
    rig.write(0x00);
    // Both the byte in memory and the interrupt must stay away, however long the program waits.
    rig.wait_us(100000);
    EXPECT_EQ(rig.m.read8(0x12345), 1);
    EXPECT_TRUE(rig.interrupts.empty());
  }
}

TEST(SoundCard, LineTwoIsWiredToLineNine) {
  Rig rig("I2 A240 D3");
  EXPECT_EQ(rig.sb.line(), 9);
  // Written straight to the port, because the rig's own helper speaks to the default base.
  rig.m.out(0x240 + 0xC, 0xF2);
  rig.wait_us(100);
  EXPECT_EQ(rig.interrupts, std::vector<int>{0x0A});  // through the BIOS's line 9 handler
  EXPECT_EQ(rig.m.pic().in_service(1), 0);
  EXPECT_EQ(rig.m.in(0x228), 0xFF);  // nothing at the default base
}

TEST(SoundCardSetting, ReadsTheBlasterFormAndRefusesWhatItCannotBe) {
  struct Case {
    // The numbers after ok and present are compared only when both are true; in the other rows
    // they are fillers.
    const char* value;
    bool ok;
    bool present;
    uint16_t base;
    int irq, dma;
  };
  // Letters may come in either case and in any order, and T and H are accepted without effect on
  // the fields compared here. Refused are a repeated letter, an unknown word, items without a
  // space between them, and none together with anything else. A10000 does not fit in 16 bits and
  // must not be cut down to a port number.
  const Case cases[] = {
      {"", true, true, 0x220, 5, 1},
      {"A220 I5 D1", true, true, 0x220, 5, 1},
      {"  d3 a280   i10 t6 h5 ", true, true, 0x280, 10, 3},
      {"none", true, false, 0x220, 5, 1},
      {"NONE", true, false, 0x220, 5, 1},
      {"A220 I5 D4", false, false, 0, 0, 0},
      {"A220 I16 D1", false, false, 0, 0, 0},
      {"A225 I5 D1", false, false, 0, 0, 0},
      {"A220 A240", false, false, 0, 0, 0},
      {"A220 I5 D1 loud", false, false, 0, 0, 0},
      {"A220I5D1", false, false, 0, 0, 0},
      {"none A220", false, false, 0, 0, 0},
      {"A10000", false, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::optional<SoundCardSettings> s = parse_sound_card_setting(c.value);
    // Stops the test on a mismatch, since the lines below would otherwise read a value that is not
    // there.
    ASSERT_EQ(s.has_value(), c.ok) << c.value;
    if (!c.ok) continue;
    EXPECT_EQ(s->present, c.present) << c.value;
    if (!c.present) continue;
    EXPECT_EQ(s->base_port, c.base) << c.value;
    EXPECT_EQ(s->irq, c.irq) << c.value;
    EXPECT_EQ(s->dma_channel, c.dma) << c.value;
  }
  // All five fault words together, in mixed case, to show that none of them excludes another.
  SoundCardSettings flags = card("A220 I5 D1 Silent-DSP fm-only spurious-irq wrong-irq stuck-dma");
  EXPECT_TRUE(flags.silent_dsp && flags.fm_only && flags.spurious_irq && flags.wrong_irq && flags.stuck_dma);
}

}  // namespace
}  // namespace kelvor::platform
