/*
 * Builds key values from characters, function key numbers and Alt or Ctrl combinations. The scan
 * code of a character comes from its place in a keyboard row, and the Alt and Ctrl builders reuse
 * that lookup for their letters. Alt keys carry character code 0, and Ctrl letters carry codes 1
 * to 26.
 */
#include "platform/keys.h"

#include <cctype>
#include <cstring>

namespace kelvor::platform {

namespace {
// Scan codes of the US keyboard's character keys, by the unshifted character.
uint8_t scan_of_character(uint8_t c) {
  // Each row starts at the scan code in the same place of `first`, and codes rise by one along it:
  // 'd' is 1Eh + 2 = 20h.
  static const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
  static const uint8_t first[] = {0x02, 0x10, 0x1E, 0x2B};
  static const char shifted[] = "!@#$%^&*()_+";
  uint8_t lower = static_cast<uint8_t>(std::tolower(c));
  for (int r = 0; r < 4; ++r) {
    const char* p = std::strchr(rows[r], lower);
    // strchr also finds the terminating NUL, so character 0 has to be excluded.
    if (p && lower != 0) return static_cast<uint8_t>(first[r] + (p - rows[r]));
  }
  if (const char* p = std::strchr(shifted, c); p && c != 0) return static_cast<uint8_t>(0x02 + (p - shifted));
  switch (c) {
    case '{': return 0x1A;
    case '}': return 0x1B;
    case ':': return 0x27;
    case '"': return 0x28;
    case '~': return 0x29;
    case '|': return 0x2B;
    case '<': return 0x33;
    case '>': return 0x34;
    case '?': return 0x35;
    case ' ': return 0x39;
    case control::kCarriageReturn: return scan::kEnter;
    case control::kEsc: return scan::kEsc;
    case control::kBackspace: return scan::kBackspace;
    case control::kTab: return scan::kTab;
    default: break;
  }
  // Other control codes get the scan code of their Ctrl letter: 3 becomes 'c', 2Eh. Backspace,
  // Tab, Enter and Esc have returned above with their own keys.
  if (c >= 1 && c <= 26) return scan_of_character(static_cast<uint8_t>('a' + c - 1));
  return 0;
}
}  // namespace

Key Key::character(uint8_t c) { return Key{c, scan_of_character(c)}; }

Key function_key(int n) { return Key::extended_key(static_cast<uint8_t>(scan::kF1 + n - 1)); }
Key shift_function_key(int n) { return Key::extended_key(static_cast<uint8_t>(scan::kShiftF1 + n - 1)); }
Key ctrl_function_key(int n) { return Key::extended_key(static_cast<uint8_t>(scan::kCtrlF1 + n - 1)); }
Key alt_function_key(int n) { return Key::extended_key(static_cast<uint8_t>(scan::kAltF1 + n - 1)); }

std::optional<Key> alt_key(char c) {
  uint8_t lower = static_cast<uint8_t>(std::tolower(static_cast<unsigned char>(c)));
  // Alt with a digit has codes of its own, not the digit key's scan code, so digits are settled
  // before the general lookup.
  if (lower >= '1' && lower <= '9') return Key::extended_key(static_cast<uint8_t>(scan::kAlt1 + lower - '1'));
  switch (lower) {
    case '0': return Key::extended_key(scan::kAlt0);
    case '-': return Key::extended_key(scan::kAltMinus);
    case '=': return Key::extended_key(scan::kAltEquals);
    default: break;
  }
  if (std::isalpha(lower) || std::strchr("[];'`\\,./", lower)) {
    uint8_t s = scan_of_character(lower);
    if (s != 0) return Key::extended_key(s);
  }
  return std::nullopt;
}

std::optional<Key> ctrl_key(char letter) {
  if (!std::isalpha(static_cast<unsigned char>(letter))) return std::nullopt;
  uint8_t code = static_cast<uint8_t>(std::tolower(static_cast<unsigned char>(letter)) - 'a' + 1);
  // The letter's scan code keeps Ctrl+M (code 13, scan 32h) distinct from Enter (code 13, scan
  // 1Ch).
  return Key{code, scan_of_character(static_cast<uint8_t>(std::tolower(static_cast<unsigned char>(letter))))};
}

}  // namespace kelvor::platform
