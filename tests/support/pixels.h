// Small pictures of a graphics screen for tests: one string a pixel row,
// one character a pixel (its colour number in hexadecimal).
#pragma once
#include <string>
#include <vector>

#include "platform/video/graphics_screen.h"

namespace kelvor::test {

inline std::vector<std::string> picture(const platform::GraphicsScreen& screen, int x, int y, int w, int h) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::vector<std::string> rows;
  for (int r = 0; r < h; ++r) {
    std::string row;
    for (int c = 0; c < w; ++c) {
      const int colour = screen.point(x + c, y + r);
      row += colour < 0 ? '-' : kDigits[colour & 15];
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace kelvor::test
