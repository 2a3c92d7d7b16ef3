// The key loop: the status refresh, the wait for a key, the ALT-key mapping
// and the dispatch by the command table, then the continuation the
// operation ends with. Every failure on the way goes to the error trap.
#pragma once
#include "editor/command_table.h"

namespace kelvor::editor {

class Editor;

// Handles the last key to completion and gives the continuation to go on with.
Continuation dispatch_key(Editor& editor);

// Carries out a continuation, down to the wait for the next key.
void perform(Editor& editor, Continuation continuation);

// The loop itself, starting with `first`; it never returns (the program
// ends by throwing EndProgram).
[[noreturn]] void key_loop_dispatch(Editor& editor, Continuation first);

}  // namespace kelvor::editor
