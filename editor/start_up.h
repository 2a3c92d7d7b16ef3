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

// The start-up steps that follow the arming of the trap: the defaults, the
// file names of the settings path and insert mode, the name to open from
// the command tail, and the tab stops.
void start_up_files(Editor& editor, std::string_view command_tail);

// The script a command tail names: up to its first blank, upper-cased,
// ".ZOL" added when it holds no full stop; empty for an empty tail.
std::string script_name_of(std::string_view command_tail);

// The first screen: cursor at row 2 and the margin, the screen cleared in
// the normal colours, then the key loop from the full refresh.
[[noreturn]] void redraw_and_edit(Editor& editor);
// The first screen up to the full refresh, for an operation that ends with
// it from inside the key loop.
void prepare_first_screen(Editor& editor);

// The channel of the journal file, open from its reset to the next save.
inline constexpr int kJournalChannel = 2;
// Deletes the journal file (a failure ignored), closes every file and opens
// the journal file anew for appending, which leaves it empty.
void reset_journal(Editor& editor);

}  // namespace kelvor::editor
