// The PC speaker's music notation (the PLAY strings), parsed into notes and
// rests with their frequency and lengths; nothing here makes a sound.
//
// Pitch: seven octaves 0-6, each from C to B, equal temperament; octave 3
// starts with middle C (261.63 Hz), so "O3A" is 440 Hz and the default
// octave 4 sounds an octave higher. Note numbers ("N n") count the 84 notes
// from C of octave 0 (N 1) upward: N 37 is middle C, N 46 the 440 Hz A, and
// N 0 is a rest.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvor::platform {

// How much of each note sounds: MN 7/8 of its length, ML all, MS 3/4.
enum class Articulation { Normal, Legato, Staccato };

// What a string leaves in force for the next one.
struct MusicState {
  int tempo = 120;  // quarter notes a minute, 32-255
  int octave = 4;   // 0-6
  int length = 4;   // the default note length, 1 (whole) to 64
  Articulation articulation = Articulation::Normal;
  // MB. Background music is played to its end before the program goes on all
  // the same, so every sound has one deterministic length.
  bool background = false;
};

// One note or rest: `sound_us` of tone, then `silence_us` of quiet. A rest
// has frequency 0 and no sound.
struct MusicNote {
  double frequency_hz = 0;
  int64_t sound_us = 0;
  int64_t silence_us = 0;
  bool operator==(const MusicNote&) const = default;
};

// The frequency of note number 1-84 (see above).
double note_frequency(int note_number);

// Parses a music string starting from `state` and leaves in `state` what the
// string set. Upper and lower case mean the same; blanks are ignored. A
// malformed string (an unknown command, a missing or out-of-range number, a
// note outside the 84) throws Failure(5) and leaves `state` as it was.
std::vector<MusicNote> parse_music_string(std::string_view text, MusicState& state);

}  // namespace kelvor::platform
