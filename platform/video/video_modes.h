// The screen modes as the suite numbers them, each tied to the BIOS mode that
// sets it, its size, colours, text grid and the adapters that have it. A
// mode is one identity, its BIOS mode, whichever number names it: the
// suite's mode 12, BIOS mode 12h and the picture kits' display type 7 (whose
// tables point at these records) are the same mode.
#pragma once
#include <span>

namespace kelvor::platform {

struct VideoMode {
  int number;     // the suite's mode number (0 is the 80-column text screen)
  int bios_mode;  // the mode number the BIOS is given for it
  int width;      // pixels; 0 for the text screen
  int height;
  int colours;    // colour numbers 0 to colours - 1
  int text_cols;  // the text grid of print and locate
  int text_rows;
  int glyph_height;  // pixel rows of one text row: 8, 14 or 16
  bool on_vga;       // a colour (VGA) adapter has it
  bool on_mono;      // a monochrome adapter has it

  bool graphics() const { return width > 0; }
  bool operator==(const VideoMode& other) const { return bios_mode == other.bios_mode; }
  int highest_colour() const { return colours - 1; }
};

// Every mode that some adapter has, in the order of their numbers.
std::span<const VideoMode> video_modes();

// The mode `number` on a colour adapter, or on a monochrome one; a number the
// adapter does not have is Failure(5), as on the PC.
const VideoMode& video_mode(int number, bool monochrome);

// The mode of the suite's that a BIOS mode number sets, on either adapter;
// nullptr when the suite numbers none (the kits' other adapters' modes).
const VideoMode* video_mode_for_bios(int bios_mode);

}  // namespace kelvor::platform
