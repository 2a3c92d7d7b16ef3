// libFuzzer target: any bytes as a PCX file. Run it with a memory cap
// (-rss_limit_mb, -malloc_limit_mb): nothing may be allocated beyond the
// pixels the header's window holds, which is refused past kMaxPcxPixels.
// A picture it reads must come out whole: one colour number or RGB value
// a pixel, every colour number within its palette, the palette the kind's
// size and the one the palette alone reads, and the body's shortfall no
// more than the body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/kits/pcx_picture.h"

using namespace kelvor::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  const PcxPicture pic = decode_pcx(file);
  PcxHeader header;
  if (read_pcx_header(file, header) != (pic.refused() ? pic.status : PcxStatus::kComplete)) std::abort();
  if (pic.refused()) {
    if (!pic.indices.empty() || !pic.rgb.empty() || !pic.palette.empty()) std::abort();
    return 0;
  }
  const size_t pixels = size_t(pic.width) * size_t(pic.height);
  if (pixels == 0 || pixels > kMaxPcxPixels) std::abort();
  const size_t body = size_t(pic.height) * header.planes * header.bytes_per_line;
  if (pic.missing_bytes > body) std::abort();
  if ((pic.status == PcxStatus::kTruncated) != (pic.missing_bytes > 0 || pic.palette_missing)) std::abort();
  if (header.kind() == PcxKind::kTrueColour) {
    if (pic.rgb.size() != pixels || !pic.indices.empty() || !pic.palette.empty()) std::abort();
    return 0;
  }
  if (pic.indices.size() != pixels || pic.palette.size() != size_t(header.colours())) std::abort();
  for (uint8_t colour : pic.indices)
    if (colour >= pic.palette.size()) std::abort();
  bool missing = false;
  if (pic.palette != pcx_palette(header, file, &missing) || missing != pic.palette_missing) std::abort();
  return 0;
}
