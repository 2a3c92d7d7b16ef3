// PCX files built byte by byte, for the kinds and faults no peer writes.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kelvor::test {

struct PcxFields {
  uint8_t version = 5;
  uint8_t encoding = 1;
  uint8_t bits = 8;
  uint8_t planes = 1;
  uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint16_t bytes_per_line = 0;        // 0: the smallest even count that holds the width
  std::vector<uint8_t> palette = {};  // the header's 48 bytes (zeros after what is given)
};

inline void put_word(std::vector<uint8_t>& out, size_t at, uint16_t v) {
  out[at] = static_cast<uint8_t>(v & 0xFF);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}

inline std::vector<uint8_t> pcx_header_bytes(const PcxFields& f) {
  std::vector<uint8_t> h(128, 0);
  h[0] = 10;
  h[1] = f.version;
  h[2] = f.encoding;
  h[3] = f.bits;
  put_word(h, 4, f.x1);
  put_word(h, 6, f.y1);
  put_word(h, 8, f.x2);
  put_word(h, 10, f.y2);
  put_word(h, 12, 72);
  put_word(h, 14, 72);
  for (size_t i = 0; i < f.palette.size() && i < 48; ++i) h[16 + i] = f.palette[i];
  h[65] = f.planes;
  uint16_t bpl = f.bytes_per_line;
  if (bpl == 0) {
    const int bits = (f.x2 - f.x1 + 1) * f.bits;
    bpl = static_cast<uint16_t>(((bits + 15) / 16) * 2);
  }
  put_word(h, 66, bpl);
  put_word(h, 68, 1);
  return h;
}

// Run-length codes `raw`: runs of equal bytes, and single bytes of C0h and
// above, as a count byte and the value; lone bytes below C0h as themselves.
inline std::vector<uint8_t> pcx_run_length(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < raw.size();) {
    size_t n = 1;
    while (i + n < raw.size() && raw[i + n] == raw[i] && n < 63) ++n;
    if (n > 1 || raw[i] >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | n));
    out.push_back(raw[i]);
    i += n;
  }
  return out;
}

// The 256-colour table after its marker, every colour black.
inline std::vector<uint8_t> vga_table() {
  std::vector<uint8_t> t(769, 0);
  t[0] = 0x0C;
  return t;
}

inline std::vector<uint8_t> pcx_file(const PcxFields& f, const std::vector<uint8_t>& body,
                                     std::initializer_list<std::vector<uint8_t>> tail = {}) {
  std::vector<uint8_t> out = pcx_header_bytes(f);
  out.insert(out.end(), body.begin(), body.end());
  for (const auto& t : tail) out.insert(out.end(), t.begin(), t.end());
  return out;
}

}  // namespace kelvor::test
