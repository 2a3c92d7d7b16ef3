/*
 * Keeps a map from 16-bit handles to pixel buffers and runs the calls that create, fill, scale,
 * show and destroy them. A caller holds a VirtualBuffer header, and pixels() turns its handle back
 * into the buffer. Creating a buffer and loading a PCX file both go through new_buffer, which
 * picks the memory and gives out the handle. Showing goes through region, which copies the clipped
 * part out before anything is drawn. Disk memory must be installed before a disk buffer can be
 * made, and a display type set before mode 1.
 */
#include "platform/kits/gx_kernel.h"

#include <algorithm>

#include "platform/kits/colour_fit.h"
#include "platform/kits/kit_files.h"
#include "platform/kits/kit_palette.h"
#include "platform/kits/pixel_buffer.h"
#include "platform/kits/virtual_memory.h"
#include "platform/pc.h"

namespace kelvor::platform {

namespace {

constexpr std::uint16_t kLeastWorkBuffer = 2048;
constexpr int kMostSide = 0x7FFF;  // the header's corners are 16-bit

// The range must match the cases of the switch in new_buffer, which has no default: a further kind
// let through here would reach PixelBuffer with a null store.
bool known_kind(std::int16_t kind) { return kind >= 0 && kind <= 2; }

}  // namespace

// The expanded memory object is made whatever its size, so the other methods ask present() instead
// of testing the pointer. disk_ is the opposite: it stays null until it is installed.
GxKernel::GxKernel(Pc& pc)
    : pc_(pc),
      adapter_{pc.machine().monochrome(), pc.kit_settings().vesa},
      expanded_(std::make_unique<ExpandedMemory>(pc.kit_settings().ems_kb)) {}

GxKernel::~GxKernel() {
  buffers_.clear();  // before the memories they live in
  disk_.reset();
}

KitResult GxKernel::kit_install_disk_memory(std::string_view folder, std::int16_t) {
  // A second install succeeds without looking at the folder: the first one stays in use until
  // kit_remove_disk_memory.
  if (disk_) return kit_result::kOk;
  disk_ = DiskMemory::install(pc_.dos(), std::string(folder));
  return disk_ ? kit_result::kOk : kit_result::kNoDiskMemory;
}

KitResult GxKernel::kit_disk_memory_installed() const { return disk_ ? kit_result::kOk : kit_result::kNoDiskMemory; }

KitResult GxKernel::kit_remove_disk_memory(std::int16_t) {
  if (!disk_) return kit_result::kNoDiskMemory;
  // The buffers go first because their stores were allocated from disk_. Headers that named them
  // then find nothing in pixels().
  destroy_disk_buffers();
  disk_.reset();
  return kit_result::kOk;
}

void GxKernel::destroy_disk_buffers() {
  std::erase_if(buffers_, [](const auto& entry) { return entry.second->kind() == MemoryKind::Disk; });
}

KitResult GxKernel::kit_ems_present() const {
  return expanded_->present() ? kit_result::kOk : kit_result::kNoExpandedMemory;
}

KitResult GxKernel::kit_set_work_buffer(FarAddress address, std::uint16_t bytes) {
  // A refusal leaves the earlier address and size in place.
  if (bytes < kLeastWorkBuffer) return kit_result::kBadArgument;
  work_buffer_ = address;
  work_bytes_ = bytes;
  return kit_result::kOk;
}

// Only the handle counts; the size comes from the PixelBuffer, not from the header's corners. The
// map owns the result, so the pointer is good only until that buffer is destroyed or its disk
// memory removed.
PixelBuffer* GxKernel::pixels(const VirtualBuffer& header) {
  auto it = buffers_.find(header.handle);
  return it == buffers_.end() ? nullptr : it->second.get();
}

// The header is written last, so a failure leaves the caller's copy as it was.
KitResult GxKernel::new_buffer(std::int16_t memory_kind, const DisplayType& type, int width, int height,
                               VirtualBuffer& header) {
  if (!known_kind(memory_kind)) return kit_result::kBadArgument;
  // The upper limit keeps width - 1 and height - 1 within the header's 16-bit corners. A PCX
  // header can give up to 65535 a side, so a loaded picture can be refused here too.
  if (width < 1 || height < 1 || width > kMostSide || height > kMostSide) return kit_result::kBadArgument;
  const std::uint64_t bytes = PixelBuffer::bytes_for(type, width, height);
  // Tested before the cast to 32 bits, which would turn a size of exactly 2^32 bytes into 0.
  if (bytes > 0xFFFFFFFFu) return kit_result::kNoMemory;
  const auto size = static_cast<std::uint32_t>(bytes);
  std::unique_ptr<MemoryStore> store;
  switch (static_cast<MemoryKind>(memory_kind)) {
    case MemoryKind::Conventional:
      store = conventional_store(pc_.machine(), pc_.dos_memory(), size, pc_.program_memory().psp());
      if (!store) return kit_result::kNoMemory;
      break;
    case MemoryKind::Expanded:
      // Absent expanded memory and a failed allocation get different codes, so presence is asked
      // first.
      if (!expanded_->present()) return kit_result::kNoExpandedMemory;
      store = expanded_->allocate(size);
      if (!store) return kit_result::kNoMemory;
      break;
    case MemoryKind::Disk:
      if (!disk_) return kit_result::kNoDiskMemory;
      store = disk_->allocate(size);
      if (!store) return kit_result::kDiskError;
      break;
  }
  while (next_handle_ <= 0 || buffers_.count(next_handle_)) next_handle_ = static_cast<std::int16_t>(next_handle_ + 1);
  // The loop above has passed over handles in use and values below 1. After 32767 the increment
  // wraps to -32768, and the next call counts up from there to 1 again. Handle 0 is never given
  // out, so it can mark a header without a buffer.
  const std::int16_t handle = next_handle_++;
  buffers_[handle] =
      std::make_unique<PixelBuffer>(std::move(store), static_cast<MemoryKind>(memory_kind), type, width, height);
  // The last two values are inclusive corners: 320 x 200 gives 319 and 199.
  header = VirtualBuffer{handle,
                         memory_kind,
                         type.number,
                         0,
                         0,
                         static_cast<std::int16_t>(width - 1),
                         static_cast<std::int16_t>(height - 1)};
  return kit_result::kOk;
}

// Decodes the whole picture first, then makes the buffer and fills it row by row in the type's
// colour numbers.
KitResult GxKernel::kit_load_pcx_buffer(std::int16_t memory_kind, std::string_view file, VirtualBuffer& header,
                                        std::int16_t display_type) {
  if (!known_kind(memory_kind)) return kit_result::kBadArgument;
  // With -1 the type stays null until the picture's size and colours are known. Any other number
  // the table lacks is refused before the file is opened.
  const DisplayType* type = display_type == -1 ? nullptr : gx_display_type(display_type);
  if (display_type != -1 && !type) return kit_result::kBadDisplayType;
  KitPicture picture;
  if (KitResult r = read_pcx_picture(pc_.dos(), file, picture); r != kit_result::kOk) return r;
  if (!type) {
    // A 24-bit picture has an empty palette, whose size would say 0 colours, so it is counted as
    // 256.
    const int colours = picture.true_colour() ? 256 : static_cast<int>(picture.palette.size());
    type = &choose_display_type(picture.width, picture.height, colours, adapter_);
  }
  VirtualBuffer loaded;
  if (KitResult r = new_buffer(memory_kind, *type, picture.width, picture.height, loaded); r != kit_result::kOk)
    return r;
  // new_buffer has just stored this handle, so the lookup cannot give null.
  PixelBuffer& target = *pixels(loaded);
  const ColourFit fit(picture.palette, picture.true_colour(), type->colours);
  std::vector<std::uint8_t> row(static_cast<size_t>(picture.width));
  for (int y = 0; y < picture.height; ++y) {
    fitted_row(picture, fit, y, row);
    if (!target.write_row(y, row)) {
      // Without this the half-filled buffer would stay in the map with no header left to free it
      // by.
      kit_destroy_buffer(loaded);
      return kit_result::kDiskError;
    }
  }
  header = loaded;
  // Callers must test for a negative value: comparing with kOk would take type 5 for a failure.
  return type->number;
}

KitResult GxKernel::kit_free_pcx_buffer(VirtualBuffer& header) { return kit_destroy_buffer(header); }

// Only records the type; the screen changes at the next kit_set_mode(1). A refused type leaves the
// earlier one set.
KitResult GxKernel::kit_set_display_type(std::int16_t type) {
  const DisplayType* t = gx_display_type(type);
  if (!t) return kit_result::kBadDisplayType;
  if (!adapter_has(adapter_, *t)) return kit_result::kNoHardware;
  display_type_ = type;
  return kit_result::kOk;
}

KitResult GxKernel::kit_set_mode(std::int16_t mode) {
  if (mode == 0) {
    set_text_mode(pc_);
    return kit_result::kOk;
  }
  if (mode != 1) return kit_result::kBadMode;
  if (display_type_ < 0) return kit_result::kNoDisplayType;
  // The lookup is not null here, because display_type_ is -1 or a number kit_set_display_type
  // found in the same table.
  set_display_mode(pc_, *gx_display_type(display_type_));
  return kit_result::kOk;
}

KitResult GxKernel::kit_read_pcx_palette(std::int16_t type, std::string_view file, std::span<std::int16_t> palette) {
  // The type only has to be in the table: unlike kit_set_display_type, this does not ask whether
  // the adapter has it.
  const DisplayType* t = gx_display_type(type);
  if (!t) return kit_result::kBadDisplayType;
  return read_file_palette(pc_, *t, file, palette);
}

KitResult GxKernel::kit_set_display_palette(std::span<const std::int16_t> palette) {
  return set_screen_palette(pc_, palette);
}

KitResult GxKernel::kit_get_display_info(std::int16_t type, DisplayInfo& info) {
  const DisplayType* t = gx_display_type(type);
  if (!t) return kit_result::kBadDisplayType;
  info = DisplayInfo{};
  info.set_word(DisplayInfo::kDisplayType, t->number);
  info.set_word(DisplayInfo::kColours, t->colours);
  info.set_word(DisplayInfo::kBitsPerPixel, t->bits_per_pixel());
  info.set_word(DisplayInfo::kBiosMode, t->mode->bios_mode);
  // Rounds up to whole bytes: 640 pixels of 1 bit take 80 bytes, 321 would take 41.
  info.set_word(DisplayInfo::kBytesPerLine, (t->width * t->bits_per_pixel() + 7) / 8);
  info.set_word(DisplayInfo::kWidth, t->width);
  info.set_word(DisplayInfo::kHeight, t->height);
  info.set_word(DisplayInfo::kTextCols, t->mode->text_cols);
  info.set_word(DisplayInfo::kTextRows, t->mode->text_rows);
  info.set_word(DisplayInfo::kGlyphHeight, t->mode->glyph_height);
  return kit_result::kOk;
}

KitResult GxKernel::kit_create_buffer(std::int16_t memory_kind, VirtualBuffer& header, std::int16_t display_type,
                                      std::int16_t width, std::int16_t height) {
  const DisplayType* t = gx_display_type(display_type);
  if (!t) return kit_result::kBadDisplayType;
  return new_buffer(memory_kind, *t, width, height, header);
}

KitResult GxKernel::kit_destroy_buffer(VirtualBuffer& header) {
  if (!buffers_.erase(header.handle)) return kit_result::kBadBuffer;
  // Handle 0 names no buffer, so destroying the same header twice answers kBadBuffer the second
  // time.
  header.handle = 0;
  return kit_result::kOk;
}

// Colour numbers are copied as they are; the display types of the two buffers are not compared or
// converted.
KitResult GxKernel::kit_scale_buffer(const VirtualBuffer& source, const VirtualBuffer& target) {
  PixelBuffer* from = pixels(source);
  PixelBuffer* to = pixels(target);
  if (!from || !to) return kit_result::kBadBuffer;
  const int sw = from->width(), sh = from->height(), tw = to->width(), th = to->height();
  std::vector<std::uint8_t> in(static_cast<size_t>(sw)), out(static_cast<size_t>(tw));
  // The source row now held in `out`, so that target rows sharing it need no second read. From 2
  // rows to 4, sy runs 0, 0, 1, 1: two reads for four writes.
  int loaded = -1;
  for (int y = 0; y < th; ++y) {
    // Nearest neighbour: each target pixel shows the source pixel under its centre.
    const int sy = static_cast<int>((2LL * y + 1) * sh / (2LL * th));
    if (sy != loaded) {
      if (!from->read_row(sy, in)) return kit_result::kDiskError;
      loaded = sy;
      // From 4 pixels to 2, x = 0 takes pixel 1 and x = 1 takes pixel 3. The result stays below
      // sw, and the 64-bit product cannot overflow.
      for (int x = 0; x < tw; ++x) out[x] = in[static_cast<size_t>((2LL * x + 1) * sw / (2LL * tw))];
    }
    // A failure here or in the read leaves the target with the rows written so far.
    if (!to->write_row(y, out)) return kit_result::kDiskError;
  }
  return kit_result::kOk;
}

KitResult GxKernel::kit_clear_display(std::int16_t, std::int16_t) {
  if (pc_.graphics().active())
    pc_.graphics().clear();
  else
    pc_.screen().cls();
  present(pc_);
  return kit_result::kOk;
}

KitResult GxKernel::region(const VirtualBuffer& header, std::int16_t sx, std::int16_t sy, std::int16_t x0,
                           std::int16_t y0, std::int16_t x1, std::int16_t y1, ScreenRegion& out) {
  PixelBuffer* picture = pixels(header);
  if (!picture) return kit_result::kBadBuffer;
  if (!pc_.graphics().active()) return kit_result::kBadMode;
  if (sx < 0 || sy < 0 || x1 < x0 || y1 < y0) return kit_result::kBadArgument;
  const GraphicsScreen& screen = pc_.graphics();
  out = ScreenRegion{x0, y0, 0, 0, {}};
  // The smallest of the rectangle, what the picture has from sx on and what the screen has from x0
  // on. With a 320-pixel picture and screen, sx = 250, x0 = 200 and x1 = 319 give min(120, 70,
  // 120) = 70. A negative x0 or y0 is let through, and draw_pixels cuts that part.
  out.width = std::min({x1 - x0 + 1, picture->width() - sx, screen.width() - x0});
  out.height = std::min({y1 - y0 + 1, picture->height() - sy, screen.height() - y0});
  // A source point beyond the picture makes a size zero or negative; it must not reach the cast to
  // size_t below.
  if (out.empty()) return kit_result::kOk;
  out.colours.resize(static_cast<size_t>(out.width) * out.height);
  std::vector<std::uint8_t> row(static_cast<size_t>(picture->width()));
  for (int y = 0; y < out.height; ++y) {
    if (!picture->read_row(sy + y, row)) return kit_result::kDiskError;
    std::copy_n(row.begin() + sx, out.width, out.colours.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
  }
  return kit_result::kOk;
}

KitResult GxKernel::kit_show_buffer(const VirtualBuffer& header, std::int16_t sx, std::int16_t sy, std::int16_t x0,
                                    std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t) {
  ScreenRegion shown;
  // The region is read in full before drawing, so a disk error leaves the screen untouched.
  if (KitResult r = region(header, sx, sy, x0, y0, x1, y1, shown); r != kit_result::kOk) return r;
  draw_region(pc_.graphics(), shown);
  present(pc_);
  return kit_result::kOk;
}

}  // namespace kelvor::platform
