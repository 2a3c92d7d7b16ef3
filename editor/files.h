// Script files: F5's chooser and the load or append behind it (which also
// serves the start of the program), F7's save with its backup, F8's clear
// of the workspace.
#pragma once
#include <string_view>

#include "editor/command_table.h"

namespace kelvor::editor {

class Editor;

// The channel a script is read and written on.
inline constexpr int kScriptChannel = 1;

Outcome files_key(Editor& editor);        // F5
Outcome save_file(Editor& editor);        // F7
Outcome clear_workspace(Editor& editor);  // F8

// How the chooser ended: a script to open (the file to open holds its name,
// the settings path in front when it had no colon), or End or Edit.
enum class ChooserEnd { Script, End, Edit };
ChooserEnd choose_file(Editor& editor);

// The document takes the name at once, whatever follows; then the script
// is opened, the append question asked when the document holds lines, an
// EncodedFile's password asked and checked, and the lines read behind the
// document's last. Gives true when it ended with its own redraw of the text
// rows (the lines read, or the append declined), false when it ended
// without a load (the file not found, the password not matching): the
// caller then goes on as it goes on without one. Failures of the reading
// itself (a line that cannot be decoded, the text store full) are thrown
// for the error trap.
bool load_or_append(Editor& editor, std::string_view file_to_open);

// Opens the file to open on the script channel and tests its first line for
// the EncodedFile header (setting the encoded-file flag and the header key).
// Any failure, an empty file included, gives false.
bool open_script(Editor& editor);

// Whether a name to save may be used: no double quote, none of "*+,/?=;<>|",
// and a colon only as its second character.
bool validate_file_name(std::string_view name);

// Document lines 1 to the line count written to the file, each followed by
// CR LF; the journal file is closed first.
void write_script(Editor& editor, std::string_view name);

}  // namespace kelvor::editor
