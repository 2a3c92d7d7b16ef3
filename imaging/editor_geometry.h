// Where the image editor draws: the two modes' tables, the enlarged grid,
// its cells and the preview, worked out from the picture's width and height.
#pragma once
#include "platform/video/graphics_screen.h"

namespace kelvor::imaging {

using platform::Point;

// Mode 1 (320 x 200, four colours) or mode 2 (640 x 200, two colours).
struct ModeTable {
  int legend_column;      // text column of the colour legend
  int horizontal_factor;  // x distances are multiplied by it
  int vertical_factor;    // y distances and a cell's half-height
  int preview_x;          // the preview's centre
  int preview_y;
};
const ModeTable& mode_table(int mode);

struct Box {
  Point a, b;  // opposite corners
};

class EditorGeometry {
 public:
  EditorGeometry(int mode, double width, double height);

  int mode() const { return mode_; }
  const ModeTable& table() const { return table_; }
  // The grid's inner corners and its outline, one pixel outside them.
  int x1() const { return x1_; }
  int y1() const { return y1_; }
  int x2() const { return x2_; }
  int y2() const { return y2_; }
  Box outline() const;
  // The preview's top-left pixel, and the pixel of cell (x, y) in it.
  Point preview_corner() const { return preview_; }
  Point preview_pixel(int x, int y) const { return {preview_.x + x, preview_.y + y}; }

  Point cell_centre(int x, int y) const;
  // The box a digit key paints, and the one a redraw fills (in mode 2 one
  // pixel further right).
  Box paint_box(int x, int y) const;
  Box redraw_box(int x, int y) const;

 private:
  int mode_;
  ModeTable table_;
  int x1_, y1_, x2_, y2_;
  Point preview_;
};

// The preview's top-left pixel for a picture of this size in the mode.
Point preview_corner(int mode, double width, double height);

}  // namespace kelvor::imaging
