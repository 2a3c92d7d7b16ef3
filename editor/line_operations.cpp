#include "editor/line_operations.h"

#include <algorithm>
#include <string>

#include "common/number_read.h"
#include "common/rounding.h"
#include "editor/cursor_and_scroll.h"
#include "editor/drawing.h"
#include "editor/editor.h"
#include "editor/prompts.h"
#include "editor/screen_row.h"

namespace kelvor::editor {

namespace {
constexpr int kCountColumn = 25;  // where F2's answer is typed

void place_cursor(Editor& editor) { editor.screen.locate(editor.cursor_row, editor.cursor_column); }

int length_of_line(const Editor& editor, int line) { return static_cast<int>(editor.document.line(line).size()); }

// The row's characters after column `column` written from it on, then one
// blank: the character at the column is gone and column 79 becomes blank.
void close_up_row(Editor& editor, const std::string& row, int column) {
  print_at(editor, editor.cursor_row, column, row.substr(static_cast<std::size_t>(column)) + " ");
}

// `count` lines from `first` deleted and the text rows drawn again.
void delete_lines_and_redraw(Editor& editor, int first, int count) {
  print_at(editor, 1, 1, "DELETING  ");
  delete_lines(editor.document, first, count);
  redraw_screen(editor);
}

// Backspace at the margin: an empty row is deleted, any other joins the line
// above or moves its leading words up; the cursor ends behind the old end of
// the line above.
Outcome join_at_margin(Editor& editor) {
  const std::string row = read_screen_row(editor);
  store_screen_line(editor);
  const int line = editor.current_line();
  if (text_length(row) == 0) {
    delete_to_eol(editor);
    editor.cursor_column = length_of_line(editor, line - 1) + 1;
    return row_up_or_scroll(editor);
  }
  if (line == 1) {
    redraw_screen(editor);
    return row_up_or_scroll(editor);
  }
  const int above = length_of_line(editor, line - 1);
  // A whole join deletes the line as Ctrl-D at the margin does, which hides the block.
  if (join_to_line_above(editor.document, line, editor.line_length) == JoinOutcome::Joined) editor.block_shown = false;
  editor.cursor_column = above + 1;
  redraw_screen(editor);
  return row_up_or_scroll(editor);
}

void delete_char_left(Editor& editor) {
  --editor.cursor_column;
  close_up_row(editor, read_screen_row(editor), editor.cursor_column);
  place_cursor(editor);
  editor.screen.show_cursor(true);
}
}  // namespace

Outcome enter_key(Editor& editor) {
  Document& document = editor.document;
  editor.screen.show_cursor(false);
  const std::string row = read_screen_row(editor);
  require_room_for(editor, count_after_insert(document, editor.current_line() + 1));
  blank_row(editor, editor.cursor_row);
  split_line(document, editor.current_line(), row, editor.cursor_column);
  redraw_screen(editor);
  editor.row_changed = false;
  editor.cursor_column = editor.margin;
  if (editor.cursor_row >= Editor::kLastTextRow) {
    editor.cursor_row = Editor::kLastTextRow;
    editor.scroll_amount = 1;
    scroll_down(editor);
  }
  return cursor_down(editor);
}

Outcome backspace_key(Editor& editor) {
  editor.row_changed = true;
  if (editor.cursor_column > editor.margin) {
    delete_char_left(editor);
    return std::nullopt;
  }
  return join_at_margin(editor);
}

Outcome delete_key(Editor& editor) {
  editor.screen.show_cursor(false);
  const std::string row = read_screen_row(editor);
  const int p = editor.cursor_column;
  if (text_length(row) < p) {
    // Behind the text the next line is joined to this one, as Backspace at
    // its margin joins it; the bottom row has no next row to join.
    if (editor.cursor_row == Editor::kLastTextRow) return Continuation::EchoStep;
    store_line_if_dirty(editor);
    editor.cursor_column = 1;
    ++editor.cursor_row;
    return backspace_key(editor).value_or(Continuation::EchoStep);
  }
  close_up_row(editor, row, p);
  // The last character gone: the rest of the line too, at the margin the line.
  if (text_length(std::string_view(row).substr(static_cast<std::size_t>(p))) == 0) delete_to_eol(editor);
  editor.row_changed = true;
  return std::nullopt;
}

Outcome delete_to_eol(Editor& editor) {
  editor.block_shown = false;
  editor.screen.show_cursor(false);
  const int column = editor.cursor_column;
  if (column <= Editor::kRowWidth)
    print_at(editor, editor.cursor_row, column,
             std::string(static_cast<std::size_t>(Editor::kRowWidth - column + 1), ' '));
  editor.row_changed = true;
  const int line = editor.current_line();
  if (line > editor.document.line_count()) return std::nullopt;
  if (column == editor.margin) {
    delete_lines_and_redraw(editor, line, 1);
    return std::nullopt;
  }
  const std::string& text = editor.document.line(line);
  editor.document.set_line(line, text.substr(0, std::min(static_cast<std::size_t>(column - 1), text.size())));
  place_cursor(editor);
  return std::nullopt;
}

Outcome delete_line_key(Editor& editor) {
  editor.cursor_column = 1;
  return delete_to_eol(editor);
}

Outcome delete_word(Editor& editor) {
  store_line_if_dirty(editor);
  editor.screen.show_cursor(false);
  const std::string row = read_screen_row(editor);
  const int p = editor.cursor_column;
  if (p > Editor::kRowWidth) return std::nullopt;
  // From the cursor up to the next blank after it, or to the row's end.
  std::size_t end = row.find(' ', static_cast<std::size_t>(p));
  if (end == std::string::npos) end = row.size();
  std::string text = row.substr(0, static_cast<std::size_t>(p - 1)) + row.substr(end);
  editor.document.set_line(editor.current_line(), text);
  text.resize(Editor::kRowWidth, ' ');
  print_at(editor, editor.cursor_row, 1, text);
  return std::nullopt;
}

Outcome delete_lines_prompt(Editor& editor) {
  editor.block_shown = false;
  const int line = editor.current_line();
  store_line_if_dirty(editor);
  print_at(editor, Editor::kPromptRow, 1, "Delete how many lines :" + std::string(57, ' '));
  editor.screen.locate(Editor::kPromptRow, kCountColumn);
  field_input(editor);
  const double count = common::round_half_even(common::read_number(editor.field_text));
  if (!(count > 0)) return std::nullopt;
  // More lines than the document can hold reach its end as well.
  delete_lines_and_redraw(editor, line, static_cast<int>(std::min(count, Document::kLineLimit + 1.0)));
  return std::nullopt;
}

}  // namespace kelvor::editor
