#include "platform/video/chafa_presenter.h"

#include <chafa.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace kelvor::platform {

namespace {

// The PC screen's shape.
constexpr int kShapeWidth = 4, kShapeHeight = 3;
// Kitty keeps every image sent; after this many small ones the next frame
// is whole again, with the old ones deleted.
constexpr int kMostKittyImages = 200;
constexpr char kSaveCursor[] =
    "\x1b"
    "7";
constexpr char kRestoreCursor[] =
    "\x1b"
    "8";
constexpr char kKittyDeleteAll[] = "\x1b_Ga=d\x1b\\";
constexpr int kSixelBand = 6;

using Colours = std::array<Rgb, Palette::kDacEntries>;

Colours colours_of(const GraphicsScreen& screen) {
  Colours c{};
  for (int i = 0; i < screen.mode().colours; ++i) c[i] = screen.rgb(i);
  return c;
}

// A sixel image with only the colour registers its pixels select. Chafa
// defines every register of the fixed palette, 240 definitions of some
// fifteen bytes, where a changed cell uses a few.
std::string without_unused_colours(std::string_view image) {
  // Each "#" starts a definition ("#n;2;r;g;b") or a selection ("#n").
  struct Token {
    size_t at, end;
    int reg;
    bool definition;
  };
  std::vector<Token> tokens;
  std::vector<bool> used(256, false);
  for (size_t i = image.find('#'); i != std::string_view::npos; i = image.find('#', i + 1)) {
    size_t j = i + 1;
    int reg = 0;
    while (j < image.size() && image[j] >= '0' && image[j] <= '9') reg = std::min(reg * 10 + (image[j++] - '0'), 255);
    const bool definition = j < image.size() && image[j] == ';';
    while (definition && j < image.size() && (image[j] == ';' || (image[j] >= '0' && image[j] <= '9'))) ++j;
    tokens.push_back({i, j, reg, definition});
    if (!definition) used[reg] = true;
  }
  std::string out;
  size_t from = 0;
  for (const Token& t : tokens) {
    if (!t.definition || used[t.reg]) continue;
    out.append(image.substr(from, t.at - from));
    from = t.end;
  }
  out.append(image.substr(from));
  return out;
}

std::string cursor_to(int row, int col) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

}  // namespace

PicturePlace place_picture(int cols, int rows, CellSize cell) {
  if (cols <= 0 || rows <= 0) return {};
  // Try the full width, else the full height, in the cells' own shape.
  int w = cols;
  int h = (w * cell.width * kShapeHeight + (kShapeWidth * cell.height) / 2) / (kShapeWidth * cell.height);
  if (h > rows) {
    h = rows;
    w = (h * cell.height * kShapeWidth + (kShapeHeight * cell.width) / 2) / (kShapeHeight * cell.width);
  }
  w = std::clamp(w, 1, cols);
  h = std::clamp(h, 1, rows);
  return {(cols - w) / 2, (rows - h) / 2, w, h};
}

struct ChafaPresenter::Frame {
  // The mode by its BIOS number and size: the picture kits' modes of other
  // cards share the suite's number -1.
  int mode = -1;
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  Colours colours{};
  PicturePlace place;
  uint64_t generation = 0;
};

struct ChafaPresenter::ChafaState {
  ChafaTermInfo* term = nullptr;
  ChafaSymbolMap* symbols = nullptr;
  ~ChafaState() {
    if (symbols) chafa_symbol_map_unref(symbols);
    if (term) chafa_term_info_unref(term);
  }
};

ChafaPresenter::ChafaPresenter(PixelOutput protocol, CellSize cell, SymbolColours colours)
    : protocol_(protocol == PixelOutput::Auto ? PixelOutput::Symbols : protocol),
      cell_(cell),
      colours_(colours),
      chafa_(std::make_unique<ChafaState>()) {
  // Every sequence chafa knows, for whichever protocol is asked for; the
  // choice of protocol is made before.
  chafa_->term = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
  chafa_->symbols = chafa_symbol_map_new();
  // Blocks, halves and quadrants: in every terminal font that has the box
  // drawing characters.
  chafa_symbol_map_add_by_tags(chafa_->symbols,
                               static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_BLOCK |
                                                            CHAFA_SYMBOL_TAG_HALF | CHAFA_SYMBOL_TAG_QUAD));
}

ChafaPresenter::~ChafaPresenter() = default;

void ChafaPresenter::invalidate() { drawn_.reset(); }

std::string ChafaPresenter::erase_sequence() const { return protocol_ == PixelOutput::Kitty ? kKittyDeleteAll : ""; }

