// PCX pictures for the picture tools' tests: 256 colours, one byte a pixel,
// each pixel's colour given by a function of its place.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/kits/pcx_bytes.h"
#include "tests/support/files.h"

namespace kelvor::test {

using PixelColour = std::function<uint8_t(int x, int y)>;

inline std::string pcx_256(int width, int height, const PixelColour& colour) {
  PcxFields f;
  f.x2 = static_cast<uint16_t>(width - 1);
  f.y2 = static_cast<uint16_t>(height - 1);
  const int bytes_per_line = (width + 1) / 2 * 2;
  std::vector<uint8_t> raw;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < bytes_per_line; ++x) raw.push_back(x < width ? colour(x, y) : 0);
  std::vector<uint8_t> table = vga_table();
  for (int c = 1; c < 256; ++c) table[1 + 3 * c] = static_cast<uint8_t>(c);  // every colour its own red
  const std::vector<uint8_t> bytes = pcx_file(f, pcx_run_length(raw), {table});
  return std::string(bytes.begin(), bytes.end());
}

inline void write_pcx_256(const std::filesystem::path& path, int width, int height, const PixelColour& colour) {
  write_file(path, pcx_256(width, height, colour));
}

// 16 colours, 4 bits a pixel in one plane (the first pixel in the high
// half of a byte), with the header's palette of the PC's 16 colours.
inline std::string pcx_16(int width, int height, const PixelColour& colour) {
  PcxFields f;
  f.bits = 4;
  f.x2 = static_cast<uint16_t>(width - 1);
  f.y2 = static_cast<uint16_t>(height - 1);
  static constexpr uint8_t kPc[16][3] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                                         {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                                         {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                                         {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
  for (const auto& rgb : kPc) f.palette.insert(f.palette.end(), rgb, rgb + 3);
  const int bytes_per_line = (width * 4 + 15) / 16 * 2;
  std::vector<uint8_t> raw;
  for (int y = 0; y < height; ++y)
    for (int b = 0; b < bytes_per_line; ++b) {
      const auto nibble = [&](int x) { return x < width ? colour(x, y) & 15 : 0; };
      raw.push_back(static_cast<uint8_t>(nibble(2 * b) << 4 | nibble(2 * b + 1)));
    }
  const std::vector<uint8_t> bytes = pcx_file(f, pcx_run_length(raw));
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace kelvor::test
