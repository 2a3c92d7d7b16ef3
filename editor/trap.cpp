/*
 * Reports a failure on a cleared screen, waits for the user, then chooses between two ways out. A
 * disk-full, bad-name or too-many-files error closes the files and leaves by throwing EndProgram;
 * any other error redraws the text and returns the continuation for the key loop.
 */
#include "editor/trap.h"

#include <string>

#include "common/number_form.h"
#include "editor/drawing.h"
#include "editor/editor.h"
#include "platform/program_runner.h"

namespace kelvor::editor {

namespace {
using platform::ErrorNumber;

// The editor numbers none of its steps.
constexpr int kReferenceNumber = 0;
constexpr int kLinesLostToMemory = 20;

bool saving_error(ErrorNumber error) {
  return error == ErrorNumber::DiskFull || error == ErrorNumber::BadFileName || error == ErrorNumber::TooManyFiles;
}
}  // namespace

Continuation error_handler(Editor& editor, ErrorNumber error) {
  platform::TextScreen& screen = editor.screen;
  screen.cls();
  screen.locate(15, 30);
  screen.write("Error...");
  screen.new_line();
  screen.new_line();
  screen.new_line();
  // Back to the top before lines may be dropped below, so the view cannot start past the shortened
  // document's end.
  editor.view_offset = 0;
  screen.write("Error " + common::print_form_int(static_cast<int>(error)) +
               "  Ref:" + common::print_form_int(kReferenceNumber));
  screen.new_line();
  screen.new_line();
  // OutOfMemory, which start-up passes for std::bad_alloc, costs no lines.
  if (error == ErrorNumber::OutOfStringSpace) {
    screen.write("OUT OF MEMORY, LAST LINES LOST ");
    // Twenty lines of 70 characters are charged 20 * (70 + 4) = 1,480 bytes in the text store.
    drop_last_lines(editor.document, kLinesLostToMemory);
  }
  screen.write(editor.enter_prompt.str());
  editor.console.input_line();
  // Tested after the report, so a saving error waits for input twice: above and in the exit.
  if (saving_error(error)) error_saving_exit(editor);
  return resume_to_edit(editor);
}

void error_saving_exit(Editor& editor) {
  platform::TextScreen& screen = editor.screen;
  screen.write("Error saving. File " + editor.saving_error_file_name.str() + " may contain info.");
  screen.new_line();
  screen.write(editor.enter_prompt.str());
  screen.new_line();
  editor.console.input_text();
  screen.cls();
  editor.pc.close_all();
  throw platform::EndProgram{};
}

Continuation resume_to_edit(Editor& editor) {
  // The row under the cursor is drawn again from the document: a change not
  // yet stored is gone, and the row is no longer changed.
  editor.row_changed = false;
  redraw_screen(editor);
  return Continuation::FullRefresh;
}

}  // namespace kelvor::editor
