/*
 * Holds a screen as one colour number per pixel, with a grid of text cells and a palette beside
 * it. set_mode sizes pixels and cells together, and the other methods rely on those sizes. Drawing
 * shapes touches the pixels alone, while writing, scrolling and clearing text keep cells and
 * pixels in step. Changes raise generation_, even where a pixel gets the colour it already had.
 */
#include "platform/video/graphics_screen.h"

#include <algorithm>
#include <cstring>

#include "platform/failure.h"
#include "platform/video/console_font.h"

namespace kelvor::platform {

GraphicsScreen::GraphicsScreen() : mode_(&video_mode(0, false)) {}

// Only the address of `mode` is kept, so it must outlive its use here. Without graphics there are
// no glyphs and no cells.
void GraphicsScreen::set_mode(const VideoMode& mode) {
  mode_ = &mode;
  glyphs_ = mode.graphics() ? &pc_glyphs(mode.glyph_height) : nullptr;
  pixels_.assign(static_cast<size_t>(mode.width) * mode.height, 0);
  palette_.reset(mode);
  const size_t cells = mode.graphics() ? static_cast<size_t>(mode.text_cols) * mode.text_rows : 0;
  cells_.assign(cells, ' ');
  cell_colours_.assign(cells, 0);
  text_colour_ = mode.highest_colour();
  ++generation_;
}

GraphicsContents GraphicsScreen::contents() const {
  return GraphicsContents{pixels_, cells_, cell_colours_, palette_.state(), text_colour_};
}

// set_mode comes first because the sizes it gives the vectors are what `c` is checked against.
// Contents that don't fit therefore fail with the new mode already set and its screen blank.
void GraphicsScreen::restore(const VideoMode& mode, const GraphicsContents& c) {
  set_mode(mode);
  const auto in_range = [&](const std::vector<uint8_t>& colours) {
    return std::all_of(colours.begin(), colours.end(), [&](uint8_t v) { return v <= mode.highest_colour(); });
  };
  if (c.pixels.size() != pixels_.size() || c.cells.size() != cells_.size() ||
      c.cell_colours.size() != cell_colours_.size() || !in_range(c.pixels) || !in_range(c.cell_colours) ||
      c.text_colour < 0 || c.text_colour > mode.highest_colour())
    throw Failure(ErrorNumber::IllegalFunctionCall);
  pixels_ = c.pixels;
  cells_ = c.cells;
  cell_colours_ = c.cell_colours;
  palette_.restore(c.palette);
  text_colour_ = c.text_colour;
  ++generation_;
}

// Too high a colour becomes the highest one, so 9 is stored as 3 where 3 is the highest; a
// negative one fails.
int GraphicsScreen::stored_colour(int colour) const {
  if (colour < 0) throw Failure(ErrorNumber::IllegalFunctionCall);
  return std::min(colour, mode_->highest_colour());
}

// The colour is checked before the position, so a negative colour fails even for a pixel off the
// screen, which is otherwise ignored.
void GraphicsScreen::pset(int x, int y, int colour) {
  const auto c = static_cast<uint8_t>(stored_colour(colour));
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  at(x, y) = c;
  ++generation_;
}

int GraphicsScreen::point(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return -1;
  return pixels_[static_cast<size_t>(y) * width() + x];
}

// Both ends are included and clipped to the screen: -5 to 3 writes the four pixels 0 to 3.
// `colour` is stored as it comes, so callers pass it through stored_colour first.
void GraphicsScreen::fill_span(int x1, int x2, int y, uint8_t colour) {
  if (y < 0 || y >= height()) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, width() - 1);
  if (x1 > x2) return;
  std::memset(&at(x1, y), colour, static_cast<size_t>(x2 - x1 + 1));
  ++generation_;
}

void GraphicsScreen::box(Point a, Point b, int colour, bool filled) {
  const auto c = static_cast<uint8_t>(stored_colour(colour));
  const int x1 = std::min(a.x, b.x), x2 = std::max(a.x, b.x);
  const int y1 = std::min(a.y, b.y), y2 = std::max(a.y, b.y);
  if (filled) {
    // The rows are clipped here too, so a box reaching far off the screen costs no more than the
    // rows it shows.
    for (int y = std::max(y1, 0); y <= std::min(y2, height() - 1); ++y) fill_span(x1, x2, y, c);
    return;
  }
  // Each side is clipped on its own: an edge off the screen vanishes and isn't moved to the
  // screen's border.
  fill_span(x1, x2, y1, c);
  fill_span(x1, x2, y2, c);
  for (int y = y1 + 1; y < y2; ++y) {
    pset(x1, y, c);
    pset(x2, y, c);
  }
}

