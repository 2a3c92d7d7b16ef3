// ZOLPAD's state: everything the editor works on lives in one Editor for the
// whole run and starts as zero or empty. The operations are plain functions
// over it, grouped in files by kind; none of them is a member.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "editor/document.h"
#include "editor/text_store.h"
#include "platform/keys.h"
#include "platform/pc.h"

namespace kelvor::editor {

struct Colours {
  int foreground = 0;
  int background = 0;
};

// A place in the document: a line number and a column.
struct TextPlace {
  int line = 0;
  int column = 0;
};

// One entry of the ALT-key table: the key's character, the scan code that
// Alt and that key give, and the character code assigned to it (0: none).
struct AltKey {
  char key_character = 0;
  uint8_t scan_code = 0;
  uint8_t assigned_code = 0;
};

class Editor {
 public:
  static constexpr int kFirstTextRow = 2;
  static constexpr int kLastTextRow = 23;
  static constexpr int kTextRows = kLastTextRow - kFirstTextRow + 1;
  static constexpr int kHelpRow = 24;
  static constexpr int kPromptRow = 25;
  static constexpr int kRowWidth = 79;  // the columns of a row that hold text
  static constexpr int kStatusColumn = 64;
  static constexpr int kHelpTexts = 6;
  static constexpr int kRulerHelpText = 5;
  static constexpr int kStatusTexts = 3;
  static constexpr int kMaxTabStops = 16;
  static constexpr int kAltKeys = 47;
  static constexpr int kScreenModes = 19;  // modes 0 to 18

  explicit Editor(platform::Pc& pc);
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  platform::Pc& pc;
  common::Console console;
  platform::TextScreen& screen;

  // Declared first: every text below is charged to it.
  TextStore text_store;

  // The document, the view and the cursor.
  Document document;
  int view_offset = 0;
  int cursor_row = 0;
  int cursor_column = 0;
  int current_line() const { return view_offset + cursor_row - 1; }
  int margin = 0;
  int line_length = 0;
  bool insert_mode = false;
  bool row_changed = false;

  // Block and copy buffer.
  TextPlace block_start, block_end;
  bool block_shown = false;
  bool marking = false;
  std::vector<StoredText> copy_buffer;  // copy lines 1 to copy line count at [0..count-1]
  int copy_line_count = 0;
  bool copy_ready = false;

  // Title row and help rows.
  std::array<StoredText, kStatusTexts> status_texts;  // status text n at [n - 1]
  int status_selector = 0;
  // Help text n at [n - 1]; help text 5 is the ruler itself, drawn from it.
  std::array<StoredText, kHelpTexts> help_texts;
  int help_row_index = 0;

  StoredText file_name;
  StoredText settings_path;
  bool restored_name_flag = false;
  StoredText restored_file_name;
  StoredText file_to_open;  // the script a load opens (the chooser's, or the start's)
  bool open_at_start = false;

  // Script files: the EncodedFile being opened and the save in progress.
  bool encoded_file = false;  // an EncodedFile was opened and its password has not matched
  int16_t header_key = 0;
  int16_t password_key = 0;
  bool quit_choice = false;   // F7 answered with Q: the program ends once the file is written
  bool replace_flag = false;  // F7 writes over an existing file: only then is a backup made
  StoredText backup_name;
  StoredText journal_file_name;       // the settings path and "file1.BUF"
  StoredText saving_error_file_name;  // the settings path and "file2.BUF"

  Colours normal_colours;
  Colours highlight_colours;

  std::vector<int> tab_stops;  // in the order given, at most 16
  StoredText ruler;            // 79 columns, shown as help text 5

  std::array<AltKey, kAltKeys> alt_key_table;
  std::array<bool, kScreenModes> modes_table{};  // entry m: mode m could be switched to at start
  uint16_t video_segment = 0;
  StoredText enter_prompt;

  // The key loop and the prompt row.
  platform::Key last_key;
  uint8_t scan_character = 0;
  StoredText field_text;  // also SetupFile's tab-stop text at start
  bool cancel_flag = false;
  bool yes_no_answer = false;

  // Scrolling and word wrap.
  int scroll_amount = 0;
  int pending_row = 0;
  StoredText pending_text;
  bool insert_wrap = false;

  // Search and replace: the last search text, the two halves of the last
  // replace answer (OLD/NEW), and whether each occurrence is offered.
  StoredText search_text;
  StoredText old_text;
  StoredText new_text;
  bool prompting = false;

  // SetupFile's line length as read (0 when not read).
  int setup_line_length = 0;

  // Runs a command line through the command interpreter and waits for it
  // (F1's help viewer, Ctrl-F1's empty line). Tests put a stand-in here.
  std::function<void(std::string_view command_line)> run_command;
  // Replaces the editor with a program of the current folder (Ctrl-G's
  // player); returns only by a throw when it cannot. Tests put a stand-in here.
  std::function<void(std::string_view program)> replace_program;
};

}  // namespace kelvor::editor
