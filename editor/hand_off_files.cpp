#include "editor/hand_off_files.h"

#include "common/number_form.h"
#include "common/text_case.h"

namespace kelvor::editor {

namespace {
int read_int(common::ByteSource& file) {
  return static_cast<int>(common::read_file_item(file, common::ItemKind::Int16).number);
}

std::string_view without_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
}  // namespace

void write_pass_file(platform::PrintTarget& file, const PassState& state) {
  file.put_text(state.file_name);
  file.end_line();
  file.print_item(common::print_form_int(state.view_offset));
  file.next_zone();
  file.print_item(common::print_form_int(state.cursor_row));
  file.end_line();
  file.print_item(common::print_form_int(static_cast<int>(state.copy_lines.size())));
  file.end_line();
  for (const std::string& line : state.copy_lines) {
    file.put_text(line);
    file.end_line();
  }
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
  return AltAssignment{common::upper(without_blanks(line.substr(0, equals))),
                       static_cast<std::uint8_t>(line[equals + 1])};
}

}  // namespace kelvor::editor
