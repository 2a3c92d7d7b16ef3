// The start of the editor up to the first screen: the fixed texts and
// tables, SetupFile KELVOR2.INI, the editing defaults, the name on the
// command line and the tab stops.
#pragma once
#include <string>
#include <string_view>

namespace kelvor::editor {

class Editor;

// The whole start; goes on into the key loop and never returns.
[[noreturn]] void start_up(Editor& editor, std::string_view command_tail);

// SetupFile read by FieldInput: the settings path, the line length, the
// tab-stop text (into the field text) and the two colour pairs. Any failure
// leaves what was read, then settings_missing_handler.
void read_setup_file(Editor& editor);
// No path, text 7 on 0, highlights 0 on 7.
void settings_missing_handler(Editor& editor);

// The start-up steps that follow the arming of the trap, each failure
// reported by it: the editing defaults and the tab stops; the state a
// player run left in ZOLPASS.ORV, or else the command tail's script, the
// mode probe and the logo; the ALT keys of ZOLKEYS.DAT; the journal reset.
// Leaves the open-at-start flag set when a script is to be loaded.
void start_up_files(Editor& editor, std::string_view command_tail);

// The journal's and the saving-error file's names from the settings path.
void name_journal_files(Editor& editor);

// The editor's journal file stays open on this channel while it runs.
inline constexpr int kJournalChannel = 2;
// Deletes the journal file (a missing one is no failure), closes every file
// and opens the journal anew for appending, empty.
void reset_journal(Editor& editor);
void close_journal(Editor& editor);

// Fills the modes table: entry m tells whether the screen could be switched
// to mode m (1 to 18). The last mode that worked stays in force.
void probe_video_modes(Editor& editor);
// With the logo's mode in the table and ZOLLOGO.PCX and pixview.exe in the
// current folder: the logo in mode 12, two seconds or a key (used up), then
// text mode 0. Else nothing.
void show_logo(Editor& editor);

// The script a command tail names: up to its first blank, upper-cased,
// ".ZOL" added when it holds no full stop; empty for an empty tail.
std::string script_name_of(std::string_view command_tail);

// The first screen: cursor at row 2 and the margin, the screen cleared in
// the normal colours, then the key loop from the full refresh.
[[noreturn]] void redraw_and_edit(Editor& editor);
// The first screen up to the full refresh, for an operation that ends with
// it from inside the key loop.
void prepare_first_screen(Editor& editor);

}  // namespace kelvor::editor
