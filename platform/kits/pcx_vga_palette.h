// Within the PCX decoder: where the body ends, and the 256-colour table
// that follows it after a 0Ch marker.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/kits/pcx_picture.h"

namespace kelvor::platform {

inline constexpr size_t kNoBodyEnd = static_cast<size_t>(-1);

// The offset just past a header's body in `file`, or kNoBodyEnd when the
// file ends first.
size_t pcx_body_end(const PcxHeader& header, std::span<const uint8_t> file);

// The 256 colours of the table right after the body, or else of one ending
// the file after the body; without either (or without the body's end),
// greys, and *missing set.
std::vector<Rgb> vga_colours(std::span<const uint8_t> file, size_t body_end, bool* missing);

}  // namespace kelvor::platform
