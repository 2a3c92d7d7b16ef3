/*
 * Runs a drawing string one command at a time: the reader yields a letter, then the number behind
 * it, and draw_turtle changes the colour or moves the pen. Commands take effect as they are read,
 * so pixels drawn before a Failure remain.
 */
#include "platform/video/turtle.h"

#include <cctype>

#include "platform/failure.h"

namespace kelvor::platform {

namespace {

constexpr int kLargestNumber = 32767;

class TurtleReader {
 public:
  explicit TurtleReader(std::string_view text) : text_(text) {}

  // The next command letter, upper-cased; 0 at the end.
  char next_command() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == ';')) ++at_;
    if (at_ >= text_.size()) return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[at_++])));
  }

  // The number after a command, or `missing` when none follows.
  int number(int missing) {
    // Digits must follow the letter directly; at anything else nothing is consumed and the
    // caller's default applies.
    if (at_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[at_]))) return missing;
    int value = 0;
    while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      value = value * 10 + (text_[at_++] - '0');
      // Checking after each digit keeps the next product small: at most 32767 * 10 + 9 = 327679,
      // so int cannot overflow.
      if (value > kLargestNumber) throw Failure(ErrorNumber::IllegalFunctionCall);
    }
    return value;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

// Draws from `from` by `count` steps of (dx, dy), both ends included.
Point move(GraphicsScreen& screen, Point from, int dx, int dy, int count, int colour) {
  // A count of 3 to the right from x = 10 sets pixels 10 to 13 and returns 13; a count of 0 still
  // sets one. The pen may leave the screen and come back, as pset skips outside pixels.
  Point p = from;
  screen.pset(p.x, p.y, colour);
  for (int i = 0; i < count; ++i) {
    p.x += dx;
    p.y += dy;
    screen.pset(p.x, p.y, colour);
  }
  return p;
}

}  // namespace

Point draw_turtle(GraphicsScreen& screen, std::string_view commands, Point start) {
  TurtleReader reader(commands);
  Point pen = start;
  int colour = screen.mode().highest_colour();
  while (char command = reader.next_command()) {
    switch (command) {
      // C without a number keeps the current colour.
      case 'C': colour = screen.stored_colour(reader.number(colour)); break;
      case 'U': pen = move(screen, pen, 0, -1, reader.number(1), colour); break;
      case 'D': pen = move(screen, pen, 0, 1, reader.number(1), colour); break;
      case 'L': pen = move(screen, pen, -1, 0, reader.number(1), colour); break;
      case 'R': pen = move(screen, pen, 1, 0, reader.number(1), colour); break;
      default: throw Failure(ErrorNumber::IllegalFunctionCall);
    }
  }
  return pen;
}

}  // namespace kelvor::platform
