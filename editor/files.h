// Script files: F5's choice of load, append or name; F7's save with its
// backup; F8's clear of the workspace.
#pragma once
#include "editor/command_table.h"

namespace kelvor::editor {

class Editor;

Outcome files_key(Editor& editor);        // F5
Outcome save_file(Editor& editor);        // F7
Outcome clear_workspace(Editor& editor);  // F8

}  // namespace kelvor::editor
