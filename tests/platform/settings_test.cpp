// The settings a program reads at start: what each variable sets, the
// defaults when it is missing, and the values that are refused or ignored.
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. It has to stand at global scope: inside the
// namespace it would name a different variable.
extern char** environ;

#include "tests/support/files.h"

namespace kelvor::platform {
namespace {

namespace fs = std::filesystem;

using kelvor::test::TempDir;
using kelvor::test::write_file;
using Variables = std::map<std::string, std::string>;

// A made-up folder, used only as a path, so that the expected values do not depend on where the
// tests are run.
const fs::path kStart = "/start/here";

// Runs the parser on a map in place of the real environment. A missing name gives null and an
// empty value gives an empty string, so the two can be told apart. The pointers reach into the
// caller's map, which for the braced calls below is gone after the full expression, so the
// Settings must hold copies.
Settings read(const Variables& variables) {
  return Settings::from_variables(
      [&](const char* name) {
        auto it = variables.find(name);
        return it == variables.end() ? nullptr : it->second.c_str();
      },
      kStart);
}

// Every field, so that a variable that sets the wrong one shows.
void expect_same(const Settings& got, const Settings& want) {
  // A new field needs a line here, or a variable that sets it by mistake goes unnoticed. The
  // hand-over, the temporary folder and the DOS environment are checked by tests further down.
  EXPECT_EQ(got.display.headless, want.display.headless);
  EXPECT_EQ(got.display.monochrome, want.display.monochrome);
  EXPECT_EQ(got.display.key_script, want.display.key_script);
  EXPECT_EQ(got.display.screens_dir, want.display.screens_dir);
  EXPECT_EQ(got.display.terminal_type, want.display.terminal_type);
  EXPECT_EQ(got.display.pixels, want.display.pixels);
  EXPECT_EQ(got.dos.drives, want.dos.drives);
  EXPECT_EQ(got.printer.sink, want.printer.sink);
  EXPECT_EQ(got.printer.fault, want.printer.fault);
  EXPECT_EQ(got.speaker.audio, want.speaker.audio);
  EXPECT_EQ(got.speaker.audio_driver, want.speaker.audio_driver);
  EXPECT_EQ(got.speaker.log_path, want.speaker.log_path);
  EXPECT_EQ(got.dos.version_major, want.dos.version_major);
  EXPECT_EQ(got.dos.version_minor, want.dos.version_minor);
  EXPECT_EQ(got.sound_card.present, want.sound_card.present);
  EXPECT_EQ(got.sound_card.base_port, want.sound_card.base_port);
  EXPECT_EQ(got.sound_card.irq, want.sound_card.irq);
  EXPECT_EQ(got.sound_card.dma_channel, want.sound_card.dma_channel);
  EXPECT_EQ(got.sound_card.stuck_dma, want.sound_card.stuck_dma);
  EXPECT_EQ(got.sound_card.out_tap, want.sound_card.out_tap);
  EXPECT_EQ(got.sound_card.in_tap, want.sound_card.in_tap);
  EXPECT_EQ(got.command.folder, want.command.folder);
  EXPECT_EQ(got.command.search_path, want.command.search_path);
  EXPECT_EQ(got.command.shell, want.command.shell);
  EXPECT_EQ(got.kits.ems_kb, want.kits.ems_kb);
  EXPECT_EQ(got.kits.vesa, want.kits.vesa);
}

TEST(Settings, NothingSetIsATerminalWithDriveCInTheStartFolder) {
  // Fields not assigned here keep the initial values of the struct, so the comparison also proves
  // that reading an empty environment leaves those alone.
  Settings want;
  want.dos.drives = {{'C', kStart}};
  want.speaker.audio = true;
  want.command.folder = kStart;
  expect_same(read({}), want);
}

TEST(Settings, EachVariableSetsItsPart) {
  // The key script is a real file because its contents, and not its path, end up in the settings.
  TempDir dir;
  write_file(dir.path() / "keys.txt", "ab{Enter}");
  Settings want;
  // The brace lists in this test follow the order of the members, so reordering a struct means
  // reordering these too.
  want.display = {true, true, "ab{Enter}", "dumps", "xterm-256color", PixelOutput::Sixel};
  // A relative folder is taken from the start folder; an empty one sets nothing.
  want.dos.drives = {{'C', "/lessons"}, {'D', kStart / "sub/d"}};
  want.printer = {"|lp -d class", 27};
  // Audio is on although the display is headless, because a driver is named.
  want.speaker = {true, "disk", "sounds.log"};
  // The command folder stays the start folder even though drive C is moved to /lessons.
  want.command = {kStart, "/usr/bin:bin"};
  want.dos.version_major = 8;
  want.dos.version_minor = 0;
  want.sound_card.base_port = 0x240;
  want.sound_card.irq = 7;
  want.sound_card.dma_channel = 3;
  want.sound_card.stuck_dma = true;
  want.kits = {512, false};
  want.sound_card.out_tap = "played.wav";
  want.sound_card.in_tap = "/sounds/mic.wav";
  // Each variable gets a value of its own kind, so one that lands in the wrong field breaks a
  // comparison. The empty drive E must add no entry to the drives.
  expect_same(read({{"KELVOR_DISPLAY", "headless"},
                    {"KELVOR_KEYS", (dir.path() / "keys.txt").string()},
                    {"KELVOR_SCREENS", "dumps"},
                    {"KELVOR_MONO", "1"},
                    {"KELVOR_PIXELS", "sixel"},
                    {"KELVOR_DRIVE_C", "/lessons"},
                    {"KELVOR_DRIVE_D", "sub/d"},
                    {"KELVOR_DRIVE_E", ""},
                    {"KELVOR_PRINTER", "|lp -d class"},
                    {"KELVOR_PRINTER_FAULT", "27"},
                    {"KELVOR_AUDIO_DRIVER", "disk"},
                    {"KELVOR_SOUND_LOG", "sounds.log"},
                    {"KELVOR_SOUND_CARD", "A240 I7 D3 stuck-dma"},
                    {"KELVOR_SOUND_CARD_OUT", "played.wav"},
                    {"KELVOR_SOUND_CARD_IN", "/sounds/mic.wav"},
                    {"KELVOR_DOS_VERSION", "8.0"},
                    {"KELVOR_EMS_KB", "512"},
                    {"KELVOR_VESA", "off"},
                    {"TERM", "xterm-256color"},
                    {"PATH", "/usr/bin:bin"}}),
              want);
}

TEST(Settings, OtherValuesThanTheOnesThatActAreIgnored) {
  // Only the faults a printer can have are injected.
  struct Case {
    const char* value;
    // The fault expected in the settings, where 0 means that none is injected. 26 lies between
    // accepted numbers and still gives 0, so the check is on single values and not on a range.
    int fault;
  } cases[] = {{"24", 24}, {"25", 25}, {"27", 27}, {"26", 0}, {"0", 0}, {"x", 0}, {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(read({{"KELVOR_PRINTER_FAULT", c.value}}).printer.fault, c.fault) << c.value;
  // Even a 1 with a space before it does not switch monochrome on.
  for (const char* mono : {"yes", "0", "", " 1"})
    EXPECT_FALSE(read({{"KELVOR_MONO", mono}}).display.monochrome) << mono;
}

// An explicit name wins over what the terminal says: symbols stays symbols under TERM=xterm-kitty.
// For auto, or with nothing set, either TERM or KITTY_WINDOW_ID is enough to choose kitty, but in
// the case with TMUX set the window number no longer counts.
TEST(Settings, PixelsAreAsNamedOrForAutoKittyWhereItsVariablesSaySoOutsideTmux) {
  struct Case {
    Variables variables;
    PixelOutput pixels;
  } cases[] = {
      {{}, PixelOutput::Auto},
      {{{"KELVOR_PIXELS", "auto"}, {"TERM", "xterm-256color"}}, PixelOutput::Auto},
      {{{"KELVOR_PIXELS", "symbols"}, {"TERM", "xterm-kitty"}}, PixelOutput::Symbols},
      {{{"KELVOR_PIXELS", "kitty"}}, PixelOutput::Kitty},
      {{{"TERM", "xterm-kitty"}}, PixelOutput::Kitty},
      {{{"KITTY_WINDOW_ID", "3"}, {"TERM", "xterm-256color"}}, PixelOutput::Kitty},
      {{{"KITTY_WINDOW_ID", "3"}, {"TMUX", "/tmp/tmux-0/default,1,0"}}, PixelOutput::Auto},
  };
  for (const Case& c : cases)
    EXPECT_EQ(read(c.variables).display.pixels, c.pixels) << testing::PrintToString(c.variables);
}

TEST(Settings, AHeadlessRunOpensAudioOnlyForANamedDriver) {
  EXPECT_FALSE(read({{"KELVOR_DISPLAY", "headless"}}).speaker.audio);
  // An empty driver name counts as no driver, so the headless run stays silent.
  EXPECT_FALSE(read({{"KELVOR_DISPLAY", "headless"}, {"KELVOR_AUDIO_DRIVER", ""}}).speaker.audio);
  EXPECT_TRUE(read({{"KELVOR_DISPLAY", "terminal"}}).speaker.audio);
}

// Each value is refused with an exception whose text names the variable, the accepted form and the
// value given. The table holds near misses: a capital letter in Headless, 32769 just above the
// limit of 32768, a unit letter behind a number, and a DOS minor version of three digits.
TEST(Settings, ABadDisplayCardOrDosVersionOrAMissingKeyScriptIsRefused) {
  struct Case {
    Variables variables;
    std::string message;
  } cases[] = {
      {{{"KELVOR_DISPLAY", "tty"}}, "KELVOR_DISPLAY must be terminal or headless, not tty"},
      {{{"KELVOR_DISPLAY", "Headless"}}, "KELVOR_DISPLAY must be terminal or headless, not Headless"},
      {{{"KELVOR_PIXELS", "ascii"}}, "KELVOR_PIXELS must be auto, sixel, kitty or symbols, not ascii"},
      {{{"KELVOR_DISPLAY", "headless"}, {"KELVOR_KEYS", "/no/such/keys.txt"}},
       "cannot read key script /no/such/keys.txt"},
      {{{"KELVOR_SOUND_CARD", "A220 I5 D9"}}, "KELVOR_SOUND_CARD must be none or like A220 I5 D1, not A220 I5 D9"},
      {{{"KELVOR_DOS_VERSION", "five"}}, "KELVOR_DOS_VERSION must be like 5.0, not five"},
      {{{"KELVOR_DOS_VERSION", "6.220"}}, "KELVOR_DOS_VERSION must be like 5.0, not 6.220"},
      {{{"KELVOR_EMS_KB", "32769"}}, "KELVOR_EMS_KB must be a number of kilobytes from 0 to 32768, not 32769"},
      {{{"KELVOR_EMS_KB", "64k"}}, "KELVOR_EMS_KB must be a number of kilobytes from 0 to 32768, not 64k"},
      {{{"KELVOR_VESA", "yes"}}, "KELVOR_VESA must be on or off, not yes"},
  };
  for (const Case& c : cases) {
    try {
      read(c.variables);
      // Reached only if nothing was thrown. It records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const std::runtime_error& e) {
      // The whole text is compared, so a change of wording has to be made here as well.
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

// The first of the two variables that is set and not empty wins: an empty COMSPEC falls through to
// SHELL, and an empty SHELL to /bin/sh.
TEST(Settings, TheShellIsComspecThenShellThenBinSh) {
  struct Case {
    Variables variables;
    const char* shell;
  } cases[] = {
      {{}, "/bin/sh"},
      {{{"SHELL", "/bin/bash"}}, "/bin/bash"},
      {{{"COMSPEC", "/opt/dos/command"}, {"SHELL", "/bin/bash"}}, "/opt/dos/command"},
      {{{"COMSPEC", ""}, {"SHELL", "/bin/bash"}}, "/bin/bash"},
      {{{"COMSPEC", ""}, {"SHELL", ""}}, "/bin/sh"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.variables).command.shell, c.shell) << c.shell;
}

TEST(Settings, AHandoverFileGivesTheScreenToTakeOver) {
  TempDir dir;
  ScreenHandover screen;
  // These two fields get values that a fresh screen would not be expected to hold, so that a state
  // file read without effect would show in the comparison below.
  screen.cells[0] = 'A';
  screen.dumps = 9;
  write_file(dir.path() / "screen", handover_text(screen));
  write_file(dir.path() / "keys", "b");
  const std::string state = (dir.path() / "screen").string(), keys = (dir.path() / "keys").string();
  // With a hand-over file, the key script's path is also kept as the file that keys are given back
  // to.
  Settings s = read({{"KELVOR_HANDOVER", state}, {"KELVOR_KEYS", keys}, {"TMPDIR", "/scratch"}});
  EXPECT_EQ(s.handover.state_file, state);
  EXPECT_EQ(s.handover.key_file, keys);
  EXPECT_EQ(s.handover.inherited, screen);
  EXPECT_EQ(s.command.temp_folder, "/scratch");
  // Without a hand-over file the key script is the user's own: nothing is
  // given back to it.
  Settings own = read({{"KELVOR_KEYS", keys}});
  EXPECT_TRUE(own.handover.state_file.empty());
  EXPECT_TRUE(own.handover.key_file.empty());
  EXPECT_FALSE(own.handover.inherited);
  EXPECT_EQ(own.command.temp_folder, "/tmp");
  // A graphics screen cannot be taken over on a monochrome adapter.
  screen.bios_mode = 0x11;
  screen.graphics.pixels.assign(640 * 480, 1);
  screen.graphics.cells.assign(80 * 30, ' ');
  screen.graphics.cell_colours.assign(80 * 30, 1);
  write_file(dir.path() / "screen", handover_text(screen));
  // The same file is accepted first without KELVOR_MONO, so the exception in the next check can
  // only come from the monochrome adapter.
  EXPECT_EQ(read({{"KELVOR_HANDOVER", state}}).handover.inherited, screen);
  EXPECT_THROW(read({{"KELVOR_HANDOVER", state}, {"KELVOR_MONO", "1"}}), std::runtime_error);
  // A state file that stops after one line, and one that is missing, are errors and do not fall
  // back to a new screen.
  write_file(dir.path() / "screen", "KELVOR handover 1\n");
  EXPECT_THROW(read({{"KELVOR_HANDOVER", state}}), std::runtime_error);
  EXPECT_THROW(read({{"KELVOR_HANDOVER", (dir.path() / "missing").string()}}), std::runtime_error);
}

TEST(Settings, FromTheEnvironmentStartsInTheCurrentFolderWithTheHostsStrings) {
  // PATH may be unset in the host, in which case the search path is expected to be empty.
  const char* path = std::getenv("PATH");
  Settings s = Settings::from_environment();
  EXPECT_EQ(s.command.folder, fs::current_path());
  EXPECT_EQ(s.command.search_path, path ? path : "");
  // The program's DOS environment is built from every host string, as it stands.
  std::vector<std::string> host;
  // environ ends with a null pointer. The strings are collected in their order, and the comparison
  // below holds the settings to that order too.
  for (char** entry = environ; *entry; ++entry) host.emplace_back(*entry);
  EXPECT_EQ(s.dos.environment, host);
}

}  // namespace
}  // namespace kelvor::platform
