#include "platform/music_string.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/failure.h"
#include "tests/support/failure_of.h"

namespace kelvor::platform {
namespace {

using kelvor::test::failure_of;

int64_t total_us(const std::vector<MusicNote>& notes) {
  int64_t t = 0;
  for (const auto& n : notes) t += n.sound_us + n.silence_us;
  return t;
}

std::vector<MusicNote> parse_fresh(const std::string& text) {
  MusicState state;
  return parse_music_string(text, state);
}

struct LengthCase {
  const char* text;
  size_t notes;
  int64_t total_us;
};

TEST(MusicStringLength, FollowsTempoLengthAndDots) {
  const LengthCase cases[] = {
      {"C", 1, 500000},          // a quarter note at tempo 120
      {"c", 1, 500000},          // lower case alike
      {"C8", 1, 250000},         //
      {"P1", 1, 2000000},        // a whole rest
      {"p2p2", 2, 2000000},      //
      {"mfp1p1p1", 3, 6000000},  // six seconds of quiet
      {"A64", 1, 31250},         //
      {"C4.", 1, 750000},        // a dot adds half
      {"C4..", 1, 1125000},      // and each further dot half again
      {"P2.", 1, 1500000},       //
      {"N0", 1, 500000},         // note 0 is a rest of the default length
      {"N37.", 1, 750000},       //
      {"L8CDE", 3, 750000},      // the default length
      {"L8C2D", 2, 1250000},     // a length after a note is for that note only
      {"P", 1, 500000},          // a rest without a length takes the default
      {"T240C", 1, 250000},      // tempo in quarter notes a minute
      {"T32L1C", 1, 7500000},    //
      {" C 1 6 . ", 1, 187500},  // blanks anywhere are ignored
      {"", 0, 0},                //
      {"O2MBML", 0, 0},          // settings alone make no sound
  };
  for (const auto& c : cases) {
    auto notes = parse_fresh(c.text);
    EXPECT_EQ(notes.size(), c.notes) << c.text;
    EXPECT_EQ(total_us(notes), c.total_us) << c.text;
  }
}

TEST(MusicStringLength, ArticulationSplitsSoundAndSilence) {
  struct Case {
    const char* text;
    MusicNote note;
  };
  const Case cases[] = {
      {"C", {note_frequency(49), 437500, 62500}},     // normal: 7/8
      {"MNC", {note_frequency(49), 437500, 62500}},   //
      {"MLC", {note_frequency(49), 500000, 0}},       // legato: all
      {"MSC", {note_frequency(49), 375000, 125000}},  // staccato: 3/4
      {"MSP", {0, 0, 500000}},                        // a rest is silent whatever the mode
  };
  for (const auto& c : cases) {
    auto notes = parse_fresh(c.text);
    ASSERT_EQ(notes.size(), 1u) << c.text;
    EXPECT_EQ(notes[0], c.note) << c.text;
  }
}

TEST(MusicStringPitch, OctaveThreeStartsAtMiddleC) {
  struct Case {
    const char* text;
    double hz;
  };
  const Case cases[] = {
      {"O3A", 440.0},     {"A", 880.0},        // octave 4 by default
      {"N46", 440.0},     {"O3C", 261.6256},   // middle C
      {"N37", 261.6256},  {"O0C", 32.7032},    // N 1, the lowest
      {"N1", 32.7032},    {"O6B", 3951.066},   // N 84, the highest
      {"O1A64", 110.0},   {"O3C#", 277.1826},  //
      {"O3C+", 277.1826}, {"O3D-", 277.1826},  //
      {"O3B-", 466.1638}, {"O3E#", 349.2282},  // E# is F
      {"O3C-", 246.9417}, {"O3B+", 523.2511},  // across the octave's edge
      {"O3>A", 880.0},    {"O3<A", 220.0},     //
      {"O6>C", 2093.005}, {"O0<C", 32.7032},   // > and < stop at the ends
      {"o3 a", 440.0},
  };
  for (const auto& c : cases) {
    auto notes = parse_fresh(c.text);
    ASSERT_EQ(notes.size(), 1u) << c.text;
    EXPECT_NEAR(notes[0].frequency_hz, c.hz, 0.01) << c.text;
  }
}

TEST(MusicStringState, SettingsCarryToTheNextString) {
  MusicState state;
  parse_music_string("O2C", state);
  auto next = parse_music_string("C", state);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_NEAR(next[0].frequency_hz, note_frequency(25), 1e-9);  // C of octave 2

  parse_music_string("T60L8MSMB>", state);
  EXPECT_EQ(state.tempo, 60);
  EXPECT_EQ(state.length, 8);
  EXPECT_EQ(state.octave, 3);
  EXPECT_EQ(state.articulation, Articulation::Staccato);
  EXPECT_TRUE(state.background);
  auto later = parse_music_string("C", state);
  EXPECT_EQ(total_us(later), 500000);  // an eighth at tempo 60
  EXPECT_EQ(later[0].sound_us, 375000);
}

TEST(MusicStringErrors, MalformedStringsAreIllegalFunctionCalls) {
  const char* bad[] = {
      "H",
      "X",
      "C;",
      "C,D",
      "!",  // unknown commands
      "O",
      "O7",
      "L",
      "L0",
      "L65",  // missing or out-of-range numbers
      "T",
      "T31",
      "T256",
      "N",
      "N85",  //
      "C0",
      "C65",
      "P0",
      "P65",
      "M",  //
      "MX",
      "O0C-",
      "O6B#",
      "L99999999999999999999",
      "C........................................................................",
  };
  for (const char* text : bad) {
    MusicState state;
    state.octave = 2;
    EXPECT_EQ(failure_of([&] { parse_music_string(text, state); }), 5) << text;
    EXPECT_EQ(state.octave, 2) << text;
  }
}

TEST(MusicStringErrors, FailingStringLeavesStateUntouched) {
  MusicState state;
  EXPECT_THROW(parse_music_string("O1T200L16 C H", state), Failure);
  EXPECT_EQ(state.octave, 4);
  EXPECT_EQ(state.tempo, 120);
  EXPECT_EQ(state.length, 4);
}

}  // namespace
}  // namespace kelvor::platform
