// Everything a program's virtual PC is configured by, read from the
// environment once, when the program starts. The PC and its parts are built
// from this value and never look at the environment themselves.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/display.h"
#include "platform/dos.h"
#include "platform/handover.h"
#include "platform/printer.h"
#include "platform/sound_card_settings.h"
#include "platform/speaker.h"

namespace kelvor::platform {

struct DisplaySettings {
  bool headless = false;
  bool monochrome = false;
  std::string key_script;                    // the script's text (headless)
  std::string screens_dir;                   // where dumps go (headless); empty: none
  std::optional<std::string> terminal_type;  // TERM; none: the terminal library's own choice
  // How graphics screens are drawn on the terminal: KELVOR_PIXELS, or for
  // auto a kitty terminal seen from its variables (outside tmux), else Auto
  // (the terminal is asked).
  PixelOutput pixels = PixelOutput::Auto;
};

// Where the command interpreter runs other programs: a command line left
// typed ahead when the program has ended, one the program runs and waits
// for, or the interactive interpreter itself.
struct CommandSettings {
  std::filesystem::path folder;                // the host folder the program was started in
  std::string search_path;                     // host PATH form: folders separated by colons
  std::string shell = "/bin/sh";               // the interactive command interpreter
  std::filesystem::path temp_folder = "/tmp";  // where hand-over files to other programs go
};

// A program started through the command interpreter by another of the
// suite: what it takes over at its start and where it gives back what it
// left at its end (see handover.h).
struct HandoverSettings {
  std::filesystem::path state_file;         // the hand-over file; empty: no program of the suite started this one
  std::filesystem::path key_file;           // the key script, rewritten with the keys left at the end
  std::optional<ScreenHandover> inherited;  // what the state file held at the start
};

// What the picture kits find on the PC: expanded memory of KELVOR_EMS_KB
// kilobytes (none when unset or 0), and whether the VGA has the VESA modes
// (KELVOR_VESA off: it has not).
struct KitSettings {
  int ems_kb = 0;
  bool vesa = true;
};

struct Settings {
  DisplaySettings display;
  DosSettings dos;
  PrinterSettings printer;
  SpeakerSettings speaker;
  SoundCardSettings sound_card;
  CommandSettings command;
  HandoverSettings handover;
  KitSettings kits;

  // KELVOR_DISPLAY, KELVOR_KEYS, KELVOR_SCREENS, KELVOR_MONO, KELVOR_PIXELS
  // (with KITTY_WINDOW_ID and TMUX), KELVOR_DRIVE_A
  // to _Z, KELVOR_PRINTER, KELVOR_PRINTER_FAULT, KELVOR_AUDIO_DRIVER,
  // KELVOR_SOUND_LOG, KELVOR_SOUND_CARD (with KELVOR_SOUND_CARD_OUT and
  // _IN), KELVOR_DOS_VERSION, KELVOR_HANDOVER, KELVOR_EMS_KB, KELVOR_VESA,
  // TERM, PATH, COMSPEC, SHELL and TMPDIR, with the current directory as the
  // start folder; the shell is COMSPEC when it is set (as DOS found its
  // interpreter), else SHELL, else /bin/sh. Throws std::runtime_error for a
  // display that is neither terminal nor headless, for a key script or a
  // hand-over file that cannot be read, and for a sound card, DOS version or
  // kit setting that cannot be read.
  static Settings from_environment();

  // The same from any source: `variable` gives a variable's value or
  // nullptr when it is not set; relative drive folders are taken from
  // `start_folder`, which is also drive C unless KELVOR_DRIVE_C names one.
  using Lookup = std::function<const char*(const char* name)>;
  static Settings from_variables(const Lookup& variable, const std::filesystem::path& start_folder);
};

}  // namespace kelvor::platform
