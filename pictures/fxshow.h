// FXSHOW: PCX pictures full-screen, scaled, plainly or with a transition
// effect, from one picture command in the command tail or from a list file
// named after "@". The members are the program's global state.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "pictures/picture_command.h"
#include "platform/kits/gx_effects.h"
#include "platform/kits/gx_kernel.h"
#include "platform/pc.h"

namespace kelvor::pictures {

class Fxshow {
 public:
  // Memory given back to DOS while the pictures are shown, so that the kit
  // finds conventional memory for its buffers.
  static constexpr uint32_t kGivenBack = 256000;
  static constexpr uint16_t kWorkBytes = 30000;  // of the buffer's 15001 words
  static constexpr int kListChannel = 1;
  static constexpr int kPaletteWords = 385;

  explicit Fxshow(platform::Pc& pc);

  // Shows every command of the tail or its list and returns. A failure no
  // step handles removes the disk memory first and then goes on up.
  void fxshow_main(std::string_view tail);

 private:
  // False when the tail names a list that no file matches.
  bool collect_commands(const std::string& tail);
  void show_commands();
  void run_picture_steps(const PictureCommand& command);
  platform::KitResult load_picture(const PictureCommand& command);
  void report(std::string_view message, platform::KitResult result);

  // The scaled display: 0 when the picture was shown and ended, else the
  // kit's code of the step that failed.
  platform::KitResult show_scaled_picture(const PictureCommand& command);
  platform::KitResult create_scaled_buffer(platform::VirtualBuffer& scaled, int width, int height);
  platform::KitResult show_from(const platform::VirtualBuffer& scaled, const PictureCommand& command, int sx, int x0,
                                int y0, int right, int bottom);
  // True for Enter (or the automatic end), false for L.
  bool wait_after_picture(const PictureCommand& command);
  // Up to `seconds`; a key ends it early and is used up.
  void pause(int seconds);

  platform::Pc& pc_;
  common::Console console_;
  platform::GxKernel kernel_;
  platform::GxEffects effects_;
  platform::ProgramMemory::Space work_buffer_;
  std::array<int16_t, kPaletteWords> palette_{};
  std::vector<std::string> commands_;
  int64_t lines_left_out_ = 0;
  bool from_list_ = false;
  bool automatic_end_ = false;
  platform::VirtualBuffer picture_{};
  platform::KitResult display_type_ = 0;
};

}  // namespace kelvor::pictures
