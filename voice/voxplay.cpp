/*
 * Plays the file named on the command line: memory is lent to DOS, the card checked, the driver
 * started, and play_voice_file then polls status and keys until the sound is over. Each setup step
 * is nested in the one before, so a failure skips the rest and still reaches take_memory_back.
 */
#include "voice/voxplay.h"

#include "common/text_case.h"

namespace kelvor::voice {

namespace {
constexpr std::uint8_t kEsc = 27;
}

void Voxplay::show_usage() {
  common::Console& console = tool_.console();
  console.cls();
  console.print_line("VOXPLAY - Play a .VOC voice file for KELVOR");
  console.print_line("Plays a recorded voice message through the Sound Blaster");
  console.print_line();
  console.print_line("Form of the command is VOXPLAY filename");
}

void Voxplay::voxplay_main(std::string_view tail) {
  // Checked before any memory is lent, so the usage screen needs nothing undone.
  if (tail.find_first_not_of(' ') == std::string_view::npos) return show_usage();
  std::string name = voxplay_file_name(tail);
  tool_.give_memory_to_dos();
  if (tool_.card_checks_pass()) {
    bool ready = false;
    if (std::uint16_t segment = tool_.start_driver(ready); segment != 0) {
      if (ready) {
        SoundCardLibrary& library = tool_.library();
        library.voice_speaker(0);
        play_voice_file(name);
        library.voice_driver_terminate();
      }
      // Reached with ready false as well, since a driver that loaded but did not start still holds
      // its block.
      tool_.dosc().dosc_free_segment(segment);
    }
  }
  tool_.take_memory_back();
}

void Voxplay::play_voice_file(std::string& name) {
  SoundCardLibrary& library = tool_.library();
  const std::uint16_t handle = tool_.dosc().dosc_open_read(name);
  if (handle == 0) {
    tool_.console().print_line("Open " + name + "error.");
    return;
  }
  // Turned on once the file is open, so a failed open leaves the speaker off.
  library.voice_speaker(1);
  if (library.voice_output_start(handle) != 0) {
    library.report_driver_error();
    return;
  }
  // Keys act on the driver alone; the loop ends when the status reaches 0, whether by a stop key
  // or the end of the file.
  while (library.get_voice_status() != 0) {
    if (std::optional<platform::Key> key = tool_.console().inkey()) act_on_key(key->ch);
  }
}

// Extended keys give the code 0, which does nothing.
void Voxplay::act_on_key(std::uint8_t code) {
  SoundCardLibrary& library = tool_.library();
  switch (code) {
    case 'S':
    case 's':
    case kEsc: library.voice_stop(); break;
    case 'P':
    case 'p': library.voice_output_pause(); break;
    case 'C':
    case 'c': library.voice_output_continue(); break;
    case 'B':
    case 'b': library.voice_break_loop(1); break;
    default: break;
  }
}

}  // namespace kelvor::voice
