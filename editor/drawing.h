// The drawing routines: what the editor writes to the text screen outside
// the row being edited. Everything goes to text video memory through the
// PC's text screen; the display works out what changed.
#pragma once
#include <string_view>

namespace kelvor::platform {
class TextScreen;
}

namespace kelvor::editor {

class Editor;
struct Colours;

// Writes text at the screen cursor cell by cell in the colours in force,
// character codes as they stand (no control character acts); a text that
// reaches the end of row 25 stops there, so the screen never scrolls.
void put_cells(platform::TextScreen& screen, std::string_view text);

// Puts the colours in force.
void use_colours(Editor& editor, const Colours& colours);

// The text at a row and column in the colours in force.
void print_at(Editor& editor, int row, int column, std::string_view text);
// 80 blanks over a row, in the colours in force.
void blank_row(Editor& editor, int row);

// A document line at column 1 of a row, padded with blanks to 80 columns; a
// longer line is written whole and goes on on the next rows.
void draw_line(Editor& editor, int line, int row);
// Rows `first_row` to 23 drawn again line by line, stopping after the
// first row whose line lies beyond the line count.
void draw_rows_from(Editor& editor, int first_row);
// Column 80 of the text rows: the end marker on the row of line count + 1.
void draw_end_markers(Editor& editor);
// Title row and help rows, then the cursor brought back into the text area.
void draw_status_and_menu(Editor& editor);
// The full redraw: screen cleared, title and help rows, the text rows (the
// block highlighted), the end marker and a pending row left by word wrap.
void redraw_screen(Editor& editor);
// The status refresh's figures on the title row: the position and the free
// memory; the cursor is then placed, shown.
void draw_position_and_free_memory(Editor& editor);

// The free-memory figure: kilobytes free for texts above 28000 bytes.
int free_memory_figure(std::size_t free_bytes);

}  // namespace kelvor::editor
