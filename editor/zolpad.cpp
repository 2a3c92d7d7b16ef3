/*
 * Hands a stack-held Editor to start_up, which must leave by throwing, since run_zolpad is
 * [[noreturn]].
 */
#include "editor/zolpad.h"

#include "editor/editor.h"
#include "editor/start_up.h"

namespace kelvor::editor {

void run_zolpad(platform::Pc& pc, const std::string& command_tail) {
  Editor editor(pc);
  start_up(editor, command_tail);
}

}  // namespace kelvor::editor
