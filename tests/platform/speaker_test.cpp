/*
 * Checks that each kind of sound moves the clock on by its exact length, that sounds are logged as
 * given, and that the octave lasts from one string to the next. The fixture gives each test a
 * virtual clock and a log path in a temporary directory, and durations are read as differences on
 * that clock. The timing must be the same whether audio is off, opened on a named driver or asked
 * for and not available. The last tests look at the loading of the SDL functions and at the
 * speaker inside a Pc, which printed text can sound too.
 */
#include "platform/speaker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/failure.h"
#include "platform/pc.h"
#include "platform/sdl_audio.h"
#include "tests/support/failure_of.h"
#include "tests/support/files.h"
#include "tests/support/sound_log.h"

namespace kelvor::platform {
namespace {

using kelvor::test::failure_of;
using kelvor::test::file_bytes;
using kelvor::test::TempDir;

namespace fs = std::filesystem;

class SpeakerTest : public ::testing::Test {
 protected:
  Speaker make(bool audio = false, const std::string& driver = "") {
    return Speaker(clock_, SpeakerSettings{audio, driver, log_path_.string()});
  }

  // If the action throws, nothing is returned, so a variable the caller assigns from this keeps
  // its old value.
  int64_t elapsed(auto&& action) {
    int64_t start = clock_.now_us();
    action();
    return clock_.now_us() - start;
  }

