// The printer code and output character dialogs.
#include "banner/bannerx.h"
#include "common/field_items.h"
#include "common/prompts.h"
#include "common/rounding.h"
#include "platform/failure.h"

namespace kelvor::banner {

namespace {
// Prompts for a control byte for the printer and for a new output character, the latter taken from
// a keystroke or a typed number. Typed numbers pass through character_of_code, which throws on a
// code outside one byte, so the dialog is then left before its closing clear_prompt_row. The
// chosen character stays in output_character_, which the options menu displays.
constexpr int kPromptRowWidth = 50;
constexpr double kHighestCode = 255;
constexpr common::ItemKind kNumber[] = {common::ItemKind::Single};

// FieldInput of one number that also tells Enter alone (or blanks alone)
// from a typed 0: nullopt for an empty entry.
std::optional<double> input_optional_number(common::Console& console) {
  for (;;) {
    console.print("? ");
    const std::string line = console.input_line();
    if (line.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
    // A line that does not parse falls through to the retry message; kNumber asks for one item, so
    // element 0 is the whole result.
    if (auto values = common::parse_field_line(line, kNumber)) return (*values)[0].number;
    console.print_line("Redo from start");
  }
}
}  // namespace

// The range is tested after conversion to an integer and before the narrowing cast, so 256 throws
// instead of wrapping to 0.
uint8_t character_of_code(double value) {
  const int16_t code = common::to_int16(value);
  if (code < 0 || code > 255) throw platform::Failure(platform::ErrorNumber::IllegalFunctionCall);
  return static_cast<uint8_t>(code);
}

void Bannerx::send_printer_control_code() {
  console_.print_line();
  console_.print_line();
  console_.print_line("Send printer an ASCII character (check printer specifications");
  console_.print_line("This may be used to change the pitch of the printed character. If you");
  console_.print_line("do not wish to send the printer a code, press ENTER.");
  console_.print_line();
  console_.print("Enter ASCII code number (for example 15) and press ENTER");
  // Tests whether a number was typed, not whether it is nonzero: a typed 0 sends a NUL byte, Enter
  // alone sends nothing.
  if (std::optional<double> value = input_optional_number(console_))
    send_to_printer(std::string(1, static_cast<char>(character_of_code(*value))));
  clear_prompt_row();
}

void Bannerx::choose_output_character() {
  console_.print("Current output character is ");
  write_glyphs(std::string(1, static_cast<char>(output_character_)));
  console_.print_line();
  console_.print_line();
  console_.print("Input new character from (K)eyboard or (A)scii number.");
  static constexpr common::MenuKey kSources[] = {{'K', "KEYBOARD"}, {'A', "ASCII NUMBER"}};
  if (common::read_menu_key(console_, kSources) == 'K') {
    read_keyboard_character();
  } else {
    read_ascii_character();
  }
  clear_prompt_row();
}

void Bannerx::read_keyboard_character() {
  for (;;) {
    console_.print_line();
    console_.print("Enter output character ");
    const std::string text = console_.input_text();
    if (!text.empty()) {
      // Only the first byte counts, so "AB" selects A; an empty entry asks again.
      output_character_ = static_cast<uint8_t>(text[0]);
      return;
    }
  }
}

void Bannerx::read_ascii_character() {
  for (;;) {
    console_.print("Enter ascii number of output character ");
    const double value = console_.input_items(kNumber)[0].number;
    // Compares the value before conversion: 300 and 255.4 both ask again, while -5 passes on to
    // character_of_code and throws.
    if (value > kHighestCode) continue;
    output_character_ = character_of_code(value);
    write_glyphs(std::string(1, static_cast<char>(output_character_)));
    console_.screen().new_line();
    return;
  }
}

// Ends each dialog: the recovery stays in force (it takes every failure),
// and the row of the last prompt is blanked for the menu that follows.
void Bannerx::clear_prompt_row() {
  auto& screen = console_.screen();
  // With the cursor on row 12 after Enter, row 11 is blanked and the cursor returns to row 12; the
  // floor of 1 keeps the row valid at the top of the screen.
  const int row = screen.row() > 1 ? screen.row() - 1 : 1;
  console_.locate(row, 1);
  console_.print(std::string(kPromptRowWidth, ' '));
  console_.locate(row + 1, 1);
}

void Bannerx::show_cursor() { console_.show_cursor(true); }

void Bannerx::send_to_printer(std::string_view bytes) { pc_.printer().write(bytes); }

}  // namespace kelvor::banner
