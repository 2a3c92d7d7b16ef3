// The row under the cursor is the working copy of the current line: edits
// change only its cells in text video memory, and it is read back from
// there when it is stored. There is no other copy of it.
#pragma once
#include <string>

#include "editor/blanks.h"

namespace kelvor::editor {

class Editor;

// Columns 1 to 79 of the cursor row, the character bytes read from the
// video segment (column 80 and the attribute bytes are never read).
std::string read_screen_row(const Editor& editor);

// The cursor row, right-trimmed, becomes the current line; a line beyond
// the line count takes the count down to it and redraws the end markers.
// Storing a row past line 1500 is Failure(9).
void store_screen_line(Editor& editor);

}  // namespace kelvor::editor
