// Search (Ctrl-S) and replace (Ctrl-R). Both compare characters exactly:
// upper and lower case differ.
#pragma once
#include "editor/command_table.h"

namespace kelvor::editor {

class Editor;

// Asks for the search text and shows each line from the current one on
// that holds it, as long as the user wants to go on. False when the screen
// is to stay as it stands (Esc at the prompt, N to "Continue"); true when
// the text rows are to be drawn again (no match, or no further one).
bool search(Editor& editor);
Outcome search_key(Editor& editor);  // Ctrl-S: search, then the redraw it asks for

// Ctrl-R: asks for OLD/NEW until the answer is valid (or nothing),
// then replaces from the view in force on, page by page.
Outcome replace_prompt(Editor& editor);
void replace_loop(Editor& editor);

}  // namespace kelvor::editor
