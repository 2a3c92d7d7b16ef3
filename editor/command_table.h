// The command table: every key the editor handles, the operation it runs
// and the continuation that decides how much of the screen is refreshed
// afterwards.
#pragma once
#include <optional>
#include <span>

#include "platform/keys.h"

namespace kelvor::editor {

class Editor;

enum class Continuation {
  FullRefresh,       // to_key_loop: title row, help rows, cursor checked, then the echo step
  EchoStep,          // echo_and_continue: the cell under the cursor again, then the status refresh
  ColumnFromCursor,  // col_from_pos: the cursor column taken from the screen, then the echo step
  StatusRefresh,     // key_loop_dispatch: position and free memory on the title row, then the next key
  NextKey,           // nothing is redrawn
};

// An operation returns the continuation it ends with when that differs from
// its table entry's (an arrow key that scrolled ends with the full refresh);
// nothing means the table's.
using Outcome = std::optional<Continuation>;
using Operation = Outcome (*)(Editor&);

struct Command {
  platform::Key key;  // a one-character key by its character (scan 0), an extended key by 0 and its scan code
  Operation operation;
  Continuation continuation;
};

std::span<const Command> command_table();

// The entry for a key: one-character keys by their character, extended keys
// by their scan code; nullptr for a key the table does not hold.
const Command* find_command(platform::Key key);

}  // namespace kelvor::editor
