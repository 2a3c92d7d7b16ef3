// The keys that split, join and delete: Enter, Backspace, Del, Ctrl-D,
// Ctrl-Y, Ctrl-W and F2.
#pragma once
#include "editor/command_table.h"

namespace kelvor::editor {

class Editor;

Outcome enter_key(Editor& editor);            // Enter
Outcome backspace_key(Editor& editor);        // Backspace
Outcome delete_key(Editor& editor);           // Del
Outcome delete_to_eol(Editor& editor);        // Ctrl-D
Outcome delete_line_key(Editor& editor);      // Ctrl-Y: column 1, then delete_to_eol
Outcome delete_word(Editor& editor);          // Ctrl-W
Outcome delete_lines_prompt(Editor& editor);  // F2

}  // namespace kelvor::editor
