/*
 * Turns the editor's state into the text of the pass file and back, and takes apart the lines that
 * assign ALT keys. Writer and reader share one fixed order of items, so a change to one needs the
 * same change in the other.
 */
#include "editor/hand_off_files.h"

#include "common/number_form.h"
#include "common/text_case.h"

namespace kelvor::editor {

namespace {
constexpr const char* kLineEnd = "\r\n";
constexpr std::size_t kPrintZone = 14;

int read_int(common::ByteSource& file) {
  return static_cast<int>(common::read_file_item(file, common::ItemKind::Int16).number);
}

std::string_view without_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // For "  A B " the first non-blank is at 2 and the last at 4, so 3 characters remain: "A B".
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
}  // namespace

std::string pass_file_text(const PassState& state) {
  std::string text = state.file_name + kLineEnd;
  std::string numbers = common::print_form_int(state.view_offset);
  // Fills up to the next zone: 4 characters become 14, and exactly 14 become 28, so a blank always
  // separates the two numbers.
  numbers.resize((numbers.size() / kPrintZone + 1) * kPrintZone, ' ');
  text += numbers + common::print_form_int(state.cursor_row) + kLineEnd;
  text += common::print_form_int(static_cast<int>(state.copy_lines.size())) + kLineEnd;
  for (const std::string& line : state.copy_lines) text += line + kLineEnd;
  return text;
}

PassState read_pass_file(common::ByteSource& file) {
  PassState state;
  state.file_name = common::read_file_line(file);
  state.view_offset = read_int(file);
  state.cursor_row = read_int(file);
  const int count = read_int(file);
  for (int i = 0; i < count; ++i) state.copy_lines.push_back(common::read_file_line(file));
  return state;
}

std::optional<AltAssignment> parse_alt_keys_line(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos || equals + 1 == line.size()) return std::nullopt;
  // The name is trimmed but the code is not: " q = 5" gives the name "Q" and code 32, the blank
  // after the sign.
  return AltAssignment{common::upper(without_blanks(line.substr(0, equals))),
                       static_cast<std::uint8_t>(line[equals + 1])};
}

}  // namespace kelvor::editor
