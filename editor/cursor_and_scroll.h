// Cursor movement over the 22 text rows, scrolling the view and the rule
// that stores a changed row before the cursor leaves it.
#pragma once
#include "editor/command_table.h"

namespace kelvor::editor {

class Editor;

// Stores the row when it was changed; storing hides a shown block.
void store_line_if_dirty(Editor& editor);

// An operation that leaves the document `line_count` lines long calls this
// before it changes anything: past line 1500 the changed row is stored and
// the operation fails with error 9.
void require_room_for(Editor& editor, int line_count);

// Places the cursor (shown); the status refresh follows.
Outcome locate_and_loop(Editor& editor);

// The arrows: the status refresh, or the full refresh after a scroll.
Outcome cursor_up(Editor& editor);
Outcome cursor_down(Editor& editor);
Outcome cursor_left(Editor& editor);
Outcome cursor_right(Editor& editor);

Outcome tab_forward(Editor& editor);                 // Tab
Outcome home_key(Editor& editor);                    // Home
Outcome end_key(Editor& editor);                     // End
Outcome go_top(Editor& editor);                      // F3
Outcome go_bottom(Editor& editor);                   // F4
Outcome go_file_end(Editor& editor);                 // Ctrl-F4, after the block is hidden
Outcome page_up(Editor& editor);                     // PgUp: 11 lines
Outcome page_down(Editor& editor);                   // PgDn: 11 lines
Outcome hide_block_and_go_top(Editor& editor);       // Ctrl-F3
Outcome hide_block_and_go_file_end(Editor& editor);  // Ctrl-F4

// The view down by the scroll amount, then the full redraw; returns to its caller.
void scroll_down(Editor& editor);
// The view up by the scroll amount, then the full redraw; the full refresh follows.
Outcome scroll_up(Editor& editor);
// One row up for Backspace: returns nothing, or the full refresh after a scroll.
Outcome row_up_or_scroll(Editor& editor);

}  // namespace kelvor::editor
