// The GX kernel the picture tools call: display types and modes, virtual
// picture buffers in conventional memory (taken from the virtual PC's DOS
// arena), expanded memory (only when the settings give it a size) or disk
// memory (swap files in a folder of a DOS drive), PCX loading and palettes,
// scaling and showing buffers on the screen. Every call answers a 16-bit
// result: 0 or more for success, a negative code of kit_results.h for a
// failure. Drawing goes to the PC's graphics screen and is presented
// through its display.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/interrupts.h"
#include "platform/kits/display_types.h"
#include "platform/kits/kit_results.h"
#include "platform/kits/kit_screen.h"
#include "platform/kits/virtual_buffer.h"

namespace kelvor::platform {

class Pc;
class PixelBuffer;
class ExpandedMemory;
class DiskMemory;

class GxKernel {
 public:
  explicit GxKernel(Pc& pc);
  // Buffers still held are freed and swap files still there removed.
  ~GxKernel();
  GxKernel(const GxKernel&) = delete;
  GxKernel& operator=(const GxKernel&) = delete;

  // Disk virtual memory: swap files in `folder` ("" the current folder of
  // the current drive); the second argument is the kit's and unused. A
  // folder that does not exist is kNoDiskMemory.
  KitResult kit_install_disk_memory(std::string_view folder, std::int16_t flags);
  // 0 when the disk virtual memory is installed, else kNoDiskMemory.
  KitResult kit_disk_memory_installed() const;
  // Frees the buffers kept on disk, deletes their swap files and uninstalls.
  KitResult kit_remove_disk_memory(std::int16_t flags);
  // 0 when expanded memory is present (KELVOR_EMS_KB), else kNoExpandedMemory.
  KitResult kit_ems_present() const;

  // The working buffer for decoding; fewer than 2048 bytes is kBadArgument.
  KitResult kit_set_work_buffer(FarAddress address, std::uint16_t bytes);

  // Decodes the PCX file into a new buffer of that memory kind (0, 1, 2)
  // for `display_type`, or for the type the kit chooses from the picture
  // and the adapter with -1 (choose_display_type). Answers the display type
  // (0 to 40) and fills `header`; a file cut short loads what it holds.
  // Failures: kFileNotOpened, kReadError, kNotPcx, kBadDisplayType,
  // kBadArgument (another memory kind), kNoMemory, kNoExpandedMemory,
  // kNoDiskMemory, kDiskError.
  KitResult kit_load_pcx_buffer(std::int16_t memory_kind, std::string_view file, VirtualBuffer& header,
                                std::int16_t display_type);
  // Frees a loaded picture's buffer; kBadBuffer when the header names none.
  KitResult kit_free_pcx_buffer(VirtualBuffer& header);

  // The display type later mode sets and shows use: kBadDisplayType for a
  // number the table lacks, kNoHardware for a type the adapter lacks.
  KitResult kit_set_display_type(std::int16_t type);
  std::int16_t display_type() const { return display_type_; }
  // 1: the display type's graphics mode (set even when the screen is in it
  // already: the screen is cleared); 0: the 80-column text screen. Another
  // value is kBadMode; no display type set yet, kNoDisplayType.
  KitResult kit_set_mode(std::int16_t mode);

  // The file's palette as it shows in `type`, into `palette`: word 0 the
  // number of colours, then from byte 2 on three bytes a colour (red,
  // green, blue, 8 bits each; 770 bytes for 256 colours). A buffer too
  // small for it is kBadArgument.
  KitResult kit_read_pcx_palette(std::int16_t type, std::string_view file, std::span<std::int16_t> palette);
  // Programs the screen's colours from such a buffer.
  KitResult kit_set_display_palette(std::span<const std::int16_t> palette);

  // The display information record of a type (see virtual_buffer.h).
  KitResult kit_get_display_info(std::int16_t type, DisplayInfo& info);

  // A new buffer of width x height pixels, all colour 0, for a display type.
  KitResult kit_create_buffer(std::int16_t memory_kind, VirtualBuffer& header, std::int16_t display_type,
                              std::int16_t width, std::int16_t height);
  KitResult kit_destroy_buffer(VirtualBuffer& header);
  // Stretches the whole source picture to the target buffer's size.
  KitResult kit_scale_buffer(const VirtualBuffer& source, const VirtualBuffer& target);

  // Clears the screen to colour 0; the two arguments are the kit's and
  // unused.
  KitResult kit_clear_display(std::int16_t page, std::int16_t colour);
  // Copies the buffer from its point (sx, sy) to the screen rectangle from
  // (x0, y0) to (x1, y1), clipped to the picture and the screen, and
  // presents the screen; nothing to show is success. kBadMode when the
  // screen is not in a graphics mode; kBadArgument for a negative source
  // point or a rectangle whose corners are the wrong way round.
  KitResult kit_show_buffer(const VirtualBuffer& header, std::int16_t sx, std::int16_t sy, std::int16_t x0,
                            std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t flags);

  // For the effect kit: the part of the buffer that kit_show_buffer would
  // show, with the same checks and results.
  Pc& pc() { return pc_; }
  KitResult region(const VirtualBuffer& header, std::int16_t sx, std::int16_t sy, std::int16_t x0, std::int16_t y0,
                   std::int16_t x1, std::int16_t y1, ScreenRegion& out);
  // The pixels of a buffer the header names, or nullptr.
  PixelBuffer* pixels(const VirtualBuffer& header);

 private:
  KitResult new_buffer(std::int16_t memory_kind, const DisplayType& type, int width, int height, VirtualBuffer& header);
  void destroy_disk_buffers();

  Pc& pc_;
  AdapterSettings adapter_;
  std::unique_ptr<ExpandedMemory> expanded_;
  std::unique_ptr<DiskMemory> disk_;
  std::map<std::int16_t, std::unique_ptr<PixelBuffer>> buffers_;
  std::int16_t next_handle_ = 1;
  std::int16_t display_type_ = -1;
  FarAddress work_buffer_{};
  std::uint16_t work_bytes_ = 0;
};

}  // namespace kelvor::platform
