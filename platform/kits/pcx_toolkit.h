// The PCX toolkit PIXVIEW calls: display types 0 to 21, mode sets that keep
// a screen already in the mode, the file's palette, and a PCX file decoded
// straight onto the screen. 16-bit results, 0 for success; the codes are
// those of kit_results.h.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/interrupts.h"
#include "platform/kits/display_types.h"
#include "platform/kits/kit_results.h"

namespace kelvor::platform {

class Pc;

class PcxToolkit {
 public:
  explicit PcxToolkit(Pc& pc);

  // Fewer than 2048 bytes is kBadArgument (-2).
  KitResult pcxkit_set_work_buffer(FarAddress address, std::uint16_t bytes);
  // 0 to 21, else kBadDisplayType (-6).
  KitResult pcxkit_set_display_type(std::int16_t type);
  // 1: the display type's graphics mode, set only when the screen is not in
  // it already (so a screen in it keeps what it shows); kNoHardware when
  // the adapter lacks the type, kNoDisplayType before a type was set.
  // 0: the 80-column text screen (BIOS mode 3, 7 on a monochrome PC).
  // Another value: kBadMode (-7).
  KitResult pcxkit_set_mode(std::int16_t mode);
  // The file's palette for `type`, in the layout of GxKernel's palette
  // buffers (word 0 the count, then red, green, blue bytes from byte 2).
  KitResult pcxkit_read_pcx_palette(std::int16_t type, std::string_view file, std::span<std::int16_t> palette);
  KitResult pcxkit_set_display_palette(std::span<const std::int16_t> palette);
  // Decodes the file onto the screen with its top-left corner at (x, y),
  // cut at the screen's edges, and presents it. kFileNotOpened (-1) when
  // the file does not open, kReadError (-3) when it cannot be read (too
  // short for its header, or its body cut short: what it held is shown),
  // kNotPcx (-5) for no PCX file, kBadMode (-7) when the screen is not in
  // the display type's mode. The fourth argument is the toolkit's; 0.
  KitResult pcxkit_show_pcx_file(std::string_view file, std::int16_t x, std::int16_t y, std::int16_t flags);

  std::int16_t display_type() const { return display_type_; }

 private:
  Pc& pc_;
  AdapterSettings adapter_;
  std::int16_t display_type_ = -1;
  FarAddress work_buffer_{};
  std::uint16_t work_bytes_ = 0;
};

}  // namespace kelvor::platform