std::vector<ChafaPresenter::CellRect> ChafaPresenter::changed_cells(const GraphicsScreen& screen,
                                                                    const PicturePlace& place) const {
  const CellRect whole{0, 0, place.cols - 1, place.rows - 1};
  if (!drawn_ || drawn_->mode != screen.mode().bios_mode || drawn_->width != screen.width() ||
      drawn_->height != screen.height() || !(drawn_->place == place))
    return {whole};
  if (drawn_->generation == screen.generation()) return {};
  if (drawn_->colours != colours_of(screen)) return {whole};

  // The cells whose pixels take from a pixel that differs: the picture's
  // pixel x shows screen pixel x * w / (cols * cell width), and so on.
  const int w = screen.width(), h = screen.height();
  const int64_t tw = static_cast<int64_t>(place.cols) * cell_.width,
                th = static_cast<int64_t>(place.rows) * cell_.height;
  auto first_cell = [](int64_t s, int64_t target, int64_t source, int cell) {
    return static_cast<int>(s * target / source / cell);
  };
  auto last_cell = [](int64_t s, int64_t target, int64_t source, int cell) {
    return static_cast<int>(std::min(((s + 1) * target + source - 1) / source - 1, target - 1) / cell);
  };
  std::vector<uint8_t> dirty(static_cast<size_t>(place.cols) * place.rows, 0);
  const std::vector<uint8_t>& now = screen.pixels();
  for (int y = 0; y < h; ++y) {
    const uint8_t* a = now.data() + static_cast<size_t>(y) * w;
    const uint8_t* b = drawn_->pixels.data() + static_cast<size_t>(y) * w;
    if (std::memcmp(a, b, static_cast<size_t>(w)) == 0) continue;
    const int row1 = first_cell(y, th, h, cell_.height), row2 = last_cell(y, th, h, cell_.height);
    for (int x = 0; x < w; ++x) {
      if (a[x] == b[x]) continue;
      const int col1 = first_cell(x, tw, w, cell_.width), col2 = last_cell(x, tw, w, cell_.width);
      for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c) dirty[static_cast<size_t>(r) * place.cols + c] = 1;
    }
  }
  // Runs of dirty cells along each row, a run joined to the rectangle above
  // it when both span the same columns.
  std::vector<CellRect> rects;
  for (int r = 0; r < place.rows; ++r) {
    for (int c = 0; c < place.cols;) {
      if (!dirty[static_cast<size_t>(r) * place.cols + c]) {
        ++c;
        continue;
      }
      int end = c;
      while (end + 1 < place.cols && dirty[static_cast<size_t>(r) * place.cols + end + 1]) ++end;
      auto above = std::find_if(rects.begin(), rects.end(),
                                [&](const CellRect& q) { return q.row2 == r - 1 && q.col1 == c && q.col2 == end; });
      if (above != rects.end()) {
        above->row2 = r;
      } else {
        rects.push_back({c, r, end, r});
      }
      c = end + 1;
    }
  }
  return rects;
}

std::vector<uint8_t> ChafaPresenter::scaled_rgba(const GraphicsScreen& screen, const PicturePlace& place,
                                                 const PixelRect& r) const {
  const Colours colours = colours_of(screen);
  const int64_t tw = static_cast<int64_t>(place.cols) * cell_.width,
                th = static_cast<int64_t>(place.rows) * cell_.height;
  std::vector<uint8_t> rgba(static_cast<size_t>(r.w) * r.h * 4);
  std::vector<int> source_x(static_cast<size_t>(r.w));
  for (int x = 0; x < r.w; ++x) source_x[x] = static_cast<int>((r.x + x) * screen.width() / tw);
  uint8_t* out = rgba.data();
  for (int y = 0; y < r.h; ++y) {
    const int sy = static_cast<int>((r.y + y) * screen.height() / th);
    const uint8_t* row = screen.pixels().data() + static_cast<size_t>(sy) * screen.width();
    for (int x = 0; x < r.w; ++x) {
      const Rgb& c = colours[row[source_x[x]]];
      *out++ = c.r;
      *out++ = c.g;
      *out++ = c.b;
      *out++ = 0xFF;
    }
  }
  return rgba;
}

ChafaPresenter::PixelRect ChafaPresenter::pixels_of(const PicturePlace& place, const CellRect& r) const {
  PixelRect p{r.col1 * cell_.width, r.row1 * cell_.height, (r.col2 - r.col1 + 1) * cell_.width,
              (r.row2 - r.row1 + 1) * cell_.height};
  if (protocol_ != PixelOutput::Sixel) return p;
  // A sixel image is drawn in bands of six pixel rows, and chafa leaves out
  // a last band that is not whole: the image runs on into the cells below
  // (with their own pixels) as far as the picture reaches.
  const int picture_height = place.rows * cell_.height;
  p.h = (p.h + kSixelBand - 1) / kSixelBand * kSixelBand;
  if (p.y + p.h > picture_height) p.h = std::max(kSixelBand, (picture_height - p.y) / kSixelBand * kSixelBand);
  p.h = std::min(p.h, picture_height - p.y);
  return p;
}

