// F7: the name to save under, the Return/Quit choice, the replace question,
// the backup of the earlier version and the writing of the document.
#include <string>

#include "common/text_case.h"
#include "editor/cursor_and_scroll.h"
#include "editor/drawing.h"
#include "editor/editor.h"
#include "editor/files.h"
#include "editor/prompts.h"
#include "editor/script_file.h"
#include "editor/start_up.h"
#include "platform/failure.h"
#include "platform/program_runner.h"

namespace kelvor::editor {

namespace {
constexpr const char* kForbiddenCharacters = "\"*+,/?=;<>|";
constexpr std::size_t kColumnOfColon = 1;  // as in "A:NAME"
constexpr int kSavingForeground = 23;      // 7, blinking
constexpr const char* kBackupPause = "mfp1p1p1";

bool holds(std::string_view name, char c) { return name.find(c) != std::string_view::npos; }

// The prompt with the current name, then the typed field.
void ask_name(Editor& editor) {
  blank_row(editor, Editor::kPromptRow);
  print_at(editor, Editor::kPromptRow, 1, "File to be saved (.ZOL): ");
  if (!editor.file_name.empty()) {
    use_colours(editor, editor.highlight_colours);
    put_cells(editor.screen, "(" + editor.file_name.str() + "):");
    use_colours(editor, editor.normal_colours);
  }
  field_input(editor);
}

// The name to save under, ".ZOL" added, until one passes the check; empty
// when there is none (Esc, or nothing typed for an untitled document).
std::string name_to_save(Editor& editor) {
  for (;;) {
    ask_name(editor);
    if (editor.cancel_flag) return {};
    std::string name = editor.field_text.empty() ? editor.file_name.str() : editor.field_text.str();
    if (name.empty()) return {};
    if (!holds(name, '.')) name += ".ZOL";
    if (validate_file_name(name)) return name;
  }
}

// "(R)eturn (Q)uit": waits for R or Q; Q ends the program after the save.
void ask_return_or_quit(Editor& editor) {
  blank_row(editor, Editor::kPromptRow);
  print_at(editor, Editor::kPromptRow, 1, "(R)eturn (Q)uit");
  editor.screen.show_cursor(true);
  editor.quit_choice = false;
  for (;;) {
    const platform::Key key = editor.console.wait_key();
    if (key.extended()) continue;
    const char answer = common::upper(static_cast<char>(key.ch));
    if (answer == 'R') return;
    if (answer == 'Q') {
      editor.quit_choice = true;
      return;
    }
  }
}

void show_saving(Editor& editor) {
  editor.screen.show_cursor(false);
  blank_row(editor, Editor::kPromptRow);
  editor.screen.colour(kSavingForeground, editor.screen.background());
  print_at(editor, Editor::kPromptRow, 1, "Saving file ..." + editor.file_name.str());
  use_colours(editor, editor.normal_colours);
}

// The earlier version becomes the backup: the name up to its first full
// stop and ".BAK". A failing rename goes to the trap, and nothing is written.
void make_backup(Editor& editor) {
  const std::string& name = editor.file_name.str();
  editor.backup_name = name.substr(0, name.find('.')) + ".BAK";
  put_cells(editor.screen, " Backup is:" + editor.backup_name.str());
  editor.pc.speaker().play(kBackupPause);
  platform::Dos& dos = editor.pc.dos();
  // A script named like its own backup (LESSON.BAK) would be deleted as the
  // old backup: it stays, and the new version replaces it once written whole.
  if (dos.full_name(name) == dos.full_name(editor.backup_name)) return;
  if (dos.exists(editor.backup_name)) {
    try {
      dos.kill(editor.backup_name);
    } catch (const platform::Failure&) {
    }
  }
  dos.close_all();
  dos.rename(name, editor.backup_name);
}
}  // namespace

bool validate_file_name(std::string_view name) {
  if (name.find_first_of(kForbiddenCharacters) != std::string_view::npos) return false;
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos || (colon == kColumnOfColon && !holds(name.substr(colon + 1), ':'));
}

void write_script(Editor& editor, std::string_view name) {
  platform::Dos& dos = editor.pc.dos();
  dos.close(kJournalChannel);
  // The bytes take the file's place only once they are all written: a disk
  // that fills up leaves no part of a script under its name.
  dos.close(kScriptChannel);
  platform::FileChannel& channel = dos.open_replacing(kScriptChannel, name);
  try {
    channel.put_text(script_bytes(editor.document));
  } catch (const platform::Failure&) {
    dos.close(kScriptChannel);  // drops what was written
    throw;
  }
  dos.close(kScriptChannel);
}

Outcome save_file(Editor& editor) {
  store_line_if_dirty(editor);
  std::string name = name_to_save(editor);
  if (name.empty()) return std::nullopt;
  if (!holds(name, ':')) name = editor.settings_path.str() + name;
  ask_return_or_quit(editor);
  editor.replace_flag = false;
  if (editor.pc.dos().exists(name)) {
    ask_yes_no_on_status_row(editor, name + " exists. Replace");
    if (editor.yes_no_answer) {
      editor.replace_flag = true;
    } else {
      name.clear();
    }
  }
  editor.file_name = name;
  if (name.empty()) return std::nullopt;
  show_saving(editor);
  if (editor.replace_flag) make_backup(editor);
  write_script(editor, editor.file_name);
  if (editor.quit_choice) {
    editor.screen.cls();
    editor.pc.close_all();
    throw platform::EndProgram{};
  }
  draw_status_and_menu(editor);
  return std::nullopt;
}

}  // namespace kelvor::editor
