#include "editor/outside.h"

#include <string>

#include "editor/cursor_and_scroll.h"
#include "editor/drawing.h"
#include "editor/editor.h"
#include "platform/command_interpreter.h"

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
  platform::Pc& pc = editor.pc;
  pc.display().suspend();
  platform::run_command_line(command_line, pc.command_settings().folder, pc.command_settings().search_path);
  pc.display().resume();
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
