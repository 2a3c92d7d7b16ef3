/*
 * Parses the tail, shows one picture, and then, if the tail asks for it, waits for a key and
 * switches display type and mode. A tail that does not parse ends the run before the toolkit is
 * used.
 */
#include "pictures/pixview.h"

#include <optional>

namespace kelvor::pictures {

Pixview::Pixview(platform::Pc& pc)
    : pc_(pc), toolkit_(pc), work_buffer_(pc.program_memory().allocate(kWorkBytes + 2)) {}

void Pixview::pixview_main(std::string_view tail) {
  const std::optional<PixviewCommand> command = parse_pixview_tail(tail);
  if (!command) return;
  toolkit_.pcxkit_set_work_buffer(work_buffer_.address(), kWorkBytes);
  show_picture(*command);
  // Runs even when show_picture gave up early, so the key is awaited then too.
  if (command->restore) restore_screen(*command->restore);
}

void Pixview::show_picture(const PixviewCommand& command) {
  if (toolkit_.pcxkit_set_display_type(command.display_type) != 0) return;
  if (toolkit_.pcxkit_set_mode(1) != 0) return;
  if (toolkit_.pcxkit_read_pcx_palette(command.display_type, command.file_name, palette_) == 0)
    toolkit_.pcxkit_set_display_palette(palette_);
  toolkit_.pcxkit_show_pcx_file(command.file_name, command.x, command.y, 0);
}

void Pixview::restore_screen(const PixviewRestore& restore) {
  // The key comes first, since the mode change ends the picture's display.
  pc_.keyboard().wait_key();
  toolkit_.pcxkit_set_display_type(restore.display_type);
  toolkit_.pcxkit_set_mode(restore.mode);
}

}  // namespace kelvor::pictures
