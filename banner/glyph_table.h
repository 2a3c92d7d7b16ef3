// The built-in glyph table: 42 characters, each seven rows of one of 26
// five-cell row patterns.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace kelvor::banner {

struct BannerGlyphTable {
  static constexpr int kGlyphs = 42;
  static constexpr int kPatterns = 26;
  static constexpr int kCells = 5;
  static constexpr int kRows = 7;
  // Cell values of a row pattern.
  static constexpr uint8_t kBlankCell = 1;
  static constexpr uint8_t kMarkCell = 2;
  // The glyph that stands for a blank.
  static constexpr int kBlankGlyph = 42;

  using Pattern = std::array<uint8_t, kCells>;
  using GlyphRows = std::array<uint8_t, kRows>;  // pattern numbers, top row first

  // Glyph number n (1 to 42) is characters[n - 1].
  static const std::array<char, kGlyphs> characters;
  // Pattern number p (1 to 26) is patterns[p - 1].
  static const std::array<Pattern, kPatterns> patterns;
  static const std::array<GlyphRows, kGlyphs> glyphs;

  // The glyph number of a character (1 to 42), or 0 when it has none.
  static int glyph_number(char ch);
  // Checked: a number outside the table throws std::out_of_range.
  static const Pattern& pattern(int number) { return patterns.at(static_cast<size_t>(number - 1)); }
  static const GlyphRows& glyph(int number) { return glyphs.at(static_cast<size_t>(number - 1)); }
};

}  // namespace kelvor::banner
