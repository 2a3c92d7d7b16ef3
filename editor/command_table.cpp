/*
 * Binds each key code to the function it runs and to the screen refresh that usually follows. The
 * bindings are one constant array, built from small helpers that turn a letter, a character or a
 * function-key number into a key code. A lookup walks the array from the front and hands back a
 * pointer into it, so a caller can run the operation and fall back on the entry's continuation
 * when the operation returns nothing. No state changes here, and an entry's position matters only
 * if two entries match the same key.
 */
#include "editor/command_table.h"

#include <array>

#include "editor/blocks.h"
#include "editor/cursor_and_scroll.h"
#include "editor/files.h"
#include "editor/layout.h"
#include "editor/line_operations.h"
#include "editor/outside.h"
#include "editor/prompts.h"
#include "editor/search.h"
#include "editor/typing.h"

namespace kelvor::editor {

namespace {
using C = Continuation;
namespace scan = platform::scan;

// Takes an upper-case letter: 'D' gives 4 and 'Z' gives 26. ctrl('M') would give 13, the ASCII
// carriage return, and so could not be told from Enter.
constexpr platform::Key ctrl(char letter) { return platform::Key{static_cast<uint8_t>(letter - 'A' + 1), 0}; }
constexpr platform::Key character(uint8_t ch) { return platform::Key{ch, 0}; }
constexpr platform::Key extended(uint8_t code) { return platform::Key{0, code}; }
// Counts from 1, so function(3) is kF1 + 2. This relies on the scan codes of F1 to F10 following
// one another without a gap.
constexpr platform::Key function(int n) { return extended(static_cast<uint8_t>(scan::kF1 + n - 1)); }
// The same count from kCtrlF1, which likewise needs consecutive scan codes.
constexpr platform::Key ctrl_function(int n) { return extended(static_cast<uint8_t>(scan::kCtrlF1 + n - 1)); }

// Where an operation's continuation depends on what it did (an arrow that
// scrolled), the operation returns the other one; the table holds the usual one.
constexpr std::array kCommands{
    Command{character(platform::control::kCarriageReturn), enter_key, C::StatusRefresh},
    Command{character(platform::control::kBackspace), backspace_key, C::EchoStep},
    Command{ctrl('D'), delete_to_eol, C::FullRefresh},
    Command{ctrl('K'), next_menu_pair, C::FullRefresh},
    Command{ctrl('L'), set_line_length, C::FullRefresh},
    Command{ctrl('Y'), delete_line_key, C::FullRefresh},
    Command{ctrl('A'), upcase_and_right, C::StatusRefresh},
    Command{ctrl('Z'), lowcase_and_right, C::StatusRefresh},
    Command{ctrl('W'), delete_word, C::StatusRefresh},
    Command{ctrl('F'), fill_key, C::FullRefresh},
    Command{ctrl('C'), paste_overlay, C::FullRefresh},
    // The player replaces the editor; nothing follows it.
    Command{ctrl('G'), run_player_key, C::NextKey},
    Command{ctrl('J'), justify_right, C::ColumnFromCursor},
    Command{ctrl('R'), replace_prompt, C::FullRefresh},
    Command{ctrl('S'), search_key, C::FullRefresh},
    Command{ctrl('T'), set_tab_stops, C::FullRefresh},
    Command{character(platform::control::kEsc), esc_key, C::FullRefresh},
    Command{character(platform::control::kTab), tab_forward, C::EchoStep},
    Command{extended(scan::kPgUp), page_up, C::FullRefresh},
    Command{extended(scan::kPgDn), page_down, C::FullRefresh},
    Command{extended(scan::kIns), toggle_insert, C::StatusRefresh},
    Command{extended(scan::kDel), delete_key, C::StatusRefresh},
    Command{extended(scan::kEnd), end_key, C::NextKey},
    Command{extended(scan::kHome), home_key, C::ColumnFromCursor},
    Command{extended(scan::kLeft), cursor_left, C::StatusRefresh},
    Command{extended(scan::kRight), cursor_right, C::StatusRefresh},
    Command{extended(scan::kDown), cursor_down, C::StatusRefresh},
    Command{extended(scan::kUp), cursor_up, C::StatusRefresh},
    Command{function(1), help_key, C::FullRefresh},
    Command{function(2), delete_lines_prompt, C::FullRefresh},
    Command{function(3), go_top, C::FullRefresh},
    Command{function(4), go_bottom, C::FullRefresh},
    Command{function(5), files_key, C::FullRefresh},
    Command{function(6), centre_line, C::EchoStep},
    Command{function(7), save_file, C::FullRefresh},
    Command{function(8), clear_workspace, C::FullRefresh},
    Command{function(9), mark_block_key, C::FullRefresh},
    Command{function(10), paste_insert, C::FullRefresh},
    Command{ctrl_function(1), command_shell, C::FullRefresh},
    Command{ctrl_function(2), alt_key_list, C::FullRefresh},
    Command{ctrl_function(3), hide_block_and_go_top, C::FullRefresh},
    Command{ctrl_function(4), hide_block_and_go_file_end, C::FullRefresh},
};
}  // namespace

// The array has static storage, so the span stays valid for the whole run.
std::span<const Command> command_table() { return kCommands; }

// The pointer leads into the constant table: the caller neither frees it nor has to copy the
// entry.
const Command* find_command(platform::Key key) {
  for (const Command& command : kCommands) {
    // The scan code counts only when both keys are extended. A one-character key is compared by
    // its character alone, so a scan code that comes with it does not prevent a match with an
    // entry whose scan is 0.
    const bool same =
        key.extended() ? command.key.extended() && command.key.scan == key.scan : command.key.ch == key.ch;
    if (same) return &command;
  }
  // An unbound key is an ordinary result, so the caller tests for null before it uses the entry.
  return nullptr;
}

}  // namespace kelvor::editor
