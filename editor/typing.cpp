#include "editor/typing.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/text_case.h"
#include "editor/cursor_and_scroll.h"
#include "editor/drawing.h"
#include "editor/editor.h"
#include "editor/screen_row.h"

namespace kelvor::editor {

namespace {
// A wrap on the bottom row scrolls this far and puts the new line here.
constexpr int kWrapScroll = 11;
constexpr int kWrapPendingRow = 13;

// The part of a row after the cursor that no longer fits: the words that
// stay on the row and those that go to the next line. The row breaks at its
// last blank within the line length; with none, all of it goes.
struct Overflow {
  std::string kept;
  std::string moved;
};

Overflow split_overflow(std::string_view rest, int line_length) {
  const int last = std::min(line_length, static_cast<int>(rest.size())) - 1;
  int blank = 1;
  for (int i = last; i >= 1; --i) {
    if (rest[i - 1] == ' ') {
      blank = i;
      break;
    }
  }
  if (blank < 2) return {"", std::string(rest)};
  return {std::string(rest.substr(0, blank - 1)), std::string(rest.substr(blank))};
}

// The overflowing words go to the front of the next line while it has room
// and every other overflow allows it; otherwise they open a new line.
void carry_overflow(Editor& editor, const std::string& start, std::string_view rest) {
  Document& document = editor.document;
  const int next = editor.current_line() + 1;
  const int room = editor.line_length - 1;
  const Overflow overflow = split_overflow(rest, editor.line_length);
  const std::string& old_next = document.line(next);
  const bool join = editor.insert_wrap && static_cast<int>(old_next.size() + overflow.moved.size()) <= room;
  require_room_for(editor, join ? std::max(document.line_count(), next) : count_after_insert(document, next));

  document.set_line(next - 1, start + overflow.kept);
  if (join) {
    document.set_line(next, overflow.moved + " " + old_next.substr(0, static_cast<std::size_t>(room)));
    if (document.line_count() < next) document.set_line_count(next);
  } else {
    insert_line(document, next, overflow.moved);
    editor.insert_wrap = !editor.insert_wrap;
  }
}

// Where word_wrap breaks the row: its last blank before the line length, or
// just before the line length when there is none.
int wrap_position(std::string_view row, int line_length) {
  for (int i = line_length - 1; i >= 1; --i)
    if (row[i - 1] == ' ') return i;
  return line_length - 1;
}

// The bottom row: the view moves 11 lines on and the tail comes back on
// row 13 when the redraw writes the pending row.
Outcome wrap_on_bottom_row(Editor& editor, const std::string& tail) {
  // Stored before the pending row is set: a stored row can hide the block
  // with a redraw of its own, which must not take the pending row.
  store_line_if_dirty(editor);
  insert_line(editor.document, editor.current_line() + 1, tail);
  editor.cursor_column = static_cast<int>(tail.size()) + editor.margin;
  editor.pending_row = kWrapPendingRow;
  editor.pending_text = tail;
  editor.scroll_amount = kWrapScroll;
  scroll_down(editor);
  return Continuation::FullRefresh;
}

// Rows 2 to 22: the tail goes to the next row, a new line there unless the
// row was the document's last.
Outcome wrap_to_next_row(Editor& editor, const std::string& tail, bool last_line) {
  const int row = editor.cursor_row;
  blank_row(editor, row + 1);
  if (!last_line) {
    insert_line(editor.document, editor.current_line() + 1, "");
    draw_rows_from(editor, row);
  }
  editor.cursor_row = row + 1;
  print_at(editor, editor.cursor_row, editor.margin, tail);
  editor.row_changed = true;
  return Continuation::ColumnFromCursor;
}

void change_case_at_cursor(Editor& editor, bool to_upper) {
  editor.row_changed = true;
  const auto ch = static_cast<char>(editor.screen.char_at(editor.cursor_row, editor.cursor_column));
  editor.screen.locate(editor.cursor_row, editor.cursor_column);
  editor.screen.put_glyph(static_cast<uint8_t>(to_upper ? common::upper(ch) : common::lower(ch)));
}
}  // namespace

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

Outcome insert_char(Editor& editor) {
  const std::string row = read_screen_row(editor);
  const int length = text_length(row);
  const int p = editor.cursor_column;
  if (length < p) return std::nullopt;
  const std::string before = row.substr(0, static_cast<std::size_t>(p - 1));
  const std::string rest = row.substr(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(length - p + 1));
  const char typed = static_cast<char>(editor.last_key.ch);
  if (length + 1 < editor.line_length) {
    print_at(editor, editor.cursor_row, p, typed + rest);
    ++editor.cursor_column;
    return Continuation::FullRefresh;
  }
  carry_overflow(editor, before + typed, rest);
  ++editor.cursor_column;
  redraw_screen(editor);
  return Continuation::FullRefresh;
}

Outcome word_wrap(Editor& editor) {
  Document& document = editor.document;
  const int current = editor.current_line();
  const bool last_line = current >= document.line_count();
  // Every wrap gives the document one line more, or one more row to store.
  require_room_for(editor, std::max(document.line_count(), current) + 1);

  editor.screen.show_cursor(false);
  const std::string row = read_screen_row(editor);
  const int p = wrap_position(row, editor.line_length);
  std::string tail = trimmed(std::string_view(row).substr(static_cast<std::size_t>(p)));
  if (editor.last_key.ch == ' ') tail += ' ';
  print_at(editor, editor.cursor_row, p + 1, std::string(static_cast<std::size_t>(80 - p), ' '));
  document.set_line(current, row.substr(0, static_cast<std::size_t>(p)));
  if (last_line) document.set_line_count(current);

  if (editor.cursor_row == Editor::kLastTextRow) return wrap_on_bottom_row(editor, tail);
  return wrap_to_next_row(editor, tail, last_line);
}

Outcome toggle_insert(Editor& editor) {
  editor.insert_mode = !editor.insert_mode;
  draw_status_and_menu(editor);
  return std::nullopt;
}

void upcase_char(Editor& editor) { change_case_at_cursor(editor, true); }

void lowcase_char(Editor& editor) { change_case_at_cursor(editor, false); }

Outcome upcase_and_right(Editor& editor) {
  upcase_char(editor);
  return cursor_right(editor);
}

Outcome lowcase_and_right(Editor& editor) {
  lowcase_char(editor);
  return cursor_right(editor);
}

}  // namespace kelvor::editor
