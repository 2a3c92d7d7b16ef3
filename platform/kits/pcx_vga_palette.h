// Within the PCX decoder: the 256-colour table that follows a 0Ch marker.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/video/palette.h"

namespace kelvor::platform {

// The 256 colours after the marker byte at `marker`, or empty when no
// marker stands there or the table does not fit in the file after it.
std::vector<Rgb> vga_palette_at(std::span<const uint8_t> file, size_t marker);

}  // namespace kelvor::platform
