// PCX files as the kits open them: by their DOS name, read whole, decoded,
// and the decoder's verdict turned into the kits' result codes.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/kits/kit_results.h"
#include "platform/video/palette.h"

namespace kelvor::platform {

class Dos;

struct KitPicture {
  int width = 0, height = 0;
  std::vector<Rgb> palette;           // a paletted picture's colours; empty for 24-bit
  std::vector<std::uint8_t> indices;  // paletted: width x height colour numbers, row after row
  std::vector<Rgb> rgb;               // 24-bit: width x height colours
  bool truncated = false;             // the file ended before the picture did: the rest is colour 0

  bool true_colour() const { return palette.empty(); }
};

// kOk; kFileNotOpened when the file does not open, kReadError when it is
// shorter than a header, kNotPcx when the header is no PCX picture's. A
// picture cut short is kOk with `truncated` set. Without `pixels` only the
// size and palette are filled.
KitResult read_pcx_picture(Dos& dos, std::string_view name, KitPicture& picture, bool pixels = true);

class ColourFit;
// Row y of the picture in the colour numbers of a display type.
void fitted_row(const KitPicture& picture, const ColourFit& fit, int y, std::span<std::uint8_t> colours);

}  // namespace kelvor::platform
