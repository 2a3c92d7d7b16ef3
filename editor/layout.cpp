/*
 * Lays out text between the margin and the line length, and sets the line length and tab stops.
 * Centring and right-justifying rework the row on the screen and mark it changed, while filling
 * stores the row first and works on the document. Both settings read their answer from the prompt
 * row through field_text and rebuild the ruler, which is derived from margin, line length and
 * stops.
 */
#include "editor/layout.h"

#include <string>

#include "common/number_form.h"
#include "common/number_read.h"
#include "common/rounding.h"
#include "editor/drawing.h"
#include "editor/editor.h"
#include "editor/prompts.h"
#include "editor/screen_row.h"

namespace kelvor::editor {

namespace {
constexpr int kFirstStop = 2;
constexpr int kLastStop = 78;
constexpr int kShortestLine = 20;
constexpr int kLongestLine = 79;

// The columns from the margin to the line length.
int usable_width(const Editor& editor) { return editor.line_length - editor.margin + 1; }

// The cursor row from column 1: the text, then blanks up to column 79.
void write_row(Editor& editor, std::string text) {
  // The resize also cuts a longer text, so column 80 with its end marker is left alone.
  text.resize(Editor::kRowWidth, ' ');
  print_at(editor, editor.cursor_row, 1, text);
}

// The prompt row cleared, the prompt written and the answer read.
void ask_on_prompt_row(Editor& editor, std::string_view prompt) {
  blank_row(editor, Editor::kPromptRow);
  print_at(editor, Editor::kPromptRow, 1, prompt);
  editor.screen.show_cursor(true);
  field_input(editor);
}

// An item's number as VAL reads it: blanks anywhere in it are skipped.
double item_value(std::string_view item) {
  std::string packed;
  for (char c : item)
    if (c != ' ' && c != '\t' && c != '\n') packed += c;
  return common::round_half_even(common::read_number(packed));
}
}  // namespace

void fill_paragraph(Editor& editor) {
  // Stored whether changed or not: the fill reads the document.
  editor.row_changed = false;
  store_screen_line(editor);
  editor.screen.show_cursor(false);
  print_at(editor, 1, 1, "FILL TEXT");
  // The screen still shows the old lines afterwards; fill_key redraws them.
  fill_paragraph(editor.document, editor.current_line(), editor.line_length, editor.margin);
}

Outcome fill_key(Editor& editor) {
  fill_paragraph(editor);
  redraw_screen(editor);
  return std::nullopt;
}

Outcome centre_line(Editor& editor) {
  const std::string text = trimmed(read_screen_row(editor));
  editor.row_changed = true;
  const int length = static_cast<int>(text.size());
  if (length > usable_width(editor)) return std::nullopt;
  // Margin 5 and line length 60 give 56 usable columns; 11 characters leave 22.5 on each side,
  // rounded to the even 22, and with the 4 columns before the margin pad is 26.
  const int pad = static_cast<int>(common::round_half_even((usable_width(editor) - length) / 2.0)) + editor.margin - 1;
  write_row(editor, std::string(static_cast<std::size_t>(pad), ' ') + text);
  editor.cursor_column = pad + length + 1;
  return std::nullopt;
}

Outcome justify_right(Editor& editor) {
  const std::string text = trimmed(read_screen_row(editor));
  editor.row_changed = true;
  // A text as wide as the usable width would need one blank less than none.
  const int length = static_cast<int>(text.size());
  if (length >= usable_width(editor)) return std::nullopt;
  // The text ends one column short of the line length: at length 60, 10 characters get 49 blanks
  // and fill columns 50 to 59, leaving the cursor on 60. The check above keeps the start from
  // falling left of the margin.
  write_row(editor, std::string(static_cast<std::size_t>(editor.line_length - length - 1), ' ') + text);
  editor.screen.locate(editor.cursor_row, editor.line_length);
  return std::nullopt;
}

Outcome set_line_length(Editor& editor) {
  for (;;) {
    ask_on_prompt_row(editor, "Line length is " + common::print_form_int(editor.line_length) + " reset at length :");
    if (editor.field_text.empty()) return std::nullopt;
    const double asked = common::round_half_even(common::read_number(editor.field_text));
    // An empty answer or one that rounds to 0 leaves the length as it was; anything else outside
    // 20 to 79 asks again. Rounding comes first, so 19.5 is taken as 20.
    if (asked == 0) return std::nullopt;
    if (asked >= kShortestLine && asked <= kLongestLine) {
      editor.line_length = static_cast<int>(asked);
      build_ruler(editor);
      blank_row(editor, 1);
      return std::nullopt;
    }
  }
}

Outcome set_tab_stops(Editor& editor) {
  ask_on_prompt_row(editor, "Tab stops (e.g. 10;20;30):");
  parse_tab_text(editor, editor.field_text);
  return std::nullopt;
}

std::vector<int> tab_stops_of(std::string_view text) {
  std::vector<int> stops;
  // The bound includes text.size(), so an empty item after a final semicolon is still examined;
  // the step past the end stops the loop.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    const double value = item_value(text.substr(start, end - start));
    // Items out of range or beyond the sixteenth are dropped without a message: "10;200;30" gives
    // 10 and 30. Order and duplicates stay as typed.
    if (value >= kFirstStop && value <= kLastStop && stops.size() < static_cast<std::size_t>(Editor::kMaxTabStops))
      stops.push_back(static_cast<int>(value));
    start = end + 1;
  }
  return stops;
}

void parse_tab_text(Editor& editor, std::string_view text) {
  if (text.empty()) return;
  // A text with no usable item, such as "99", clears the stops, whereas an empty text keeps them.
  editor.tab_stops = tab_stops_of(text);
  build_ruler(editor);
}

void build_ruler(Editor& editor) {
  // The margin must be at least 1 here. With margin 5 and line length 60 the bars fall on columns
  // 5 and 60, with 54 blanks between them.
  std::string ruler = std::string(editor.margin - 1, ' ') + "|" +
                      std::string(std::max(editor.line_length - editor.margin - 1, 0), ' ') + "|" +
                      std::string(70, ' ');
  ruler.resize(Editor::kRowWidth);
  // Stops lie between 2 and 78, so the index stays inside the 79 columns; a stop on a bar replaces
  // it.
  for (int stop : editor.tab_stops) ruler[stop - 1] = 'T';
  editor.ruler = ruler;
}

}  // namespace kelvor::editor
