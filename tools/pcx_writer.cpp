#include "tools/pcx_writer.h"

#include <cstddef>

namespace kelvor::tools {

namespace {

void put_word(std::vector<uint8_t>& out, size_t at, int value) {
  out[at] = static_cast<uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

std::vector<uint8_t> header(const SixteenColourPicture& p, int bytes_per_line) {
  std::vector<uint8_t> h(128, 0);
  h[0] = 10;  // the format's marker
  h[1] = 5;   // version
  h[2] = 1;   // run-length coded
  h[3] = 1;   // bits per pixel and plane
  put_word(h, 8, p.width - 1);
  put_word(h, 10, p.height - 1);
  put_word(h, 12, p.width);
  put_word(h, 14, p.height);
  for (size_t i = 0; i < 16; ++i) {
    h[16 + 3 * i] = p.palette[i].r;
    h[17 + 3 * i] = p.palette[i].g;
    h[18 + 3 * i] = p.palette[i].b;
  }
  h[65] = 4;  // planes
  put_word(h, 66, bytes_per_line);
  put_word(h, 68, 1);  // colour
  return h;
}

// Runs of up to 63 equal bytes as a count byte (C0h + n) and the value;
// a lone byte below C0h stands for itself.
void append_runs(std::vector<uint8_t>& out, const std::vector<uint8_t>& line) {
  for (size_t i = 0; i < line.size();) {
    size_t n = 1;
    while (i + n < line.size() && n < 63 && line[i + n] == line[i]) ++n;
    if (n > 1 || line[i] >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | n));
    out.push_back(line[i]);
    i += n;
  }
}

}  // namespace

std::vector<uint8_t> write_pcx(const SixteenColourPicture& p) {
  const int bytes_per_line = ((p.width + 15) / 16) * 2;  // even, as the format asks
  std::vector<uint8_t> out = header(p, bytes_per_line);
  std::vector<uint8_t> line(static_cast<size_t>(bytes_per_line));
  for (int y = 0; y < p.height; ++y)
    for (int plane = 0; plane < 4; ++plane) {
      std::fill(line.begin(), line.end(), uint8_t{0});
      for (int x = 0; x < p.width; ++x)
        if ((p.pixels[static_cast<size_t>(y) * p.width + x] >> plane) & 1)
          line[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
      append_runs(out, line);
    }
  return out;
}

}  // namespace kelvor::tools
