#include "editor/editor.h"
#include "editor/start_up.h"
#include "platform/failure.h"

namespace kelvor::editor {

void reset_journal(Editor& editor) {
  platform::Dos& dos = editor.pc.dos();
  dos.close(kJournalChannel);
  try {
    dos.kill(editor.journal_file_name);
  } catch (const platform::Failure&) {
  }
  dos.close_all();
  dos.open(kJournalChannel, editor.journal_file_name, platform::FileMode::Append);
}

}  // namespace kelvor::editor
