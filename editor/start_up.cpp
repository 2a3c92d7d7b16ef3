#include "editor/start_up.h"

#include <new>
#include <optional>

#include "common/file_items.h"
#include "common/text_case.h"
#include "editor/blocks.h"
#include "editor/editor.h"
#include "editor/files.h"
#include "editor/hand_off_files.h"
#include "editor/key_loop.h"
#include "editor/layout.h"
#include "editor/trap.h"
#include "platform/failure.h"

namespace kelvor::editor {

namespace {
constexpr const char* kSetupFile = "KELVOR2.INI";
constexpr int kSetupChannel = 1;
constexpr int kShortestSetupLine = 21;
constexpr int kDefaultLineLength = 79;
constexpr int kFirstHelpRowIndex = 6;

constexpr int kTextMode = 0;
constexpr int kHighestMode = 18;
constexpr int kLogoMode = 12;
constexpr const char* kLogoPicture = "ZOLLOGO.PCX";
constexpr const char* kLogoViewer = "pixview.exe";
constexpr const char* kLogoCommand = "pixview zollogo 7,0,0";
constexpr int64_t kLogoWaitUs = 2'000'000;

int read_int(platform::FileChannel& channel) {
  return static_cast<int>(common::read_item(channel, common::ItemKind::Int16).number);
}
}  // namespace

void read_setup_file(Editor& editor) {
  try {
    platform::FileChannel& channel = editor.pc.dos().open(kSetupChannel, kSetupFile, platform::FileMode::Input);
    editor.settings_path = common::read_item(channel, common::ItemKind::Text).text;
    editor.setup_line_length = read_int(channel);
    editor.field_text = channel.read_line();
    editor.normal_colours.foreground = read_int(channel);
    editor.normal_colours.background = read_int(channel);
    editor.highlight_colours.foreground = read_int(channel);
    editor.highlight_colours.background = read_int(channel);
  } catch (const platform::Failure&) {
    settings_missing_handler(editor);
  }
}

void settings_missing_handler(Editor& editor) {
  editor.settings_path.clear();
  editor.normal_colours = {7, 0};
  editor.highlight_colours = {0, 7};
}

std::string script_name_of(std::string_view command_tail) {
  const std::size_t start = command_tail.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  std::string name = common::upper(command_tail.substr(start));
  name = name.substr(0, name.find(' '));
  if (name.find('.') == std::string::npos) name += ".ZOL";
  return name;
}

void name_journal_files(Editor& editor) {
  editor.journal_file_name = editor.settings_path.str() + "file1.BUF";
  editor.saving_error_file_name = editor.settings_path.str() + "file2.BUF";
}

void probe_video_modes(Editor& editor) {
  editor.modes_table.fill(false);
  for (int mode = kHighestMode; mode >= 1; --mode) {
    try {
      editor.screen.set_mode(mode);
      editor.modes_table[mode] = true;
    } catch (const platform::Failure&) {
      // The adapter has no such mode.
    }
  }
}

void show_logo(Editor& editor) {
  platform::Dos& dos = editor.pc.dos();
  if (!editor.modes_table[kLogoMode] || !dos.exists(kLogoPicture) || !dos.exists(kLogoViewer)) return;
  try {
    editor.screen.set_mode(kLogoMode);
    editor.run_command(kLogoCommand);
    // Two seconds or a key, which is used up here.
    const int64_t end = editor.pc.clock().now_us() + kLogoWaitUs;
    while (!editor.console.inkey() && editor.pc.clock().now_us() < end) {
    }
  } catch (...) {
    editor.screen.set_mode(kTextMode);
    throw;
  }
  editor.screen.set_mode(kTextMode);
}

namespace {
void set_editing_defaults(Editor& editor) {
  editor.insert_mode = true;
  editor.restored_name_flag = false;
  const int asked = editor.setup_line_length;
  editor.line_length = asked >= kShortestSetupLine && asked <= kDefaultLineLength ? asked : kDefaultLineLength;
  editor.margin = 1;
  editor.help_row_index = kFirstHelpRowIndex;
  editor.status_texts[0].clear();
}

void set_setup_tab_stops(Editor& editor) {
  parse_tab_text(editor, editor.field_text);
  build_ruler(editor);
}

PassState read_pass_state(platform::Dos& dos) {
  const int number = dos.free_channel();
  platform::FileChannel& file = dos.open(number, kPassFile, platform::FileMode::Input);
  try {
    common::ChannelByteSource bytes(file);
    PassState state = read_pass_file(bytes);
    dos.close(number);
    return state;
  } catch (...) {
    dos.close(number);
    throw;
  }
}

// The state a player run left: the file name (shown at the first drawing of
// the title row), the view, the cursor row and the copy buffer; then the
// document from ZOLBUFF.ORV.
void restore_from_pass_file(Editor& editor) {
  platform::Dos& dos = editor.pc.dos();
  const PassState state = read_pass_state(dos);
  dos.kill(kPassFile);
  editor.restored_file_name = state.file_name;
  editor.view_offset = state.view_offset;
  editor.cursor_row = state.cursor_row;
  if (!state.copy_lines.empty()) take_copy_lines(editor, state.copy_lines);
  editor.restored_name_flag = true;
  editor.file_to_open = kBufferFile;
  editor.open_at_start = true;
}

void forget_pass_file(Editor& editor) {
  try {
    editor.pc.dos().kill(kPassFile);
  } catch (const platform::Failure&) {
    // Reported already by the restore that failed.
  }
}

void take_command_line_name(Editor& editor, std::string_view command_tail) {
  editor.file_to_open = script_name_of(command_tail);
  editor.open_at_start = !editor.file_to_open.empty();
}

void probe_modes_and_show_logo(Editor& editor) {
  probe_video_modes(editor);
  editor.screen.set_mode(kTextMode);
  show_logo(editor);
}

// A key name that is no key of the table is told, and waited for.
void assign_alt_key(Editor& editor, const AltAssignment& assignment) {
  for (AltKey& entry : editor.alt_key_table) {
    if (assignment.key_name.size() == 1 && entry.key_character == assignment.key_name[0]) {
      entry.assigned_code = assignment.code;
      return;
    }
  }
  editor.screen.write("Could not assign ALT key =" + assignment.key_name);
  editor.screen.new_line();
  editor.screen.write(editor.enter_prompt.str());
  editor.screen.new_line();
  editor.console.input_line();
}

void read_alt_keys_file(Editor& editor) {
  platform::Dos& dos = editor.pc.dos();
  if (!dos.exists(kAltKeysFile)) return;
  const int number = dos.free_channel();
  platform::FileChannel& file = dos.open(number, kAltKeysFile, platform::FileMode::Input);
  while (!file.at_end()) {
    if (std::optional<AltAssignment> assignment = parse_alt_keys_line(file.read_line()))
      assign_alt_key(editor, *assignment);
  }
  dos.close(number);
}

// Runs one step; a failure is reported by the trap, and false tells the
// caller to leave out what needs the step.
template <typename Step>
bool under_trap(Editor& editor, Step step) {
  try {
    step();
    return true;
  } catch (const platform::Failure& failure) {
    error_handler(editor, failure.error());
  } catch (const std::bad_alloc&) {
    error_handler(editor, platform::ErrorNumber::OutOfMemory);
  }
  return false;
}
}  // namespace

void start_up_files(Editor& editor, std::string_view command_tail) {
  // The defaults and the tab stops come first, though nothing they do can
  // fail, so that the report of a step that fails finds a screen to go back to.
  under_trap(editor, [&] { set_editing_defaults(editor); });
  under_trap(editor, [&] { set_setup_tab_stops(editor); });
  const bool named = under_trap(editor, [&] { name_journal_files(editor); });

  bool restored = false;
  if (editor.pc.dos().exists(kPassFile)) {
    restored = under_trap(editor, [&] { restore_from_pass_file(editor); });
    if (!restored) forget_pass_file(editor);
  }
  // A failure from the logo to the ALT keys leaves the rest of them out.
  under_trap(editor, [&] {
    if (!restored) {
      probe_modes_and_show_logo(editor);
      take_command_line_name(editor, command_tail);
    }
    read_alt_keys_file(editor);
  });

  // No journal, no script: editing begins without it.
  if (!named || !under_trap(editor, [&] { reset_journal(editor); })) editor.open_at_start = false;
}

void prepare_first_screen(Editor& editor) {
  editor.cursor_row = Editor::kFirstTextRow;
  editor.cursor_column = editor.margin;
  editor.screen.colour(editor.normal_colours.foreground, editor.normal_colours.background);
  editor.screen.cls();
}

void redraw_and_edit(Editor& editor) {
  prepare_first_screen(editor);
  key_loop_dispatch(editor, Continuation::FullRefresh);
}

namespace {
// The script to open at the start: a load that ends with its own redraw, or
// the trap's report of a failure in it, goes straight to the key loop; one
// that ends without a load leaves the first screen to follow.
std::optional<Continuation> load_at_start(Editor& editor) {
  try {
    if (load_or_append(editor, editor.file_to_open.str())) return Continuation::FullRefresh;
    return std::nullopt;
  } catch (const platform::Failure& failure) {
    return error_handler(editor, failure.error());
  } catch (const std::bad_alloc&) {
    return error_handler(editor, platform::ErrorNumber::OutOfMemory);
  }
}
}  // namespace

void start_up(Editor& editor, std::string_view command_tail) {
  read_setup_file(editor);
  editor.pc.dos().close_all();
  start_up_files(editor, command_tail);
  if (editor.open_at_start) {
    if (const std::optional<Continuation> next = load_at_start(editor)) key_loop_dispatch(editor, *next);
  }
  redraw_and_edit(editor);
}

}  // namespace kelvor::editor
