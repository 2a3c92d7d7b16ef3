/*
 * Loads scripts into the document and clears it again. A load stores the edited row, opens the
 * script and tests its header, and only then asks about appending, asks for the password and reads
 * the lines. The flag and key set while opening decide whether a password is needed and how the
 * lines are decoded. The load's result tells the caller whether the screen has already been
 * redrawn.
 */
#include "editor/files.h"

#include <string>

#include "editor/cursor_and_scroll.h"
#include "editor/drawing.h"
#include "editor/editor.h"
#include "editor/prompts.h"
#include "editor/script_file.h"
#include "editor/start_up.h"
#include "encoder/encoded_file.h"
#include "platform/failure.h"

namespace kelvor::editor {

namespace {
constexpr const char* kNotFoundSound = "p2p2a64";
constexpr int kNotFoundColumn = 40;

void report_not_found(Editor& editor) {
  editor.screen.show_cursor(false);
  print_at(editor, Editor::kPromptRow, kNotFoundColumn, "File " + editor.file_to_open.str() + " not found");
  editor.pc.speaker().play(kNotFoundSound);
}

// The password typed without echo, its key compared with the header's.
bool password_matches(Editor& editor) {
  platform::TextScreen& screen = editor.screen;
  screen.cls();
  print_at(editor, 1, 1, "Enter Password:");
  const std::string password = editor.console.input_line({.echo = false});
  // Kept in the editor, not in a local, because load_or_append compares it once more after the
  // lines are read.
  editor.password_key = encoder::derive_password_key(password);
  if (editor.password_key == editor.header_key) return true;
  screen.cls();
  print_at(editor, 1, 1, "Password does not match. " + editor.enter_prompt.str());
  editor.console.input_line();
  screen.cls();
  return false;
}

// The rest of the open script behind the document's last line; the beep
// when the document is full before the script ends.
void read_script_lines(Editor& editor) {
  platform::FileChannel& channel = editor.pc.dos().channel(kScriptChannel);
  ChannelScriptLines lines(channel);
  // The key goes along only for an EncodedFile; the lines of a plain script are appended without
  // one.
  const bool full = append_script_lines(editor.document, lines,
                                        editor.encoded_file ? std::optional(editor.header_key) : std::nullopt);
  editor.pc.dos().close(kScriptChannel);
  if (full) editor.pc.speaker().beep();
}
}  // namespace

bool open_script(Editor& editor) {
  platform::Dos& dos = editor.pc.dos();
  // Frees the channel first, since an earlier load that ended in a throw may have left it open.
  dos.close(kScriptChannel);
  if (editor.file_to_open.empty()) return false;
  try {
    platform::FileChannel& channel = dos.open(kScriptChannel, editor.file_to_open, platform::FileMode::Input);
    std::string_view first_line;
    // A file without a first line counts as not opened, so load_or_append reports it as not found.
    if (!channel.next_line(first_line)) {
      dos.close(kScriptChannel);
      return false;
    }
    // The header line has now been read, so an EncodedFile continues with the line after it.
    const std::optional<int16_t> key = header_key_of(first_line);
    editor.encoded_file = key.has_value();
    if (key) {
      editor.header_key = *key;
    } else {
      // A plain script is read again from its first line.
      dos.close(kScriptChannel);
      dos.open(kScriptChannel, editor.file_to_open, platform::FileMode::Input);
    }
    return true;
  } catch (const platform::Failure&) {
    dos.close(kScriptChannel);
    return false;
  }
}

bool load_or_append(Editor& editor, std::string_view file_to_open) {
  // The text is copied before the assignment, so an argument that views the old file_to_open stays
  // readable meanwhile.
  editor.file_to_open = std::string(file_to_open);
  editor.file_name = editor.file_to_open;
  store_line_if_dirty(editor);
  if (!open_script(editor)) {
    report_not_found(editor);
    return false;
  }
  if (editor.document.line_count() > 0) {
    ask_yes_no_on_status_row(editor, "Append to current file");
    // Declining still gives true: the redraw is done, and files_key must not repeat it.
    if (!editor.yes_no_answer) {
      editor.pc.dos().close(kScriptChannel);
      redraw_screen(editor);
      return true;
    }
  }
  if (editor.encoded_file && !password_matches(editor)) {
    editor.pc.dos().close(kScriptChannel);
    return false;
  }
  read_script_lines(editor);
  // This has to follow the reading, which picks its key by the same flag. For a plain script the
  // flag is already false, so keys left from an earlier load change nothing.
  if (editor.password_key == editor.header_key) editor.encoded_file = false;
  redraw_screen(editor);
  return true;
}

Outcome files_key(Editor& editor) {
  // The chooser covers the screen, where the edited row lives: it is stored
  // first, or the load would store the chooser's row in its place.
  store_line_if_dirty(editor);
  if (choose_file(editor) != ChooserEnd::Script) {
    redraw_screen(editor);
    return std::nullopt;
  }
  // False means the message or the password prompt has disturbed the screen and no redraw
  // followed.
  if (!load_or_append(editor, editor.file_to_open.str())) redraw_screen(editor);
  return std::nullopt;
}

Outcome clear_workspace(Editor& editor) {
  store_line_if_dirty(editor);
  ask_yes_no_on_status_row(editor, "Clear workspace");
  if (!editor.yes_no_answer) {
    redraw_screen(editor);
    return std::nullopt;
  }
  editor.document.empty_lines_from(1);
  editor.document.set_line_count(0);
  editor.view_offset = 0;
  editor.block_shown = false;
  editor.marking = false;
  editor.file_name.clear();
  // Closes every DOS channel, not just the journal's, before the journal is opened anew.
  reset_journal(editor);
  prepare_first_screen(editor);
  return std::nullopt;
}

}  // namespace kelvor::editor
