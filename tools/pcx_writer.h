// A PCX writer for build steps: 16-colour pictures as four bit planes,
// each plane's line run-length coded on its own, the colours in the header.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/video/palette.h"

namespace kelvor::tools {

struct SixteenColourPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // colour numbers 0-15, row after row
  std::array<platform::Rgb, 16> palette{};
};

// The whole file: header (version 5) and body.
std::vector<uint8_t> write_pcx(const SixteenColourPicture& picture);

}  // namespace kelvor::tools
