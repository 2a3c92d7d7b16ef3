/*
 * Keeps a print cursor over either the text cells in the machine's memory or the graphics screen,
 * asking graphics_.active() at each operation which one applies. Text passes from write through
 * put_glyph to set_cell, and new_line calls scroll_up at the bottom row. The column may rest one
 * past the last, which marks a wrap still owed; put_glyph settles it before drawing.
 */
#include "platform/text_screen.h"

#include <algorithm>
#include <cstring>

namespace kelvor::platform {

TextScreen::TextScreen(Machine& machine, GraphicsScreen& graphics) : machine_(machine), graphics_(graphics) {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) set_cell(r, c, ' ', 0x07);
}

uint8_t* TextScreen::cells() { return machine_.bytes(linear(machine_.text_segment(), 0)); }
const uint8_t* TextScreen::cells() const {
  // machine_ is a reference, so a const method alone would not select the const bytes().
  return static_cast<const Machine&>(machine_).bytes(linear(machine_.text_segment(), 0));
}

void TextScreen::colour(int foreground, int background) {
  foreground_ = foreground & 31;
  background_ = background & 7;
}

void TextScreen::set_mode(int mode) { set_mode(video_mode(mode, machine_.monochrome())); }

void TextScreen::set_mode(const VideoMode& mode) {
  // Must come before cls, which clears whichever screen the new mode makes active.
  graphics_.set_mode(mode);
  cls();
}

uint8_t TextScreen::attribute() const {
  if (graphics_.active()) return static_cast<uint8_t>(graphics_.text_colour());
  // Foreground 16-31 is the blinking form of 0-15.
  int blink = foreground_ >= 16 ? 0x80 : 0;
  // Foreground 30 on background 1 gives 0x80 | 0x10 | 14 = 0x9E.
  return static_cast<uint8_t>(blink | (background_ << 4) | (foreground_ & 15));
}

void TextScreen::cls() {
  row_ = 1;
  col_ = 1;
  if (graphics_.active()) {
    graphics_.clear();
    return;
  }
  uint8_t a = attribute();
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) set_cell(r, c, ' ', a);
}

void TextScreen::locate(int row, int col) {
  row_ = std::clamp(row, 1, rows());
  col_ = std::clamp(col, 1, cols());
}

void TextScreen::wrap_if_pending() {
  if (col_ > cols()) new_line();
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
  // Drops an owed wrap too: a line end after 80 glyphs moves down one row, not two.
  col_ = 1;
  if (row_ < rows()) {
    ++row_;
  } else {
    scroll_up();
  }
}

void TextScreen::erase_back() {
  int row = row_;
  int col = col_;
  if (col > 1) {
    --col;
  } else if (row > 1) {
    --row;
    col = cols();
  }
  // With a wrap owed (column 81) this is column 80; at row 1, column 1 it is that cell itself.
  set_cell(row, col, ' ', attribute());
  locate(row, col);
}

void TextScreen::scroll_up() {
  if (graphics_.active()) {
    graphics_.scroll_text_up();
    return;
  }
  uint8_t* base = cells();
  // Source and target overlap, hence memmove; the cursor stays put.
  std::memmove(base, base + kCols * 2, (kRows - 1) * kCols * 2);
  uint8_t a = attribute();
  for (int c = 1; c <= kCols; ++c) set_cell(kRows, c, ' ', a);
}

uint8_t TextScreen::char_at(int row, int col) const {
  if (graphics_.active()) return graphics_.char_at(row, col);
  return cells()[((row - 1) * kCols + (col - 1)) * 2];
}

uint8_t TextScreen::attr_at(int row, int col) const {
  if (graphics_.active()) return static_cast<uint8_t>(graphics_.colour_at(row, col));
  return cells()[((row - 1) * kCols + (col - 1)) * 2 + 1];
}

void TextScreen::set_cell(int row, int col, uint8_t ch, uint8_t attr) {
  if (graphics_.active()) {
    graphics_.put_char(row, col, ch, attr);
    return;
  }
  // Two bytes a cell: row 2, column 3 is at offset (80 + 2) * 2 = 164.
  uint8_t* p = cells() + ((row - 1) * kCols + (col - 1)) * 2;
  p[0] = ch;
  p[1] = attr;
}

TextView TextScreen::view() const {
  // An owed wrap shows the cursor on the last column.
  return TextView{cells(), row_, std::min(col_, cols()), cursor_shown_, graphics_.active() ? &graphics_ : nullptr};
}

}  // namespace kelvor::platform
