#include "editor/line_operations.h"

#include "editor/editor.h"

namespace kelvor::editor {

Outcome enter_key(Editor&) { return std::nullopt; }

Outcome backspace_key(Editor&) { return std::nullopt; }

Outcome delete_key(Editor&) { return std::nullopt; }

Outcome delete_to_eol(Editor&) { return std::nullopt; }

Outcome delete_line_key(Editor& editor) {
  editor.cursor_column = 1;
  return delete_to_eol(editor);
}

Outcome delete_word(Editor&) { return std::nullopt; }

Outcome delete_lines_prompt(Editor&) { return std::nullopt; }

}  // namespace kelvor::editor
