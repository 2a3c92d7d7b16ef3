// libFuzzer target: any bytes as an uncompressed console font, and when they
// read as one, the code page 437 glyphs picked from it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/video/console_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto font = kelvor::platform::parse_psf1(std::span<const uint8_t>(data, size));
  if (!font) return 0;
  kelvor::platform::PcGlyphs glyphs(*font);
  volatile uint8_t sink = 0;
  for (int code = 0; code < 256; ++code)
    for (uint8_t row : glyphs.rows(static_cast<uint8_t>(code))) sink = sink ^ row;
  return 0;
}