std::string ChafaPresenter::draw_pixels(const std::vector<uint8_t>& rgba, const PicturePlace& place, const CellRect& r,
                                        const PixelRect& p, int colours) {
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  if (protocol_ == PixelOutput::Kitty) {
    // Kitty places the image over whole cells.
    chafa_canvas_config_set_geometry(config, r.col2 - r.col1 + 1, r.row2 - r.row1 + 1);
    chafa_canvas_config_set_cell_geometry(config, cell_.width, cell_.height);
  } else {
    // A sixel image is as many pixels as it holds, whatever the cells.
    chafa_canvas_config_set_geometry(config, 1, 1);
    chafa_canvas_config_set_cell_geometry(config, p.w, p.h);
  }
  chafa_canvas_config_set_pixel_mode(
      config, protocol_ == PixelOutput::Kitty ? CHAFA_PIXEL_MODE_KITTY : CHAFA_PIXEL_MODE_SIXELS);
  // Sixel images carry a palette. The one chafa makes from a picture merges
  // small areas of a colour with their neighbours (a legend box takes the
  // colour between its own and its border's), so pictures of up to 16
  // colours take the terminal's fixed 240 colours, within a few steps of
  // the PC's; kitty and the 256-colour mode keep their own colours.
  const bool fixed = protocol_ == PixelOutput::Sixel && colours <= 16;
  chafa_canvas_config_set_canvas_mode(config, fixed ? CHAFA_CANVAS_MODE_INDEXED_240 : CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  // The pictures' colours as they are: no contrast or saturation boost.
  chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), p.w, p.h, p.w * 4);
  GString* image = chafa_canvas_print(canvas, chafa_->term);
  std::string out = cursor_to(place.row + r.row1, place.col + r.col1);
  const std::string_view printed(image->str, image->len);
  out += fixed ? without_unused_colours(printed) : std::string(printed);
  g_string_free(image, TRUE);
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  return out;
}

void ChafaPresenter::draw_symbols(const std::vector<uint8_t>& rgba, const PicturePlace& place, const CellRect& r,
                                  const PutCell& put) {
  const int cols = r.col2 - r.col1 + 1, rows = r.row2 - r.row1 + 1;
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, cols, rows);
  chafa_canvas_config_set_cell_geometry(config, cell_.width, cell_.height);
  chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SYMBOLS);
  chafa_canvas_config_set_canvas_mode(config, colours_ == SymbolColours::Sixteen ? CHAFA_CANVAS_MODE_INDEXED_16_8
                                              : colours_ == SymbolColours::Eight ? CHAFA_CANVAS_MODE_INDEXED_8
                                                                                 : CHAFA_CANVAS_MODE_FGBG);
  chafa_canvas_config_set_symbol_map(config, chafa_->symbols);
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  // The pictures' few colours as they are: no contrast or saturation boost.
  chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  const int w = cols * cell_.width, h = rows * cell_.height;
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), w, h, w * 4);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) {
      SymbolCell cell;
      cell.ch = chafa_canvas_get_char_at(canvas, x, y);
      if (colours_ != SymbolColours::None) {
        gint fg = 0, bg = 0;
        chafa_canvas_get_raw_colors_at(canvas, x, y, &fg, &bg);
        cell.fg = std::clamp(fg, 0, 15);
        cell.bg = std::clamp(bg, 0, 7);
      }
      put(place.row + r.row1 + y, place.col + r.col1 + x, cell);
    }
  }
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
}

std::string ChafaPresenter::update(const GraphicsScreen& screen, const PicturePlace& place, const PutCell& put) {
  if (!screen.active() || place.cols <= 0 || place.rows <= 0) return {};
  std::vector<CellRect> rects = changed_cells(screen, place);
  if (rects.empty()) {
    if (drawn_) drawn_->generation = screen.generation();
    return {};
  }
  std::string out;
  const CellRect whole{0, 0, place.cols - 1, place.rows - 1};
  const bool all = rects.size() == 1 && rects[0].col1 == 0 && rects[0].row1 == 0 && rects[0].col2 == whole.col2 &&
                   rects[0].row2 == whole.row2;
  if (protocol_ == PixelOutput::Kitty && (all || images_ + static_cast<int>(rects.size()) > kMostKittyImages)) {
    rects = {whole};
    out += kKittyDeleteAll;
    images_ = 0;
  }
  for (const CellRect& r : rects) {
    const PixelRect pixels = pixels_of(place, r);
    const std::vector<uint8_t> rgba = scaled_rgba(screen, place, pixels);
    if (protocol_ == PixelOutput::Symbols) {
      draw_symbols(rgba, place, r, put);
    } else {
      out += draw_pixels(rgba, place, r, pixels, screen.mode().colours);
      ++images_;
    }
  }
  if (!out.empty()) out = kSaveCursor + out + kRestoreCursor;
  if (!drawn_) drawn_ = std::make_unique<Frame>();
  drawn_->mode = screen.mode().bios_mode;
  drawn_->width = screen.width();
  drawn_->height = screen.height();
  drawn_->pixels = screen.pixels();
  drawn_->colours = colours_of(screen);
  drawn_->place = place;
  drawn_->generation = screen.generation();
  return out;
}

}  // namespace kelvor::platform
