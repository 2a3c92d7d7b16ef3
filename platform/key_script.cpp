/*
 * Turns a key script into a list of timed keys and turns such a list back into a script. Reading
 * walks the text once: a name in braces is looked up in the fixed table, then tried as a key word,
 * a function key and an Alt or Ctrl combination, while other text goes through UTF-8 to code page
 * 437. Writing prefers a name, then plain text, then the hex form, and picks a form only if
 * reading it gives the same key word. The two directions depend on each other, so a new key name
 * or text rule has to hold for both.
 */
#include "platform/key_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>

#include "platform/cp437.h"

namespace kelvor::platform {

namespace {

const std::map<std::string, Key>& named_keys() {
  static const std::map<std::string, Key> keys = {
      {"Enter", kEnterKey},
      {"Esc", kEscKey},
      {"Tab", kTabKey},
      {"Bksp", kBackspaceKey},
      {"Ins", Key::extended_key(scan::kIns)},
      {"Del", Key::extended_key(scan::kDel)},
      {"Home", Key::extended_key(scan::kHome)},
      {"End", Key::extended_key(scan::kEnd)},
      {"PgUp", Key::extended_key(scan::kPgUp)},
      {"PgDn", Key::extended_key(scan::kPgDn)},
      {"Up", Key::extended_key(scan::kUp)},
      {"Down", Key::extended_key(scan::kDown)},
      {"Left", Key::extended_key(scan::kLeft)},
      {"Right", Key::extended_key(scan::kRight)},
      {"S-Tab", Key::extended_key(scan::kShiftTab)},
      {"C-Left", Key::extended_key(scan::kCtrlLeft)},
      {"C-Right", Key::extended_key(scan::kCtrlRight)},
      {"C-Home", Key::extended_key(scan::kCtrlHome)},
      {"C-End", Key::extended_key(scan::kCtrlEnd)},
      {"C-PgUp", Key::extended_key(scan::kCtrlPgUp)},
      {"C-PgDn", Key::extended_key(scan::kCtrlPgDn)},
  };
  return keys;
}

// "F1".."F10" with an optional "S-", "C-" or "A-" in front.
bool function_key_name(std::string_view name, Key& key) {
  char modifier = 0;
  // A bare "A-F" shrinks to "F" here and fails the size test below, which leaves it to named_key
  // as Alt+F.
  if (name.size() > 2 && name[1] == '-') {
    modifier = name[0];
    name.remove_prefix(2);
  }
  if (name.size() < 2 || name[0] != 'F') return false;
  int n = 0;
  auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
  // The whole rest of the name has to be a number from 1 to 10, so "F11" and "F1x" are refused.
  if (ec != std::errc() || end != name.data() + name.size() || n < 1 || n > 10) return false;
  switch (modifier) {
    case 0: key = function_key(n); return true;
    case 'S': key = shift_function_key(n); return true;
    case 'C': key = ctrl_function_key(n); return true;
    case 'A': key = alt_function_key(n); return true;
    default: return false;
  }
}

// "{key 1C0D}": a key word as four hex digits.
bool key_word_name(std::string_view name, Key& key) {
  if (!name.starts_with("key ") || name.size() != 8) return false;
  uint16_t word = 0;
  auto [end, ec] = std::from_chars(name.data() + 4, name.data() + 8, word, 16);
  // from_chars stops at the first character that is no hex digit, so "1C0" followed by a space is
  // caught by the end position.
  if (ec != std::errc() || end != name.data() + 8) return false;
  key = Key::from_word(word);
  return true;
}

Key named_key(const std::string& name) {
  if (auto it = named_keys().find(name); it != named_keys().end()) return it->second;
  Key key;
  if (key_word_name(name, key)) return key;
  if (function_key_name(name, key)) return key;
  if (name.size() == 3 && name[1] == '-') {
    if (name[0] == 'A') {
      if (auto k = alt_key(name[2])) return *k;
    } else if (name[0] == 'C') {
      if (auto k = ctrl_key(name[2])) return *k;
    }
  }
  throw KeyScriptError("unknown key name {" + name + "}");
}

constexpr int64_t kDayUs = 86'400'000'000;

// "{wait N}": N seconds as digits with an optional fraction, at most a day.
int64_t wait_time(std::string_view seconds) {
  const auto bad = [&] { return KeyScriptError("bad wait time {wait " + std::string(seconds) + "}"); };
  const std::size_t point = seconds.find('.');
  const std::string_view whole = seconds.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : seconds.substr(point + 1);
  const auto digits = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (whole.empty() && fraction.empty()) throw bad();
  if (!digits(whole) || !digits(fraction)) throw bad();
  int64_t us = 0;
  for (char c : whole) {
    us = us * 10 + (c - '0');
    // Tested after each digit, so that a long row of digits is refused before it can overflow.
    if (us > kDayUs / 1'000'000) throw bad();
  }
  us *= 1'000'000;
  int64_t scale = 100'000;
  for (std::size_t k = 0; k < fraction.size() && scale > 0; ++k, scale /= 10) us += (fraction[k] - '0') * scale;
  // Beyond the microsecond: rounded, a half up.
  if (fraction.size() > 6 && fraction[6] >= '5') ++us;
  // The test in the loop sees whole seconds only; "86400.5" gets past it and is refused here.
  if (us > kDayUs) throw bad();
  return us;
}

// The names of keys, by key word, for writing scripts: the first name that
// parse_key_script takes for each (lower case for Alt and Ctrl letters).
const std::map<uint16_t, std::string>& key_names() {
  static const std::map<uint16_t, std::string> names = [] {
    std::map<uint16_t, std::string> out;
    // emplace keeps the entry that is already there, so where two names share a key word the
    // earlier one wins; the order of these steps sets the preference.
    for (const auto& [name, key] : named_keys()) out.emplace(key.word(), name);
    for (int n = 1; n <= 10; ++n) {
      std::string f = "F" + std::to_string(n);
      out.emplace(function_key(n).word(), f);
      out.emplace(shift_function_key(n).word(), "S-" + f);
      out.emplace(ctrl_function_key(n).word(), "C-" + f);
      out.emplace(alt_function_key(n).word(), "A-" + f);
    }
    for (char c = '!'; c <= '~'; ++c) {
      if (c >= 'A' && c <= 'Z') continue;
      if (auto k = alt_key(c)) out.emplace(k->word(), std::string("A-") + c);
      if (auto k = ctrl_key(c)) out.emplace(k->word(), std::string("C-") + c);
    }
    return out;
  }();
  return names;
}

// A character key as text: ASCII as itself, the rest as the UTF-8 of its
// glyph. Nothing when text would not read back as this key.
std::optional<std::string> key_as_text(Key key) {
  // The scan code has to be the one that reading the character would give. A '1' with scan code
  // 4Fh differs from the typed '1' (02h) and ends up as {key 4F31}.
  if (key.ch == 0 || key != Key::character(key.ch)) return std::nullopt;
  if (key.ch == '{') return std::string("{{");
  // The parser skips line ends, so these two would be lost as text.
  if (key.ch == '\r' || key.ch == '\n') return std::nullopt;
  if (key.ch < 0x80) return std::string(1, static_cast<char>(key.ch));
  char32_t cp = cp437_to_unicode(key.ch);
  if (unicode_to_cp437(cp) != key.ch) return std::nullopt;  // a glyph two codes share
  std::string glyph;
  append_utf8(glyph, cp);
  return glyph;
}

// Names come first, so Enter is written as {Enter}; the hex form takes whatever has neither a name
// nor a faithful text.
std::string key_text(Key key) {
  if (auto it = key_names().find(key.word()); it != key_names().end()) return "{" + it->second + "}";
  if (auto text = key_as_text(key)) return *text;
  char hex[16];
  std::snprintf(hex, sizeof hex, "{key %04X}", key.word());
  return hex;
}

// One UTF-8 character (or a lone byte) from the text at i.
uint8_t text_byte(std::string_view s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  // The leading bits give the length of the sequence; 0 marks a byte that cannot start one.
  int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len > 1 && i + len <= s.size()) {
    // Keeps the payload bits of the lead byte. C3 A9 gives 3, then 3 << 6 | 29h = E9h, which code
    // page 437 has as 82h.
    char32_t cp = b & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (ok) {
      if (auto code = unicode_to_cp437(cp)) {
        i += len;
        return *code;
      }
    }
  }
  // Also reached by valid UTF-8 whose character code page 437 lacks: one byte is consumed, and the
  // rest follow as keys of their own on the next calls.
  ++i;
  return b;
}

// "line 3, column 7" of a byte of the script, both counted from 1; a CR LF
// pair ends one line.
std::string script_position(std::string_view script, size_t at) {
  size_t line = 1, line_start = 0;
  for (size_t k = 0; k < at; ++k) {
    // The CR of a CR LF pair is passed over, and its LF counts the line. Columns count bytes, not
    // characters.
    if (script[k] == '\n' || (script[k] == '\r' && (k + 1 >= script.size() || script[k + 1] != '\n'))) {
      ++line;
      line_start = k + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(at - line_start + 1);
}

}  // namespace

std::vector<ScriptKey> parse_key_script(std::string_view script) {
  std::vector<ScriptKey> keys;
  // Waits add up until a key takes them: "{wait 1}{wait 0.5}a" gives one key with 1,500,000
  // microseconds. A wait after the last key has no key to go to and adds nothing to the list.
  int64_t pending_wait = 0;
  auto add = [&](Key k) {
    keys.push_back({k, pending_wait});
    pending_wait = 0;
  };
  for (size_t i = 0; i < script.size();) {
    char c = script[i];
    if (c == '\r' || c == '\n') {
      ++i;
    } else if (c == '{' && i + 1 < script.size() && script[i + 1] == '{') {
      add(Key::character('{'));
      i += 2;
    } else if (c == '{') {
      const size_t open = i;
      try {
        size_t close = script.find('}', i);
        if (close == std::string_view::npos) throw KeyScriptError("unclosed {");
        std::string name(script.substr(i + 1, close - i - 1));
        i = close + 1;
        if (name.rfind("wait ", 0) == 0) {
          pending_wait += wait_time(std::string_view(name).substr(5));
          if (pending_wait > kDayUs) throw KeyScriptError("more than a day of waits before one key");
        } else {
          add(named_key(name));
        }
      } catch (const KeyScriptError& e) {
        // The helpers know only the name, so the position of the opening brace is added here, once
        // for every error inside the braces.
        throw KeyScriptError(std::string(e.what()) + " at " + script_position(script, open));
      }
    } else {
      add(Key::character(text_byte(script, i)));
    }
  }
  return keys;
}

std::string key_script_text(const std::vector<ScriptKey>& keys) {
  std::string out;
  for (const ScriptKey& k : keys) {
    if (k.wait_us > 0) {
      char wait[48];
      // The fraction is padded to six digits because wait_time reads them by place: 50
      // microseconds must be written as 0.000050, not 0.50.
      std::snprintf(wait, sizeof wait, "{wait %lld.%06lld}", static_cast<long long>(k.wait_us / 1'000'000),
                    static_cast<long long>(k.wait_us % 1'000'000));
      out += wait;
    }
    out += key_text(k.key);
  }
  return out;
}

}  // namespace kelvor::platform
