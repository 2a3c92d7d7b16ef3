/*
 * Paints the editor's screen from its state: title row, help rows, text rows, block highlight and
 * end marker. A full redraw clears the screen, draws the title and help rows, which also brings
 * the cursor back into the text area, then draws the visible lines and finally any pending row.
 * Smaller refreshes redraw only some rows, the markers or the position figures. Text line n stands
 * on row n - view offset + 1, as row 1 is the title. Drawing moves the screen's cursor, so
 * routines that end a refresh put it back to the editor's row and column.
 */
#include "editor/drawing.h"

#include <algorithm>
#include <string>

#include "common/console.h"
#include "common/number_form.h"
#include "common/picture_form.h"
#include "editor/editor.h"

namespace kelvor::editor {

namespace {
constexpr uint8_t kEndMarker = 27;  // a left arrow in the PC's character set
constexpr std::size_t kFreeFigureBase = 28000;

// Only lengthens; a text already wider comes back whole, so draw_block_line cuts it itself.
std::string padded(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.resize(width, ' ');
  return out;
}

// The row of line line count + 1, or 0 when it is not on the text rows.
int end_marker_row(const Editor& editor) {
  const int row = editor.document.line_count() + 1 - editor.view_offset + 1;
  return row >= Editor::kFirstTextRow && row <= Editor::kLastTextRow ? row : 0;
}

// A line of the shown block: normal, highlighted and normal pieces over
// exactly 79 columns.
void draw_block_line(Editor& editor, int line, int row) {
  const std::string text = padded(editor.document.line(line), Editor::kRowWidth).substr(0, Editor::kRowWidth);
  // The clamps keep the three pieces in order and within the text. Block columns 5 to 10 give
  // pieces of 4, 6 and 69 characters; an end before the start gives an empty highlighted piece.
  const int first = std::clamp(editor.block_start.column, 1, Editor::kRowWidth + 1);
  const int last = std::clamp(editor.block_end.column, first - 1, Editor::kRowWidth);
  editor.screen.locate(row, 1);
  put_cells(editor.screen, std::string_view(text).substr(0, first - 1));
  use_colours(editor, editor.highlight_colours);
  put_cells(editor.screen, std::string_view(text).substr(first - 1, last - first + 1));
  use_colours(editor, editor.normal_colours);
  put_cells(editor.screen, std::string_view(text).substr(last));
}

// Both end lines belong to the block; columns are left to draw_block_line.
bool in_shown_block(const Editor& editor, int line) {
  return editor.block_shown && line >= editor.block_start.line && line <= editor.block_end.line;
}

void draw_file_name(Editor& editor) {
  if (editor.file_name.empty()) {
    print_at(editor, 1, 35, "<UNTITLED>");
    return;
  }
  const int column = std::max(common::centred_column(editor.file_name.size()), 1);
  print_at(editor, 1, column, "<" + editor.file_name.str() + ">");
}

// Help text 5 is the ruler as it stands when the rows are drawn.
std::string_view help_text(const Editor& editor, int index) {
  return index == Editor::kRulerHelpText ? std::string_view(editor.ruler)
                                         : std::string_view(editor.help_texts[index - 1]);
}

void draw_help_rows(Editor& editor) {
  const int m = editor.help_row_index;
  // The text after the last is the first again, so the two rows always show neighbours in the
  // ring.
  const int next = m == Editor::kHelpTexts ? 1 : m + 1;
  print_at(editor, Editor::kHelpRow, 1, help_text(editor, m));
  print_at(editor, Editor::kPromptRow, 1, help_text(editor, next));
}

// Other operations lean on this: go_top leaves the cursor on row 1 and scroll_up may leave it on
// row 0. A column outside the margins goes to the left margin, not to the nearer edge.
void keep_cursor_in_text_area(Editor& editor) {
  if (editor.cursor_column < editor.margin || editor.cursor_column > editor.line_length)
    editor.cursor_column = editor.margin;
  editor.cursor_row = std::clamp(editor.cursor_row, Editor::kFirstTextRow, Editor::kLastTextRow);
}
}  // namespace

void use_colours(Editor& editor, const Colours& colours) {
  editor.screen.colour(colours.foreground, colours.background);
}

void put_cells(platform::TextScreen& screen, std::string_view text) {
  for (char c : text) {
    // Checked before each glyph: once the last cell of the bottom row is filled, the rest of the
    // text is dropped.
    if (screen.row() == platform::TextScreen::kRows && screen.col() > platform::TextScreen::kCols) return;
    screen.put_glyph(static_cast<uint8_t>(c));
  }
}

void print_at(Editor& editor, int row, int column, std::string_view text) {
  editor.screen.locate(row, column);
  put_cells(editor.screen, text);
}

void blank_row(Editor& editor, int row) { print_at(editor, row, 1, std::string(80, ' ')); }

// Padding to 80 wipes what the row showed before, including an end marker in column 80.
void draw_line(Editor& editor, int line, int row) { print_at(editor, row, 1, padded(editor.document.line(line), 80)); }

void draw_rows_from(Editor& editor, int first_row) {
  for (int row = first_row; row <= Editor::kLastTextRow; ++row) {
    const int line = editor.view_offset + row - 1;
    draw_line(editor, line, row);
    // Tested after drawing, so the row just below the last line is blanked too; rows further down
    // keep what they show.
    if (line > editor.document.line_count()) break;
  }
}

void draw_end_markers(Editor& editor) {
  // Row 0, meaning no marker in view, equals none of the text rows, so the whole column is
  // blanked.
  const int marked = end_marker_row(editor);
  for (int row = Editor::kFirstTextRow; row <= Editor::kLastTextRow; ++row)
    print_at(editor, row, 80, std::string(1, row == marked ? static_cast<char>(kEndMarker) : ' '));
}

void draw_status_and_menu(Editor& editor) {
  blank_row(editor, 1);
  editor.screen.show_cursor(false);
  use_colours(editor, editor.highlight_colours);
  print_at(editor, 1, 1, editor.insert_mode ? "Insert    " : "F1 is Help");
  print_at(editor, 1, editor.line_length, "|");
  // Nothing here is charged to the text store, so that the error trap's
  // way back, which draws these rows, cannot fail.
  if (editor.restored_name_flag) {
    editor.file_name = std::move(editor.restored_file_name);
    editor.restored_name_flag = false;
  }
  draw_file_name(editor);
  // The selector counts from 1; 0 means no status text.
  if (editor.status_selector > 0)
    print_at(editor, 1, Editor::kStatusColumn, editor.status_texts[editor.status_selector - 1]);
  draw_help_rows(editor);
  use_colours(editor, editor.normal_colours);
  // Must come before locate, which would otherwise use a position outside the text area.
  keep_cursor_in_text_area(editor);
  editor.screen.locate(editor.cursor_row, editor.cursor_column);
}

// Leaves the cursor hidden; draw_position_and_free_memory shows it again.
void redraw_screen(Editor& editor) {
  use_colours(editor, editor.normal_colours);
  editor.screen.cls();
  draw_status_and_menu(editor);
  editor.screen.show_cursor(false);
  // With offset 28, 22 text rows and 50 lines the last line drawn is 50. An offset at or beyond
  // the line count draws no text.
  const int last = std::min(editor.document.line_count(), editor.view_offset + Editor::kTextRows);
  for (int line = editor.view_offset + 1; line <= last; ++line) {
    const int row = line - editor.view_offset + 1;
    if (in_shown_block(editor, line)) {
      draw_block_line(editor, line, row);
    } else {
      draw_line(editor, line, row);
    }
  }
  // Drawn after the lines, because draw_line's padding would blank column 80 again.
  if (const int row = end_marker_row(editor)) print_at(editor, row, 80, std::string(1, static_cast<char>(kEndMarker)));
  // The pending text goes on top of the row just drawn and takes the cursor row with it. Clearing
  // pending_row makes this happen only once; the screen's own cursor is not placed again here.
  if (editor.pending_row > 0) {
    editor.cursor_row = editor.pending_row;
    print_at(editor, editor.cursor_row, 1, editor.pending_text.str() + " ");
    editor.pending_row = 0;
  }
}

int free_memory_figure(std::size_t free_bytes) {
  // The test also keeps the unsigned subtraction below from wrapping round. 150000 free bytes give
  // 122, and the division drops any remainder.
  if (free_bytes < kFreeFigureBase) return 0;
  return static_cast<int>((free_bytes - kFreeFigureBase) / 1000);
}

void draw_position_and_free_memory(Editor& editor) {
  editor.screen.show_cursor(false);
  const int figure = free_memory_figure(editor.text_store.free_bytes());
  std::string text = " " + common::print_form_int(editor.current_line()) + "," +
                     common::print_form_int(editor.cursor_column) + "    " +
                     common::picture_form("## \\\\", {static_cast<double>(figure), std::string("K")});
  print_at(editor, 1, 12, text);
  // Printing left the screen's cursor on the title row, so it goes back to the text before it is
  // shown.
  editor.screen.locate(editor.cursor_row, editor.cursor_column);
  editor.screen.show_cursor(true);
}

}  // namespace kelvor::editor
