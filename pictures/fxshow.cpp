/*
 * Turns the command tail into one or more picture commands and shows them in turn, with part of
 * the program's memory handed back for the length of the show. Each picture goes through a fixed
 * order: disk memory and work buffer, loading, display type, graphics mode, palette, display, then
 * release of its buffer. A step that returns an error code is reported on the console and the run
 * goes on with the next command, while a thrown failure ends the run after clean-up.
 */
#include "pictures/fxshow.h"

#include "common/number_form.h"
#include "pictures/picture_list.h"
#include "platform/failure.h"

namespace kelvor::pictures {

namespace {

using platform::KitResult;

constexpr int kConventional = 0, kExpanded = 1, kDisk = 2;

// A load returns either the picture's display type or an error code in the same value; only 0 to
// 40 counts as a type.
bool is_display_type(KitResult result) { return result >= 0 && result <= 40; }

}  // namespace

Fxshow::Fxshow(platform::Pc& pc)
    : pc_(pc),
      console_(pc),
      kernel_(pc),
      effects_(kernel_),
      work_buffer_(pc.program_memory().allocate(kWorkBytes + 2)) {}

void Fxshow::fxshow_main(std::string_view raw_tail) {
  const std::string tail = command_text(raw_tail);
  if (!collect_commands(tail)) {
    // Only a tail that starts with "@" can fail here, so substr(1) drops that sign from the
    // message.
    console_.print_line("Could not find file " + tail.substr(1));
    return;
  }
  if (commands_.empty()) commands_.push_back(tail);
  // Given back before the first load, which needs the room, and taken again on both ways out.
  pc_.program_memory().give_back(kGivenBack);
  try {
    show_commands();
  } catch (const platform::Failure&) {
    // The swap files do not outlive the program, nor does the memory it gave away.
    if (kernel_.kit_disk_memory_installed() == 0) kernel_.kit_remove_disk_memory(0);
    pc_.program_memory().take_back(kGivenBack);
    throw;
  }
  pc_.program_memory().take_back(kGivenBack);
}

bool Fxshow::collect_commands(const std::string& tail) {
  if (!tail.starts_with('@')) return true;
  const std::string pattern = tail.substr(1);
  const std::optional<std::string> found = find_list_file(pc_.dos(), pattern);
  if (!found) return false;
  // The list stays open until the program ends.
  PictureList list = read_picture_list(pc_.dos().open(kListChannel, *found, platform::FileMode::Input));
  commands_ = std::move(list.commands);
  lines_left_out_ = list.lines_left_out;
  automatic_end_ = true;
  // Makes the parser give each command the list's wait of 3 seconds unless it has its own.
  from_list_ = !commands_.empty();
  return true;
}

void Fxshow::show_commands() {
  for (const std::string& text : commands_) run_picture_steps(parse_picture_command(text, from_list_));
  // A list of 300 lines shows 256 commands and reports 44 here.
  if (lines_left_out_ > 0) {
    console_.print("Lines of the list left out (256 at most are shown):");
    console_.print_int(lines_left_out_);
    console_.print_line();
  }
}

void Fxshow::run_picture_steps(const PictureCommand& command) {
  // Set but not reset between pictures: one "/WAIT" holds for the rest of the run.
  if (command.automatic_end) automatic_end_ = true;
  // Must come before the load, whose last attempt uses disk memory. The result is not looked at
  // here; load_picture asks whether the installation took.
  kernel_.kit_install_disk_memory("", 0);
  kernel_.kit_set_work_buffer(work_buffer_.address(), kWorkBytes);
  display_type_ = load_picture(command);
  if (!is_display_type(display_type_)) {
    // No picture was loaded on this branch, so there is no buffer to free, unlike the branches
    // below.
    report("Not enough memory or appropriate hardware not available: ", display_type_);
  } else if (const KitResult r = kernel_.kit_set_display_type(display_type_); r != 0) {
    report("Error setting display type: ", r);
    kernel_.kit_free_pcx_buffer(picture_);
  } else if (const KitResult m = kernel_.kit_set_mode(1); m != 0) {
    report("Error setting graphic mode: ", m);
    kernel_.kit_free_pcx_buffer(picture_);
  } else {
    // A palette that cannot be read does not stop the picture; the display palette is then left as
    // it is.
    if (kernel_.kit_read_pcx_palette(display_type_, command.file_name, palette_) == 0)
      kernel_.kit_set_display_palette(palette_);
    const KitResult shown = show_scaled_picture(command);
    // Text mode returns before the report, so that the message is not written onto the graphics
    // screen unless "/GMODE" keeps it.
    if (command.back_to_text) kernel_.kit_set_mode(0);
    if (shown != 0) report("Error scaling the image: ", shown);
    kernel_.kit_free_pcx_buffer(picture_);
  }
  if (kernel_.kit_disk_memory_installed() == 0) kernel_.kit_remove_disk_memory(0);
}

KitResult Fxshow::load_picture(const PictureCommand& command) {
  const auto load = [&](int kind) {
    return kernel_.kit_load_pcx_buffer(static_cast<int16_t>(kind), command.file_name, picture_,
                                       static_cast<int16_t>(command.display_type));
  };
  // Conventional memory first, then expanded, then disk, each tried only when the one before gave
  // no display type and the kit answers 0 for its presence. The caller gets the result of the last
  // attempt made.
  KitResult result = load(kConventional);
  if (!is_display_type(result) && kernel_.kit_ems_present() == 0) result = load(kExpanded);
  if (!is_display_type(result) && kernel_.kit_disk_memory_installed() == 0) result = load(kDisk);
  return result;
}

void Fxshow::report(std::string_view message, KitResult result) {
  console_.print(message);
  console_.print_int(result);
  console_.print_line();
}

}  // namespace kelvor::pictures
