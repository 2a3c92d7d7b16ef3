#include "platform/text_screen.h"

#include <algorithm>
#include <cstring>

namespace kelvor::platform {

TextScreen::TextScreen(Machine& machine) : machine_(machine) {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) set_cell(r, c, ' ', 0x07);
}

uint8_t* TextScreen::cells() { return machine_.bytes(linear(machine_.text_segment(), 0)); }
const uint8_t* TextScreen::cells() const {
  return static_cast<const Machine&>(machine_).bytes(linear(machine_.text_segment(), 0));
}

void TextScreen::colour(int foreground, int background) {
  foreground_ = foreground & 31;
  background_ = background & 7;
}

uint8_t TextScreen::attribute() const {
  // Foreground 16-31 is the blinking form of 0-15.
  int blink = foreground_ >= 16 ? 0x80 : 0;
  return static_cast<uint8_t>(blink | (background_ << 4) | (foreground_ & 15));
}

void TextScreen::cls() {
  uint8_t a = attribute();
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) set_cell(r, c, ' ', a);
  row_ = 1;
  col_ = 1;
}

void TextScreen::locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
}

void TextScreen::wrap_if_pending() {
  if (col_ > kCols) new_line();
}

void TextScreen::put_glyph(uint8_t ch) {
  wrap_if_pending();
  set_cell(row_, col_, ch, attribute());
  ++col_;
}

void TextScreen::write(std::string_view text) {
  for (char c : text) {
    auto ch = static_cast<uint8_t>(c);
    if (ch == '\r' || ch == '\n') {
      new_line();
    } else if (ch == 7) {
      if (bell_) bell_();
    } else {
      put_glyph(ch);
    }
  }
}

void TextScreen::new_line() {
  col_ = 1;
  if (row_ < kRows) {
    ++row_;
  } else {
    scroll_up();
  }
}

void TextScreen::scroll_up() {
  uint8_t* base = cells();
  std::memmove(base, base + kCols * 2, (kRows - 1) * kCols * 2);
  uint8_t a = attribute();
  for (int c = 1; c <= kCols; ++c) set_cell(kRows, c, ' ', a);
}

uint8_t TextScreen::char_at(int row, int col) const { return cells()[((row - 1) * kCols + (col - 1)) * 2]; }
uint8_t TextScreen::attr_at(int row, int col) const { return cells()[((row - 1) * kCols + (col - 1)) * 2 + 1]; }

void TextScreen::set_cell(int row, int col, uint8_t ch, uint8_t attr) {
  uint8_t* p = cells() + ((row - 1) * kCols + (col - 1)) * 2;
  p[0] = ch;
  p[1] = attr;
}

TextView TextScreen::view() const {
  return TextView{cells(), row_, std::min(col_, kCols), cursor_shown_};
}

}  // namespace kelvor::platform
