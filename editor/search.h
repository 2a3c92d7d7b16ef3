// Search (Ctrl-S) and replace (Ctrl-R).
#pragma once
#include "editor/command_table.h"

namespace kelvor::editor {

class Editor;

void search(Editor& editor);
Outcome search_key(Editor& editor);      // Ctrl-S: search, then the full redraw
Outcome replace_prompt(Editor& editor);  // Ctrl-R

}  // namespace kelvor::editor
