// The prompts the programs share: a menu answered by one key, the yes/no
// question answered by one key, and the choice typed as a whole line.
#pragma once
#include <span>
#include <string_view>

#include "common/console.h"

namespace kelvor::common {

// What a one-key prompt writes for each key it reads, chosen or not.
enum class KeyEcho {
  None,         // nothing
  Printable,    // a key from code 32 up, at the cursor; control and extended keys write nothing
  Character,    // every key's character at the cursor, an extended key's code 0 included
  KeyOnOwnRow,  // every key as read (an extended key as code 0 and its scan code), then a line end
};

struct MenuKey {
  char letter;                   // upper case; its lower case chooses it too
  std::string_view answer = {};  // written with a line end once the key has chosen; empty: nothing
};

// Shows the cursor and waits until a key chooses one of the keys; returns
// that letter in upper case. Other keys are echoed as said and ignored.
char read_menu_key(Console& console, std::span<const MenuKey> keys, KeyEcho echo = KeyEcho::None);
// The same for letters without answers ("DGE").
char read_menu_key(Console& console, std::string_view letters, KeyEcho echo = KeyEcho::None);

struct YesNoAnswers {
  std::string_view yes, no;  // written with a line end once answered; empty: nothing
};

// Y or N in either case, true for Y; the question stands before the call.
bool read_yes_no(Console& console, KeyEcho echo = KeyEcho::None, YesNoAnswers answers = {});

// An answer typed with Enter is compared whole: the letter, in upper case,
// when the line is exactly one of the letters in either case; 0 otherwise.
char typed_choice(std::string_view line, std::string_view letters);

}  // namespace kelvor::common
