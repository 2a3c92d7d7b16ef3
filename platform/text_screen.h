// Text video memory (80x25 cells of character and attribute at B800h, or
// B000h on a monochrome adapter), the cursor, the colours and the print model.
// In a graphics mode the same print model writes to the graphics screen's
// text cells (40 or 80 columns, 25 or 30 rows), in its text colour.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/display.h"
#include "platform/machine.h"
#include "platform/video/graphics_screen.h"

namespace kelvor::platform {

// The 16 PC colours: all as foregrounds, the first 8 as backgrounds.
namespace colour {
constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6, kWhite = 7;
constexpr int kGrey = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11;
constexpr int kLightRed = 12, kLightMagenta = 13, kYellow = 14, kBrightWhite = 15;
}  // namespace colour

class TextScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  TextScreen(Machine& machine, GraphicsScreen& graphics);

  // Sets a screen mode as a BIOS mode set does: the screen cleared, the
  // cursor home, a graphics mode's defaults. A mode the adapter does not
  // have is Failure(5).
  void set_mode(int mode);
  // The same for a mode of another card's that the suite does not number
  // (the picture kits' display types).
  void set_mode(const VideoMode& mode);
  int mode() const { return graphics_.mode().number; }
  // The text grid of the mode: 25 or 30 rows, 40 or 80 columns.
  int rows() const { return graphics_.active() ? graphics_.text_rows() : kRows; }
  int cols() const { return graphics_.active() ? graphics_.text_cols() : kCols; }

  // Colours: foreground 0-31 (16 and up blink), background 0-7 (cut to 3 bits).
  // They are the text screen's; on a graphics screen print uses its text colour.
  void colour(int foreground, int background);
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  uint8_t attribute() const;  // on a graphics screen: its text colour

  void cls();                     // blanks in the colours in force, cursor home
  void locate(int row, int col);  // 1-based; out of range is cut to the screen
  int row() const { return row_; }
  int col() const { return col_; }  // cols() + 1 after the last column was written
  void show_cursor(bool shown) { cursor_shown_ = shown; }
  bool cursor_shown() const { return cursor_shown_; }

  // Writes one glyph at the cursor in the colours in force and moves on. A
  // line that is full wraps only when the next glyph comes, so writing row
  // 25 column 80 does not scroll the screen.
  void put_glyph(uint8_t ch);
  // Writes text, interpreting CR and LF as line ends and BEL as a beep.
  void write(std::string_view text);
  void new_line();  // to column 1 of the next row, scrolling at the bottom
  // Takes the last typed character off the screen: the cell before the
  // cursor (the end of the row above at column 1) is blanked and the
  // cursor put there.
  void erase_back();
  void scroll_up();

  uint8_t char_at(int row, int col) const;
  uint8_t attr_at(int row, int col) const;
  void set_cell(int row, int col, uint8_t ch, uint8_t attr);

  TextView view() const;
  uint8_t* cells();
  const uint8_t* cells() const;

  // Called for BEL in written text.
  void on_bell(std::function<void()> bell) { bell_ = std::move(bell); }

 private:
  void wrap_if_pending();

  Machine& machine_;
  GraphicsScreen& graphics_;
  int row_ = 1;
  int col_ = 1;
  bool cursor_shown_ = false;
  int foreground_ = colour::kWhite;
  int background_ = colour::kBlack;
  std::function<void()> bell_;
};

}  // namespace kelvor::platform
