#include "platform/video/console_font.h"

#include <zlib.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "platform/cp437.h"

namespace kelvor::platform {

namespace {

constexpr uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr uint8_t kMode512 = 0x01;
constexpr uint8_t kModeHasTable = 0x02;
constexpr uint16_t kSequenceStart = 0xFFFE;
constexpr uint16_t kGlyphEnd = 0xFFFF;
// The family's fonts are a few kilobytes; anything far larger is not one.
constexpr size_t kMostFontBytes = 1 << 20;

// Code page 437 glyphs that no font of the family has, 8 x 8, drawn after
// the PC's own character set.
struct OwnGlyph {
  uint8_t code;
  uint8_t rows[8];
};
constexpr OwnGlyph kOwnGlyphs[] = {
    {0x10, {0x80, 0xE0, 0xF8, 0xFE, 0xF8, 0xE0, 0x80, 0x00}},  // right-pointing triangle
    {0x11, {0x02, 0x0E, 0x3E, 0xFE, 0x3E, 0x0E, 0x02, 0x00}},  // left-pointing triangle
    {0x9E, {0xF8, 0xCC, 0xCC, 0xFA, 0xC6, 0xCF, 0xC6, 0xC7}},  // peseta sign
    {0xA9, {0x00, 0x00, 0x00, 0xFC, 0xC0, 0xC0, 0x00, 0x00}},  // reversed not sign
    {0xEC, {0x00, 0x00, 0x7E, 0xDB, 0xDB, 0x7E, 0x00, 0x00}},  // infinity
    {0xEF, {0x78, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x00}},  // intersection
    {0xF0, {0x00, 0xFC, 0x00, 0xFC, 0x00, 0xFC, 0x00, 0x00}},  // identical to
};

uint16_t word_at(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

// An 8-row glyph drawn `height` rows high, each row taken from the row it
// falls on.
void stretch(const uint8_t* rows8, int height, uint8_t* out) {
  for (int r = 0; r < height; ++r) out[r] = rows8[r * 8 / height];
}

std::vector<uint8_t> read_gzip_file(const std::string& path) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (f == nullptr) throw std::runtime_error("cannot read the console font " + path);
  std::unique_ptr<gzFile_s, int (*)(gzFile)> closer(f, gzclose);
  std::vector<uint8_t> bytes;
  uint8_t chunk[8192];
  for (;;) {
    int n = gzread(f, chunk, sizeof chunk);
    if (n < 0) throw std::runtime_error("the console font " + path + " is damaged");
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
    if (bytes.size() > kMostFontBytes) throw std::runtime_error("the console font " + path + " is too large");
  }
  return bytes;
}

}  // namespace

std::optional<PsfFont> parse_psf1(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4 || bytes[0] != kPsf1Magic[0] || bytes[1] != kPsf1Magic[1]) return std::nullopt;
  const uint8_t mode = bytes[2];
  PsfFont font;
  font.height = bytes[3];
  const size_t count = (mode & kMode512) ? 512 : 256;
  const size_t glyph_bytes = count * font.height;
  if (font.height == 0 || bytes.size() < 4 + glyph_bytes) return std::nullopt;
  font.bitmaps.assign(bytes.begin() + 4, bytes.begin() + 4 + static_cast<ptrdiff_t>(glyph_bytes));
  if (!(mode & kModeHasTable)) return font;

  font.unicode.resize(count);
  size_t at = 4 + glyph_bytes;
  for (size_t g = 0; g < count; ++g) {
    bool in_sequence = false;  // sequences of several characters are no single glyph's
    for (;;) {
      if (at + 2 > bytes.size()) return std::nullopt;
      const uint16_t u = word_at(bytes, at);
      at += 2;
      if (u == kGlyphEnd) break;
      if (u == kSequenceStart) in_sequence = true;
      if (!in_sequence) font.unicode[g].push_back(u);
    }
  }
  return font;
}

PcGlyphs::PcGlyphs(const PsfFont& font, const PcGlyphs* shorter)
    : height_(font.height), bitmaps_(256 * static_cast<size_t>(font.height), 0) {
  std::unordered_map<char32_t, int> glyph_of;
  for (size_t g = font.unicode.size(); g-- > 0;)
    for (char32_t u : font.unicode[g]) glyph_of[u] = static_cast<int>(g);

  for (int code = 1; code < 255; ++code) {
    uint8_t* out = bitmaps_.data() + static_cast<size_t>(code) * height_;
    auto it = glyph_of.find(cp437_to_unicode(static_cast<uint8_t>(code)));
    if (it != glyph_of.end() && it->second < font.glyphs()) {
      const uint8_t* glyph = font.bitmaps.data() + static_cast<size_t>(it->second) * height_;
      // A blank glyph for a character that is not a blank is a hole in the
      // font (the 14-row font's pilcrow): filled like a missing one.
      if (code == ' ' || std::any_of(glyph, glyph + height_, [](uint8_t row) { return row != 0; })) {
        std::copy_n(glyph, height_, out);
        continue;
      }
    }
    own_.push_back(static_cast<uint8_t>(code));
    if (shorter != nullptr) {
      stretch(shorter->rows(static_cast<uint8_t>(code)).data(), height_, out);
      continue;
    }
    for (const OwnGlyph& own : kOwnGlyphs)
      if (own.code == code) stretch(own.rows, height_, out);
  }
}

std::string console_font_path(int height) {
  return "/usr/share/consolefonts/Uni2-VGA" + std::to_string(height) + ".psf.gz";
}

const PcGlyphs& pc_glyphs(int height) {
  // Read once and never changed, so shared by every PC of the process.
  static std::mutex lock;
  static std::map<int, std::unique_ptr<PcGlyphs>> loaded;
  {
    std::lock_guard<std::mutex> guard(lock);
    if (auto it = loaded.find(height); it != loaded.end()) return *it->second;
  }
  const std::string path = console_font_path(height);
  std::vector<uint8_t> bytes = read_gzip_file(path);
  std::optional<PsfFont> font = parse_psf1(bytes);
  if (!font || font->height != height)
    throw std::runtime_error("the console font " + path + " is no PSF1 font of " + std::to_string(height) + " rows");
  // Where the family's 8-row font has a glyph a taller one lacks, it is
  // drawn taller.
  auto glyphs = std::make_unique<PcGlyphs>(*font, height != 8 ? &pc_glyphs(8) : nullptr);
  std::lock_guard<std::mutex> guard(lock);
  auto [it, inserted] = loaded.emplace(height, std::move(glyphs));
  return *it->second;
}

}  // namespace kelvor::platform
