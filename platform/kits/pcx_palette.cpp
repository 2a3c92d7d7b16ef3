// The colours each kind of PCX picture shows.
#include <algorithm>

#include "platform/kits/pcx_picture.h"
#include "platform/kits/pcx_vga_palette.h"

namespace kelvor::platform {

namespace {

constexpr size_t kVgaPaletteBytes = 768;
constexpr uint8_t kVgaPaletteMarker = 0x0C;

std::vector<Rgb> default_colours(int count) {
  std::vector<Rgb> colours;
  for (int i = 0; i < count; ++i) colours.push_back(pc_colour(i));
  return colours;
}

std::vector<Rgb> header_triples(const PcxHeader& h, int count) {
  std::vector<Rgb> colours;
  for (int i = 0; i < count; ++i) colours.push_back({h.palette[3 * i], h.palette[3 * i + 1], h.palette[3 * i + 2]});
  return colours;
}

// 4 to 16 colours: the header's triples, except where the program kept none
// there (version 0 wrote a fixed EGA palette, version 3 none at all, and
// some writers leave the table empty): then the PC's own 16 colours.
std::vector<Rgb> sixteen_colours(const PcxHeader& h, int count) {
  const bool empty = std::all_of(h.palette.begin(), h.palette.begin() + 3 * count, [](uint8_t b) { return b == 0; });
  if (h.version == 0 || h.version == 3 || empty) return default_colours(count);
  return header_triples(h, count);
}

// The paint programs wrote a CGA picture's colours as the CGA sets them:
// the background in the high nibble of the header palette's first byte, and
// in the top three bits of its fourth byte the colour burst (set: off), the
// colour set (set: cyan, magenta, white) and the intensity. Nothing else of
// the first four triples is used then.
bool cga_form(const PcxHeader& h) {
  const auto& p = h.palette;
  if ((p[0] & 0x0F) != 0 || (p[3] & 0x1F) != 0) return false;
  return p[1] == 0 && p[2] == 0 && std::all_of(p.begin() + 4, p.begin() + 12, [](uint8_t b) { return b == 0; });
}

std::vector<Rgb> cga_colours(const PcxHeader& h) {
  if (!cga_form(h)) return header_triples(h, 4);
  const uint8_t bits = h.palette[3];
  const bool burst_off = bits & 0x80, set1 = bits & 0x40, bright = bits & 0x20;
  // With the colour burst off an RGB monitor shows cyan, red and white.
  const int set[3] = {burst_off || set1 ? 3 : 2, set1 && !burst_off ? 5 : 4, burst_off || set1 ? 7 : 6};
  std::vector<Rgb> colours{pc_colour(h.palette[0] >> 4)};
  for (int c : set) colours.push_back(pc_colour(c + (bright ? 8 : 0)));
  return colours;
}

std::vector<Rgb> greys() {
  std::vector<Rgb> colours;
  for (int i = 0; i < 256; ++i) colours.push_back({uint8_t(i), uint8_t(i), uint8_t(i)});
  return colours;
}

// The 256 colours after the marker byte at `marker`, or empty when no
// marker stands there or the table does not fit in the file after it.
std::vector<Rgb> vga_table_at(std::span<const uint8_t> file, size_t marker) {
  if (marker < kPcxHeaderBytes || marker >= file.size() || file.size() - marker < 1 + kVgaPaletteBytes ||
      file[marker] != kVgaPaletteMarker)
    return {};
  std::vector<Rgb> colours(256);
  for (size_t i = 0; i < 256; ++i)
    colours[i] = {file[marker + 1 + 3 * i], file[marker + 2 + 3 * i], file[marker + 3 + 3 * i]};
  return colours;
}

}  // namespace

std::vector<Rgb> vga_colours(std::span<const uint8_t> file, size_t body_end, bool* missing) {
  if (missing) *missing = false;
  if (body_end != kNoBodyEnd) {
    const size_t tail = 1 + kVgaPaletteBytes;
    if (std::vector<Rgb> after = vga_table_at(file, body_end); !after.empty()) return after;
    if (file.size() >= body_end + tail)
      if (std::vector<Rgb> at_end = vga_table_at(file, file.size() - tail); !at_end.empty()) return at_end;
  }
  if (missing) *missing = true;
  return greys();
}

std::vector<Rgb> pcx_palette(const PcxHeader& h, std::span<const uint8_t> file, bool* palette_missing) {
  if (palette_missing) *palette_missing = false;
  switch (h.kind()) {
    case PcxKind::kMono: return {Rgb{0, 0, 0}, Rgb{255, 255, 255}};
    case PcxKind::kCga: return cga_colours(h);
    case PcxKind::kPlanes:
    case PcxKind::kNibbles: return sixteen_colours(h, h.colours());
    case PcxKind::kTrueColour: return {};
    case PcxKind::kIndexed256: break;
  }
  return vga_colours(file, file.size() < kPcxHeaderBytes ? kNoBodyEnd : pcx_body_end(h, file), palette_missing);
}

}  // namespace kelvor::platform
