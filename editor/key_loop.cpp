/*
 * Drives the editor one key at a time: a continuation is carried out, a key awaited, and its
 * dispatch gives the next continuation. Operations may name their own continuation or leave it to
 * their command table entry. Failures become a continuation too, through the error trap, so the
 * loop carries on after them.
 */
#include "editor/key_loop.h"

#include <algorithm>
#include <new>

#include "editor/drawing.h"
#include "editor/editor.h"
#include "editor/trap.h"
#include "editor/typing.h"
#include "platform/failure.h"

namespace kelvor::editor {

namespace {
// Control characters and extended keys fail this test and are looked up as commands instead.
bool printable(platform::Key key) { return !key.extended() && key.ch >= platform::control::kFirstPrintable; }

// Alt and a key of the ALT-key table becomes the one character assigned to
// it (code 0, which no command holds, when none is).
bool map_alt_key(Editor& editor) {
  for (const AltKey& entry : editor.alt_key_table) {
    if (entry.scan_code != editor.last_key.scan) continue;
    editor.last_key = platform::Key{entry.assigned_code, 0};
    return true;
  }
  return false;
}

Continuation run(Editor& editor, const Command& command) {
  // An operation that returns nothing gets the continuation its table entry names.
  return command.operation(editor).value_or(command.continuation);
}

bool in_shown_block(const Editor& editor) {
  const int line = editor.current_line();
  return editor.block_shown && line >= editor.block_start.line && line <= editor.block_end.line &&
         editor.cursor_column >= editor.block_start.column && editor.cursor_column <= editor.block_end.column;
}

// Writes the cell under the cursor again, highlighted inside a shown block,
// and wraps the row when the cursor has passed the line length.
Continuation echo_step(Editor& editor) {
  platform::TextScreen& screen = editor.screen;
  const uint8_t ch = screen.char_at(editor.cursor_row, editor.cursor_column);
  screen.locate(editor.cursor_row, editor.cursor_column);
  if (in_shown_block(editor)) {
    screen.colour(editor.highlight_colours.foreground, editor.highlight_colours.background);
    screen.put_glyph(ch);
    screen.colour(editor.normal_colours.foreground, editor.normal_colours.background);
  } else {
    screen.put_glyph(ch);
  }
  // Writing the glyph may have moved the screen cursor, so it is put back on the cell before any
  // wrap.
  screen.locate(editor.cursor_row, editor.cursor_column);
  // With a line length of 60, column 60 does not wrap and column 61 does. An outcome from
  // word_wrap replaces the status refresh.
  if (editor.cursor_column > editor.line_length) {
    if (Outcome wrapped = word_wrap(editor)) return *wrapped;
  }
  return Continuation::StatusRefresh;
}
}  // namespace

Continuation dispatch_key(Editor& editor) {
  if (editor.last_key.extended()) {
    // Noted before the mapping, which overwrites last_key and its scan code.
    editor.scan_character = editor.last_key.scan;
    // A mapped key with a character goes on below like a typed one, so an assigned control code
    // can run a command.
    if (map_alt_key(editor) && editor.last_key.ch == 0) return Continuation::NextKey;
  }
  if (printable(editor.last_key)) return printable_key(editor).value_or(Continuation::ColumnFromCursor);
  const Command* command = find_command(editor.last_key);
  return command ? run(editor, *command) : Continuation::NextKey;
}

void perform(Editor& editor, Continuation continuation) {
  // Each continuation leads to a later step until one returns: a full refresh or a column update
  // passes through the echo step, which normally ends in the status refresh. NextKey draws
  // nothing.
  for (;;) {
    switch (continuation) {
      case Continuation::FullRefresh:
        draw_status_and_menu(editor);
        continuation = Continuation::EchoStep;
        break;
      case Continuation::ColumnFromCursor:
        editor.cursor_column = std::min(editor.screen.col(), platform::TextScreen::kCols);
        continuation = Continuation::EchoStep;
        break;
      case Continuation::EchoStep: continuation = echo_step(editor); break;
      case Continuation::StatusRefresh: draw_position_and_free_memory(editor); return;
      case Continuation::NextKey: return;
    }
  }
}

void key_loop_dispatch(Editor& editor, Continuation first) {
  Continuation next = first;
  for (;;) {
    // The try sits inside the loop, so a failure costs only the current step. Other exceptions,
    // EndProgram among them, pass through and end the loop.
    try {
      perform(editor, next);
      editor.last_key = editor.console.wait_key();
      next = dispatch_key(editor);
    } catch (const platform::Failure& failure) {
      next = error_handler(editor, failure.error());
    } catch (const std::bad_alloc&) {
      next = error_handler(editor, platform::ErrorNumber::OutOfMemory);
    }
  }
}

}  // namespace kelvor::editor
