/*
 * Turns a mode and a picture size into pixel positions for the editor. The constructor takes the
 * mode's table, centres the enlarged grid and the preview, and stores their corners; the cell and
 * box methods then work from those corners and the table's two factors. Nothing changes after
 * construction, so a new size or mode needs a new object.
 */
#include "imaging/editor_geometry.h"

#include <cmath>

#include "common/rounding.h"

namespace kelvor::imaging {

namespace {

constexpr ModeTable kModeTables[] = {
    {.legend_column = 39, .horizontal_factor = 1, .vertical_factor = 2, .preview_x = 281, .preview_y = 18},
    {.legend_column = 79, .horizontal_factor = 2, .vertical_factor = 1, .preview_x = 561, .preview_y = 41},
};

// Cells are 6 pixels wide and 3 x the vertical factor high.
constexpr int kCellPitch = 3;
// The grid is centred on this x (divided by the vertical factor) and y.
constexpr double kGridCentreX = 242, kGridCentreY = 92;

int nearest(double value) { return static_cast<int>(common::round_half_even(value)); }

}  // namespace

// A mode other than 2 gets the table of mode 1.
const ModeTable& mode_table(int mode) { return kModeTables[mode == 2 ? 1 : 0]; }

Point preview_corner(int mode, double width, double height) {
  const ModeTable& t = mode_table(mode);
  return {nearest(t.preview_x - std::floor(width / 2)), nearest(t.preview_y - std::floor(height / 2))};
}

EditorGeometry::EditorGeometry(int mode, double width, double height)
    : mode_(mode), table_(mode_table(mode)), preview_(imaging::preview_corner(mode, width, height)) {
  // In mode 1 a 20 by 10 picture gives a grid of 120 by 60 pixels, with x1 = 121 - 60 = 61, y1 =
  // 92 - 30 = 62, x2 = 181 and y2 = 122.
  const double grid_width = 2 * kCellPitch * width;
  const double grid_height = kCellPitch * table_.vertical_factor * height;
  x1_ = nearest(kGridCentreX / table_.vertical_factor - grid_width / 2);
  y1_ = nearest(kGridCentreY - grid_height / 2);
  x2_ = nearest(x1_ + grid_width);
  y2_ = nearest(y1_ + grid_height);
}

Box EditorGeometry::outline() const {
  const int hf = table_.horizontal_factor;
  return {{x1_ - hf, y1_ - hf}, {x2_ + 1, y2_ + 1}};
}

Point EditorGeometry::cell_centre(int x, int y) const {
  const int vf = table_.vertical_factor, hf = table_.horizontal_factor;
  // The two factors multiply to 2 in either mode, so cells lie 6 pixels apart across. Down they
  // lie 6 apart in mode 1 and 3 in mode 2. The last term is 3 in mode 1 and 0 in mode 2, where
  // cell 0 is centred on the corner itself.
  return {x1_ + kCellPitch * vf * hf * x + kCellPitch * (vf - 1), y1_ + kCellPitch * vf * y + kCellPitch * (vf - 1)};
}

Box EditorGeometry::paint_box(int x, int y) const {
  const int vf = table_.vertical_factor, hf = table_.horizontal_factor;
  const Point c = cell_centre(x, y);
  return {{c.x - vf * hf, c.y - vf}, {c.x + vf * hf, c.y + vf}};
}

Box EditorGeometry::redraw_box(int x, int y) const {
  const int vf = table_.vertical_factor, hf = table_.horizontal_factor;
  const Point c = cell_centre(x, y);
  // In mode 1 this equals the paint box, from c.x - 2 to c.x + 2. In mode 2 it runs from c.x - 1
  // to c.x + 3.
  return {{c.x - vf, c.y - vf}, {c.x - vf + 2 * vf * hf, c.y + vf}};
}

}  // namespace kelvor::imaging
