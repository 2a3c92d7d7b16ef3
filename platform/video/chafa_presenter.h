// Graphics screens drawn on a terminal through libchafa: as sixel or kitty
// images, or as Unicode block symbols in the terminal's colours. The picture
// keeps the PC screen's 4:3 shape in whole terminal cells, and after the
// first frame only the cells over pixels that changed are drawn again, in
// rectangles around each changed area.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/video/graphics_screen.h"

namespace kelvor::platform {

// The size of one terminal cell in pixels.
struct CellSize {
  int width = 10;
  int height = 20;
};

// Where the picture stands on the terminal, in cells (0-based).
struct PicturePlace {
  int col = 0, row = 0, cols = 0, rows = 0;
  bool operator==(const PicturePlace&) const = default;
};

// The largest area of whole cells of the 4:3 shape within `cols` x `rows`
// cells of the given size, centred.
PicturePlace place_picture(int cols, int rows, CellSize cell);

// What the symbols are drawn in: 16 foreground and 8 background colours
// (ANSI numbering: 1 red, 4 blue), 8 and 8, or none at all.
enum class SymbolColours { Sixteen, Eight, None };

// One terminal cell of a picture in symbols.
struct SymbolCell {
  char32_t ch = U' ';
  int fg = 7;
  int bg = 0;
};

class ChafaPresenter {
 public:
  // `protocol` is Sixel, Kitty or Symbols; `cell` the terminal's cell size
  // (for symbols only its shape counts).
  ChafaPresenter(PixelOutput protocol, CellSize cell, SymbolColours colours);
  ~ChafaPresenter();
  ChafaPresenter(const ChafaPresenter&) = delete;
  ChafaPresenter& operator=(const ChafaPresenter&) = delete;

  PixelOutput protocol() const { return protocol_; }
  CellSize cell() const { return cell_; }

  // The next update draws the whole picture (after a resize, a switch from
  // text, a terminal that was given away).
  void invalidate();

  using PutCell = std::function<void(int row, int col, const SymbolCell&)>;
  // Brings `place` up to `screen`. For sixel and kitty returns the bytes
  // to write (each image behind its own cursor placement, the cursor saved
  // and restored around them); for symbols hands each cell to `put` and
  // returns nothing. Nothing changed since the last update: nothing.
  std::string update(const GraphicsScreen& screen, const PicturePlace& place, const PutCell& put);

  // What removes the images from the terminal before text is drawn again
  // (kitty keeps images apart from the cells); empty where the cells' own
  // redraw does it.
  std::string erase_sequence() const;

 private:
  struct Frame;
  struct CellRect {
    int col1, row1, col2, row2;  // inclusive, in the picture's cells
  };
  // The cells to draw again, as few rectangles; none when nothing changed.
  std::vector<CellRect> changed_cells(const GraphicsScreen& screen, const PicturePlace& place) const;
  struct PixelRect {
    int x, y, w, h;  // in the picture's pixels on the terminal
  };
  PixelRect pixels_of(const PicturePlace& place, const CellRect& r) const;
  std::vector<uint8_t> scaled_rgba(const GraphicsScreen& screen, const PicturePlace& place, const PixelRect& r) const;
  std::string draw_pixels(const std::vector<uint8_t>& rgba, const PicturePlace& place, const CellRect& r,
                          const PixelRect& p, int colours);
  void draw_symbols(const std::vector<uint8_t>& rgba, const PicturePlace& place, const CellRect& r, const PutCell& put);

  PixelOutput protocol_;
  CellSize cell_;
  SymbolColours colours_;
  struct ChafaState;
  std::unique_ptr<ChafaState> chafa_;
  std::unique_ptr<Frame> drawn_;  // what the terminal shows
  int images_ = 0;                // kitty images placed since the last full frame
};

}  // namespace kelvor::platform
