#include "editor/files.h"

#include "editor/editor.h"

namespace kelvor::editor {

Outcome files_key(Editor&) { return std::nullopt; }

Outcome save_file(Editor&) { return std::nullopt; }

Outcome clear_workspace(Editor&) { return std::nullopt; }

}  // namespace kelvor::editor
