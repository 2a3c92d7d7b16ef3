// The PCX body: scan lines of every plane one after the other, run-length
// coded (a byte C0h + n repeats the next byte n times) or plain. Runs may
// run on from one line into the next, as some writers let them.
#include <algorithm>
#include <array>

#include "platform/kits/pcx_picture.h"
#include "platform/kits/pcx_vga_palette.h"

namespace kelvor::platform {

namespace {

class BodyReader {
 public:
  BodyReader(std::span<const uint8_t> body, bool run_length) : body_(body), run_length_(run_length) {}

  // Fills `line` from the body; returns how many bytes it got (fewer only
  // when the body ended).
  size_t fill(std::span<uint8_t> line) {
    size_t n = 0;
    while (n < line.size()) {
      if (run_left_ == 0) {
        n += copy_literals(line.subspan(n));
        if (n == line.size() || !next_run()) break;
      }
      const size_t k = std::min(run_left_, line.size() - n);
      std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(n), k, run_value_);
      n += k;
      run_left_ -= k;
    }
    return n;
  }
  // Passes over `count` bytes of the body; returns how many there were.
  size_t skip(size_t count) {
    size_t done = 0;
    while (done < count) {
      if (run_left_ == 0 && !next_run()) break;
      const size_t k = std::min(run_left_, count - done);
      done += k;
      run_left_ -= k;
    }
    return done;
  }
  size_t position() const { return pos_; }

 private:
  // The bytes ahead that stand for themselves (all of a plain body, those
  // below C0h in a run-length one), copied as they are, at most out.size().
  size_t copy_literals(std::span<uint8_t> out) {
    const size_t end = std::min(body_.size(), pos_ + out.size());
    size_t i = run_length_ ? pos_ : end;
    while (i < end && body_[i] < 0xC0) ++i;
    std::copy(body_.begin() + static_cast<std::ptrdiff_t>(pos_), body_.begin() + static_cast<std::ptrdiff_t>(i),
              out.begin());
    const size_t n = i - pos_;
    pos_ = i;
    return n;
  }

  bool next_run() {
    while (pos_ < body_.size()) {
      const uint8_t b = body_[pos_++];
      if (!run_length_ || b < 0xC0) {
        run_value_ = b;
        run_left_ = 1;
        return true;
      }
      if (pos_ == body_.size()) return false;
      run_value_ = body_[pos_++];
      run_left_ = b & 0x3F;
      if (run_left_ > 0) return true;
    }
    return false;
  }

  std::span<const uint8_t> body_;
  bool run_length_;
  size_t pos_ = 0;
  size_t run_left_ = 0;
  uint8_t run_value_ = 0;
};

// kSpread[b]: the 8 bits of b one a byte, the high bit in the lowest byte,
// so that 8 pixels of a plane are spread in one step.
constexpr std::array<uint64_t, 256> kSpread = [] {
  std::array<uint64_t, 256> t{};
  for (size_t b = 0; b < 256; ++b)
    for (int i = 0; i < 8; ++i)
      if (b & (0x80u >> i)) t[b] |= uint64_t{1} << (8 * i);
  return t;
}();

// One scan line (all its planes, each `bpl` bytes) into a row of colour
// numbers, by kind; plane p gives bit p.
void unpack_bit_planes(std::span<const uint8_t> line, size_t bpl, int planes, std::span<uint8_t> row) {
  for (size_t x = 0; x < row.size(); x += 8) {
    uint64_t eight = 0;
    for (int p = 0; p < planes; ++p) eight |= kSpread[line[static_cast<size_t>(p) * bpl + x / 8]] << p;
    for (size_t i = 0; i < 8 && x + i < row.size(); ++i) row[x + i] = static_cast<uint8_t>(eight >> (8 * i));
  }
}

void unpack_packed(std::span<const uint8_t> line, int bits, std::span<uint8_t> row) {
  const int per_byte = 8 / bits;
  const uint8_t mask = static_cast<uint8_t>((1 << bits) - 1);
  for (size_t x = 0; x < row.size(); ++x) {
    const int shift = 8 - bits * (1 + static_cast<int>(x % per_byte));
    row[x] = static_cast<uint8_t>((line[x / per_byte] >> shift) & mask);
  }
}

void unpack_indexed(const PcxHeader& h, std::span<const uint8_t> line, std::span<uint8_t> row) {
  switch (h.kind()) {
    case PcxKind::kMono:
    case PcxKind::kPlanes: unpack_bit_planes(line, h.bytes_per_line, h.planes, row); break;
    case PcxKind::kCga:
    case PcxKind::kNibbles: unpack_packed(line, h.bits_per_pixel, row); break;
    default: std::copy_n(line.begin(), row.size(), row.begin()); break;
  }
}

void unpack_rgb(std::span<const uint8_t> line, size_t bpl, std::span<Rgb> row) {
  for (size_t x = 0; x < row.size(); ++x) row[x] = {line[x], line[bpl + x], line[2 * bpl + x]};
}

}  // namespace

size_t pcx_body_end(const PcxHeader& h, std::span<const uint8_t> file) {
  const size_t body = static_cast<size_t>(h.height()) * h.planes * h.bytes_per_line;
  BodyReader reader(file.subspan(kPcxHeaderBytes), h.encoding == 1);
  return reader.skip(body) == body ? kPcxHeaderBytes + reader.position() : kNoBodyEnd;
}

Rgb PcxPicture::colour_at(int x, int y) const {
  const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
  return true_colour() ? rgb[i] : palette[indices[i]];
}

PcxPicture decode_pcx(std::span<const uint8_t> file) {
  PcxPicture pic;
  pic.status = read_pcx_header(file, pic.header);
  if (pic.status != PcxStatus::kComplete) return pic;
  const PcxHeader& h = pic.header;
  pic.width = h.width();
  pic.height = h.height();
  const size_t width = static_cast<size_t>(pic.width);
  const size_t pixels = width * static_cast<size_t>(pic.height);
  const bool true_colour = h.kind() == PcxKind::kTrueColour;
  if (true_colour)
    pic.rgb.resize(pixels);
  else
    pic.indices.resize(pixels);

  BodyReader body(file.subspan(kPcxHeaderBytes), h.encoding == 1);
  std::vector<uint8_t> line(size_t{h.bytes_per_line} * h.planes);
  for (size_t y = 0; y < static_cast<size_t>(pic.height); ++y) {
    const size_t got = body.fill(line);
    if (got < line.size()) {
      std::fill(line.begin() + static_cast<std::ptrdiff_t>(got), line.end(), uint8_t{0});
      pic.missing_bytes = line.size() - got + (static_cast<size_t>(pic.height) - y - 1) * line.size();
    }
    if (true_colour)
      unpack_rgb(line, h.bytes_per_line, std::span(pic.rgb).subspan(y * width, width));
    else
      unpack_indexed(h, line, std::span(pic.indices).subspan(y * width, width));
    if (pic.missing_bytes > 0) break;
  }

  // A body that ended early took the 256-colour table with it.
  if (h.kind() != PcxKind::kIndexed256)
    pic.palette = pcx_palette(h, file);
  else
    pic.palette =
        vga_colours(file, pic.missing_bytes ? kNoBodyEnd : kPcxHeaderBytes + body.position(), &pic.palette_missing);
  if (pic.missing_bytes > 0 || pic.palette_missing) pic.status = PcxStatus::kTruncated;
  return pic;
}

}  // namespace kelvor::platform
