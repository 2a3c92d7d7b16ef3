// The PCX decoder on files built byte by byte: the kinds and headers no peer
// writes (CGA colours, old versions, windows off 0,0), run-length details,
// truncation, and the headers it must refuse.
#include <gtest/gtest.h>

#include "platform/kits/pcx_picture.h"
#include "tests/kits/pcx_bytes.h"

namespace kelvor::test {
namespace {

using platform::decode_pcx;
using platform::pc_colour;
using platform::PcxPicture;
using platform::PcxStatus;
using platform::Rgb;

std::vector<uint8_t> row_of_indices(const PcxPicture& pic, int y) {
  return {pic.indices.begin() + y * pic.width, pic.indices.begin() + (y + 1) * pic.width};
}

TEST(PcxDecoder, RefusesHeadersOfNoPicture) {
  struct Case {
    const char* what;
    PcxFields fields;
    PcxStatus status;
  } cases[] = {
      {"version 1", {.version = 1, .x2 = 7, .y2 = 7}, PcxStatus::kNotPcx},
      {"version 6", {.version = 6, .x2 = 7, .y2 = 7}, PcxStatus::kNotPcx},
      {"encoding 2", {.encoding = 2, .x2 = 7, .y2 = 7}, PcxStatus::kNotPcx},
      {"2 bits x 2 planes", {.bits = 2, .planes = 2, .x2 = 7, .y2 = 7}, PcxStatus::kUnknownLayout},
      {"4 bits x 4 planes", {.bits = 4, .planes = 4, .x2 = 7, .y2 = 7}, PcxStatus::kUnknownLayout},
      {"8 bits x 4 planes", {.bits = 8, .planes = 4, .x2 = 7, .y2 = 7}, PcxStatus::kUnknownLayout},
      {"1 bit x 0 planes", {.bits = 1, .planes = 0, .x2 = 7, .y2 = 7}, PcxStatus::kUnknownLayout},
      {"3 bits", {.bits = 3, .x2 = 7, .y2 = 7}, PcxStatus::kUnknownLayout},
      {"lines shorter than the width", {.x2 = 9, .y2 = 0, .bytes_per_line = 9}, PcxStatus::kUnknownLayout},
      {"right edge left of the left", {.x1 = 5, .x2 = 4, .y2 = 7}, PcxStatus::kBadSize},
      {"bottom above the top", {.y1 = 3, .x2 = 7, .y2 = 2}, PcxStatus::kBadSize},
      {"65536 wide", {.bits = 1, .x2 = 65535, .y2 = 0}, PcxStatus::kBadSize},
      {"65536 high", {.x2 = 0, .y2 = 65535}, PcxStatus::kBadSize},
      {"65535 x 65535", {.bits = 1, .x1 = 1, .y1 = 1, .x2 = 65535, .y2 = 65535}, PcxStatus::kBadSize},
      {"4097 x 4096", {.x2 = 4096, .y2 = 4095}, PcxStatus::kBadSize},
  };
  for (const Case& c : cases) {
    const PcxPicture pic = decode_pcx(pcx_file(c.fields, {0, 0, 0, 0}));
    EXPECT_EQ(pic.status, c.status) << c.what;
    EXPECT_TRUE(pic.refused()) << c.what;
    EXPECT_TRUE(pic.indices.empty() && pic.rgb.empty()) << c.what;
  }
  std::vector<uint8_t> bmp = pcx_file({.x2 = 7, .y2 = 7}, {});
  bmp[0] = 'B';
  EXPECT_EQ(decode_pcx(bmp).status, PcxStatus::kNotPcx);
  std::vector<uint8_t> cut = pcx_header_bytes({.x2 = 7, .y2 = 7});
  cut.resize(127);
  EXPECT_EQ(decode_pcx(cut).status, PcxStatus::kShortHeader);
  EXPECT_EQ(decode_pcx({}).status, PcxStatus::kShortHeader);
}

TEST(PcxDecoder, TheLargestPictureAllowedIsRead) {
  // 4096 x 4096 one-bit, a run of 63 white bytes at a time.
  std::vector<uint8_t> body;
  for (int i = 0; i < 4096 * 512 / 63 + 1; ++i) body.insert(body.end(), {0xFF, 0xFF});
  const PcxPicture pic = decode_pcx(pcx_file({.bits = 1, .x2 = 4095, .y2 = 4095}, body));
  EXPECT_EQ(pic.status, PcxStatus::kComplete);
  EXPECT_EQ(pic.indices.size(), 4096u * 4096u);
  EXPECT_EQ(pic.indices.back(), 1);
}

TEST(PcxDecoder, OneBitIsBlackAndWhiteWhateverTheHeaderPalette) {
  // 10 pixels in 2-byte lines; the header's triples say red and green, which
  // pcxtoppm would show, while the PC's two-colour modes (and ffmpeg) show
  // black and white.
  const PcxFields f{.version = 5, .bits = 1, .x2 = 9, .y2 = 1, .palette = {255, 0, 0, 0, 255, 0}};
  const PcxPicture pic = decode_pcx(pcx_file(f, pcx_run_length({0b10110000, 0b01000000, 0xFF, 0xC0})));
  ASSERT_EQ(pic.status, PcxStatus::kComplete);
  EXPECT_EQ(row_of_indices(pic, 0), (std::vector<uint8_t>{1, 0, 1, 1, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(row_of_indices(pic, 1), (std::vector<uint8_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(pic.palette, (std::vector<Rgb>{{0, 0, 0}, {255, 255, 255}}));
}

TEST(PcxDecoder, BitPlanesMakeColourNumbersLowPlaneFirst) {
  // 3 pixels, 4 planes of 1-byte lines (odd and unpadded); plane p is bit p.
  const std::vector<uint8_t> line = {0b10000000, 0b11000000, 0b01100000, 0b00100000};
  std::vector<uint8_t> triples(48);
  for (int i = 0; i < 48; ++i) triples[i] = static_cast<uint8_t>(i * 5);
  const PcxFields f{.bits = 1, .planes = 4, .x2 = 2, .y2 = 0, .bytes_per_line = 1, .palette = triples};
  const PcxPicture pic = decode_pcx(pcx_file(f, pcx_run_length(line)));
  ASSERT_EQ(pic.status, PcxStatus::kComplete);
  EXPECT_EQ(row_of_indices(pic, 0), (std::vector<uint8_t>{0b0011, 0b0110, 0b1100}));
  EXPECT_EQ(pic.colour_at(2, 0), (Rgb{180, 185, 190}));
}

TEST(PcxDecoder, OldVersionsShowThePcColoursAndLaterOnesTheirOwn) {
  // Version 0 had a fixed palette and 3 none: the header's triples are not
  // used then, nor when a writer left them empty.
  std::vector<uint8_t> own(48, 0);
  own[3 * 9] = 12, own[3 * 9 + 1] = 34, own[3 * 9 + 2] = 56;
  struct Case {
    uint8_t version;
    std::vector<uint8_t> triples;
    Rgb shown;
  } cases[] = {
      {0, own, pc_colour(9)}, {2, own, {12, 34, 56}}, {3, own, pc_colour(9)},
      {4, own, {12, 34, 56}}, {5, own, {12, 34, 56}}, {5, {}, pc_colour(9)},
  };
  for (const Case& c : cases) {
    const PcxFields f{.version = c.version, .bits = 4, .x2 = 1, .y2 = 0, .palette = c.triples};
    const PcxPicture pic = decode_pcx(pcx_file(f, {0x9A, 0}));
    ASSERT_EQ(pic.status, PcxStatus::kComplete) << int(c.version);
    EXPECT_EQ(row_of_indices(pic, 0), (std::vector<uint8_t>{9, 10}));
    EXPECT_EQ(pic.colour_at(0, 0), c.shown) << "version " << int(c.version);
  }
}

TEST(PcxDecoder, CgaPicturesTakeBackgroundAndColourSetFromTheHeader) {
  // Byte 0: background << 4; byte 3: colour burst off, set 1, bright.
  struct Case {
    uint8_t background, bits;
    int c1, c2, c3;
  } cases[] = {
      {0x00, 0x00, 2, 4, 6},    {0x10, 0x20, 10, 12, 14}, {0xF0, 0x40, 3, 5, 7},
      {0x40, 0x60, 11, 13, 15}, {0x00, 0x80, 3, 4, 7},    {0x00, 0xE0, 11, 12, 15},
  };
  for (const Case& c : cases) {
    const PcxFields f{.bits = 2, .x2 = 3, .y2 = 0, .palette = {c.background, 0, 0, c.bits}};
    const PcxPicture pic = decode_pcx(pcx_file(f, {0b00011011, 0}));
    ASSERT_EQ(pic.status, PcxStatus::kComplete);
    EXPECT_EQ(row_of_indices(pic, 0), (std::vector<uint8_t>{0, 1, 2, 3}));
    EXPECT_EQ(pic.palette,
              (std::vector<Rgb>{pc_colour(c.background >> 4), pc_colour(c.c1), pc_colour(c.c2), pc_colour(c.c3)}))
        << int(c.background) << " " << int(c.bits);
  }
  // A writer that put real colours in the first four triples meant them.
  const PcxFields rgb{.bits = 2, .x2 = 3, .y2 = 0, .palette = {0, 0, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90}};
  EXPECT_EQ(decode_pcx(pcx_file(rgb, {0b00011011, 0})).colour_at(3, 0), (Rgb{70, 80, 90}));
}

TEST(PcxDecoder, TwoHundredFiftySixColoursComeFromTheTableAfterTheMarker) {
  std::vector<uint8_t> table = vga_table();
  table[1 + 3 * 200] = 1, table[2 + 3 * 200] = 2, table[3 + 3 * 200] = 3;
  const PcxFields f{.x2 = 2, .y2 = 0, .bytes_per_line = 3};
  const PcxPicture pic = decode_pcx(pcx_file(f, pcx_run_length({200, 200, 0xC5}), {table}));
  ASSERT_EQ(pic.status, PcxStatus::kComplete);
  EXPECT_EQ(row_of_indices(pic, 0), (std::vector<uint8_t>{200, 200, 0xC5}));
  EXPECT_EQ(pic.colour_at(0, 0), (Rgb{1, 2, 3}));

  // The table may be followed by more bytes; read alone it is the same.
  const std::vector<uint8_t> trailed = pcx_file(f, pcx_run_length({200, 200, 0xC5}), {table, {0, 0x0C, 0}});
  EXPECT_EQ(decode_pcx(trailed).colour_at(0, 0), (Rgb{1, 2, 3}));
  platform::PcxHeader header;
  ASSERT_EQ(platform::read_pcx_header(trailed, header), PcxStatus::kComplete);
  EXPECT_EQ(platform::pcx_palette(header, trailed), pic.palette);

  // Without the table the picture shows in greys, and the caller is told.
  const PcxPicture bare = decode_pcx(pcx_file(f, pcx_run_length({200, 200, 0xC5})));
  EXPECT_EQ(bare.status, PcxStatus::kTruncated);
  EXPECT_TRUE(bare.palette_missing);
  EXPECT_EQ(bare.colour_at(2, 0), (Rgb{0xC5, 0xC5, 0xC5}));
}

TEST(PcxDecoder, TrueColourLinesHoldRedGreenAndBluePlanes) {
  // 2 pixels in odd 3-byte lines, the padding bytes not shown.
  const std::vector<uint8_t> line = {10, 11, 99, 20, 21, 99, 30, 31, 99};
  const PcxPicture pic =
      decode_pcx(pcx_file({.planes = 3, .x2 = 1, .y2 = 0, .bytes_per_line = 3}, pcx_run_length(line)));
  ASSERT_EQ(pic.status, PcxStatus::kComplete);
  ASSERT_TRUE(pic.true_colour());
  EXPECT_EQ(pic.rgb, (std::vector<Rgb>{{10, 20, 30}, {11, 21, 31}}));
}

TEST(PcxDecoder, RunsMayCrossLinesAndPlainBodiesAreRead) {
  // A run of 6 fills two 3-byte lines; C0h repeats nothing.
  const PcxFields f{.x2 = 2, .y2 = 2, .bytes_per_line = 3};
  const PcxPicture runs = decode_pcx(pcx_file(f, {0xC6, 7, 0xC0, 99, 1, 2, 3}));
  EXPECT_EQ(runs.indices, (std::vector<uint8_t>{7, 7, 7, 7, 7, 7, 1, 2, 3}));
  // Uncompressed: bytes of C0h and above are colours, not counts.
  PcxFields plain = f;
  plain.encoding = 0;
  const PcxPicture raw = decode_pcx(pcx_file(plain, {0xC6, 7, 0xC0, 99, 1, 2, 3, 0xFF, 0xC1}));
  EXPECT_EQ(raw.indices, (std::vector<uint8_t>{0xC6, 7, 0xC0, 99, 1, 2, 3, 0xFF, 0xC1}));
}

TEST(PcxDecoder, AWindowOffTheOriginKeepsItsSizeAndPlace) {
  const PcxFields f{.x1 = 100, .y1 = 50, .x2 = 103, .y2 = 51};
  const PcxPicture pic = decode_pcx(pcx_file(f, pcx_run_length({1, 2, 3, 4, 5, 6, 7, 8}), {vga_table()}));
  ASSERT_EQ(pic.status, PcxStatus::kComplete);
  EXPECT_EQ(pic.width, 4);
  EXPECT_EQ(pic.height, 2);
  EXPECT_EQ(pic.header.x1, 100);
  EXPECT_EQ(pic.header.y1, 50);
  EXPECT_EQ(row_of_indices(pic, 1), (std::vector<uint8_t>{5, 6, 7, 8}));
}

TEST(PcxDecoder, ATruncatedFileShowsWhatItHoldsAndCountsTheRest) {
  // Four 4-byte lines of 16 colours (8 pixels); the body stops after 2.5
  // lines, in the middle of a run's count and value.
  const PcxFields f{.bits = 4, .x2 = 7, .y2 = 3};
  const std::vector<uint8_t> body = {0x11, 0x22, 0x33, 0x44, 0xC4, 0x55, 0x66, 0x77, 0xC2};
  const PcxPicture pic = decode_pcx(pcx_file(f, body));
  EXPECT_EQ(pic.status, PcxStatus::kTruncated);
  EXPECT_FALSE(pic.refused());
  EXPECT_EQ(pic.missing_bytes, 6u);
  EXPECT_EQ(row_of_indices(pic, 0), (std::vector<uint8_t>{1, 1, 2, 2, 3, 3, 4, 4}));
  EXPECT_EQ(row_of_indices(pic, 1), (std::vector<uint8_t>(8, 5)));
  EXPECT_EQ(row_of_indices(pic, 2), (std::vector<uint8_t>{6, 6, 7, 7, 0, 0, 0, 0}));
  EXPECT_EQ(row_of_indices(pic, 3), (std::vector<uint8_t>(8, 0)));
  // A header and nothing more is a picture of colour 0.
  const PcxPicture bare = decode_pcx(pcx_file(f, {}));
  EXPECT_EQ(bare.status, PcxStatus::kTruncated);
  EXPECT_EQ(bare.missing_bytes, 16u);
}

}  // namespace
}  // namespace kelvor::test
