// The editor's error trap: every failure that no step handles itself comes
// here, is reported on a cleared screen and leads back to editing, or, for
// the failures a save can meet, to the end of the program.
#pragma once
#include "editor/command_table.h"
#include "platform/failure.h"

namespace kelvor::editor {

class Editor;

// The report; the out-of-memory recovery for 14; the saving-error exit for
// 61, 64 and 67 (which never returns); else the way back, which gives the
// continuation editing goes on with.
Continuation error_handler(Editor& editor, platform::ErrorNumber error);

// Tells that a save failed, waits for one typed item and ends the program.
[[noreturn]] void error_saving_exit(Editor& editor);

// The way back: the text rows redrawn from the document, then the full refresh.
Continuation resume_to_edit(Editor& editor);

}  // namespace kelvor::editor
