#include "editor/outside.h"

#include <string>

#include "editor/cursor_and_scroll.h"
#include "editor/drawing.h"
#include "editor/editor.h"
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

void run_player(Editor&) {}

Outcome run_player_key(Editor& editor) {
  store_line_if_dirty(editor);
  run_player(editor);
  return std::nullopt;
}

}  // namespace kelvor::editor
