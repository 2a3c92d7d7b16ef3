/*
 * Starts the journal afresh: the old file is deleted, if there is one, and a new one opened for
 * appending.
 */
#include "editor/editor.h"
#include "editor/start_up.h"
#include "platform/failure.h"

namespace kelvor::editor {

void close_journal(Editor& editor) { editor.pc.dos().close(kJournalChannel); }

void reset_journal(Editor& editor) {
  platform::Dos& dos = editor.pc.dos();
  // The file is closed before it is deleted.
  close_journal(editor);
  try {
    dos.kill(editor.journal_file_name);
  } catch (const platform::Failure&) {
    // Most often there is none yet.
  }
  dos.close_all();
  dos.open(kJournalChannel, editor.journal_file_name, platform::FileMode::Append);
}

}  // namespace kelvor::editor
