#include "platform/music_string.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "platform/failure.h"

namespace kelvor::platform {

namespace {

// Far beyond any note a string can ask for sensibly (L1 at T32 is 7.5 s);
// only a run of dots gets here, and it must not overflow.
constexpr double kLongestNoteUs = 3600e6;

[[noreturn]] void malformed() { throw Failure(ErrorNumber::IllegalFunctionCall); }

// Semitones above C for the letters A to G.
constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

class Reader {
 public:
  explicit Reader(std::string_view text) {
    for (char c : text)
      if (c != ' ') chars_.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }

  bool done() const { return pos_ >= chars_.size(); }
  char take() { return chars_[pos_++]; }
  bool take_if(char c) {
    if (done() || chars_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  // A decimal number, when one follows; saturates rather than overflowing,
  // so a huge one still fails its range check.
  std::optional<long> number() {
    if (done() || !std::isdigit(static_cast<unsigned char>(chars_[pos_]))) return std::nullopt;
    long value = 0;
    while (!done() && std::isdigit(static_cast<unsigned char>(chars_[pos_]))) {
      if (value < 1000000) value = value * 10 + (chars_[pos_] - '0');
      ++pos_;
    }
    return value;
  }

  long number_in(long low, long high) {
    auto n = number();
    if (!n || *n < low || *n > high) malformed();
    return *n;
  }

  int dots() {
    int n = 0;
    while (take_if('.')) ++n;
    return n;
  }

 private:
  std::string chars_;
  size_t pos_ = 0;
};

class Player {
 public:
  explicit Player(MusicState& state) : state_(state) {}

  void note(int number, int length, int dots) {
    int64_t total = length_us(length, dots);
    int64_t sound = static_cast<int64_t>(std::llround(static_cast<double>(total) * sounding_fraction()));
    notes_.push_back({note_frequency(number), sound, total - sound});
  }

  void rest(int length, int dots) { notes_.push_back({0, 0, length_us(length, dots)}); }

  std::vector<MusicNote> take() { return std::move(notes_); }

 private:
  // A whole note lasts four beats of 60/tempo seconds; each dot adds half.
  int64_t length_us(int length, int dots) const {
    double us = 240e6 / (static_cast<double>(state_.tempo) * length) * std::pow(1.5, dots);
    if (!(us <= kLongestNoteUs)) malformed();
    return static_cast<int64_t>(std::llround(us));
  }

  double sounding_fraction() const {
    switch (state_.articulation) {
      case Articulation::Legato: return 1.0;
      case Articulation::Staccato: return 0.75;
      case Articulation::Normal: break;
    }
    return 0.875;
  }

  MusicState& state_;
  std::vector<MusicNote> notes_;
};

}  // namespace

double note_frequency(int note_number) { return 440.0 * std::pow(2.0, (note_number - 46) / 12.0); }

std::vector<MusicNote> parse_music_string(std::string_view text, MusicState& state) {
  MusicState s = state;  // committed only when the whole string is good
  Player player(s);
  Reader in(text);
  while (!in.done()) {
    char c = in.take();
    if (c >= 'A' && c <= 'G') {
      int number = s.octave * 12 + kSemitone[c - 'A'] + 1;
      if (in.take_if('#') || in.take_if('+')) {
        ++number;
      } else if (in.take_if('-')) {
        --number;
      }
      // B# of octave 6 and C- of octave 0 fall outside the keyboard.
      if (number < 1 || number > 84) malformed();
      auto length = in.number();
      if (length && (*length < 1 || *length > 64)) malformed();
      player.note(number, length ? static_cast<int>(*length) : s.length, in.dots());
    } else if (c == 'P') {
      auto length = in.number();
      if (length && (*length < 1 || *length > 64)) malformed();
      player.rest(length ? static_cast<int>(*length) : s.length, in.dots());
    } else if (c == 'N') {
      int number = static_cast<int>(in.number_in(0, 84));
      int dots = in.dots();
      if (number == 0) {
        player.rest(s.length, dots);
      } else {
        player.note(number, s.length, dots);
      }
    } else if (c == 'O') {
      s.octave = static_cast<int>(in.number_in(0, 6));
    } else if (c == 'L') {
      s.length = static_cast<int>(in.number_in(1, 64));
    } else if (c == 'T') {
      s.tempo = static_cast<int>(in.number_in(32, 255));
    } else if (c == '>') {
      if (s.octave < 6) ++s.octave;
    } else if (c == '<') {
      if (s.octave > 0) --s.octave;
    } else if (c == 'M') {
      if (in.done()) malformed();
      switch (in.take()) {
        case 'F': s.background = false; break;
        case 'B': s.background = true; break;
        case 'N': s.articulation = Articulation::Normal; break;
        case 'L': s.articulation = Articulation::Legato; break;
        case 'S': s.articulation = Articulation::Staccato; break;
        default: malformed();
      }
    } else {
      malformed();
    }
  }
  state = s;
  return player.take();
}

}  // namespace kelvor::platform
