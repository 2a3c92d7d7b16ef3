#include "platform/terminal_keys.h"

#include <string_view>

#include "platform/cp437.h"

// Only for the KEY_ code numbers; the library's macros (move, clear ...) stay out.
#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

namespace kelvor::platform {

namespace {

// xterm's modifier number m in "\E[1;mX" is 1 + these bits.
constexpr int kShift = 1, kAlt = 2, kCtrl = 4;

// The BIOS looks for Alt first, then Ctrl, then Shift: Ctrl+Shift+F5 is Ctrl+F5.
Key function_key_with(int n, int mods) {
  if (mods & kAlt) return alt_function_key(n);
  if (mods & kCtrl) return ctrl_function_key(n);
  if (mods & kShift) return shift_function_key(n);
  return function_key(n);
}

enum class Edit { Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del };

// Shift leaves a cursor or edit key as it is; Ctrl gives the six
// combinations the PC knew; Alt with these keys gave the PC nothing.
std::optional<Key> edit_key_with(Edit e, int mods) {
  if (mods & kAlt) return std::nullopt;
  if (mods & kCtrl) {
    switch (e) {
      case Edit::Left: return Key::extended_key(scan::kCtrlLeft);
      case Edit::Right: return Key::extended_key(scan::kCtrlRight);
      case Edit::Home: return Key::extended_key(scan::kCtrlHome);
      case Edit::End: return Key::extended_key(scan::kCtrlEnd);
      case Edit::PgUp: return Key::extended_key(scan::kCtrlPgUp);
      case Edit::PgDn: return Key::extended_key(scan::kCtrlPgDn);
      default: return std::nullopt;
    }
  }
  static constexpr uint8_t kPlain[] = {scan::kUp,  scan::kDown, scan::kLeft, scan::kRight, scan::kHome,
                                       scan::kEnd, scan::kPgUp, scan::kPgDn, scan::kIns,   scan::kDel};
  return Key::extended_key(kPlain[static_cast<int>(e)]);
}

// The function key a scan code belongs to (1-10), or 0.
int function_number(uint8_t scan_code) {
  for (uint8_t first : {scan::kF1, scan::kShiftF1, scan::kCtrlF1, scan::kAltF1})
    if (scan_code >= first && scan_code < first + 10) return scan_code - first + 1;
  return 0;
}

struct Sequence {
  std::string bytes;
  std::optional<Key> key;
};

// Every sequence an xterm-like terminal sends for the keys we care about,
// plain and with modifiers 2-8, including the vt220 and rxvt spellings of
// F1-F4 and Home/End.
std::vector<Sequence> xterm_sequences() {
  std::vector<Sequence> out;
  const std::string csi = "\x1b[", ss3 = "\x1bO";
  static constexpr char kFnFinal[] = "PQRS";                    // F1-F4
  static constexpr int kFnNumber[] = {15, 17, 18, 19, 20, 21};  // F5-F10
  struct Final {
    char c;
    Edit e;
  };
  static constexpr Final kFinals[] = {{'A', Edit::Up},   {'B', Edit::Down}, {'C', Edit::Right},
                                      {'D', Edit::Left}, {'H', Edit::Home}, {'F', Edit::End}};
  struct Tilde {
    int n;
    Edit e;
  };
  static constexpr Tilde kTildes[] = {{2, Edit::Ins}, {3, Edit::Del}, {5, Edit::PgUp}, {6, Edit::PgDn}};

  // Plain keys.
  for (int i = 0; i < 4; ++i) {
    out.push_back({ss3 + kFnFinal[i], function_key(i + 1)});
    out.push_back({csi + std::to_string(11 + i) + "~", function_key(i + 1)});
  }
  for (int i = 0; i < 6; ++i) out.push_back({csi + std::to_string(kFnNumber[i]) + "~", function_key(i + 5)});
  for (const Final& f : kFinals) {
    out.push_back({csi + f.c, edit_key_with(f.e, 0)});
    out.push_back({ss3 + f.c, edit_key_with(f.e, 0)});
  }
  for (const Tilde& t : kTildes) out.push_back({csi + std::to_string(t.n) + "~", edit_key_with(t.e, 0)});
  for (int n : {1, 7}) out.push_back({csi + std::to_string(n) + "~", edit_key_with(Edit::Home, 0)});
  for (int n : {4, 8}) out.push_back({csi + std::to_string(n) + "~", edit_key_with(Edit::End, 0)});
  out.push_back({csi + "Z", Key::extended_key(scan::kShiftTab)});

  // With modifiers.
  for (int m = 2; m <= 8; ++m) {
    const int mods = m - 1;
    const std::string ms = std::to_string(m);
    for (int i = 0; i < 4; ++i) out.push_back({csi + "1;" + ms + kFnFinal[i], function_key_with(i + 1, mods)});
    for (int i = 0; i < 6; ++i)
      out.push_back({csi + std::to_string(kFnNumber[i]) + ";" + ms + "~", function_key_with(i + 5, mods)});
    for (const Final& f : kFinals) out.push_back({csi + "1;" + ms + f.c, edit_key_with(f.e, mods)});
    for (const Tilde& t : kTildes)
      out.push_back({csi + std::to_string(t.n) + ";" + ms + "~", edit_key_with(t.e, mods)});
  }
  return out;
}

// Ctrl with the punctuation keys that have a control code: \ ] 6 -.
std::optional<Key> control_punctuation(int c) {
  switch (c) {
    case 28: return Key{28, 0x2B};
    case 29: return Key{29, 0x1B};
    case 30: return Key{30, 0x07};
    case 31: return Key{31, 0x0C};
    default: return std::nullopt;
  }
}

}  // namespace

KeyCodeTable standard_key_codes() {
  KeyCodeTable t;
  // KEY_F(12 * block + n): the library numbers F1-F12 with each set of modifiers.
  static constexpr int kBlockMods[] = {0, kShift, kCtrl, kCtrl | kShift, kAlt, kAlt | kShift};
  for (int block = 0; block < 6; ++block)
    for (int n = 1; n <= 10; ++n)
      if (12 * block + n <= 63) t[KEY_F(12 * block + n)] = function_key_with(n, kBlockMods[block]);

  struct Code {
    int code;
    Edit e;
  };
  static constexpr Code kEdits[] = {
      {KEY_UP, Edit::Up},          {KEY_DOWN, Edit::Down},    {KEY_LEFT, Edit::Left},  {KEY_RIGHT, Edit::Right},
      {KEY_HOME, Edit::Home},      {KEY_END, Edit::End},      {KEY_PPAGE, Edit::PgUp}, {KEY_NPAGE, Edit::PgDn},
      {KEY_IC, Edit::Ins},         {KEY_DC, Edit::Del},       {KEY_SR, Edit::Up},      {KEY_SF, Edit::Down},
      {KEY_SLEFT, Edit::Left},     {KEY_SRIGHT, Edit::Right}, {KEY_SHOME, Edit::Home}, {KEY_SEND, Edit::End},
      {KEY_SPREVIOUS, Edit::PgUp}, {KEY_SNEXT, Edit::PgDn},   {KEY_SIC, Edit::Ins},    {KEY_SDC, Edit::Del},
      {KEY_A1, Edit::Home},        {KEY_A3, Edit::PgUp},      {KEY_C1, Edit::End},     {KEY_C3, Edit::PgDn},
      {KEY_FIND, Edit::Home},      {KEY_SELECT, Edit::End},
  };
  for (const Code& c : kEdits) t[c.code] = *edit_key_with(c.e, 0);
  t[KEY_BTAB] = Key::extended_key(scan::kShiftTab);
  t[KEY_BACKSPACE] = kBackspaceKey;
  t[KEY_ENTER] = kEnterKey;
  return t;
}

KeyCodeTable build_key_table(const TerminfoAccess& terminfo) {
  KeyCodeTable table = standard_key_codes();

  // Extended names: the library numbers these at run time, per terminal.
  struct Named {
    const char* name;
    uint8_t scan;
  };
  static constexpr Named kNamed[] = {
      {"kLFT5", scan::kCtrlLeft}, {"kRIT5", scan::kCtrlRight}, {"kHOM5", scan::kCtrlHome}, {"kEND5", scan::kCtrlEnd},
      {"kPRV5", scan::kCtrlPgUp}, {"kNXT5", scan::kCtrlPgDn},  {"kLFT6", scan::kCtrlLeft}, {"kRIT6", scan::kCtrlRight},
      {"kHOM6", scan::kCtrlHome}, {"kEND6", scan::kCtrlEnd},   {"kPRV6", scan::kCtrlPgUp}, {"kNXT6", scan::kCtrlPgDn},
  };
  for (const Named& n : kNamed) {
    std::string seq = terminfo.capability(n.name);
    if (seq.empty()) continue;
    if (int code = terminfo.key_defined(seq); code > 0) table[code] = Key::extended_key(n.scan);
  }

  // What the description leaves out, bound here. A sequence already bound
  // keeps the description's meaning.
  int next = kFirstPrivateKeyCode;
  for (const Sequence& s : xterm_sequences()) {
    int code = terminfo.key_defined(s.bytes);
    if (code > 0) {
      if (s.key && !table.contains(code)) table[code] = *s.key;
    } else if (code == 0) {
      terminfo.define_key(s.bytes, next);
      if (s.key) table[next] = *s.key;
      ++next;
    }
  }
  return table;
}

std::optional<Key> TerminalKeyDecoder::decode(TermInput in) const {
  if (in.kind == TermInput::Kind::Code) {
    auto it = codes_.find(in.value);
    if (it == codes_.end()) return std::nullopt;
    return it->second;
  }
  const int32_t c = in.value;
  if (c < 0 || c > 0x10FFFF) return std::nullopt;
  switch (c) {
    case 0: return Key::extended_key(scan::kNul);
    case control::kBackspace:
    case 127: return kBackspaceKey;  // DEL, what most terminals send for Backspace
    case control::kCarriageReturn: return kEnterKey;
    default: break;
  }
  if (c < control::kFirstPrintable) {
    if (auto k = control_punctuation(c)) return k;
    return Key::character(static_cast<uint8_t>(c));
  }
  if (c < 127) return Key::character(static_cast<uint8_t>(c));
  // Typed non-ASCII characters come in as the PC's Alt+keypad entries did.
  if (auto code = unicode_to_cp437(static_cast<char32_t>(c))) return Key{*code, 0};
  return std::nullopt;
}

void TerminalKeyDecoder::feed(TermInput in, std::vector<Key>& out) {
  const bool is_esc = in.kind == TermInput::Kind::Char && in.value == control::kEsc;
  if (esc_pending_) {
    if (is_esc) {
      out.push_back(kEscKey);  // the second Esc may start another Alt key
      return;
    }
    esc_pending_ = false;
    // Esc and what follows at once is Alt and that key; where the PC had
    // no Alt form, both keys are kept.
    if (in.kind == TermInput::Kind::Char && in.value > ' ' && in.value < 127) {
      if (auto alt = alt_key(static_cast<char>(in.value))) {
        out.push_back(*alt);
        return;
      }
    } else if (in.kind == TermInput::Kind::Code) {
      if (auto k = decode(in); k && k->extended()) {
        if (int n = function_number(k->scan)) {
          out.push_back(alt_function_key(n));
          return;
        }
      }
    }
    out.push_back(kEscKey);
  }
  if (is_esc) {
    esc_pending_ = true;
    return;
  }
  if (auto k = decode(in)) out.push_back(*k);
}

void TerminalKeyDecoder::flush(std::vector<Key>& out) {
  if (!esc_pending_) return;
  esc_pending_ = false;
  out.push_back(kEscKey);
}

}  // namespace kelvor::platform
