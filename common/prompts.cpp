#include "common/prompts.h"

#include <string>
#include <vector>

#include "common/text_case.h"

namespace kelvor::common {

namespace {
void echo_key(Console& console, platform::Key key, KeyEcho echo) {
  const std::string character(1, static_cast<char>(key.ch));
  switch (echo) {
    case KeyEcho::None: break;
    case KeyEcho::Printable:
      if (key.ch >= platform::control::kFirstPrintable) console.print(character);
      break;
    case KeyEcho::Character: console.print(character); break;
    case KeyEcho::KeyOnOwnRow:
      console.print_line(key.extended() ? std::string{'\0', static_cast<char>(key.scan)} : character);
      break;
  }
}
}  // namespace

char read_menu_key(Console& console, std::span<const MenuKey> keys, KeyEcho echo) {
  console.show_cursor(true);
  for (;;) {
    const platform::Key key = console.wait_key();
    echo_key(console, key, echo);
    // An extended key's code 0 matches no letter.
    if (key.extended()) continue;
    const char letter = upper(static_cast<char>(key.ch));
    for (const MenuKey& choice : keys) {
      if (choice.letter != letter) continue;
      if (!choice.answer.empty()) console.print_line(choice.answer);
      return letter;
    }
  }
}

char read_menu_key(Console& console, std::string_view letters, KeyEcho echo) {
  std::vector<MenuKey> keys;
  for (char letter : letters) keys.push_back({letter});
  return read_menu_key(console, keys, echo);
}

bool read_yes_no(Console& console, KeyEcho echo, YesNoAnswers answers) {
  const MenuKey keys[] = {{'Y', answers.yes}, {'N', answers.no}};
  return read_menu_key(console, keys, echo) == 'Y';
}

char typed_choice(std::string_view line, std::string_view letters) {
  if (line.size() != 1) return 0;
  const char letter = upper(line[0]);
  return letters.find(letter) != std::string_view::npos ? letter : 0;
}

}  // namespace kelvor::common
