/*
 * Asks the user on the prompt row and waits for the keys that answer. Answers come back in editor
 * fields, not return values: field_text with cancel_flag, or yes_no_answer. cancel_flag has two
 * senses: field_input sets it when Esc abandons the entry, esc_save_prompt when the user chooses
 * to save. The ALT-key list takes the whole screen instead and redraws it afterwards.
 */
#include "editor/prompts.h"

#include <string>

#include "common/text_case.h"
#include "editor/cursor_and_scroll.h"
#include "editor/drawing.h"
#include "editor/editor.h"
#include "editor/key_loop.h"
#include "platform/program_runner.h"

namespace kelvor::editor {

namespace {
constexpr int kScreenColumns = 80;
constexpr int kAltEntryWidth = 20;

bool is_character(platform::Key key, uint8_t ch) { return !key.extended() && key.ch == ch; }

// A key as the prompt row echoes it: an extended key as its two characters.
std::string key_text(platform::Key key) {
  if (key.extended()) return std::string{'\0', static_cast<char>(key.scan)};
  return std::string(1, static_cast<char>(key.ch));
}

// An extended key gives '\0', so it never matches a letter, whatever its ch holds.
char upper_key(platform::Key key) { return key.extended() ? '\0' : common::upper(static_cast<char>(key.ch)); }

void blank_prompt_row(Editor& editor) { blank_row(editor, Editor::kPromptRow); }

// The first free column after the text on the prompt row fits `width` more
// characters.
bool fits_on_row(const Editor& editor, std::size_t width) {
  // At column 80 one character still fits (80 + 1 - 1 = 80), but the two of an extended key do not
  // (81).
  return editor.screen.col() + static_cast<int>(width) - 1 <= kScreenColumns;
}
}  // namespace

void field_input(Editor& editor) {
  platform::TextScreen& screen = editor.screen;
  editor.field_text.clear();
  editor.cancel_flag = false;
  // Where the last echo began, not where the next one goes: after AB typed from column 25 it is
  // 26, with the cursor at 27. Backspace blanks from 26 and steps it back to 25.
  int echo_row = screen.row();
  int echo_column = screen.col();
  screen.show_cursor(true);
  for (;;) {
    const platform::Key key = editor.console.wait_key();
    if (is_character(key, platform::control::kEsc)) {
      editor.field_text.clear();
      editor.cancel_flag = true;
      return;
    }
    // F1 keeps the text typed so far and leaves cancel_flag false, so a caller cannot tell it from
    // Enter.
    if (key == platform::function_key(1)) return;
    if (is_character(key, platform::control::kBackspace)) {
      if (editor.field_text.empty()) continue;
      editor.field_text = std::string_view(editor.field_text).substr(0, editor.field_text.size() - 1);
      screen.locate(echo_row, echo_column);
      put_cells(screen, "  ");
      screen.locate(echo_row, echo_column);
      echo_column = std::max(echo_column - 1, 1);
      continue;
    }
    if (is_character(key, platform::control::kCarriageReturn)) {
      screen.locate(echo_row, echo_column + 1);
      return;
    }
    const std::string text = key_text(key);
    if (!fits_on_row(editor, text.size())) continue;
    echo_row = screen.row();
    echo_column = screen.col();
    put_cells(screen, text);
    editor.field_text = editor.field_text.str() + text;
  }
}

void ask_yes_no_on_status_row(Editor& editor, std::string_view question) {
  blank_prompt_row(editor);
  editor.screen.show_cursor(false);
  print_at(editor, Editor::kPromptRow, 1, std::string(question) + " (Y/N)");
  editor.screen.show_cursor(true);
  for (;;) {
    const platform::Key key = editor.console.wait_key();
    // These keys leave no echo; any other wrong key is echoed and the wait goes on.
    if (key.extended() || key.ch < platform::control::kFirstPrintable + 1) continue;
    // The key stays written after the prompt, as long as the row has room.
    if (fits_on_row(editor, 1)) put_cells(editor.screen, key_text(key));
    const char answer = upper_key(key);
    if (answer == 'Y' || answer == 'N') {
      editor.yes_no_answer = answer == 'Y';
      return;
    }
  }
}

// Only Enter or Y chooses saving; any other key, Esc included, leads to the exit question. There Y
// ends the program, and any other key returns with cancel_flag still false, which esc_key takes as
// back to editing.
void esc_save_prompt(Editor& editor) {
  editor.cancel_flag = false;
  store_line_if_dirty(editor);
  blank_prompt_row(editor);
  print_at(editor, Editor::kPromptRow, 1, "Save document (Y/n) Yes");
  editor.screen.show_cursor(true);
  platform::Key key = editor.console.wait_key();
  if (is_character(key, platform::control::kCarriageReturn) || upper_key(key) == 'Y') {
    editor.cancel_flag = true;
    return;
  }
  blank_prompt_row(editor);
  print_at(editor, Editor::kPromptRow, 48, "Press Esc to return to document");
  print_at(editor, Editor::kPromptRow, 1, "Exit KELVOR (y/N) No");
  editor.screen.show_cursor(true);
  key = editor.console.wait_key();
  if (is_character(key, platform::control::kEsc)) return;
  if (upper_key(key) == 'Y') {
    editor.screen.cls();
    editor.pc.close_all();
    throw platform::EndProgram{};
  }
}

Outcome esc_key(Editor& editor) {
  esc_save_prompt(editor);
  if (!editor.cancel_flag) return std::nullopt;
  // Saving goes through the key dispatch: last_key is overwritten with F7, and the outcome of that
  // key becomes the outcome of Esc.
  editor.last_key = platform::function_key(7);
  return dispatch_key(editor);
}

Outcome next_menu_pair(Editor& editor) {
  // Steps through 1 to kHelpTexts and wraps: the last index gives 0 + 1 = 1.
  editor.help_row_index = editor.help_row_index % Editor::kHelpTexts + 1;
  return std::nullopt;
}

Outcome alt_key_list(Editor& editor) {
  // The list covers the screen, which is then drawn again from the document.
  store_line_if_dirty(editor);
  editor.screen.cls();
  editor.screen.write("ALT-KEY Assignments from file ZOLKEYS.DAT");
  editor.screen.new_line();
  for (const AltKey& entry : editor.alt_key_table) {
    std::string item = std::string(1, entry.key_character) + " = ";
    if (entry.assigned_code == 0) {
      item += "Not set";
    } else {
      item += static_cast<char>(entry.assigned_code);
    }
    // Padded to 20 characters, so four entries fill an 80-column row.
    item.resize(kAltEntryWidth, ' ');
    put_cells(editor.screen, item);
  }
  editor.screen.new_line();
  editor.screen.write(editor.enter_prompt.str());
  editor.console.input_line();
  redraw_screen(editor);
  return std::nullopt;
}

}  // namespace kelvor::editor
