// PCX pictures as the paint programs of the PC wrote them: the 128-byte
// header, a run-length or plain body of scan lines (one line per plane, each
// bytes_per_line long), and for 256 colours a palette after a 0Ch marker at
// the end. The decoder reads every kind into colour numbers and a palette,
// or into RGB for 24-bit pictures, for the picture kits to load.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/video/palette.h"

namespace kelvor::platform {

// Pictures with more pixels than this are refused before anything is
// allocated (4096 x 4096: beyond any screen or scanner page of the PC).
inline constexpr size_t kMaxPcxPixels = size_t{4096} * 4096;
inline constexpr size_t kPcxHeaderBytes = 128;

// The kinds of picture the format has, by bits per pixel and planes.
enum class PcxKind {
  kMono,        // 1 bit x 1 plane: black and white
  kPlanes,      // 1 bit x 2, 3 or 4 planes: 4, 8 or 16 colours
  kCga,         // 2 bits x 1 plane: the CGA's four colours
  kNibbles,     // 4 bits x 1 plane: 16 colours
  kIndexed256,  // 8 bits x 1 plane: 256 colours
  kTrueColour,  // 8 bits x 3 planes: red, green and blue lines
};

// What became of a file: decoded in full or in part, or refused (and why).
enum class PcxStatus {
  kComplete,       // every scan line, and the palette the kind needs
  kTruncated,      // the file ended early: what it held is decoded, the rest is colour 0
  kShortHeader,    // fewer than 128 bytes: the header cannot be read
  kNotPcx,         // first byte not 10, or a version or encoding the format does not have
  kUnknownLayout,  // bits and planes of no kind, or lines too short for the width
  kBadSize,        // no pixels, a side beyond 16 bits, or more than kMaxPcxPixels
};

struct PcxHeader {
  uint8_t version = 0;   // 0, 2, 3, 4 or 5
  uint8_t encoding = 0;  // 1 run-length, 0 plain
  uint8_t bits_per_pixel = 0;
  uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the window, corners included
  uint16_t hres = 0, vres = 0;
  std::array<uint8_t, 48> palette{};  // 16 triples, 8 bits a channel
  uint8_t planes = 0;
  uint16_t bytes_per_line = 0;  // per plane
  uint16_t palette_info = 0;    // 1 colour, 2 greys

  // Only meaningful for a header read_pcx_header accepted.
  int width() const { return x2 - x1 + 1; }
  int height() const { return y2 - y1 + 1; }
  PcxKind kind() const;
  // Colours of the paletted kinds (2 to 256); 0 for 24-bit.
  int colours() const;
};

// Reads and checks the header: kComplete when it describes a picture this
// decoder can read (the body is not looked at), else the refusal.
PcxStatus read_pcx_header(std::span<const uint8_t> file, PcxHeader& header);

// The palette a paletted picture shows, `header.colours()` entries: black and
// white for one bit; for the CGA the background and colour set the header
// holds; the header's triples for 4 to 16 colours (the PC's default colours
// for versions 0 and 3, which kept none); for 256 colours the table after
// the 0Ch marker that follows the body (right after it, or ending the file),
// or greys when there is none. Empty for 24-bit.
std::vector<Rgb> pcx_palette(const PcxHeader& header, std::span<const uint8_t> file, bool* palette_missing = nullptr);

struct PcxPicture {
  PcxStatus status = PcxStatus::kNotPcx;
  PcxHeader header;
  int width = 0, height = 0;
  std::vector<Rgb> palette;      // paletted kinds, header.colours() entries
  std::vector<uint8_t> indices;  // paletted kinds: width x height colour numbers, row after row
  std::vector<Rgb> rgb;          // 24-bit: width x height colours, row after row
  size_t missing_bytes = 0;      // body bytes the file lacked (kTruncated)
  bool palette_missing = false;  // 256 colours without the 0Ch palette (kTruncated)

  bool refused() const { return status != PcxStatus::kComplete && status != PcxStatus::kTruncated; }
  bool true_colour() const { return !rgb.empty(); }
  // The colour shown at (x, y), either kind.
  Rgb colour_at(int x, int y) const;
};

// Decodes a whole PCX file held in memory. A refused file yields no pixels.
PcxPicture decode_pcx(std::span<const uint8_t> file);

}  // namespace kelvor::platform
