#include "platform/kits/effect_steps.h"

#include <algorithm>
#include <numeric>

namespace kelvor::platform {

namespace {

int ceil_div(int a, int b) { return (a + b - 1) / b; }
// The units done after `step` of `steps` frames: all of them after the last.
int done(int step, int steps, int units) { return static_cast<int>(static_cast<long long>(units) * step / steps); }
bool sideways(int dir) { return dir == direction::kLeft || dir == direction::kRight; }
bool vertical(int dir) { return dir == direction::kUp || dir == direction::kDown; }
// Whether the effect travels from the far edge (right or bottom).
bool backwards(int dir) { return dir == direction::kLeft || dir == direction::kUp; }
unsigned scramble(unsigned v) {
  v ^= v >> 16;
  v *= 0x7FEB352Du;
  v ^= v >> 15;
  v *= 0x846CA68Bu;
  return v ^ (v >> 16);
}

int columns(const EffectScene& s) { return ceil_div(s.width(), s.grain_x); }
int rows(const EffectScene& s) { return ceil_div(s.height(), s.grain_y); }
// The length the effect travels and its grain along it.
int along(const EffectScene& s) { return sideways(s.direction) ? s.width() : s.height(); }
int grain_along(const EffectScene& s) { return sideways(s.direction) ? s.grain_x : s.grain_y; }
int bands(const EffectScene& s) { return ceil_div(along(s), grain_along(s)); }

// A band across the picture: columns from `start` when the effect travels
// sideways, else rows.
void reveal_band(const EffectScene& s, bool across_columns, int start, int length) {
  if (across_columns)
    s.reveal(start, 0, length, s.height());
  else
    s.reveal(0, start, s.width(), length);
}

// Wipe: one straight edge sweeps across.
void wipe(const EffectScene& s, int step, int steps) {
  const int g = grain_along(s), n = bands(s), l = along(s);
  for (int u = done(step - 1, steps, n); u < done(step, steps, n); ++u)
    reveal_band(s, sideways(s.direction), backwards(s.direction) ? l - (u + 1) * g : u * g, g);
}

// Blind: every slat of the blind opens one line a step.
int blind_units(const EffectScene& s) { return grain_along(s); }
void blind(const EffectScene& s, int step, int steps) {
  const int g = grain_along(s), l = along(s);
  for (int line = done(step - 1, steps, g); line < done(step, steps, g); ++line)
    for (int slat = 0; slat < l; slat += g)
      reveal_band(s, sideways(s.direction), backwards(s.direction) ? slat + g - 1 - line : slat + line, 1);
}

// Split: the picture opens from a line down its middle (across it when
// the effect travels up or down), or closes in from both edges when it
// travels left or up.
int split_length(const EffectScene& s) { return vertical(s.direction) ? s.height() : s.width(); }
int split_grain(const EffectScene& s) { return vertical(s.direction) ? s.grain_y : s.grain_x; }
int split_units(const EffectScene& s) {
  const int l = split_length(s);
  return ceil_div(l - l / 2, split_grain(s));
}
void split(const EffectScene& s, int step, int steps) {
  const int g = split_grain(s), l = split_length(s), middle = l / 2, n = split_units(s);
  const bool columns_split = !vertical(s.direction);
  for (int u = done(step - 1, steps, n); u < done(step, steps, n); ++u) {
    if (backwards(s.direction)) {
      reveal_band(s, columns_split, u * g, g);
      reveal_band(s, columns_split, l - (u + 1) * g, g);
    } else {
      reveal_band(s, columns_split, middle - (u + 1) * g, g);
      reveal_band(s, columns_split, middle + u * g, g);
    }
  }
}

// Slide: the picture moves in from the edge it travels away from.
void slide(const EffectScene& s, int step, int steps) {
  const int w = s.width(), h = s.height();
  const int shown = std::min(along(s), grain_along(s) * done(step, steps, bands(s)));
  switch (s.direction) {
    case direction::kRight: s.place(w - shown, 0, shown, h, 0, 0); break;
    case direction::kLeft: s.place(0, 0, shown, h, w - shown, 0); break;
    case direction::kUp: s.place(0, 0, w, shown, 0, h - shown); break;
    default: s.place(0, h - shown, w, shown, 0, 0); break;
  }
}

// Crush: the whole picture squeezed into a band that grows from one edge
// (or, by default, into a rectangle growing from the middle).
int crush_units(const EffectScene& s) {
  return s.direction == direction::kOwn ? std::max(columns(s), rows(s)) : bands(s);
}
void crush(const EffectScene& s, int step, int steps) {
  const int w = s.width(), h = s.height(), n = crush_units(s), part = done(step, steps, n);
  const int cw = static_cast<int>(static_cast<long long>(w) * part / n);
  const int ch = static_cast<int>(static_cast<long long>(h) * part / n);
  switch (s.direction) {
    case direction::kRight: s.squeeze(0, 0, cw, h); break;
    case direction::kLeft: s.squeeze(w - cw, 0, cw, h); break;
    case direction::kDown: s.squeeze(0, 0, w, ch); break;
    case direction::kUp: s.squeeze(0, h - ch, w, ch); break;
    default: s.squeeze((w - cw) / 2, (h - ch) / 2, cw, ch); break;
  }
}

// Drip: each strip runs down (or along) at a speed of its own, the fastest
// twice as fast as the slowest, all at the far edge by the last frame.
int drip_depth(const EffectScene& s, int strip, int step, int steps) {
  const long long speed = 64 + scramble(static_cast<unsigned>(strip) + 1) % 65;  // 64 to 128
  return static_cast<int>(std::min<long long>(along(s), along(s) * step * speed / (64LL * steps)));
}
void drip(const EffectScene& s, int step, int steps) {
  const bool by_rows = sideways(s.direction);
  const int strip_size = by_rows ? s.grain_y : s.grain_x;
  const int strips = by_rows ? rows(s) : columns(s);
  const int l = along(s);
  for (int i = 0; i < strips; ++i) {
    const int from = drip_depth(s, i, step - 1, steps), to = drip_depth(s, i, step, steps);
    const int start = backwards(s.direction) ? l - to : from;
    if (by_rows)
      s.reveal(start, i * strip_size, to - from, strip_size);
    else
      s.reveal(i * strip_size, start, strip_size, to - from);
  }
}

// Sand: bands of grains settle on a pile growing from the edge the effect
// travels to; the next band is seen halfway down, every other grain of it.
int band_start(const EffectScene& s, int band) {
  const int g = grain_along(s);
  return backwards(s.direction) ? band * g : along(s) - (band + 1) * g;
}
void sand(const EffectScene& s, int step, int steps) {
  const int n = bands(s), settled = done(step, steps, n), g = grain_along(s);
  const bool across_columns = sideways(s.direction);
  for (int b = done(step - 1, steps, n); b < settled; ++b) reveal_band(s, across_columns, band_start(s, b), g);
  if (settled >= n) return;
  const int home = band_start(s, settled);
  const int falling = backwards(s.direction) ? (home + along(s) - g) / 2 : home / 2;
  // A band already at the far edge has nowhere to fall from.
  if (backwards(s.direction) ? falling <= home : falling >= home) return;
  const int grain = across_columns ? s.grain_y : s.grain_x, across = across_columns ? s.height() : s.width();
  for (int at = 0, i = 0; at < across; at += grain, ++i) {
    if ((i + step) % 2) continue;
    if (across_columns)
      s.place(home, at, g, grain, falling, at);
    else
      s.place(at, home, grain, g, at, falling);
  }
}

// Explode: every block flies from one point (the middle, or the middle of
// the edge the effect travels away from) to its place.
int explode_units(const EffectScene& s) { return std::max(columns(s), rows(s)); }
void explode(const EffectScene& s, int step, int steps) {
  const int w = s.width(), h = s.height(), gx = s.grain_x, gy = s.grain_y;
  int ox = (w - gx) / 2, oy = (h - gy) / 2;
  switch (s.direction) {
    case direction::kRight: ox = 0; break;
    case direction::kLeft: ox = w - gx; break;
    case direction::kDown: oy = 0; break;
    case direction::kUp: oy = h - gy; break;
    default: break;
  }
  for (int y = 0; y < h; y += gy)
    for (int x = 0; x < w; x += gx) {
      const int px = ox + static_cast<int>(static_cast<long long>(x - ox) * step / steps);
      const int py = oy + static_cast<int>(static_cast<long long>(y - oy) * step / steps);
      s.place(x, y, gx, gy, px, py);
    }
}

// Weave: strips side by side, every other one coming from the other end;
// rows of strips by default and sideways, columns up and down.
struct WeaveAxis {
  bool column_strips;
  int strip_size, strips, length, grain;
};
WeaveAxis weave_axis(const EffectScene& s) {
  if (vertical(s.direction)) return {true, s.grain_x, columns(s), s.height(), s.grain_y};
  return {false, s.grain_y, rows(s), s.width(), s.grain_x};
}
int weave_units(const EffectScene& s) {
  const WeaveAxis a = weave_axis(s);
  return ceil_div(a.length, a.grain);
}
void weave(const EffectScene& s, int step, int steps) {
  const WeaveAxis a = weave_axis(s);
  const int n = weave_units(s);
  const int from = std::min(a.length, done(step - 1, steps, n) * a.grain);
  const int to = std::min(a.length, done(step, steps, n) * a.grain);
  for (int i = 0; i < a.strips; ++i) {
    const bool from_start = (i % 2 == 0) != backwards(s.direction);
    const int start = from_start ? from : a.length - to;
    if (a.column_strips)
      s.reveal(i * a.strip_size, start, a.strip_size, to - from);
    else
      s.reveal(start, i * a.strip_size, to - from, a.strip_size);
  }
}

// Random: blocks in a scrambled order; with a direction, the picture
// comes in four bands the way it travels, each band's blocks scrambled.
std::vector<int> random_order(const EffectScene& s) {
  const int c = columns(s), r = rows(s);
  auto band = [&](int block) {
    const int col = block % c, row = block / c;
    switch (s.direction) {
      case direction::kRight: return col * 4 / c;
      case direction::kLeft: return (c - 1 - col) * 4 / c;
      case direction::kDown: return row * 4 / r;
      case direction::kUp: return (r - 1 - row) * 4 / r;
      default: return 0;
    }
  };
  std::vector<int> order(static_cast<size_t>(c) * r);
  std::iota(order.begin(), order.end(), 0);
  std::ranges::sort(order, [&](int a, int b) {
    const int ba = band(a), bb = band(b);
    if (ba != bb) return ba < bb;
    const unsigned ha = scramble(static_cast<unsigned>(a)), hb = scramble(static_cast<unsigned>(b));
    return ha != hb ? ha < hb : a < b;
  });
  return order;
}

// Spiral: blocks round and round from the edge inwards, clockwise (by
// default and to the right) or anticlockwise (to the left); up and down
// run the same spirals from the middle outwards.
std::vector<int> spiral_order(const EffectScene& s) {
  const int c = columns(s), r = rows(s);
  const bool clockwise = s.direction != direction::kLeft && s.direction != direction::kUp;
  // Anticlockwise from the top-left corner is clockwise on the grid turned
  // over its diagonal.
  const int w = clockwise ? c : r, h = clockwise ? r : c;
  std::vector<int> order;
  order.reserve(static_cast<size_t>(c) * r);
  auto add = [&](int x, int y) { order.push_back(clockwise ? y * c + x : x * c + y); };
  int left = 0, right = w - 1, top = 0, bottom = h - 1;
  while (left <= right && top <= bottom) {
    for (int x = left; x <= right; ++x) add(x, top);
    for (int y = top + 1; y <= bottom; ++y) add(right, y);
    if (top < bottom)
      for (int x = right - 1; x >= left; --x) add(x, bottom);
    if (left < right)
      for (int y = bottom - 1; y > top; --y) add(left, y);
    ++left, --right, ++top, --bottom;
  }
  if (vertical(s.direction)) std::ranges::reverse(order);
  return order;
}

// Diagonal: blocks along diagonals from one corner: top left by default
// and to the right, bottom right to the left, top right down, bottom left up.
std::vector<int> diagonal_order(const EffectScene& s) {
  const int c = columns(s), r = rows(s);
  auto key = [&](int block) {
    const int col = block % c, row = block / c;
    switch (s.direction) {
      case direction::kLeft: return (c - 1 - col) + (r - 1 - row);
      case direction::kDown: return (c - 1 - col) + row;
      case direction::kUp: return col + (r - 1 - row);
      default: return col + row;
    }
  };
  std::vector<int> order(static_cast<size_t>(c) * r);
  std::iota(order.begin(), order.end(), 0);
  std::ranges::sort(order, [&](int a, int b) { return key(a) != key(b) ? key(a) < key(b) : a < b; });
  return order;
}

int band_units(const EffectScene& s) { return bands(s); }

constexpr Effect kEffects[] = {
    {"blind", blind_units, blind, nullptr},
    {"crush", crush_units, crush, nullptr},
    {"diagonal", nullptr, nullptr, diagonal_order},
    {"drip", band_units, drip, nullptr},
    {"explode", explode_units, explode, nullptr},
    {"random", nullptr, nullptr, random_order},
    {"sand", band_units, sand, nullptr},
    {"slide", band_units, slide, nullptr},
    {"spiral", nullptr, nullptr, spiral_order},
    {"split", split_units, split, nullptr},
    {"weave", weave_units, weave, nullptr},
    {"wipe", band_units, wipe, nullptr},
};

}  // namespace

std::span<const Effect> effects() { return kEffects; }

void reveal_blocks(const EffectScene& s, const std::vector<int>& order, int step, int steps) {
  const int c = columns(s), n = static_cast<int>(order.size());
  for (int i = done(step - 1, steps, n); i < done(step, steps, n); ++i) {
    const int block = order[static_cast<size_t>(i)];
    s.reveal(block % c * s.grain_x, block / c * s.grain_y, s.grain_x, s.grain_y);
  }
}

void EffectScene::reveal(int x, int y, int w, int h) const { place(x, y, w, h, x, y); }

void EffectScene::place(int x, int y, int w, int h, int to_x, int to_y) const {
  const int pw = width(), ph = height();
  const int c0 = std::max({0, -x, -to_x});
  const int c1 = std::min({w, pw - x, pw - to_x});
  if (c1 <= c0) return;
  for (int r = 0; r < h; ++r) {
    const int sy = y + r, dy = to_y + r;
    if (sy < 0 || sy >= ph || dy < 0 || dy >= ph) continue;
    draw_pixels(screen, picture.x0 + to_x + c0, picture.y0 + dy,
                std::span(picture.row(sy) + x + c0, static_cast<size_t>(c1 - c0)));
  }
}

void EffectScene::squeeze(int x, int y, int w, int h) const {
  if (w <= 0 || h <= 0) return;
  const int pw = width(), ph = height();
  std::vector<std::uint8_t> line(static_cast<size_t>(w));
  for (int r = 0; r < h; ++r) {
    const int dy = y + r;
    if (dy < 0 || dy >= ph) continue;
    const int sy = static_cast<int>((2LL * r + 1) * ph / (2LL * h));
    for (int c = 0; c < w; ++c) line[c] = picture.row(sy)[(2LL * c + 1) * pw / (2LL * w)];
    const int c0 = std::max(0, -x), c1 = std::min(w, pw - x);
    if (c1 > c0)
      draw_pixels(screen, picture.x0 + x + c0, picture.y0 + dy,
                  std::span(line.data() + c0, static_cast<size_t>(c1 - c0)));
  }
}

}  // namespace kelvor::platform
