#include "editor/search.h"

#include <algorithm>
#include <string>

#include "common/number_form.h"
#include "common/text_case.h"
#include "editor/cursor_and_scroll.h"
#include "editor/document.h"
#include "editor/drawing.h"
#include "editor/editor.h"
#include "editor/prompts.h"

namespace kelvor::editor {

namespace {
constexpr int kLineNumberColumn = 15;
constexpr std::string_view kNoMatchSound = "p2p2";  // two seconds for the message
constexpr std::string_view kBadReplaceSound = "a2p2p2p2";
constexpr std::string_view kReplaceChoices = "(R)eplace (S)kip (E)nd (N)o more prompting (P)age & continue";

void blank_prompt_row(Editor& editor) {
  blank_row(editor, Editor::kPromptRow);
  editor.screen.show_cursor(false);
}

// The column of the first occurrence of `text` in the line from column
// `from` on, or 0. An empty text is found at column 1 of a line that is
// not empty.
int find_in_line(const std::string& line, std::string_view text, int from) {
  if (text.empty()) return !line.empty() && from == 1 ? 1 : 0;
  if (static_cast<std::size_t>(from) > line.size()) return 0;
  const std::size_t at = line.find(text, static_cast<std::size_t>(from - 1));
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// Lines `first` to the line count: the first one that holds the search
// text, with the column of its first occurrence.
TextPlace find_from_line(const Editor& editor, int first) {
  for (int line = std::max(first, 1); line <= editor.document.line_count(); ++line)
    if (const int column = find_in_line(editor.document.line(line), editor.search_text, 1)) return {line, column};
  return {};
}

void show_no_match(Editor& editor) {
  editor.view_offset = std::max(editor.document.line_count() - Editor::kTextRows, 0);
  editor.screen.show_cursor(false);
  print_at(editor, Editor::kPromptRow, 1, std::string(30, ' ') + "NO MATCH" + std::string(40, ' '));
  editor.pc.speaker().play(kNoMatchSound);
}

// A freshly drawn screen with the hit on one of rows 2 to 11, the text
// highlighted and the line number on the title row; the cursor ends right
// behind the text.
void show_hit(Editor& editor, TextPlace hit) {
  const int l = hit.line;
  editor.view_offset = l / 11 * 11;
  if (editor.view_offset >= l) editor.view_offset = l - 1;
  editor.screen.cls();
  const int last = std::min(editor.document.line_count(), editor.view_offset + Editor::kTextRows);
  for (int line = editor.view_offset + 1; line <= last; ++line) draw_line(editor, line, line - editor.view_offset + 1);
  editor.cursor_row = l - editor.view_offset + 1;
  editor.cursor_column = hit.column;
  use_colours(editor, editor.highlight_colours);
  print_at(editor, editor.cursor_row, editor.cursor_column, editor.search_text);
  print_at(editor, 1, kLineNumberColumn, "Line " + common::print_form_int(l));
  use_colours(editor, editor.normal_colours);
  editor.cursor_column = hit.column + static_cast<int>(editor.search_text.size());
}
}  // namespace

bool search(Editor& editor) {
  store_line_if_dirty(editor);
  blank_prompt_row(editor);
  std::string prompt = "Enter search string ";
  if (!editor.search_text.empty()) prompt += "(" + editor.search_text.str() + ")";
  print_at(editor, Editor::kPromptRow, 1, prompt + ":");
  field_input(editor);
  if (editor.cancel_flag) return false;
  if (!editor.field_text.empty()) editor.search_text = editor.field_text;
  int first = editor.current_line();
  for (;;) {
    const TextPlace hit = find_from_line(editor, first);
    if (hit.line == 0) {
      show_no_match(editor);
      return true;
    }
    show_hit(editor, hit);
    ask_yes_no_on_status_row(editor, "Continue");
    if (!editor.yes_no_answer) return false;
    first = hit.line + 1;
  }
}

Outcome search_key(Editor& editor) {
  if (search(editor)) redraw_screen(editor);
  return std::nullopt;
}

namespace {
enum class Choice { Replace, Skip, End, NextPage };

// The line on its row with the occurrence at `column` highlighted.
void show_occurrence(Editor& editor, int row, const std::string& line, int column) {
  const std::size_t at = static_cast<std::size_t>(column - 1);
  const std::size_t length = editor.old_text.size();
  print_at(editor, row, 1, line.substr(0, at));
  use_colours(editor, editor.highlight_colours);
  put_cells(editor.screen, line.substr(at, length));
  use_colours(editor, editor.normal_colours);
  put_cells(editor.screen, line.substr(at + length));
}

// The row shows the line without highlight.
void draw_plainly(Editor& editor, int line, int row) {
  blank_row(editor, row);
  print_at(editor, row, 1, editor.document.line(line));
}

Choice ask_choice(Editor& editor) {
  blank_prompt_row(editor);
  print_at(editor, Editor::kPromptRow, 1, kReplaceChoices);
  for (;;) {
    const platform::Key key = editor.console.wait_key();
    if (key.extended()) continue;
    switch (common::upper(static_cast<char>(key.ch))) {
      case 'R': return Choice::Replace;
      case 'S': return Choice::Skip;
      case 'E': return Choice::End;
      case 'N': editor.prompting = false; return Choice::Replace;
      case 'P': return Choice::NextPage;
      default: break;
    }
  }
}

// Line `line` split at its last blank within the line length (at the line
// length when there is none): what stands behind it goes to a new line
// below, and a blank at the break stays at the end of the line.
void split_at_line_length(Editor& editor, int line) {
  Document& document = editor.document;
  const std::string text = document.line(line);
  const std::size_t blank = text.find_last_of(' ', static_cast<std::size_t>(editor.line_length - 1));
  const std::size_t kept = blank == std::string::npos ? static_cast<std::size_t>(editor.line_length) : blank + 1;
  insert_line(document, line + 1, std::string(static_cast<std::size_t>(editor.margin - 1), ' ') + text.substr(kept));
  document.set_line(line, text.substr(0, kept));
}

// Replaces the occurrence at `column` of the line on `row`; gives the scan
// position right behind the inserted text.
int replace_at(Editor& editor, int row, int column) {
  Document& document = editor.document;
  const int line = editor.view_offset + row - 1;
  const std::string& old_line = document.line(line);
  const auto at = static_cast<std::size_t>(column - 1);
  const std::string replaced =
      old_line.substr(0, at) + editor.new_text.str() + old_line.substr(at + editor.old_text.size());
  const bool splits = static_cast<int>(replaced.size()) >= editor.line_length;
  // The room for the split is checked before this occurrence changes.
  if (splits) require_room_for(editor, count_after_insert(document, line + 1));
  document.set_line(line, replaced);
  if (splits) {
    split_at_line_length(editor, line);
    draw_rows_from(editor, row);
    editor.screen.locate(editor.cursor_row, editor.cursor_column);
  } else {
    draw_plainly(editor, line, row);
  }
  return column + static_cast<int>(editor.new_text.size()) - 1;
}

enum class RowEnd { NextRow, End, NextPage };

// The occurrences on one text row, each beginning after the scan position.
RowEnd replace_on_row(Editor& editor, int row) {
  const int line = editor.view_offset + row - 1;
  int scan = 0;
  for (;;) {
    const std::string text = editor.document.line(line);
    const int column = find_in_line(text, editor.old_text, scan + 1);
    if (column == 0) return RowEnd::NextRow;
    scan = column + static_cast<int>(editor.old_text.size()) - 1;
    show_occurrence(editor, row, text, column);
    switch (editor.prompting ? ask_choice(editor) : Choice::Replace) {
      case Choice::Replace: scan = replace_at(editor, row, column); break;
      case Choice::Skip:
        // A match cannot begin right behind the skipped occurrence.
        ++scan;
        draw_plainly(editor, line, row);
        break;
      case Choice::End: draw_line(editor, line, row); return RowEnd::End;
      case Choice::NextPage: return RowEnd::NextPage;
    }
  }
}

// The rows of the page; false when the replacement ends on it.
bool replace_on_page(Editor& editor) {
  for (int row = Editor::kFirstTextRow; row <= Editor::kLastTextRow; ++row) {
    switch (replace_on_row(editor, row)) {
      case RowEnd::NextRow: break;
      case RowEnd::End: return false;
      case RowEnd::NextPage: return true;
    }
  }
  if (editor.view_offset + Editor::kTextRows >= editor.document.line_count()) return false;
  if (!editor.prompting) return true;
  ask_yes_no_on_status_row(editor, "CONTINUE SAME REPLACE");
  return editor.yes_no_answer;
}
}  // namespace

void replace_loop(Editor& editor) {
  while (replace_on_page(editor)) {
    const int line_count = editor.document.line_count();
    if (editor.view_offset + Editor::kTextRows > line_count) return;
    editor.view_offset = std::min(editor.view_offset + Editor::kTextRows, line_count);
    editor.cursor_row = 1;  // the full refresh puts it on row 2
    redraw_screen(editor);
  }
}

Outcome replace_prompt(Editor& editor) {
  store_line_if_dirty(editor);
  for (;;) {
    blank_prompt_row(editor);
    print_at(editor, Editor::kPromptRow, 1, "Enter OLD/NEW :");
    editor.prompting = true;
    field_input(editor);
    const std::string& field = editor.field_text.str();
    if (field.empty()) return std::nullopt;
    const std::size_t slash = field.find('/');
    // An empty old text would be found at every place again and again: it
    // is refused like an answer without "/".
    if (slash != std::string::npos && slash > 0) {
      editor.old_text = std::string_view(field).substr(0, slash);
      editor.new_text = std::string_view(field).substr(slash + 1);
      break;
    }
    put_cells(editor.screen, "Incorrect specification");
    editor.pc.speaker().play(kBadReplaceSound);
  }
  replace_loop(editor);
  return std::nullopt;
}

}  // namespace kelvor::editor
