// The PCX decoder against real peers: pictures of every kind written by
// ImageMagick, netpbm's ppmtopcx, ffmpeg and Pillow, decoded by ours and
// by ImageMagick, netpbm's pcxtoppm and ffmpeg to RGB, which must agree.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kits/pcx_picture.h"
#include "tests/support/files.h"
#include "tests/support/shell_output.h"

namespace kelvor::test {
namespace {

using platform::decode_pcx;
using platform::PcxPicture;
using platform::PcxStatus;

constexpr int kWidth = 37, kHeight = 21;  // odd, so lines are padded or odd

// A PPM of `colours` colours (black and white for 2), or of many colours
// for 0, in a pattern that changes along both axes.
std::string source_ppm(int colours) {
  std::string out = "P6\n" + std::to_string(kWidth) + " " + std::to_string(kHeight) + "\n255\n";
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int i = colours ? (x / 3 + y / 2 + x * y) % colours : 0;
      if (colours == 2)
        out.append(3, i ? '\xFF' : '\0');
      else if (colours)
        out += {char(i * 67 % 256), char((i * 131 + 40) % 256), char((i * 29 + 200) % 256)};
      else
        out += {char(x * 7 % 256), char(y * 12 % 256), char(x * y % 256)};
    }
  return out;
}

std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string our_rgb(const PcxPicture& pic) {
  std::string out;
  for (int y = 0; y < pic.height; ++y)
    for (int x = 0; x < pic.width; ++x) {
      const platform::Rgb c = pic.colour_at(x, y);
      out += {char(c.r), char(c.g), char(c.b)};
    }
  return out;
}

struct Maker {
  const char* name;
  int colours;          // of the source picture
  const char* command;  // {src} and {out} stand for the files
  int bits, planes, encoding;
};

// Every kind the format has that these writers make.
const Maker kMakers[] = {
    {"ppmtopcx black and white", 2, "ppmtopcx {src}", 1, 1, 1},
    {"ppmtopcx -planes 2", 4, "ppmtopcx -planes 2 {src}", 1, 2, 1},
    {"ppmtopcx -planes 3", 8, "ppmtopcx -planes 3 {src}", 1, 3, 1},
    {"ppmtopcx -planes 4", 16, "ppmtopcx -planes 4 {src}", 1, 4, 1},
    {"ppmtopcx -packed 4 colours", 4, "ppmtopcx -packed {src}", 2, 1, 1},
    {"ppmtopcx -packed 16 colours", 16, "ppmtopcx -packed {src}", 4, 1, 1},
    {"ppmtopcx -8bit", 16, "ppmtopcx -8bit {src}", 8, 1, 1},
    {"ppmtopcx 240 colours", 256, "ppmtopcx {src}", 8, 1, 1},
    {"ppmtopcx -24bit", 16, "ppmtopcx -24bit {src}", 8, 3, 1},
    {"ppmtopcx many colours", 0, "ppmtopcx {src}", 8, 3, 1},
    {"ImageMagick palette", 16, "convert {src} -type palette {out}", 8, 1, 1},
    {"ImageMagick palette plain", 16, "convert {src} -type palette -compress none {out}", 8, 1, 0},
    {"ImageMagick true colour", 0, "convert {src} {out}", 8, 3, 1},
    {"ImageMagick true colour plain", 0, "convert {src} -compress none {out}", 8, 3, 0},
    {"ffmpeg monob", 2, "ffmpeg -v error -i {src} -pix_fmt monob {out}", 1, 1, 1},
    {"ffmpeg pal8", 16, "ffmpeg -v error -i {src} -pix_fmt pal8 {out}", 8, 1, 1},
    {"ffmpeg gray", 256, "ffmpeg -v error -i {src} -pix_fmt gray {out}", 8, 1, 1},
    {"ffmpeg rgb24", 0, "ffmpeg -v error -i {src} -pix_fmt rgb24 {out}", 8, 3, 1},
    {"Pillow 1", 2, "/usr/bin/python3 -c \"from PIL import Image; Image.open('{src}').convert('1').save('{out}')\"", 1,
     1, 1},
    {"Pillow L", 256, "/usr/bin/python3 -c \"from PIL import Image; Image.open('{src}').convert('L').save('{out}')\"",
     8, 1, 1},
    {"Pillow P", 16,
     "/usr/bin/python3 -c \"from PIL import Image; Image.open('{src}').convert('P', palette=Image.ADAPTIVE, "
     "colors=16).save('{out}')\"",
     8, 1, 1},
    {"Pillow RGB", 0, "/usr/bin/python3 -c \"from PIL import Image; Image.open('{src}').save('{out}')\"", 8, 3, 1},
};

std::string replaced(std::string s, const std::string& from, const std::string& to) {
  // On past each replacement: the folder's name may hold the placeholder.
  for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
  return s;
}

std::string make_pcx(const Maker& m, const std::filesystem::path& dir) {
  const std::filesystem::path src = dir / "src.ppm", out = dir / "out.pcx";
  std::ofstream(src, std::ios::binary) << source_ppm(m.colours);
  std::filesystem::remove(out);
  std::string command = replaced(replaced(m.command, "{src}", src.string()), "{out}", out.string());
  if (std::string(m.command).find("{out}") == std::string::npos) command += " > " + out.string() + " 2>/dev/null";
  std::system(command.c_str());
  return read_bytes(out);
}

// The pixels of a binary PPM (maxval 255), without its header.
std::string ppm_pixels(const std::string& ppm) {
  size_t at = 0;
  for (int field = 0; field < 4; ++field) {
    at = ppm.find_first_not_of(" \t\r\n", at);
    at = ppm.find_first_of(" \t\r\n", at);
  }
  return at == std::string::npos ? std::string() : ppm.substr(at + 1);
}

struct Reader {
  const char* name;
  const char* command;  // {in} stands for the file
  bool ppm = false;     // writes a PPM rather than bare RGB
};

const Reader kReaders[] = {
    {"ImageMagick", "convert {in} -depth 8 rgb:- 2>/dev/null"},
    {"pcxtoppm", "pcxtoppm {in} 2>/dev/null", true},
    {"ffmpeg", "ffmpeg -v error -i {in} -f rawvideo -pix_fmt rgb24 - 2>/dev/null"},
};

// Where a reader is known to differ from how the PC showed a picture.
bool reader_skips(const Reader& r, const Maker& m) {
  // ImageMagick shows one-bit pictures inverted (0 white); the PC's two-
  // colour modes showed 0 black and 1 white, as ffmpeg does, and pcxtoppm
  // too as long as the header's first two triples are black and white
  // (otherwise it shows those: the sources here are black and white).
  if (std::string(r.name) == "ImageMagick" && m.bits == 1 && m.planes == 1) return true;
  // pcxtoppm refuses uncompressed bodies.
  if (std::string(r.name) == "pcxtoppm" && m.encoding == 0) return true;
  return false;
}

class PcxPeers : public testing::TestWithParam<Maker> {};

TEST_P(PcxPeers, DecodesAsThePeersShowIt) {
  if (!commands_available("convert ppmtopcx pcxtoppm ffmpeg /usr/bin/python3"))
    GTEST_SKIP() << "ImageMagick, netpbm, ffmpeg and Pillow are test peers here";
  TempDir dir("kelvor-pcx-peers");
  const Maker& m = GetParam();
  {
    const std::string file = make_pcx(m, dir.path());
    ASSERT_GT(file.size(), 128u) << m.name << " wrote no picture";
    const PcxPicture pic = decode_pcx({reinterpret_cast<const uint8_t*>(file.data()), file.size()});
    ASSERT_EQ(pic.status, PcxStatus::kComplete) << m.name;
    EXPECT_EQ(pic.header.bits_per_pixel, m.bits) << m.name;
    EXPECT_EQ(pic.header.planes, m.planes) << m.name;
    EXPECT_EQ(pic.header.encoding, m.encoding) << m.name;
    ASSERT_EQ(pic.width, kWidth) << m.name;
    ASSERT_EQ(pic.height, kHeight) << m.name;
    const std::string ours = our_rgb(pic);
    const std::string in = (dir.path() / "out.pcx").string();
    for (const Reader& r : kReaders) {
      if (reader_skips(r, m)) continue;
      std::string theirs = shell_output(replaced(r.command, "{in}", in));
      if (r.ppm) theirs = ppm_pixels(theirs);
      EXPECT_TRUE(theirs == ours) << m.name << " read by " << r.name << ": " << theirs.size() << " bytes against "
                                  << ours.size();
    }
  }
}

// A file cut in the middle of its body shows the lines before the cut as the
// peer shows the whole file, and colour 0 below the line it stopped in.
TEST(PcxPeersCut, ACutFileShowsWhatItHolds) {
  if (!commands_available("ppmtopcx pcxtoppm")) GTEST_SKIP() << "netpbm is a test peer here";
  TempDir dir("kelvor-pcx-cut");
  const Maker planes{"", 16, "ppmtopcx -planes 4 {src}", 1, 4, 1};
  std::string file = make_pcx(planes, dir.path());
  const std::string whole = ppm_pixels(shell_output("pcxtoppm " + (dir.path() / "out.pcx").string() + " 2>/dev/null"));
  ASSERT_EQ(whole.size(), size_t{kWidth} * kHeight * 3);
  file.resize(128 + (file.size() - 128) / 2);
  const PcxPicture pic = decode_pcx({reinterpret_cast<const uint8_t*>(file.data()), file.size()});
  ASSERT_EQ(pic.status, PcxStatus::kTruncated);
  const size_t line_bytes = size_t{pic.header.planes} * pic.header.bytes_per_line;
  const size_t rows_missing = (pic.missing_bytes + line_bytes - 1) / line_bytes;
  ASSERT_GT(rows_missing, 1u);
  ASSERT_LT(rows_missing, size_t{kHeight});
  const std::string ours = our_rgb(pic);
  const size_t row = size_t{kWidth} * 3, whole_rows = kHeight - rows_missing;
  EXPECT_TRUE(ours.compare(0, whole_rows * row, whole, 0, whole_rows * row) == 0);
  const platform::Rgb zero = pic.palette[0];
  for (size_t i = (whole_rows + 1) * row; i < ours.size(); i += 3)
    ASSERT_TRUE(ours[i] == char(zero.r) && ours[i + 1] == char(zero.g) && ours[i + 2] == char(zero.b)) << i;
}

INSTANTIATE_TEST_SUITE_P(EveryKindTheyWrite, PcxPeers, testing::ValuesIn(kMakers),
                         [](const testing::TestParamInfo<Maker>& p) {
                           std::string name;
                           for (char c : std::string(p.param.name))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
}  // namespace kelvor::test
