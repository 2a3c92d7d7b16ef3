// What the editor starts outside itself through the command interpreter:
// the help viewer (F1), the command shell (Ctrl-F1) and the tutorial player
// (Ctrl-G).
#pragma once
#include <string_view>

#include "editor/command_table.h"

namespace kelvor::editor {

class Editor;

// The command interpreter run on a command line and waited for; an empty
// line starts it for the user's commands.
void run_through_interpreter(Editor& editor, std::string_view command_line);

Outcome help_key(Editor& editor);       // F1: "wqhelp zol.hlp"
Outcome command_shell(Editor& editor);  // Ctrl-F1: an empty command line
// Writes the hand-off files and replaces the editor with the player.
void run_player(Editor& editor);
Outcome run_player_key(Editor& editor);  // Ctrl-G: the row stored, then run_player

}  // namespace kelvor::editor
