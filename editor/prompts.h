// The prompt row (row 25) and the operations only the key loop uses: Esc's
// two questions, Ctrl-K's next help pair and Ctrl-F2's ALT-key list.
#pragma once
#include <string_view>

#include "editor/command_table.h"

namespace kelvor::editor {

class Editor;

// Reads a line typed on the prompt row from the cursor on into the field
// text. Esc empties it and sets the cancel flag; Enter and F1 end it. Keys
// whose echo would pass column 80 are ignored; nothing scrolls.
void field_input(Editor& editor);

// The question and " (Y/N)" on the prompt row; waits for Y or N in either
// case and sets the yes/no answer.
void ask_yes_no_on_status_row(Editor& editor, std::string_view question);

// "Save document (Y/n) Yes", then "Exit KELVOR (y/N) No": sets the cancel
// flag for saving, or ends the program without saving.
void esc_save_prompt(Editor& editor);
// Esc: the prompts; after the save answer the F7 key is handled.
Outcome esc_key(Editor& editor);

Outcome next_menu_pair(Editor& editor);  // Ctrl-K
Outcome alt_key_list(Editor& editor);    // Ctrl-F2

}  // namespace kelvor::editor
