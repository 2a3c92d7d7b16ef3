/*
 * Hands control to other programs in two ways. Help and the shell run a command line and come back
 * to a redrawn screen. The player replaces the editor, so the document and the editing position
 * are first written to two files. The key handlers store a changed cursor row before the screen is
 * cleared, because until then that row exists only in video memory.
 */
#include "editor/outside.h"

#include <string>

#include "editor/cursor_and_scroll.h"
#include "editor/drawing.h"
#include "editor/editor.h"
#include "editor/hand_off_files.h"
#include "editor/script_file.h"
#include "platform/child_program.h"

namespace kelvor::editor {

namespace {
Outcome run_and_redraw(Editor& editor, std::string_view command_line) {
  store_line_if_dirty(editor);
  editor.screen.cls();
  editor.run_command(command_line);
  redraw_screen(editor);
  return std::nullopt;
}
}  // namespace

void run_through_interpreter(Editor& editor, std::string_view command_line) {
  // An empty line leaves the interpreter waiting for the user's commands.
  if (command_line.empty()) {
    platform::run_command_shell(editor.pc);
  } else {
    platform::run_command_and_wait(editor.pc, command_line);
  }
}

Outcome help_key(Editor& editor) { return run_and_redraw(editor, "wqhelp zol.hlp"); }

Outcome command_shell(Editor& editor) { return run_and_redraw(editor, ""); }

namespace {
constexpr const char* kUntitledName = "NONAME.ZOL";
constexpr const char* kPlayer = "zol.EXE";
constexpr int kMessageRow = 12;
constexpr int kMessageColumn = 33;

PassState pass_state_of(const Editor& editor) {
  PassState state{editor.file_name.str(), editor.view_offset, editor.cursor_row, {}};
  for (int i = 0; i < editor.copy_line_count; ++i) state.copy_lines.push_back(editor.copy_buffer[i].str());
  return state;
}
}  // namespace

// Writes from the document, not the screen, so a changed cursor row must be stored before the
// call, as run_player_key does.
void run_player(Editor& editor) {
  platform::Dos& dos = editor.pc.dos();
  const int number = dos.free_channel();
  platform::FileChannel& buffer = dos.open(number, kBufferFile, platform::FileMode::Output);
  // Set before pass_state_of reads it, so an untitled document does not pass on an empty name.
  if (editor.file_name.empty()) editor.file_name = kUntitledName;
  editor.screen.cls();
  print_at(editor, kMessageRow, kMessageColumn, "Run ZOL Program...");
  buffer.put_text(script_bytes(editor.document));
  dos.close(number);
  platform::FileChannel& pass = dos.open(number, kPassFile, platform::FileMode::Output);
  pass.put_text(pass_file_text(pass_state_of(editor)));
  dos.close(number);
  editor.pc.close_all();
  editor.replace_program(kPlayer);
}

Outcome run_player_key(Editor& editor) {
  store_line_if_dirty(editor);
  run_player(editor);
  return std::nullopt;
}

}  // namespace kelvor::editor
