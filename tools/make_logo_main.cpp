// Build step: ZOLPAD's logo, the word KELVOR in BANNERX's glyphs on a
// 640 x 480 16-colour picture, written as a PCX file.
//
//   make_logo TARGET
#include <fstream>
#include <iostream>
#include <string_view>

#include "banner/glyph_table.h"
#include "tools/pcx_writer.h"

namespace {

using kelvor::banner::BannerGlyphTable;

constexpr std::string_view kWord = "KELVOR";
constexpr int kWidth = 640, kHeight = 480;
constexpr int kCell = 16;   // pixels a side of one glyph cell
constexpr int kShadow = 4;  // pixels the shadow lies right of and below a cell
constexpr int kBackground = 1, kShadowColour = 0, kLetterColour = 14;  // blue, black, yellow

void fill_cell(kelvor::tools::SixteenColourPicture& p, int x0, int y0, int colour) {
  for (int y = y0; y < y0 + kCell; ++y)
    for (int x = x0; x < x0 + kCell; ++x) p.pixels[static_cast<size_t>(y) * kWidth + x] = static_cast<uint8_t>(colour);
}

// Calls draw(x, y) with the top-left pixel of every marked cell of the word,
// a blank cell between letters, the whole centred.
template <class Draw>
void each_marked_cell(Draw draw) {
  const int cells = static_cast<int>(kWord.size()) * (BannerGlyphTable::kCells + 1) - 1;
  const int left = (kWidth - cells * kCell) / 2, top = (kHeight - BannerGlyphTable::kRows * kCell) / 2;
  for (size_t i = 0; i < kWord.size(); ++i) {
    const auto& rows = BannerGlyphTable::glyph(BannerGlyphTable::glyph_number(kWord[i]));
    for (int r = 0; r < BannerGlyphTable::kRows; ++r) {
      const auto& pattern = BannerGlyphTable::pattern(rows[static_cast<size_t>(r)]);
      for (int c = 0; c < BannerGlyphTable::kCells; ++c)
        if (pattern[static_cast<size_t>(c)] == BannerGlyphTable::kMarkCell)
          draw(left + (static_cast<int>(i) * (BannerGlyphTable::kCells + 1) + c) * kCell, top + r * kCell);
    }
  }
}

kelvor::tools::SixteenColourPicture logo() {
  kelvor::tools::SixteenColourPicture p{kWidth, kHeight, std::vector<uint8_t>(kWidth * kHeight, kBackground), {}};
  for (int i = 0; i < 16; ++i) p.palette[static_cast<size_t>(i)] = kelvor::platform::pc_colour(i);
  each_marked_cell([&](int x, int y) { fill_cell(p, x + kShadow, y + kShadow, kShadowColour); });
  each_marked_cell([&](int x, int y) { fill_cell(p, x, y, kLetterColour); });
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_logo TARGET\n";
    return 2;
  }
  const std::vector<uint8_t> file = kelvor::tools::write_pcx(logo());
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  if (!out.flush()) {
    std::cerr << "make_logo: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
