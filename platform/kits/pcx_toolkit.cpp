/*
 * Carries out the PCX toolkit's calls on one emulated PC and answers each with a result code. The
 * chosen display type is the state that ties the calls together: setting mode 1 and showing a file
 * both refuse until a type is stored. Showing also wants the screen already in that type's mode,
 * so a program sets the type, then the mode, then draws. Reading a file's palette takes its own
 * type and needs none of this.
 */
#include "platform/kits/pcx_toolkit.h"

#include "platform/kits/colour_fit.h"
#include "platform/kits/kit_files.h"
#include "platform/kits/kit_palette.h"
#include "platform/kits/kit_screen.h"
#include "platform/pc.h"

namespace kelvor::platform {

namespace {

constexpr std::uint16_t kLeastWorkBuffer = 2048;

}  // namespace

PcxToolkit::PcxToolkit(Pc& pc) : pc_(pc), adapter_{pc.machine().monochrome(), pc.kit_settings().vesa} {}

KitResult PcxToolkit::pcxkit_set_work_buffer(FarAddress address, std::uint16_t bytes) {
  // A refused size leaves the earlier buffer in place: 2047 is refused, 2048 is taken.
  if (bytes < kLeastWorkBuffer) return kit_result::kBadArgument;
  work_buffer_ = address;
  work_bytes_ = bytes;
  return kit_result::kOk;
}

KitResult PcxToolkit::pcxkit_set_display_type(std::int16_t type) {
  // Checked before it is stored, so display_type_ is either -1 or a number with a table entry; the
  // other methods dereference the lookup on the strength of that.
  if (!pcx_display_type(type)) return kit_result::kBadDisplayType;
  display_type_ = type;
  return kit_result::kOk;
}

KitResult PcxToolkit::pcxkit_set_mode(std::int16_t mode) {
  // Text mode needs no display type, so this comes before the type is checked.
  if (mode == 0) {
    set_text_mode(pc_);
    return kit_result::kOk;
  }
  if (mode != 1) return kit_result::kBadMode;
  if (display_type_ < 0) return kit_result::kNoDisplayType;
  const DisplayType& type = *pcx_display_type(display_type_);
  // Asked before the screen is touched, so a type the adapter lacks leaves the picture standing.
  if (!adapter_has(adapter_, type)) return kit_result::kNoHardware;
  if (!screen_in_mode(pc_.graphics(), type)) set_display_mode(pc_, type);
  return kit_result::kOk;
}

KitResult PcxToolkit::pcxkit_read_pcx_palette(std::int16_t type, std::string_view file,
                                              std::span<std::int16_t> palette) {
  const DisplayType* t = pcx_display_type(type);
  if (!t) return kit_result::kBadDisplayType;
  return read_file_palette(pc_, *t, file, palette);
}

KitResult PcxToolkit::pcxkit_set_display_palette(std::span<const std::int16_t> palette) {
  return set_screen_palette(pc_, palette);
}

KitResult PcxToolkit::pcxkit_show_pcx_file(std::string_view file, std::int16_t x, std::int16_t y, std::int16_t) {
  if (display_type_ < 0) return kit_result::kNoDisplayType;
  const DisplayType& type = *pcx_display_type(display_type_);
  if (!screen_in_mode(pc_.graphics(), type)) return kit_result::kBadMode;
  KitPicture picture;
  // The whole file is read before the first row is drawn, so a refused file changes nothing on the
  // screen.
  if (KitResult r = read_pcx_picture(pc_.dos(), file, picture); r != kit_result::kOk) return r;
  const ColourFit fit(picture.palette, picture.true_colour(), type.colours);
  std::vector<std::uint8_t> row(static_cast<size_t>(picture.width));
  for (int r = 0; r < picture.height; ++r) {
    fitted_row(picture, fit, r, row);
    draw_pixels(pc_.graphics(), x, y + r, row);
  }
  present(pc_);
  // A cut-short picture has been drawn and presented by now, yet still answers kReadError.
  return picture.truncated ? kit_result::kReadError : kit_result::kOk;
}

}  // namespace kelvor::platform
