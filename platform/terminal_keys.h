// Turning what the terminal library reads (a wide character or a key code,
// one get_wch result at a time) into the keys the PC gave. Nothing here
// touches a terminal: the terminal description is reached through
// TerminfoAccess, so the whole decoding can be tried on made-up terminals.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/keys.h"

namespace kelvor::platform {

// One result of get_wch: a character (OK) or a key code (KEY_CODE_YES).
struct TermInput {
  enum class Kind : uint8_t { Char, Code };
  Kind kind = Kind::Char;
  int32_t value = 0;
  static TermInput character(char32_t c) { return {Kind::Char, static_cast<int32_t>(c)}; }
  static TermInput code(int c) { return {Kind::Code, c}; }
};

// Key codes and the PC keys they stand for. A code not in the table (a key
// the PC did not have) is dropped.
using KeyCodeTable = std::unordered_map<int, Key>;

// The codes with fixed numbers: KEY_F(n) with and without modifiers, the
// cursor and edit keys, their shifted forms, Shift+Tab, Backspace, keypad Enter.
KeyCodeTable standard_key_codes();

// What the decoder needs of the terminal description.
struct TerminfoAccess {
  // A string capability by name ("kLFT5"); empty when the terminal lacks it.
  std::function<std::string(const char* name)> capability;
  // The key code bound to a sequence: 0 when unbound, -1 when it clashes
  // with a longer or shorter bound sequence.
  std::function<int(const std::string& sequence)> key_defined;
  // Binds a sequence to a code.
  std::function<void(const std::string& sequence, int code)> define_key;
};

// Codes at and above this are the ones we bind ourselves; far above the
// library's own extended codes (which start at KEY_MAX + 1).
constexpr int kFirstPrivateKeyCode = 0x2000;

// The full table for one terminal: the standard codes, the extended names
// (Ctrl+arrows, Ctrl+Home ... under whatever code the library gave them),
// and every xterm-style sequence (plain and with modifiers 2-8) the
// description leaves unbound, bound here to private codes. Sequences for
// keys the PC lacked are bound too, so that they are swallowed whole rather
// than arriving as loose characters.
KeyCodeTable build_key_table(const TerminfoAccess& terminfo);

class TerminalKeyDecoder {
 public:
  explicit TerminalKeyDecoder(KeyCodeTable codes = standard_key_codes()) : codes_(std::move(codes)) {}

  // One get_wch result; the keys it completes are appended to `out`.
  // KEY_RESIZE is not a key and is left to the caller.
  void feed(TermInput in, std::vector<Key>& out);
  // get_wch found nothing more waiting: an Esc on its own is the Esc key.
  void flush(std::vector<Key>& out);
  bool esc_pending() const { return esc_pending_; }

 private:
  std::optional<Key> decode(TermInput in) const;

  KeyCodeTable codes_;
  bool esc_pending_ = false;
};

}  // namespace kelvor::platform
