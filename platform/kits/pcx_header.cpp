/*
 * Reads the fixed header of a PCX file and checks it before its numbers are used as sizes.
 * read_pcx_header fills the fields first and tests them afterwards, so a header can hold refused
 * values and the status must be looked at. kind() and colours() count on a layout that
 * known_layout accepts.
 */
#include <algorithm>

#include "platform/kits/pcx_picture.h"

namespace kelvor::platform {

namespace {

constexpr uint8_t kPcxMarker = 10;

// Low byte first: 0x3F, 0x01 is 319. The offset is not checked here; the length test in
// read_pcx_header has to come first.
uint16_t word_at(std::span<const uint8_t> file, size_t offset) {
  return static_cast<uint16_t>(file[offset] | (file[offset + 1] << 8));
}

bool known_version(uint8_t v) { return v == 0 || v == 2 || v == 3 || v == 4 || v == 5; }

// Bits per pixel and planes of the kinds the format has.
bool known_layout(uint8_t bits, uint8_t planes) {
  if (bits == 1) return planes >= 1 && planes <= 4;
  if (bits == 2 || bits == 4) return planes == 1;
  if (bits == 8) return planes == 1 || planes == 3;
  return false;
}

PcxStatus check_size(const PcxHeader& h) {
  // Must precede the subtractions, which are unsigned and would wrap. The corners are inclusive: 0
  // to 319 is 320 pixels, and 0 to 65535 is one too many.
  if (h.x2 < h.x1 || h.y2 < h.y1) return PcxStatus::kBadSize;
  const size_t width = size_t{h.x2} - h.x1 + 1;
  const size_t height = size_t{h.y2} - h.y1 + 1;
  if (width > 0xFFFF || height > 0xFFFF || width * height > kMaxPcxPixels) return PcxStatus::kBadSize;
  return PcxStatus::kComplete;
}

}  // namespace

PcxKind PcxHeader::kind() const {
  switch (bits_per_pixel) {
    case 1: return planes == 1 ? PcxKind::kMono : PcxKind::kPlanes;
    case 2: return PcxKind::kCga;
    case 4: return PcxKind::kNibbles;
    default: return planes == 1 ? PcxKind::kIndexed256 : PcxKind::kTrueColour;
  }
}

// Planes add bits: 1 bit in 4 planes gives 16 colours.
int PcxHeader::colours() const { return kind() == PcxKind::kTrueColour ? 0 : 1 << (bits_per_pixel * planes); }

PcxStatus read_pcx_header(std::span<const uint8_t> file, PcxHeader& h) {
  // The marker is tested before the length, so a short file of another kind is kNotPcx, while an
  // empty one is kShortHeader.
  if (!file.empty() && file[0] != kPcxMarker) return PcxStatus::kNotPcx;
  if (file.size() < kPcxHeaderBytes) return PcxStatus::kShortHeader;
  h.version = file[1];
  h.encoding = file[2];
  h.bits_per_pixel = file[3];
  h.x1 = word_at(file, 4);
  h.y1 = word_at(file, 6);
  h.x2 = word_at(file, 8);
  h.y2 = word_at(file, 10);
  h.hres = word_at(file, 12);
  h.vres = word_at(file, 14);
  std::copy_n(file.begin() + 16, h.palette.size(), h.palette.begin());
  h.planes = file[65];
  h.bytes_per_line = word_at(file, 66);
  h.palette_info = word_at(file, 68);
  if (!known_version(h.version) || h.encoding > 1) return PcxStatus::kNotPcx;
  if (!known_layout(h.bits_per_pixel, h.planes)) return PcxStatus::kUnknownLayout;
  if (const PcxStatus size = check_size(h); size != PcxStatus::kComplete) return size;
  // Each plane's line must hold the width's pixels; more is padding.
  const size_t line_bits = size_t{h.bits_per_pixel} * static_cast<size_t>(h.width());
  // A 321-pixel line of 1 bit needs 41 bytes: 40 hold only 320 bits and are refused.
  if (size_t{h.bytes_per_line} * 8 < line_bits) return PcxStatus::kUnknownLayout;
  return PcxStatus::kComplete;
}

}  // namespace kelvor::platform
