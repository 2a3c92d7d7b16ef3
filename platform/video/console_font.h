// Glyphs for text on graphics screens, from Debian's console fonts (PSF1
// files of the console-setup-linux package, gzip-compressed): each code page
// 437 code finds its glyph through the font's Unicode table.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelvor::platform {

// A PSF1 font: glyphs of 8 pixels by `height` rows, and the Unicode
// characters each glyph shows.
struct PsfFont {
  int height = 0;
  std::vector<uint8_t> bitmaps;                // glyph after glyph, a byte a row, bit 7 leftmost
  std::vector<std::vector<char32_t>> unicode;  // per glyph; empty without a table
  int glyphs() const { return height ? static_cast<int>(bitmaps.size()) / height : 0; }
};

// Reads an uncompressed PSF1 font; nullopt when the bytes are not one (a
// wrong magic, a glyph table or Unicode table cut short).
std::optional<PsfFont> parse_psf1(std::span<const uint8_t> bytes);

// The 256 glyphs of code page 437 at one glyph height.
class PcGlyphs {
 public:
  // Picks each code's glyph from `font` by its Unicode character. A code the
  // font lacks gets the glyph of `shorter` drawn taller when given, else a
  // glyph of our own; 00h and FFh are blank.
  explicit PcGlyphs(const PsfFont& font, const PcGlyphs* shorter = nullptr);

  int height() const { return height_; }
  // The rows of the glyph of `code`, top first, bit 7 the leftmost pixel.
  std::span<const uint8_t> rows(uint8_t code) const {
    return {bitmaps_.data() + static_cast<size_t>(code) * height_, static_cast<size_t>(height_)};
  }
  // The codes whose glyphs are our own (the font had none for them).
  const std::vector<uint8_t>& own_glyphs() const { return own_; }

 private:
  int height_;
  std::vector<uint8_t> bitmaps_;
  std::vector<uint8_t> own_;
};

// The console font file for glyphs `height` rows high (8, 14 or 16).
std::string console_font_path(int height);

// The glyphs for text rows of `height` pixels, read from the console font at
// the first use and kept for the process (they never change). Throws
// std::runtime_error naming the file when it cannot be read.
const PcGlyphs& pc_glyphs(int height);

}  // namespace kelvor::platform
