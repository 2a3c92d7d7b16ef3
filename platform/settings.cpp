/*
 * Builds the Settings value from named variables, mostly through one helper per section.
 * from_environment feeds from_variables with getenv and the current folder, then adds the raw
 * environment entries. The display section comes first because the speaker section needs its
 * headless flag and the hand-over check its monochrome flag. Values that cannot be read mostly end
 * in an exception, while an unknown printer fault is passed over.
 */
#include "platform/settings.h"

#include <cstdio>
#include <cstdlib>

extern char** environ;
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/shared_screen.h"

namespace kelvor::platform {

namespace fs = std::filesystem;

namespace {

std::string read_key_script(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read key script " + path);
  std::ostringstream s;
  // For an empty file this insertion sets the fail bit of s, but s.str() still gives an empty
  // script.
  s << in.rdbuf();
  return s.str();
}

// An unset variable and an empty one mean the same: the default.
std::string value_of(const Settings::Lookup& variable, const char* name) {
  const char* v = variable(name);
  return v ? v : "";
}

PixelOutput pixel_output(const Settings::Lookup& variable) {
  const std::string pixels = value_of(variable, "KELVOR_PIXELS");
  if (pixels == "sixel") return PixelOutput::Sixel;
  if (pixels == "kitty") return PixelOutput::Kitty;
  if (pixels == "symbols") return PixelOutput::Symbols;
  // Empty and auto both go on to the detection below; a named form has already returned and so
  // overrides it.
  if (!pixels.empty() && pixels != "auto")
    throw std::runtime_error("KELVOR_PIXELS must be auto, sixel, kitty or symbols, not " + pixels);
  // Kitty's images do not pass through tmux.
  const bool kitty =
      !value_of(variable, "KITTY_WINDOW_ID").empty() || value_of(variable, "TERM").find("kitty") != std::string::npos;
  // With TERM=xterm-kitty the result is Kitty, but the same terminal with TMUX set gives Auto.
  return kitty && value_of(variable, "TMUX").empty() ? PixelOutput::Kitty : PixelOutput::Auto;
}

DisplaySettings display_settings(const Settings::Lookup& variable) {
  DisplaySettings s;
  std::string display = value_of(variable, "KELVOR_DISPLAY");
  if (display == "headless") {
    s.headless = true;
  } else if (!display.empty() && display != "terminal") {
    throw std::runtime_error("KELVOR_DISPLAY must be terminal or headless, not " + display);
  }
  s.monochrome = value_of(variable, "KELVOR_MONO") == "1";
  if (std::string keys = value_of(variable, "KELVOR_KEYS"); !keys.empty()) s.key_script = read_key_script(keys);
  s.screens_dir = value_of(variable, "KELVOR_SCREENS");
  // Read without value_of, so a TERM that is set but empty stays a value of its own and differs
  // from an unset one.
  if (const char* term = variable("TERM")) s.terminal_type = term;
  s.pixels = pixel_output(variable);
  return s;
}

DosSettings dos_settings(const Settings::Lookup& variable, const fs::path& start_folder) {
  DosSettings s;
  for (char d = 'A'; d <= 'Z'; ++d) {
    std::string folder = value_of(variable, (std::string("KELVOR_DRIVE_") + d).c_str());
    if (!folder.empty()) s.drives[d] = start_folder / folder;  // an absolute folder stays as it is
  }
  // Tested after the loop, so that a folder named for C wins over the start folder.
  if (!s.drives.count('C')) s.drives['C'] = start_folder;
  return s;
}

PrinterSettings printer_settings(const Settings::Lookup& variable) {
  PrinterSettings s;
  if (std::string sink = value_of(variable, "KELVOR_PRINTER"); !sink.empty()) s.sink = sink;
  // atoi gives 0 for empty or non-numeric text, which is none of the three accepted codes, so the
  // default fault stays.
  int fault = std::atoi(value_of(variable, "KELVOR_PRINTER_FAULT").c_str());
  if (fault == 24 || fault == 25 || fault == 27) s.fault = fault;
  return s;
}

// A headless PC opens no audio device unless a driver is named.
SpeakerSettings speaker_settings(const Settings::Lookup& variable, bool headless) {
  SpeakerSettings s;
  s.audio_driver = value_of(variable, "KELVOR_AUDIO_DRIVER");
  s.audio = !headless || !s.audio_driver.empty();
  s.log_path = value_of(variable, "KELVOR_SOUND_LOG");
  return s;
}

// Relative names are taken from the current folder, as the key script's is.
HandoverSettings handover_settings(const Settings::Lookup& variable, bool monochrome) {
  HandoverSettings s;
  std::string state = value_of(variable, "KELVOR_HANDOVER");
  if (state.empty()) return s;
  s.state_file = state;
  s.key_file = value_of(variable, "KELVOR_KEYS");
  s.inherited = read_handover_file(s.state_file);
  // read_handover_file is given only the path, so the mode is held against the adapter here;
  // inherited was filled just above, which makes the dereference valid.
  if (!adapter_has_mode(*s.inherited, monochrome))
    throw HandoverError("hand-over file: a mode the adapter does not have: " + s.state_file.string());
  return s;
}

SoundCardSettings sound_card_settings(const Settings::Lookup& variable) {
  std::string value = value_of(variable, "KELVOR_SOUND_CARD");
  // An unset variable gives no words to parse and so a card with the default settings, not an
  // error.
  std::optional<SoundCardSettings> card = parse_sound_card_setting(value);
  if (!card) throw std::runtime_error("KELVOR_SOUND_CARD must be none or like A220 I5 D1, not " + value);
  card->out_tap = value_of(variable, "KELVOR_SOUND_CARD_OUT");
  card->in_tap = value_of(variable, "KELVOR_SOUND_CARD_IN");
  return *card;
}

// "5.0", "8", "6.22": the major number, then the minor one after a point.
void read_dos_version(const Settings::Lookup& variable, DosSettings& dos) {
  std::string value = value_of(variable, "KELVOR_DOS_VERSION");
  if (value.empty()) return;
  unsigned major = 0, minor = 0;
  char point = 0, rest = 0;
  // The count of converted fields tells the forms apart: "8" gives 1, "5.0" gives 3, "5." gives 2
  // and "5.0x" gives 4, and only 1 and 3 can pass. The last %c is there to catch such leftover
  // text.
  int n = std::sscanf(value.c_str(), "%3u%c%2u%c", &major, &point, &minor, &rest);
  bool ok = (n == 1 || (n == 3 && point == '.')) && major >= 2 && major <= 255;
  if (!ok) throw std::runtime_error("KELVOR_DOS_VERSION must be like 5.0, not " + value);
  dos.version_major = static_cast<std::uint8_t>(major);
  dos.version_minor = static_cast<std::uint8_t>(n == 3 ? minor : 0);
}

// Expanded memory up to the 32 MiB the memory managers of the PC could
// give; "on" or "off" for the VESA modes.
KitSettings kit_settings(const Settings::Lookup& variable) {
  KitSettings s;
  const std::string ems = value_of(variable, "KELVOR_EMS_KB");
  if (!ems.empty()) {
    unsigned kb = 0;
    char rest = 0;
    // "4096" converts one field; "4096K" converts two, as the K lands in rest, and is refused. A
    // seventh digit lands there too, so the width limit cuts nothing off unnoticed.
    if (std::sscanf(ems.c_str(), "%6u%c", &kb, &rest) != 1 || kb > 32768)
      throw std::runtime_error("KELVOR_EMS_KB must be a number of kilobytes from 0 to 32768, not " + ems);
    s.ems_kb = static_cast<int>(kb);
  }
  const std::string vesa = value_of(variable, "KELVOR_VESA");
  if (vesa == "off") {
    s.vesa = false;
  } else if (!vesa.empty() && vesa != "on") {
    throw std::runtime_error("KELVOR_VESA must be on or off, not " + vesa);
  }
  return s;
}

}  // namespace

Settings Settings::from_variables(const Lookup& variable, const fs::path& start_folder) {
  Settings s;
  s.display = display_settings(variable);
  s.dos = dos_settings(variable, start_folder);
  s.printer = printer_settings(variable);
  s.speaker = speaker_settings(variable, s.display.headless);
  s.sound_card = sound_card_settings(variable);
  // Has to follow dos_settings, whose result replaces the whole of s.dos, version included.
  read_dos_version(variable, s.dos);
  s.command.folder = start_folder;
  s.command.search_path = value_of(variable, "PATH");
  for (const char* name : {"COMSPEC", "SHELL"}) {
    if (std::string shell = value_of(variable, name); !shell.empty()) {
      s.command.shell = shell;
      break;
    }
  }
  if (std::string temp = value_of(variable, "TMPDIR"); !temp.empty()) s.command.temp_folder = temp;
  s.handover = handover_settings(variable, s.display.monochrome);
  s.kits = kit_settings(variable);
  return s;
}

Settings Settings::from_environment() {
  Settings s = from_variables([](const char* name) { return std::getenv(name); }, fs::current_path());
  // from_variables leaves this list at its default, since a lookup by name cannot enumerate the
  // variables.
  for (char** entry = environ; *entry; ++entry) s.dos.environment.emplace_back(*entry);
  return s;
}

}  // namespace kelvor::platform