void GraphicsScreen::flood_fill(Point start, int fill, int border) {
  const auto f = static_cast<uint8_t>(stored_colour(fill));
  const auto edge = static_cast<uint8_t>(stored_colour(border));
  if (point(start.x, start.y) < 0 || point(start.x, start.y) == edge) return;
  const int w = width();
  // Filled pixels need a mark of their own: unless the fill is the border colour, they would still
  // look open and be seeded again without end.
  std::vector<uint8_t> seen(pixels_.size(), 0);
  auto open = [&](int x, int y) {
    return !seen[static_cast<size_t>(y) * w + x] && pixels_[static_cast<size_t>(y) * w + x] != edge;
  };
  // Each seed fills its whole run along the row, then seeds the runs above
  // and below it.
  std::vector<Point> seeds{start};
  while (!seeds.empty()) {
    const Point p = seeds.back();
    seeds.pop_back();
    // A run filled since this seed was pushed may already have covered it.
    if (!open(p.x, p.y)) continue;
    int left = p.x, right = p.x;
    while (left > 0 && open(left - 1, p.y)) --left;
    while (right < w - 1 && open(right + 1, p.y)) ++right;
    for (int x = left; x <= right; ++x) {
      seen[static_cast<size_t>(p.y) * w + x] = 1;
      at(x, p.y) = f;
    }
    for (int ny : {p.y - 1, p.y + 1}) {
      if (ny < 0 || ny >= height()) continue;
      // Only the first open pixel of each stretch is seeded. With `left` 0 and a border pixel at x
      // 2 alone, the seeds are x 0 and x 3.
      for (int x = left; x <= right; ++x)
        if (open(x, ny) && (x == left || !open(x - 1, ny))) seeds.push_back({x, ny});
    }
  }
  ++generation_;
}

// The mode, palette and text colour stay as they are.
void GraphicsScreen::clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  std::fill(cells_.begin(), cells_.end(), ' ');
  std::fill(cell_colours_.begin(), cell_colours_.end(), 0);
  ++generation_;
}

void GraphicsScreen::set_background(int colour) {
  if (mode_->number != 1 || colour < 0 || colour > 15) throw Failure(ErrorNumber::IllegalFunctionCall);
  // The background takes the low four bits and the rest is kept: 30h with colour 4 becomes 34h.
  palette_.set_colour_select(static_cast<uint8_t>((palette_.colour_select() & 0xF0) | colour));
  ++generation_;
}

void GraphicsScreen::set_cga_palette(int palette) {
  if (mode_->number != 1 || palette < 0 || palette > 1) throw Failure(ErrorNumber::IllegalFunctionCall);
  // The palette number is bit 5 alone, so the background survives: 14h with palette 1 becomes 34h.
  palette_.set_colour_select(static_cast<uint8_t>((palette_.colour_select() & ~0x20) | (palette << 5)));
  ++generation_;
}

void GraphicsScreen::set_palette_register(int colour, int dac_entry) {
  palette_.set_register(colour, dac_entry);
  ++generation_;
}

void GraphicsScreen::set_dac(int entry, int r6, int g6, int b6) {
  palette_.set_dac(entry, r6, g6, b6);
  ++generation_;
}

// A position outside the text grid is ignored before the colour is looked at, so there even a
// negative colour doesn't fail.
void GraphicsScreen::put_char(int row, int col, uint8_t ch, int colour) {
  if (!active() || row < 1 || col < 1 || row > text_rows() || col > text_cols()) return;
  const auto c = static_cast<uint8_t>(stored_colour(colour));
  cells_[cell(row, col)] = ch;
  cell_colours_[cell(row, col)] = c;
  draw_glyph(row, col, ch, c);
}

// Writes through a raw pointer without clipping, so the cell must lie on the screen. Row 2, column
// 3 with 8-row glyphs starts at x 16, y 8. Unset bits are drawn as colour 0, which wipes what the
// cell showed before.
void GraphicsScreen::draw_glyph(int row, int col, uint8_t ch, uint8_t colour) {
  const int h = mode_->glyph_height;
  const int x0 = (col - 1) * 8, y0 = (row - 1) * h;
  auto rows = glyphs_->rows(ch);
  for (int r = 0; r < h; ++r) {
    uint8_t* line = &at(x0, y0 + r);
    for (int b = 0; b < 8; ++b) line[b] = (rows[r] & (0x80 >> b)) ? colour : 0;
  }
  ++generation_;
}

void GraphicsScreen::scroll_text_up() {
  if (!active()) return;
  // A pixel is one byte, so this counts bytes as well: 8 rows of 320 pixels are 2560.
  const size_t row_pixels = static_cast<size_t>(mode_->glyph_height) * width();
  const size_t text_pixels = row_pixels * text_rows();
  // Source and target overlap, hence memmove. Pixels below the last text row, where a mode has
  // them, don't move.
  std::memmove(pixels_.data(), pixels_.data() + row_pixels, text_pixels - row_pixels);
  std::fill(pixels_.begin() + static_cast<ptrdiff_t>(text_pixels - row_pixels),
            pixels_.begin() + static_cast<ptrdiff_t>(text_pixels), 0);
  // The cells move up with their pixels, so both still describe the same text.
  const auto cols = static_cast<size_t>(text_cols());
  std::memmove(cells_.data(), cells_.data() + cols, cells_.size() - cols);
  std::memmove(cell_colours_.data(), cell_colours_.data() + cols, cell_colours_.size() - cols);
  std::fill(cells_.end() - static_cast<ptrdiff_t>(cols), cells_.end(), ' ');
  std::fill(cell_colours_.end() - static_cast<ptrdiff_t>(cols), cell_colours_.end(), 0);
  ++generation_;
}

}  // namespace kelvor::platform
