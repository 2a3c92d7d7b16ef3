#include "common/box.h"

#include <utility>

#include "common/number_form.h"
#include "common/rounding.h"

namespace kelvor::common {

namespace {
constexpr uint8_t kTopLeft = 218, kTopRight = 191, kBottomLeft = 192, kBottomRight = 217;
constexpr uint8_t kHorizontal = 196, kVertical = 179;

void report_bad_parameters(Console& console, double left, double top, double right, double bottom) {
  auto value = [](double v) { return print_form_single(static_cast<float>(v)); };
  console.print("Error in box parameters");
  console.print(value(left));
  console.next_zone();
  console.print(value(top));
  console.next_zone();
  console.print(value(right));
  console.next_zone();
  console.print_line(value(bottom));
}
}  // namespace

void draw_box(Console& console, double left, double top, double right, double bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left < 1 || right > platform::TextScreen::kCols || top < 1 || bottom > platform::TextScreen::kRows) {
    report_bad_parameters(console, left, top, right, bottom);
    return;
  }
  auto whole = [](double v) { return static_cast<int>(round_half_even(v)); };
  const int l = whole(left), t = whole(top), r = whole(right), b = whole(bottom);
  auto& screen = console.screen();
  // One column wide: the left edge alone.
  auto edge = [&](int row, uint8_t first, uint8_t last) {
    screen.locate(row, l);
    screen.put_glyph(first);
    if (r == l) return;
    for (int i = 0; i < r - l - 1; ++i) screen.put_glyph(kHorizontal);
    screen.put_glyph(last);
  };
  edge(t, kTopLeft, kTopRight);
  screen.show_cursor(false);
  for (int row = t + 1; row < b; ++row) {
    screen.locate(row, l);
    screen.put_glyph(kVertical);
    screen.locate(row, r);
    screen.put_glyph(kVertical);
  }
  edge(b, kBottomLeft, kBottomRight);
}

}  // namespace kelvor::common
