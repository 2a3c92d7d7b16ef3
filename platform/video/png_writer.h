// Indexed-colour PNG files of a graphics screen: each pixel's value is its
// colour number, the file's palette the screen's colours.
#pragma once
#include <filesystem>
#include <span>

#include "platform/video/graphics_screen.h"

namespace kelvor::platform {

// Writes the framebuffer as an indexed PNG of the screen's size in pixels,
// with as many palette entries as the mode has colours (the bit depth is the
// smallest that holds them). Throws std::runtime_error when the file cannot
// be written.
void write_screen_png(const GraphicsScreen& screen, const std::filesystem::path& file);

}  // namespace kelvor::platform
