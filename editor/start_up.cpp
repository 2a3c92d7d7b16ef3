#include "editor/start_up.h"

#include <new>
#include <optional>

#include "common/file_items.h"
#include "common/text_case.h"
#include "editor/editor.h"
#include "editor/files.h"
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

namespace {
void name_start_up_files(Editor& editor, std::string_view) {
  editor.journal_file_name = editor.settings_path.str() + "file1.BUF";
  editor.saving_error_file_name = editor.settings_path.str() + "file2.BUF";
}

void take_command_line_name(Editor& editor, std::string_view command_tail) {
  editor.file_to_open = script_name_of(command_tail);
  editor.open_at_start = !editor.file_to_open.empty();
}

void set_editing_defaults(Editor& editor, std::string_view) {
  editor.insert_mode = true;
  editor.restored_name_flag = false;
  const int asked = editor.setup_line_length;
  editor.line_length = asked >= kShortestSetupLine && asked <= kDefaultLineLength ? asked : kDefaultLineLength;
  editor.margin = 1;
  editor.help_row_index = kFirstHelpRowIndex;
  editor.status_texts[0].clear();
}

void set_setup_tab_stops(Editor& editor, std::string_view) {
  parse_tab_text(editor, editor.field_text);
  build_ruler(editor);
}

using StartUpStep = void (*)(Editor&, std::string_view command_tail);

// The defaults come first, though nothing they do can fail, so that the
// report of a step that fails finds a screen to go back to.
constexpr StartUpStep kStartUpSteps[] = {set_editing_defaults, name_start_up_files, take_command_line_name,
                                         set_setup_tab_stops};
}  // namespace

void start_up_files(Editor& editor, std::string_view command_tail) {
  for (StartUpStep step : kStartUpSteps) step(editor, command_tail);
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
  // A step that fails is reported, and the start goes on with the next.
  for (StartUpStep step : kStartUpSteps) {
    try {
      step(editor, command_tail);
    } catch (const platform::Failure& failure) {
      error_handler(editor, failure.error());
    } catch (const std::bad_alloc&) {
      error_handler(editor, platform::ErrorNumber::OutOfMemory);
    }
  }
  if (editor.open_at_start) {
    if (const std::optional<Continuation> next = load_at_start(editor)) key_loop_dispatch(editor, *next);
  }
  redraw_and_edit(editor);
}

}  // namespace kelvor::editor
