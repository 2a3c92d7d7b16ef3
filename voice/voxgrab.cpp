/*
 * Asks for a file name, records into that file until the driver reports that it has ended, and
 * then starts VOXPLAY on the result. voxgrab_main lends memory to DOS first, and run_recording
 * takes it back on both its paths before anything else is shown or run. The name travels by
 * reference from the question to the create service, which changes it, so a copy made beforehand
 * serves for the VOXPLAY command.
 */
#include "voice/voxgrab.h"

#include "common/text_case.h"
#include "platform/child_program.h"
#include "platform/failure.h"
#include "platform/text_screen.h"

namespace kelvor::voice {

using platform::colour::kBlue;

namespace {
constexpr int kBrightWhite = 15, kBlinkingBrightWhite = 31;
constexpr std::uint8_t kEsc = 27;
constexpr std::uint16_t kRecordingRate = 8000;
}  // namespace

void Voxgrab::voxgrab_main() {
  tool_.give_memory_to_dos();
  std::string name;
  if (ask_voice_file_name(name)) run_recording(name);
}

bool Voxgrab::ask_voice_file_name(std::string& name) {
  for (;;) {
    switch (ask_once(name)) {
      case Answer::Record: return true;
      case Answer::End: return false;
      case Answer::AskAgain: break;
    }
  }
}

Voxgrab::Answer Voxgrab::ask_once(std::string& name) {
  common::Console& console = tool_.console();
  console.colour(kBrightWhite, kBlue);
  console.cls();
  console.print_line("VOXGRAB - Records voice (.VOC) files for KELVOR");
  console.print_line("Speak into the Sound Blaster's microphone");
  console.print_line();
  console.print_line("Enter the name of a file where you want to save this recording,");
  console.print_line("(.VOC) assumed. Limit recording to a few seconds.");
  console.print_line();
  console.print("Enter filename:");
  const std::string typed = console.input_line();
  // Blanks alone are not an empty line: they become ".VOC" and go on to the search.
  if (typed.empty()) return Answer::End;
  name = voxgrab_file_name(typed);
  // The error trap is armed from here until the recording starts.
  try {
    // With no such file there is nothing to overwrite, so the name is taken without a question. A
    // Failure thrown by the search is treated as a bad name and leads back to the name screen.
    if (!first_file_matches(name)) return Answer::Record;
    return confirm_existing(name);
  } catch (const platform::Failure&) {
    on_bad_file_name(name);
    return Answer::AskAgain;
  }
}

bool Voxgrab::first_file_matches(const std::string& name) {
  // Directories do not count, so one bearing the name brings up no question about overwriting.
  for (const platform::DirEntry& entry : tool_.pc().dos().search(name).entries)
    if (!entry.directory) return true;
  return false;
}

Voxgrab::Answer Voxgrab::confirm_existing(const std::string& name) {
  common::Console& console = tool_.console();
  console.print_line();
  console.print_line("A file named " + name + " exists.");
  console.print("Continue using this file name (Y/N):");
  const std::string answer = console.input_line();
  // Just a single Y or y accepts. "yes", " y" or an empty line goes back to the name screen and
  // leaves the existing file alone.
  return answer == "Y" || answer == "y" ? Answer::Record : Answer::AskAgain;
}

// The message stands where the cursor is; the line typed after it is not used.
void Voxgrab::on_bad_file_name(const std::string& name) {
  common::Console& console = tool_.console();
  console.print("The filename " + name + " is invalid. Try again. Press Enter");
  console.input_line();
}

void Voxgrab::run_recording(std::string& name) {
  // Taken before dosc_create_file adds its zero byte to name, which must not end up in the command
  // line for VOXPLAY.
  const std::string copy = name;
  common::Console& console = tool_.console();
  console.cls();
  console.colour(kBrightWhite, kBlue);
  console.locate(1, 1);
  console.print_line("RECORDING TO ...." + name);
  console.print_line("Limit recording to a few seconds!");
  console.print_line("BEGIN RECORDING...When finished press Esc key");
  console.locate(12, 35);
  console.colour(kBlinkingBrightWhite, kBlue);
  console.print("Recording...");
  // Back to steady white, so that "Recording..." alone blinks.
  console.colour(kBrightWhite, kBlue);
  console.locate(24, 1);
  console.print("Press Esc");
  bool recorded = false;
  // On failure the closing screen is skipped, since its cls would wipe out the message just
  // printed.
  if (!checks_and_driver(name, recorded)) {
    tool_.take_memory_back();
    return;
  }
  tool_.take_memory_back();
  show_closing_screen(name, recorded);
  offer_to_voxplay(copy);
}

// The result and recorded say different things: when the driver starts but the file cannot be
// created, this returns true with recorded false, and the closing screen reports it.
bool Voxgrab::checks_and_driver(std::string& name, bool& recorded) {
  if (!tool_.card_checks_pass()) return false;
  bool ready = false;
  const std::uint16_t segment = tool_.start_driver(ready);
  if (segment == 0) return false;
  if (ready) {
    SoundCardLibrary& library = tool_.library();
    library.voice_speaker(0);
    recorded = record_to_file(name);
    // The driver is ended while its block is still allocated; the segment is freed after that,
    // also when the driver was loaded but did not start.
    library.voice_driver_terminate();
  }
  tool_.dosc().dosc_free_segment(segment);
  return ready;
}

bool Voxgrab::record_to_file(std::string& name) {
  SoundCardLibrary& library = tool_.library();
  const std::uint16_t handle = tool_.dosc().dosc_create_file(name);
  if (handle == 0) return false;
  library.voice_speaker(0);
  if (library.voice_input_start(handle, kRecordingRate) != 0) return false;
  // Esc asks the driver to stop but does not leave the loop. The status has to reach 0 first,
  // which also covers a recording that ends by itself.
  while (library.get_voice_status() != 0) {
    std::optional<platform::Key> key = tool_.console().inkey();
    if (key && key->ch == kEsc) library.voice_stop();
  }
  return true;  // the handle stays open
}

// The name still carries the zero byte the create service gave it.
void Voxgrab::show_closing_screen(const std::string& name, bool recorded) {
  common::Console& console = tool_.console();
  console.cls();
  console.locate(10, 1);
  console.print_line("The file " + name + " has been created. ");
  console.print_line("Use the program VOXPLAY " + name + " to play the message back.");
  if (!recorded) console.print_line("The file " + name + " could not be recorded.");
}

void Voxgrab::offer_to_voxplay(const std::string& copy) {
  platform::Dos& dos = tool_.pc().dos();
  std::string file = copy;
  file.erase(file.find_last_not_of(' ') + 1);
  // Unless both the player and the recording are found, the program ends here without a message.
  if (dos.exists("voxplay.exe") && dos.exists(file)) platform::run_command_and_wait(tool_.pc(), "voxplay " + copy);
}

}  // namespace kelvor::voice
