// The kits' palette buffers: 16-bit words whose bytes (low byte first) hold
// the number of colours in word 0 and from byte 2 on three bytes a colour,
// red, green and blue of 8 bits each: 770 bytes for 256 colours.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/kits/kit_results.h"
#include "platform/video/graphics_screen.h"

namespace kelvor::platform {

// kBadArgument when the buffer is too small for the colours.
KitResult write_palette_buffer(const std::vector<Rgb>& colours, std::span<std::int16_t> buffer);
// Nothing when the count is not 1 to 256 or the buffer too small for it.
std::optional<std::vector<Rgb>> read_palette_buffer(std::span<const std::int16_t> buffer);
// The screen shows colour number i as colours[i] (6 bits a channel, as the
// VGA's colour table holds them).
void program_palette(GraphicsScreen& screen, const std::vector<Rgb>& colours);

class Pc;
struct DisplayType;
// What both kits' palette calls do: the file's colours as `type` shows
// them into the buffer (the read's codes, or kBadArgument for a buffer too
// small); a buffer's colours onto the PC's screen, presented (kBadArgument
// for a buffer that holds none).
KitResult read_file_palette(Pc& pc, const DisplayType& type, std::string_view file, std::span<std::int16_t> buffer);
KitResult set_screen_palette(Pc& pc, std::span<const std::int16_t> buffer);

}  // namespace kelvor::platform
