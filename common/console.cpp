#include "common/console.h"

#include "common/number_form.h"
#include "common/rounding.h"

namespace kelvor::common {

using platform::Key;
namespace control = platform::control;

Console::Console(platform::Pc& pc) : pc_(pc), target_(pc.screen()) {}

void Console::print_int(int64_t value) { print(print_form_int(value)); }

int centred_column(size_t length) {
  return static_cast<int>(round_half_even((80.0 - static_cast<double>(length)) / 2.0));
}

void Console::centre(int row, std::string_view text) {
  int col = centred_column(text.size());
  locate(row, col < 1 ? 1 : col);
  print(text);
}

std::string Console::input_line(LineInputOptions options) {
  std::string line;
  bool was_shown = screen().cursor_shown();
  screen().show_cursor(true);
  for (;;) {
    Key key = wait_key();
    if (key.extended()) continue;
    if (key.ch == control::kCarriageReturn) break;
    if (key.ch == control::kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        if (options.echo) screen().erase_back();
      }
    } else if (key.ch == control::kEsc) {
      // Esc clears what was typed.
      while (!line.empty()) {
        line.pop_back();
        if (options.echo) screen().erase_back();
      }
    } else if (key.ch >= control::kFirstPrintable || key.ch == control::kTab) {
      if (line.size() >= kMaxInputLine) continue;
      line += static_cast<char>(key.ch);
      if (options.echo) screen().put_glyph(key.ch);
    }
  }
  screen().show_cursor(was_shown);
  if (!options.stay_on_line) screen().new_line();
  return line;
}

std::vector<FieldValue> Console::input_items(std::span<const ItemKind> kinds) {
  for (;;) {
    print("? ");
    std::string line = input_line();
    if (auto values = parse_field_line(line, kinds)) return *values;
    print_line("Redo from start");
  }
}

int16_t Console::input_int16() {
  static constexpr ItemKind kinds[] = {ItemKind::Int16};
  return static_cast<int16_t>(input_items(kinds)[0].number);
}

std::string Console::input_text() {
  static constexpr ItemKind kinds[] = {ItemKind::Text};
  return input_items(kinds)[0].text;
}

}  // namespace kelvor::common