  VirtualClock clock_;
  TempDir dir_{"kelvor-speaker"};
  // Must stay below dir_: members are initialised in declaration order and this one reads
  // dir_.path().
  fs::path log_path_ = dir_.path() / "sounds.log";
};

TEST_F(SpeakerTest, SoundsTakeTheirLengthOnTheClock) {
  Speaker speaker = make();
  EXPECT_EQ(elapsed([&] { speaker.beep(); }), 250000);
  EXPECT_EQ(elapsed([&] { speaker.tone(100, 2); }), us_for_ticks(2));
  EXPECT_EQ(elapsed([&] { speaker.tone(100, 18.2); }), us_for_ticks(18.2));
  EXPECT_EQ(elapsed([&] { speaker.tone(32767, 0); }), 0);
  EXPECT_EQ(elapsed([&] { speaker.play("C"); }), 500000);
  // P1 is a whole rest of 2 s, so three make 6 s and the "mf" adds no time. The C above is a
  // quarter of that, 500000 us, and c8 an eighth, 250000 us.
  EXPECT_EQ(elapsed([&] { speaker.play("mfp1p1p1"); }), 6000000);
  EXPECT_EQ(elapsed([&] { speaker.play("c8"); }), 250000);
}

TEST_F(SpeakerTest, OctaveStaysForTheNextString) {
  Speaker speaker = make();
  speaker.play("O1A64P1P1");
  EXPECT_EQ(speaker.music_state().octave, 1);
  speaker.play("a16");
  EXPECT_EQ(speaker.music_state().octave, 1);
  speaker.beep();
  speaker.tone(100, 10);
  EXPECT_EQ(speaker.music_state().octave, 1);
}

TEST_F(SpeakerTest, BadArgumentsAreIllegalFunctionCallsWithoutSoundOrLog) {
  Speaker speaker = make();
  struct Case {
    double hz;
    double ticks;
  };
  // 36 and 32768 lie just outside the accepted 37 to 32767 Hz. NAN needs its own cases because
  // every ordered comparison with it is false, so a plain "too low or too high" test would let it
  // through.
  const Case bad[] = {{36, 1}, {32768, 1}, {NAN, 1}, {100, -1}, {100, 65536}, {100, NAN}};
  for (const auto& c : bad) {
    int64_t t = 0;
    EXPECT_EQ(failure_of([&] { t = elapsed([&] { speaker.tone(c.hz, c.ticks); }); }), 5)
        << c.hz << ", " << c.ticks << " (" << t << " us)";
  }
  EXPECT_THROW(speaker.play("O2 Z"), Failure);
  // The O2 before the bad Z is valid, yet the octave is still the initial 4: a string that fails
  // leaves no part of itself behind.
  EXPECT_EQ(speaker.music_state().octave, 4);
  EXPECT_EQ(clock_.now_us(), 0);
  EXPECT_EQ(file_bytes(log_path_), "");
}

TEST_F(SpeakerTest, LogGetsOneLinePerSoundAsGivenAndAppends) {
  { std::ofstream(log_path_) << "earlier\n"; }
  Speaker speaker = make();
  speaker.beep();
  EXPECT_EQ(file_bytes(log_path_), "earlier\nbeep\n");  // flushed at once
  speaker.tone(100, 2);
  speaker.tone(37, 0.5);
  speaker.play("mfo1a16");
  speaker.play("P2 p2");
  EXPECT_EQ(file_bytes(log_path_), "earlier\nbeep\ntone 100 2\ntone 37 0.5\nplay mfo1a16\nplay P2 p2\n");
}

TEST_F(SpeakerTest, NamedAudioDriverIsUsedWithTheSameTiming) {
  Speaker silent = make(false, "dummy");
  // Sounding first also catches a speaker that would open its audio only when it is first used.
  silent.beep();
  EXPECT_FALSE(silent.audio_open());

  Speaker speaker = make(true, "dummy");
  // A sixteenth lasts 2 s / 16 = 125000 us. There are eight notes, and ">" only shifts the octave.
  EXPECT_EQ(elapsed([&] { speaker.play("L16CDEFGAB>C"); }), 8 * 125000);
  EXPECT_TRUE(speaker.audio_open()) << "SDL's dummy audio driver did not open";
  EXPECT_EQ(elapsed([&] { speaker.beep(); }), 250000);
}

TEST_F(SpeakerTest, MissingAudioDriverMeansSilenceWithTheSameTiming) {
  Speaker speaker = make(true, "no-such-driver");
  EXPECT_EQ(elapsed([&] { speaker.play("P1"); }), 2000000);
  EXPECT_FALSE(speaker.audio_open());
}

// Without the audio library (or with another in its place) the speaker gets
// no functions and stays silent.
TEST(SdlAudioLibrary, AMissingOrForeignLibraryGivesNothing) {
  EXPECT_EQ(SdlAudio::load("libkelvor-no-such-library.so.0"), std::nullopt);
  // libc does load, so this covers a library that is present but lacks the SDL functions.
  EXPECT_EQ(SdlAudio::load("libc.so.6"), std::nullopt);
  ASSERT_NE(SdlAudio::shared(), nullptr) << "SDL 2 is not installed";
  EXPECT_EQ(SdlAudio::shared(), SdlAudio::shared());
}

TEST(SpeakerOfPc, WaitsOnThePcClockAndKeepsItsState) {
  auto pc = Pc::headless("");
  int64_t start = pc->clock().now_us();
  pc->speaker().play("O2P1");
  pc->speaker().play("C");
  // 2 s for P1 and 0.5 s for the C. The octave below survives because both calls reach the same
  // speaker.
  EXPECT_EQ(pc->clock().now_us() - start, 2500000);
  EXPECT_EQ(pc->speaker().music_state().octave, 2);
  EXPECT_FALSE(pc->speaker().audio_open());
}

TEST(SpeakerOfPc, CodeSevenInPrintedTextSoundsTheBeepAndTakesNoCell) {
  kelvor::test::SoundLog sounds;
  Settings settings;
  settings.display.headless = true;
  settings.speaker.log_path = sounds.path();
  auto pc = Pc::create(settings);
  int64_t start = pc->clock().now_us();
  // The text is split because a \x escape takes every hex digit that follows: "\x07B" would be the
  // single character 0x7B.
  pc->screen().write(
      "A\x07"
      "B\x07");
  EXPECT_EQ(sounds.text(), "beep\nbeep\n");
  EXPECT_EQ(pc->clock().now_us() - start, 2 * 250000);
  EXPECT_EQ(pc->screen().char_at(1, 1), 'A');
  EXPECT_EQ(pc->screen().char_at(1, 2), 'B');
  EXPECT_EQ(pc->screen().col(), 3);
}

}  // namespace
}  // namespace kelvor::platform
