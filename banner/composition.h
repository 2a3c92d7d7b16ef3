// A message in big letters: its preparation, the glyph of each character
// and the seven rows that draw it.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "banner/glyph_table.h"

namespace kelvor::banner {

// Row r of a banner: for every message character its five cells (a blank or
// the output character) and two blanks.
using BannerRows = std::array<std::string, BannerGlyphTable::kRows>;

// The typed line with "a" to "z" raised to capitals; nothing else changes.
std::string prepare_message_text(std::string_view line);

// The glyph number of every character of a prepared message. A character
// that the table lacks (a "?", an accented letter) is drawn as a blank, so
// the banner keeps seven columns for it.
std::vector<int> look_up_glyphs(std::string_view prepared);

// The seven rows of a prepared message of any length (the working tables
// grow with it; rows longer than the 80 columns fold on the device).
BannerRows compose_banner_rows(std::string_view prepared, char output_character);

}  // namespace kelvor::banner
