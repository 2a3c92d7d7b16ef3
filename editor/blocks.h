// The rectangular block: F9 marks two corners and copies the rectangle into
// the copy buffer, F10 pastes it into new lines, Ctrl-C over the text.
#pragma once
#include "editor/command_table.h"

namespace kelvor::editor {

class Editor;

void mark_block(Editor& editor);
Outcome mark_block_key(Editor& editor);  // F9: mark_block, then the full redraw
Outcome paste_insert(Editor& editor);    // F10
Outcome paste_overlay(Editor& editor);   // Ctrl-C

}  // namespace kelvor::editor
