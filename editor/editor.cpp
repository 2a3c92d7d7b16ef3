/*
 * Builds the Editor that the operations take by reference: its texts share one text store, and the
 * ALT-key table and help texts are filled from the constant tables above the constructor. Running
 * a command line and replacing the program go through two function members set here, so either can
 * be swapped without touching the operations that call it.
 */
#include "editor/editor.h"

#include <utility>

#include "editor/outside.h"
#include "platform/child_program.h"

namespace kelvor::editor {

namespace {
// Every StoredText is built on its store, so the array is written as one element per index; the
// index itself is thrown away by the comma expression.
template <std::size_t... I>
std::array<StoredText, sizeof...(I)> empty_texts(TextStore& store, std::index_sequence<I...>) {
  return {((void)I, StoredText(store))...};
}

// The keys Alt can go with, and the scan codes they give with it.
constexpr std::array<std::pair<char, uint8_t>, Editor::kAltKeys> kAltKeyCodes{{
    {'`', 41},  {'1', 120}, {'2', 121}, {'3', 122}, {'4', 123}, {'5', 124}, {'6', 125}, {'7', 126},
    {'8', 127}, {'9', 128}, {'0', 129}, {'-', 130}, {'=', 131}, {'Q', 16},  {'W', 17},  {'E', 18},
    {'R', 19},  {'T', 20},  {'Y', 21},  {'U', 22},  {'I', 23},  {'O', 24},  {'P', 25},  {'[', 26},
    {']', 27},  {'\\', 43}, {'A', 30},  {'S', 31},  {'D', 32},  {'F', 33},  {'G', 34},  {'H', 35},
    {'J', 36},  {'K', 37},  {'L', 38},  {';', 39},  {'\'', 40}, {'Z', 44},  {'X', 45},  {'C', 46},
    {'V', 47},  {'B', 48},  {'N', 49},  {'M', 50},  {',', 51},  {'.', 52},  {'/', 53},
}};

constexpr const char* kHelpTextLines[] = {
    "Esc-End F1-Help 2-Del 3-Top 4-Bot 5-Files 6-Cen 7-Exit/Save 8-Clr 9-Mark 10-Copy",
    "^ A-UPPER C-Copy/typeover D-Del to End F-Fill G-GO J-Just Rt K-Key L-Line Len   ",
    "^ R-Replace  S-Search  T-Tab  W-Word Delete  Y-Delete Line  Z-lower case        ",
    "^F1-Shell to DOS  ^F3-Top of file  ^F4-Bottom of file     ^G Begin program      ",
    "",  // the ruler
    "To change menu, press CTRL-K    KELVOR ZOLPAD script editor, version 2.10       ",
};

// Only the video bits of the equipment word count: the mono pattern gives the mono segment, any
// other pattern the colour one.
uint16_t video_segment_of(platform::Machine& machine) {
  const uint16_t video = machine.bios().equipment() & platform::bda::kVideoMask;
  return video == platform::bda::kVideoMono ? platform::kMonoTextSegment : platform::kColourTextSegment;
}
}  // namespace

// Members are built in the order the class declares them, whatever the order of this list, so
// text_store must stay declared above the texts that take it. Both lambdas hold this object's
// address, which stays right because an Editor cannot be copied.
Editor::Editor(platform::Pc& the_pc)
    : pc(the_pc),
      console(the_pc),
      screen(the_pc.screen()),
      document(text_store),
      status_texts(empty_texts(text_store, std::make_index_sequence<kStatusTexts>())),
      help_texts(empty_texts(text_store, std::make_index_sequence<kHelpTexts>())),
      file_name(text_store),
      settings_path(text_store),
      restored_file_name(text_store),
      file_to_open(text_store),
      backup_name(text_store),
      journal_file_name(text_store),
      saving_error_file_name(text_store),
      ruler(text_store),
      enter_prompt(text_store, "Press Enter: "),
      field_text(text_store),
      pending_text(text_store),
      search_text(text_store),
      old_text(text_store),
      new_text(text_store),
      run_command([this](std::string_view line) { run_through_interpreter(*this, line); }),
      replace_program([this](std::string_view program) { platform::replace_program(pc, program); }) {
  video_segment = video_segment_of(pc.machine());
  // With assigned code 0, dispatch_key drops Alt and that key until a character is assigned.
  for (int i = 0; i < kAltKeys; ++i) alt_key_table[i] = {kAltKeyCodes[i].first, kAltKeyCodes[i].second, 0};
  // The loop reads kHelpTexts entries, so kHelpTextLines must not become shorter than that.
  for (int i = 0; i < kHelpTexts; ++i) help_texts[i] = kHelpTextLines[i];
}

}  // namespace kelvor::editor
