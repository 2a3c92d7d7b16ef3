// Code page 437, the PC's character set, and its glyphs in Unicode. Text is
// bytes everywhere else; conversion happens only at the terminal's edge.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvor::platform {

char32_t cp437_to_unicode(uint8_t code);
// The code whose glyph this is (control-code glyphs included); nullopt when
// the PC had no such character.
std::optional<uint8_t> unicode_to_cp437(char32_t cp);
void append_utf8(std::string& out, char32_t cp);
std::string cp437_to_utf8(std::string_view text);

}  // namespace kelvor::platform
