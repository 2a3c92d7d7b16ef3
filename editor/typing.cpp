#include "editor/typing.h"

#include <algorithm>

#include "editor/cursor_and_scroll.h"
#include "editor/editor.h"

namespace kelvor::editor {

Outcome printable_key(Editor& editor) {
  if (editor.insert_mode) {
    editor.row_changed = true;
    if (Outcome inserted = insert_char(editor)) return inserted;
  }
  return type_over(editor);
}

Outcome type_over(Editor& editor) {
  editor.screen.locate(editor.cursor_row, editor.cursor_column);
  editor.screen.put_glyph(editor.last_key.ch);
  editor.row_changed = true;
  return Continuation::ColumnFromCursor;
}

Outcome insert_char(Editor&) { return std::nullopt; }

Outcome word_wrap(Editor&) { return std::nullopt; }

Outcome toggle_insert(Editor&) { return std::nullopt; }

void upcase_char(Editor&) {}

void lowcase_char(Editor&) {}

Outcome upcase_and_right(Editor& editor) {
  upcase_char(editor);
  return cursor_right(editor);
}

Outcome lowcase_and_right(Editor& editor) {
  lowcase_char(editor);
  return cursor_right(editor);
}

}  // namespace kelvor::editor
