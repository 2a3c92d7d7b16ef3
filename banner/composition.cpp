/*
 * Turns a typed line into the seven rows of a banner. The text is raised to capitals first and
 * then passed to compose_banner_rows, which looks up each character as it stands and does no
 * raising of its own.
 */
#include "banner/composition.h"

#include "common/text_case.h"

namespace kelvor::banner {

std::string prepare_message_text(std::string_view line) { return common::upper(line); }

std::vector<int> look_up_glyphs(std::string_view prepared) {
  std::vector<int> numbers;
  numbers.reserve(prepared.size());
  for (char ch : prepared) {
    int n = BannerGlyphTable::glyph_number(ch);
    // Number 0 means the table has no such character. Putting the blank glyph in its place keeps
    // one number per character.
    numbers.push_back(n != 0 ? n : BannerGlyphTable::kBlankGlyph);
  }
  return numbers;
}

BannerRows compose_banner_rows(std::string_view prepared, char output_character) {
  const std::vector<int> glyphs = look_up_glyphs(prepared);
  BannerRows rows;
  for (size_t r = 0; r < rows.size(); ++r) {
    std::string& row = rows[r];
    // Each character takes five cells and two blanks, so a message of three needs 21 columns. An
    // empty message gives seven empty rows.
    row.reserve(glyphs.size() * (BannerGlyphTable::kCells + 2));
    for (int glyph : glyphs) {
      for (uint8_t cell : BannerGlyphTable::pattern(BannerGlyphTable::glyph(glyph).at(r)))
        row += cell == BannerGlyphTable::kMarkCell ? output_character : ' ';
      row += "  ";
    }
  }
  return rows;
}

}  // namespace kelvor::banner
