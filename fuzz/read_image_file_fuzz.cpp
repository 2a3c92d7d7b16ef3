// libFuzzer target: any bytes as an ImageFile, read into the capture array
// and carried through what the image editor does with it after a load: the
// block put at the preview corner of the picture's mode, every picture pixel
// read back, the array cleared and the picture written out again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "imaging/editor_geometry.h"
#include "imaging/image_file.h"
#include "platform/failure.h"
#include "platform/video/graphics_block.h"

using namespace kelvor;

namespace {

// Counts what a save would write, and drops it.
class NullTarget final : public platform::PrintTarget {
 public:
  int column() const override { return 1; }
  void put_text(std::string_view text) override { bytes += text.size(); }
  void end_line() override { bytes += 2; }
  size_t bytes = 0;
};

imaging::CaptureArray capture;  // large; kept out of the stack and reused
platform::GraphicsScreen screen;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  common::TextByteSource in(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    const imaging::ImageHeader header = imaging::read_image_file(in, capture, [](int) {});
    const int mode = imaging::image_mode(header.width, header.height);
    screen.set_mode(platform::video_mode(mode, false));
    const imaging::EditorGeometry geometry(mode, header.width, header.height);
    const platform::Point corner = geometry.preview_corner();
    platform::place_block(screen, corner, capture, platform::PlaceMode::Replace);
    imaging::clear_capture_array(capture);
    for (int y = 0; y < header.height; ++y)
      for (int x = 0; x < header.width; ++x) {
        const platform::Point p = geometry.preview_pixel(x, y);
        if (screen.point(p.x, p.y) < 0) __builtin_trap();  // the preview lies on the screen
      }
    NullTarget out;
    imaging::write_image_file(out, header, capture, [](int) {});
  } catch (const platform::Failure&) {
  }
  return 0;
}
