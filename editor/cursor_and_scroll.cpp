/*
 * Moves the cursor and the view over the document, and stores an edited row before it is left. The
 * state shared by these operations is the cursor's row and column, the view offset, the scroll
 * amount and the changed-row flag in the editor. A move past the first or last text row becomes a
 * scroll: the caller sets the scroll amount, then the scroll function shifts the offset, adjusts
 * the cursor row and redraws. Operations return a continuation of their own, or nothing to accept
 * the table's.
 */
#include "editor/cursor_and_scroll.h"

#include <algorithm>

#include "editor/drawing.h"
#include "editor/editor.h"
#include "editor/screen_row.h"
#include "platform/failure.h"

namespace kelvor::editor {

namespace {
constexpr int kPageLines = 11;

void place_cursor(Editor& editor) { editor.screen.locate(editor.cursor_row, editor.cursor_column); }
}  // namespace

// The flag is cleared before the store, so a failure thrown by the store does not lead to a second
// attempt on the next call.
void store_line_if_dirty(Editor& editor) {
  if (!editor.row_changed) return;
  editor.row_changed = false;
  store_screen_line(editor);
  // The highlighted cells are still on the screen, so hiding the block takes a full redraw.
  if (editor.block_shown) {
    editor.block_shown = false;
    redraw_screen(editor);
  }
}

// Takes the resulting count, not the number of lines added: 1500 passes, 1501 fails. The row is
// stored before the throw so that its edit reaches the document.
void require_room_for(Editor& editor, int line_count) {
  if (line_count <= Document::kLineLimit) return;
  if (editor.row_changed) {
    editor.row_changed = false;
    store_screen_line(editor);
  }
  throw platform::Failure(platform::ErrorNumber::SubscriptOutOfRange);
}

Outcome locate_and_loop(Editor& editor) {
  place_cursor(editor);
  editor.screen.show_cursor(true);
  return Continuation::StatusRefresh;
}

// On the first text row the cursor stays put and the view moves up one line instead, which puts
// the line above under it.
Outcome cursor_up(Editor& editor) {
  store_line_if_dirty(editor);
  if (--editor.cursor_row < Editor::kFirstTextRow) {
    editor.cursor_row = Editor::kFirstTextRow;
    editor.scroll_amount = 1;
    return scroll_up(editor);
  }
  return locate_and_loop(editor);
}

Outcome cursor_down(Editor& editor) {
  store_line_if_dirty(editor);
  if (++editor.cursor_row > Editor::kLastTextRow) {
    // One row too far on purpose: scroll_down takes the scroll amount of 1 off again, which leaves
    // the cursor on the last text row.
    editor.cursor_row = Editor::kLastTextRow + 1;
    editor.scroll_amount = 1;
    scroll_down(editor);
    return Continuation::FullRefresh;
  }
  return locate_and_loop(editor);
}

Outcome cursor_left(Editor& editor) {
  if (--editor.cursor_column >= editor.margin) return locate_and_loop(editor);
  editor.cursor_column = static_cast<int>(editor.document.line(editor.current_line() - 1).size()) + 1;
  return cursor_up(editor);
}

// At the line length the cursor wraps to the margin of the next row.
Outcome cursor_right(Editor& editor) {
  if (editor.cursor_column < editor.line_length) {
    ++editor.cursor_column;
    return locate_and_loop(editor);
  }
  editor.cursor_column = editor.margin;
  return cursor_down(editor);
}

// Takes the first stop strictly beyond the cursor: with stops 8 and 16, column 8 goes to 16. The
// stops must ascend for this to be the nearest one. With no stop left the cursor stays.
Outcome tab_forward(Editor& editor) {
  for (int stop : editor.tab_stops) {
    if (stop > editor.cursor_column) {
      editor.cursor_column = stop;
      break;
    }
  }
  place_cursor(editor);
  return std::nullopt;
}

Outcome home_key(Editor& editor) {
  if (editor.cursor_column == editor.margin) {
    // Setting the flag forces the store, so a shown block is hidden here even when nothing was
    // typed.
    editor.row_changed = true;
    store_line_if_dirty(editor);
    editor.cursor_row = Editor::kFirstTextRow;
  } else {
    editor.cursor_column = editor.margin;
  }
  place_cursor(editor);
  return std::nullopt;
}

Outcome end_key(Editor& editor) {
  // Forces the store, so that the length below is measured on the row as it now stands.
  editor.row_changed = true;
  store_line_if_dirty(editor);
  const int length = static_cast<int>(right_trimmed(editor.document.line(editor.current_line())).size());
  // One column behind the last non-blank, held within the row: 20 characters give column 21.
  editor.cursor_column = std::min(length + 1, Editor::kRowWidth);
  place_cursor(editor);
  return std::nullopt;
}

Outcome go_top(Editor& editor) {
  store_line_if_dirty(editor);
  editor.view_offset = 0;
  // Row 1 is the title row; redraw_screen brings the cursor down to the first text row.
  editor.cursor_row = 1;
  redraw_screen(editor);
  return std::nullopt;
}

Outcome go_bottom(Editor& editor) {
  store_line_if_dirty(editor);
  if (editor.document.line_count() > Editor::kTextRows) {
    editor.view_offset = editor.document.line_count() - Editor::kTextRows;
    editor.cursor_row = Editor::kLastTextRow;
  }
  redraw_screen(editor);
  return std::nullopt;
}

Outcome go_file_end(Editor& editor) {
  store_line_if_dirty(editor);
  editor.screen.cls();
  editor.view_offset = std::max(editor.document.line_count() - kPageLines, 0);
  redraw_screen(editor);
  return std::nullopt;
}

Outcome page_up(Editor& editor) {
  editor.scroll_amount = kPageLines;
  return scroll_up(editor);
}

Outcome page_down(Editor& editor) {
  editor.scroll_amount = kPageLines;
  scroll_down(editor);
  return std::nullopt;
}

Outcome hide_block_and_go_top(Editor& editor) {
  // Cleared first, so that storing a changed row does not redraw the screen once more on the
  // block's account.
  editor.block_shown = false;
  return go_top(editor);
}

Outcome hide_block_and_go_file_end(Editor& editor) {
  editor.block_shown = false;
  return go_file_end(editor);
}

// The offset has no upper limit here, because lines beyond the document read as empty.
void scroll_down(Editor& editor) {
  store_line_if_dirty(editor);
  const int k = editor.scroll_amount;
  editor.view_offset += k;
  // Keeps the cursor on its line where it can: from row 15, 11 lines down leads to row 4. From row
  // 5 the row stays and the cursor lands on a later line.
  if (k < editor.cursor_row) editor.cursor_row -= k;
  redraw_screen(editor);
}

Outcome scroll_up(Editor& editor) {
  store_line_if_dirty(editor);
  const int k = editor.scroll_amount;
  editor.view_offset -= k;
  // The counterpart for going up: from row 5, 11 lines up leads to row 16. The next two lines then
  // limit the row to the line count and the offset to 0; a row of 0, from an empty document, is
  // corrected by the redraw.
  if (k > editor.cursor_row) editor.cursor_row += k;
  if (editor.document.line_count() < editor.cursor_row) editor.cursor_row = editor.document.line_count();
  if (editor.view_offset < 0) editor.view_offset = 0;
  redraw_screen(editor);
  return Continuation::FullRefresh;
}

// Unlike cursor_up, this moves without storing the row first, so the caller must have dealt with a
// changed row already.
Outcome row_up_or_scroll(Editor& editor) {
  if (--editor.cursor_row < Editor::kFirstTextRow) {
    editor.cursor_row = Editor::kFirstTextRow;
    editor.scroll_amount = 1;
    return scroll_up(editor);
  }
  place_cursor(editor);
  return std::nullopt;
}

}  // namespace kelvor::editor
