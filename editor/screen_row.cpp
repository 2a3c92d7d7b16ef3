/*
 * Moves the cursor row from text video memory into the document, which makes screen edits
 * permanent.
 */
#include "editor/screen_row.h"

#include "editor/drawing.h"
#include "editor/editor.h"
#include "platform/machine.h"

namespace kelvor::editor {

std::string read_screen_row(const Editor& editor) {
  std::string row(Editor::kRowWidth, ' ');
  platform::Machine& machine = editor.pc.machine();
  for (int c = 1; c <= Editor::kRowWidth; ++c) {
    // A row is 80 cells of two bytes, character first: row 2, column 3 is at 160 + 4 = 164.
    const auto offset = static_cast<uint16_t>((editor.cursor_row - 1) * 160 + (c - 1) * 2);
    row[c - 1] = static_cast<char>(machine.read8(platform::linear(editor.video_segment, offset)));
  }
  return row;
}

void store_screen_line(Editor& editor) {
  const int line = editor.current_line();
  editor.document.set_line(line, right_trimmed(read_screen_row(editor)));
  if (line > editor.document.line_count()) {
    editor.document.set_line_count(line);
    draw_end_markers(editor);
  }
}

}  // namespace kelvor::editor
