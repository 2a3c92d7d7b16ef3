/*
 * Writes a graphics screen to disk through libpng as a palette image. write_screen_png opens the
 * file and gathers the palette and row pointers, then hands them to encode_png as plain data. A
 * libpng error puts its text in the caller's buffer and jumps back into encode_png, which returns
 * false; only write_screen_png throws. Its vectors and file handle therefore lie outside the jump
 * and are released normally.
 */
#include "platform/video/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kelvor::platform {

namespace {

int bit_depth_for(int colours) {
  // Doubling keeps to the depths a PNG palette image allows: 2 colours give 1, 4 give 2, 16 give 4
  // and 256 give 8.
  int depth = 1;
  while ((1 << depth) < colours) depth *= 2;
  return depth;
}

constexpr size_t kErrorSize = 256;

[[noreturn]] void on_png_error(png_structp png, png_const_charp message) {
  // The error pointer is the buffer given to png_create_write_struct, so it must hold kErrorSize
  // bytes. libpng requires that this handler never returns.
  auto* error = static_cast<char*>(png_get_error_ptr(png));
  std::snprintf(error, kErrorSize, "%s", message);
  png_longjmp(png, 1);
}

struct PngImage {
  png_uint_32 width, height;
  int depth;
  const png_color* palette;
  int colours;
  png_bytepp rows;
};

// libpng reports errors by jumping back to the setjmp below, so nothing
// with a destructor lives in this function.
bool encode_png(std::FILE* out, const PngImage& image, char (&error)[kErrorSize]) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, on_png_error, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(error, kErrorSize, "out of memory");
    return false;
  }
  // Later libpng errors land here with a non-zero result. Both pointers were set before setjmp and
  // stay unchanged until the final destroy, so they are still valid for cleanup.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, image.width, image.height, image.depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, image.palette, image.colours);
  png_write_info(png, info);
  png_set_packing(png);  // a byte a pixel in, packed to the bit depth
  png_write_rows(png, image.rows, image.height);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void write_screen_png(const GraphicsScreen& screen, const std::filesystem::path& file) {
  const std::string name = file.string();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(name.c_str(), "wb"), std::fclose);
  if (!out) throw std::runtime_error("cannot write " + name);

  const int colours = screen.mode().colours;
  std::vector<png_color> palette(static_cast<size_t>(colours));
  for (int i = 0; i < colours; ++i) {
    const Rgb c = screen.rgb(i);
    palette[i] = {c.r, c.g, c.b};
  }
  // The rows point straight into the framebuffer, so the screen must not change mode until
  // encoding ends.
  std::vector<png_bytep> rows(static_cast<size_t>(screen.height()));
  for (int y = 0; y < screen.height(); ++y)
    rows[y] = const_cast<png_bytep>(screen.pixels().data() + static_cast<size_t>(y) * screen.width());

  char error[kErrorSize] = "";
  const PngImage image{static_cast<png_uint_32>(screen.width()),
                       static_cast<png_uint_32>(screen.height()),
                       bit_depth_for(colours),
                       palette.data(),
                       colours,
                       rows.data()};
  if (!encode_png(out.get(), image, error)) throw std::runtime_error("cannot write " + name + ": " + error);
  // Buffered bytes may reach the disk only now, and the handle's deleter discards what fclose
  // returns, so a full disk has to be noticed here.
  if (std::fflush(out.get()) != 0) throw std::runtime_error("cannot write " + name);
}

}  // namespace kelvor::platform
