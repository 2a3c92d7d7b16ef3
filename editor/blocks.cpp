#include "editor/blocks.h"

#include "editor/drawing.h"
#include "editor/editor.h"

namespace kelvor::editor {

void mark_block(Editor&) {}

Outcome mark_block_key(Editor& editor) {
  mark_block(editor);
  redraw_screen(editor);
  return std::nullopt;
}

Outcome paste_insert(Editor&) { return std::nullopt; }

Outcome paste_overlay(Editor&) { return std::nullopt; }

}  // namespace kelvor::editor
