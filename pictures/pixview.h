// PIXVIEW: one PCX picture at a given place in a given display type, and
// optionally, after a key, a second display type and mode. It writes nothing
// and reports nothing.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "pictures/pixview_tail.h"
#include "platform/kits/pcx_toolkit.h"
#include "platform/pc.h"

namespace kelvor::pictures {

class Pixview {
 public:
  static constexpr uint16_t kWorkBytes = 20000;  // of the buffer's 10001 words
  static constexpr int kPaletteWords = 401;

  explicit Pixview(platform::Pc& pc);

  void pixview_main(std::string_view tail);

 private:
  void show_picture(const PixviewCommand& command);
  void restore_screen(const PixviewRestore& restore);

  platform::Pc& pc_;
  platform::PcxToolkit toolkit_;
  platform::ProgramMemory::Space work_buffer_;
  std::array<int16_t, kPaletteWords> palette_{};
};

}  // namespace kelvor::pictures
