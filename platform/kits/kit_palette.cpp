/*
 * Moves colours between PCX files, the kits' palette buffers and the screen. A file's palette is
 * fitted to a display type and packed into words; a caller's buffer is checked, unpacked,
 * programmed and presented. Both directions address the words by byte offset through byte_at and
 * set_byte, which keeps the layout independent of the host's byte order.
 */
#include "platform/kits/kit_palette.h"

#include "platform/kits/colour_fit.h"
#include "platform/kits/display_types.h"
#include "platform/kits/kit_files.h"
#include "platform/kits/kit_screen.h"
#include "platform/pc.h"

namespace kelvor::platform {

namespace {

// Two bytes of count and three a colour, rounded up to words: 1 colour is 5 bytes, so 3 words; 256
// colours are 770 bytes, so 385 words.
size_t words_for(size_t colours) { return (2 + 3 * colours + 1) / 2; }

std::uint8_t byte_at(std::span<const std::int16_t> buffer, size_t i) {
  const auto word = static_cast<std::uint16_t>(buffer[i / 2]);
  return static_cast<std::uint8_t>(i % 2 ? word >> 8 : word);
}

void set_byte(std::span<std::int16_t> buffer, size_t i, std::uint8_t value) {
  auto word = static_cast<std::uint16_t>(buffer[i / 2]);
  // Keeps the other half of the word, since neighbouring channels share it: offset 5 changes the
  // high byte of word 2 and leaves offset 4 alone.
  word = i % 2 ? static_cast<std::uint16_t>((word & 0x00FF) | (value << 8))
               : static_cast<std::uint16_t>((word & 0xFF00) | value);
  buffer[i / 2] = static_cast<std::int16_t>(word);
}

}  // namespace

KitResult write_palette_buffer(const std::vector<Rgb>& colours, std::span<std::int16_t> buffer) {
  // Checked before the first write, so a refused buffer is unchanged. With an odd number of
  // colours the high byte of the last word used also keeps its old value.
  if (buffer.size() < words_for(colours.size())) return kit_result::kBadArgument;
  buffer[0] = static_cast<std::int16_t>(colours.size());
  for (size_t i = 0; i < colours.size(); ++i) {
    set_byte(buffer, 2 + 3 * i, colours[i].r);
    set_byte(buffer, 3 + 3 * i, colours[i].g);
    set_byte(buffer, 4 + 3 * i, colours[i].b);
  }
  return kit_result::kOk;
}

std::optional<std::vector<Rgb>> read_palette_buffer(std::span<const std::int16_t> buffer) {
  if (buffer.empty()) return std::nullopt;
  const int count = buffer[0];
  // The count is still signed here, so a negative word is refused before it is cast to size_t.
  if (count < 1 || count > 256 || buffer.size() < words_for(static_cast<size_t>(count))) return std::nullopt;
  std::vector<Rgb> colours(static_cast<size_t>(count));
  for (size_t i = 0; i < colours.size(); ++i)
    colours[i] = {byte_at(buffer, 2 + 3 * i), byte_at(buffer, 3 + 3 * i), byte_at(buffer, 4 + 3 * i)};
  return colours;
}

void program_palette(GraphicsScreen& screen, const std::vector<Rgb>& colours) {
  const bool registers = screen.mode().colours <= 16;
  for (size_t i = 0; i < colours.size() && static_cast<int>(i) < screen.mode().colours; ++i) {
    const int entry = static_cast<int>(i);
    // Points the register at the table entry of the same number; otherwise colour i could be
    // looked up in another entry than the one set next.
    if (registers) screen.set_palette_register(entry, entry);
    // From 8 bits to 6: 255 becomes 63 and 128 becomes 32.
    screen.set_dac(entry, colours[i].r >> 2, colours[i].g >> 2, colours[i].b >> 2);
  }
}

KitResult read_file_palette(Pc& pc, const DisplayType& type, std::string_view file, std::span<std::int16_t> buffer) {
  KitPicture picture;
  if (KitResult r = read_pcx_picture(pc.dos(), file, picture, false); r != kit_result::kOk) return r;
  return write_palette_buffer(ColourFit(picture.palette, picture.true_colour(), type.colours).palette(), buffer);
}

KitResult set_screen_palette(Pc& pc, std::span<const std::int16_t> buffer) {
  const auto colours = read_palette_buffer(buffer);
  if (!colours) return kit_result::kBadArgument;
  program_palette(pc.graphics(), *colours);
  present(pc);
  return kit_result::kOk;
}

}  // namespace kelvor::platform
