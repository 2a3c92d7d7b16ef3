// The rectangular block: F9 marks two corners and copies the rectangle into
// the copy buffer, F10 pastes it into new lines, Ctrl-C over the text.
#pragma once
#include <string>
#include <vector>

#include "editor/command_table.h"
#include "editor/document.h"

namespace kelvor::editor {

class Editor;

// The lines become the copy buffer, ready for F10, and status text 3
// ("COPY:", the count, " LINES") is shown. The old buffer is let go first;
// lines that no longer fit the text store are Failure(14).
void take_copy_lines(Editor& editor, const std::vector<std::string>& lines);

// The first F9 marks a corner; the second the opposite one, and the
// rectangle between them (at most 100 lines) becomes the copy buffer.
void mark_block(Editor& editor);
Outcome mark_block_key(Editor& editor);  // F9: mark_block, then the full redraw
Outcome paste_insert(Editor& editor);    // F10: nothing until a mark is complete
Outcome paste_overlay(Editor& editor);   // Ctrl-C: nothing while the copy buffer is empty
// The copy buffer at the cursor, then the full redraw.
Outcome paste_block(Editor& editor, PasteManner manner);

}  // namespace kelvor::editor
