// A graphics screen of the virtual PC: a framebuffer of colour numbers at the
// mode's size, its palette, and the text cells that print and locate use on
// it, drawn with the PC's glyphs.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/video/palette.h"
#include "platform/video/video_modes.h"

namespace kelvor::platform {

class PcGlyphs;

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// What a graphics screen holds beyond its mode: what one program hands to
// another it starts, so that both show the same screen.
struct GraphicsContents {
  std::vector<uint8_t> pixels;        // width x height colour numbers, row after row
  std::vector<uint8_t> cells;         // the text cells' characters, row after row
  std::vector<uint8_t> cell_colours;  // and their colours
  Palette::State palette;
  int text_colour = 0;
  bool operator==(const GraphicsContents&) const = default;
};

class GraphicsScreen {
 public:
  GraphicsScreen();

  // What a BIOS mode set does: the mode's size with every pixel 0, the
  // mode's default palette, every text cell blank. The text screen's own
  // mode (0) leaves no pixels.
  void set_mode(const VideoMode& mode);
  const VideoMode& mode() const { return *mode_; }
  bool active() const { return mode_->graphics(); }
  int width() const { return mode_->width; }
  int height() const { return mode_->height; }

  // A colour number as the screen stores it: above the mode's range it is
  // the highest colour. A negative one is Failure(5).
  int stored_colour(int colour) const;

  // Sets one pixel; a pixel outside the screen is not drawn, and no error.
  void pset(int x, int y, int colour);
  // The colour number of a pixel; -1 outside the screen.
  int point(int x, int y) const;
  // The rectangle between two corners (in either order), its outline or
  // filled; what lies outside the screen is not drawn.
  void box(Point a, Point b, int colour, bool filled);
  // Fills the area around `start` up to pixels of the border colour (or the
  // screen's edge) with `fill`. A start outside the screen or on the border
  // draws nothing.
  void flood_fill(Point start, int fill, int border);
  // Every pixel 0 and every text cell blank; the palette stays.
  void clear();

  // Mode 1's background colour (0-15) and palette (0 or 1), as the CGA's
  // colour-select register holds them; another value, or another mode, is
  // Failure(5). A mode set brings back background 0 and palette 1, bright.
  void set_background(int colour);
  void set_cga_palette(int palette);
  // The VGA's stages, for pictures that bring their own colours.
  void set_palette_register(int colour, int dac_entry);
  void set_dac(int entry, int r6, int g6, int b6);
  const Palette& palette() const { return palette_; }
  Rgb rgb(int colour) const { return palette_.rgb(colour); }

  // Text cells, 1-based, on the mode's text grid (40 or 80 columns, 25 or
  // 30 rows). A character is drawn in its colour on colour 0.
  int text_cols() const { return mode_->text_cols; }
  int text_rows() const { return mode_->text_rows; }
  void put_char(int row, int col, uint8_t ch, int colour);
  uint8_t char_at(int row, int col) const { return cells_[cell(row, col)]; }
  int colour_at(int row, int col) const { return cell_colours_[cell(row, col)]; }
  // Moves every text row (pixels and cells) up by one and blanks the last.
  void scroll_text_up();
  // The colour print writes in; a mode set makes it the highest colour.
  int text_colour() const { return text_colour_; }
  void set_text_colour(int colour) { text_colour_ = stored_colour(colour); }

  GraphicsContents contents() const;
  // Sets `mode` and puts back contents that fit it (its pixel count, its
  // text grid, colours within its range); others are Failure(5), with the
  // mode set and its screen blank.
  void restore(const VideoMode& mode, const GraphicsContents& contents);

  // Row after row of colour numbers, width() x height().
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Changes whenever a pixel or a colour may have changed, so a display can
  // tell cheaply that nothing did.
  uint64_t generation() const { return generation_; }

 private:
  size_t cell(int row, int col) const { return static_cast<size_t>((row - 1) * text_cols() + (col - 1)); }
  uint8_t& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width() + x]; }
  void fill_span(int x1, int x2, int y, uint8_t colour);  // clipped
  void draw_glyph(int row, int col, uint8_t ch, uint8_t colour);

  const VideoMode* mode_;
  const PcGlyphs* glyphs_ = nullptr;
  std::vector<uint8_t> pixels_;
  Palette palette_;
  std::vector<uint8_t> cells_;
  std::vector<uint8_t> cell_colours_;
  int text_colour_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace kelvor::platform
