// The virtual PC one program runs on: clock, memory, text screen, keyboard and
// display, built from the settings read when the program started.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/dos.h"
#include "platform/dos_memory.h"
#include "platform/dos_registers.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/printer.h"
#include "platform/program_memory.h"
#include "platform/settings.h"
#include "platform/sound_card.h"
#include "platform/speaker.h"
#include "platform/text_screen.h"

namespace kelvor::platform {

class Pc {
 public:
  Pc(std::unique_ptr<Clock> clock, const Settings& settings,
     const std::function<std::unique_ptr<Display>(Clock&)>& make_display);

  // A terminal display on the real clock, or a headless one on a virtual
  // clock, as the display settings say.
  static std::unique_ptr<Pc> create(const Settings& settings);
  // A headless PC with default settings for tests: no drives, no audio.
  static std::unique_ptr<Pc> headless(const std::string& key_script, const std::string& screens_dir = "");

  Clock& clock() { return *clock_; }
  Machine& machine() { return machine_; }
  TextScreen& screen() { return screen_; }
  // The pixels, palette and text cells of a graphics mode (set through
  // screen().set_mode).
  GraphicsScreen& graphics() { return graphics_; }
  Keyboard& keyboard() { return keyboard_; }
  Speaker& speaker() { return speaker_; }
  Display& display() { return *display_; }
  Dos& dos() { return dos_; }
  // DOS's memory arena, the running program's own memory in it, and the
  // function calls through registers.
  DosMemory& dos_memory() { return dos_memory_; }
  ProgramMemory& program_memory() { return program_memory_; }
  DosFunctions& dos_functions() { return dos_functions_; }
  // The sound card on the bus; none when the settings say there is none.
  SoundCard* sound_card() { return sound_card_.get(); }
  // The printer on LPT1, also reached by opening "LPT1:" to "LPT3:" or "PRN".
  Printer& printer() { return *printer_; }
  // Print positions on the printer, for output sent straight to it.
  PrinterTarget& printer_target() { return printer_target_; }
  // Where the command interpreter runs other programs.
  const CommandSettings& command_settings() const { return command_; }
  // Where a program that another of the suite started gives back what it left.
  const HandoverSettings& handover_settings() const { return handover_; }
  // The display settings the PC was built from, for a program it starts.
  const DisplaySettings& display_settings() const { return display_settings_; }
  // What the picture kits find: expanded memory, the VESA modes.
  const KitSettings& kit_settings() const { return kit_settings_; }

  // Waits, showing the screen first (a pause, a tone's length).
  void delay_us(int64_t us);

  // Work to do when the program ends or restarts (closing its files).
  void on_close_all(std::function<void()> hook) { close_hooks_.push_back(std::move(hook)); }
  void close_all();

 private:
  std::unique_ptr<Clock> clock_;
  Machine machine_;
  GraphicsScreen graphics_;
  std::unique_ptr<SoundCard> sound_card_;
  TextScreen screen_;
  std::unique_ptr<Display> display_;
  Keyboard keyboard_;
  Dos dos_;
  DosMemory dos_memory_;
  ProgramMemory program_memory_;
  DosFunctions dos_functions_;
  std::shared_ptr<Printer> printer_;
  PrinterTarget printer_target_;
  Speaker speaker_;  // after the display: its waits show the screen
  CommandSettings command_;
  HandoverSettings handover_;
  DisplaySettings display_settings_;
  KitSettings kit_settings_;
  std::vector<std::function<void()>> close_hooks_;
};

}  // namespace kelvor::platform
