/*
 * Marks a rectangle of text by two corners, copies it into the copy buffer and pastes it back at
 * the cursor. The marking flag decides whether a key press sets the first or the second corner;
 * the second orders the corners and fills the buffer. Marking and pasting both store the edited
 * line first, since they work on the document. The redraw is left to mark_block_key and
 * paste_block.
 */
#include "editor/blocks.h"

#include <string>
#include <utility>
#include <vector>

#include "common/number_form.h"
#include "editor/cursor_and_scroll.h"
#include "editor/drawing.h"
#include "editor/editor.h"

namespace kelvor::editor {

namespace {
constexpr int kMarkStatus = 2;
constexpr int kCopyStatus = 3;
constexpr int kMaxCopyLines = 100;
constexpr std::string_view kTooManyLines = "WARNING...ONLY 100 LINES PLACED USED";
// An octave-1 note and two whole rests: the warning stands for four seconds.
constexpr std::string_view kTooManyLinesSound = "O1A64P1P1";

std::string mark_text(TextPlace corner) {
  return "MARK:" + common::number_text_int(corner.line) + "," + common::number_text_int(corner.column);
}

std::string copy_text(int count) { return "COPY:" + common::number_text_int(count) + " LINES"; }

void warn_too_many_lines(Editor& editor) {
  std::string warning(kTooManyLines);
  // Padded to the full row so that nothing of the old help text stays behind it.
  warning.resize(Editor::kRowWidth, ' ');
  // Shown as 0 on 7: the text screen keeps backgrounds to 0..7.
  editor.screen.colour(platform::colour::kBlack, platform::colour::kBrightWhite);
  print_at(editor, Editor::kHelpRow, 1, warning);
  editor.screen.colour(editor.normal_colours.foreground, editor.normal_colours.background);
  editor.pc.speaker().play(kTooManyLinesSound);
}

void mark_first_corner(Editor& editor) {
  editor.block_start = editor.block_end = {editor.current_line(), editor.cursor_column};
  editor.block_shown = true;
  ++editor.cursor_column;
  editor.status_selector = kMarkStatus;
  editor.marking = true;
  editor.copy_ready = false;
  editor.status_texts[kMarkStatus - 1] = mark_text(editor.block_start);
}

// The corners become the upper-left and lower-right ones, and the block is
// cut to its first 100 lines.
void order_corners(Editor& editor) {
  TextPlace& start = editor.block_start;
  TextPlace& end = editor.block_end;
  // Lines and columns are swapped separately, so any two opposite corners work: (10,5) and (3,20)
  // become (3,5) and (10,20).
  if (end.line < start.line) std::swap(start.line, end.line);
  if (end.column < start.column) std::swap(start.column, end.column);
  if (end.line - start.line + 1 > kMaxCopyLines) {
    end.line = start.line + kMaxCopyLines - 1;
    warn_too_many_lines(editor);
  }
}

void mark_second_corner(Editor& editor) {
  editor.block_end = {editor.current_line(), editor.cursor_column};
  order_corners(editor);
  take_copy_lines(editor, block_copy(editor.document, editor.block_start.line, editor.block_end.line,
                                     editor.block_start.column, editor.block_end.column));
  editor.marking = false;
  // mark_block switched the block off before this; it is shown again with its ordered corners.
  editor.block_shown = true;
}
}  // namespace

void take_copy_lines(Editor& editor, const std::vector<std::string>& lines) {
  editor.copy_buffer.clear();
  // The count stays 0 until all lines are stored; if the store fails partway, Ctrl-C finds nothing
  // to paste.
  editor.copy_line_count = 0;
  for (const std::string& line : lines) editor.copy_buffer.emplace_back(editor.text_store, line);
  editor.copy_line_count = static_cast<int>(lines.size());
  editor.status_texts[kCopyStatus - 1] = copy_text(editor.copy_line_count);
  editor.status_selector = kCopyStatus;
  editor.copy_ready = true;
}

void mark_block(Editor& editor) {
  editor.block_shown = false;
  store_line_if_dirty(editor);
  if (editor.marking) {
    mark_second_corner(editor);
  } else {
    mark_first_corner(editor);
  }
}

Outcome mark_block_key(Editor& editor) {
  mark_block(editor);
  redraw_screen(editor);
  return std::nullopt;
}

Outcome paste_insert(Editor& editor) {
  // Tests copy_ready, which a first corner clears, while the overlay tests only the count; with
  // one corner marked, Ctrl-C can still paste the previous buffer.
  if (!editor.copy_ready) return std::nullopt;
  return paste_block(editor, PasteManner::Insert);
}

Outcome paste_overlay(Editor& editor) {
  if (editor.copy_line_count == 0) return std::nullopt;
  return paste_block(editor, PasteManner::Overlay);
}

Outcome paste_block(Editor& editor, PasteManner manner) {
  store_line_if_dirty(editor);
  print_at(editor, 1, 1, "Copying   ");
  editor.block_shown = false;
  const std::vector<std::string> copy(editor.copy_buffer.begin(), editor.copy_buffer.begin() + editor.copy_line_count);
  paste_lines(editor.document, editor.current_line(), editor.cursor_column, copy, manner);
  redraw_screen(editor);
  return std::nullopt;
}

}  // namespace kelvor::editor
