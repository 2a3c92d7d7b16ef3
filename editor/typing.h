// What a typed character does to the row under the cursor: typeover,
// insert with the insert-wrap rule, word wrap at the line length, the Ins
// switch and the two case keys.
#pragma once
#include "editor/command_table.h"

namespace kelvor::editor {

class Editor;

// A key from code 32 up (also after the ALT mapping): typed over in typeover
// mode; in insert mode inserted by insert_char unless the cursor stands
// beyond the row's text.
Outcome printable_key(Editor& editor);
// The last key written at the cursor in the colours in force; the row is
// changed and the cursor column is taken from the screen.
Outcome type_over(Editor& editor);

// Inserts the last key at the cursor and returns the full refresh; returns
// nothing when the cursor stands beyond the row's text, so that the key is
// typed over instead.
Outcome insert_char(Editor& editor);
// The echo step found the cursor beyond the line length: carries the end of
// the row onto a new line and returns the continuation it ends with.
Outcome word_wrap(Editor& editor);
Outcome toggle_insert(Editor& editor);  // Ins
void upcase_char(Editor& editor);
void lowcase_char(Editor& editor);
Outcome upcase_and_right(Editor& editor);   // Ctrl-A
Outcome lowcase_and_right(Editor& editor);  // Ctrl-Z

}  // namespace kelvor::editor
