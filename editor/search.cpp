#include "editor/search.h"

#include "editor/drawing.h"
#include "editor/editor.h"

namespace kelvor::editor {

void search(Editor&) {}

Outcome search_key(Editor& editor) {
  search(editor);
  redraw_screen(editor);
  return std::nullopt;
}

Outcome replace_prompt(Editor&) { return std::nullopt; }

}  // namespace kelvor::editor
