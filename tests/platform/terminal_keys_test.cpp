// Terminal key decoding: get_wch results in, PC keys out, and the key table
// built for terminals whose descriptions know more or fewer sequences.
#include "platform/terminal_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

// Must come before the curses header. It keeps curses from defining function-like macros such as
// erase, which would break calls like bound.erase below.
#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

namespace kelvor::platform {

// Stands outside the unnamed namespace because GoogleTest finds it by argument-dependent lookup,
// in the namespace of Key.
void PrintTo(const Key& k, std::ostream* os) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "{%02X,%02X}", k.ch, k.scan);
  *os << buf;
}

namespace {

// Characters and key codes are separate kinds of input because their numbers overlap: KEY_DOWN is
// 258, which is also the character U+0102.
TermInput ch(char32_t c) { return TermInput::character(c); }
TermInput code(int c) { return TermInput::code(c); }
Key ext(uint8_t s) { return Key::extended_key(s); }
Key chr(uint8_t c, uint8_t s) { return Key{c, s}; }

std::vector<Key> decode_all(TerminalKeyDecoder& d, const std::vector<TermInput>& inputs) {
  std::vector<Key> out;
  for (TermInput in : inputs) d.feed(in, out);
  // Releases an Esc still held at the end; without this the "Esc alone" case would yield no key.
  d.flush(out);
  return out;
}

struct DecodeCase {
  const char* what;
  // Characters are Unicode values, not code page bytes: U+00E9 has to come out as 0x82, while 0x80
  // has no code page 437 form and gives nothing.
  std::vector<TermInput> inputs;
  // Empty where the input must be swallowed, as for F11.
  std::vector<Key> keys;
};

// The modified function keys come in blocks of twelve: 13 up with Shift, 25 up with Ctrl, 37 up
// with Ctrl+Shift, 49 up with Alt. KEY_F(29) is 24 + 5, so Ctrl+F5. On the PC side Ctrl+F1 is
// 0x5E, and four further on is 0x62.
TEST(TerminalKeys, DecodesWhatGetWchReturns) {
  // An Esc is held back as a possible Alt prefix. If the next input has an Alt form the two become
  // one key; if not, Esc comes out first and the input is decoded by itself. In Esc Esc a, the
  // second Esc releases the first and then joins the a. An input that gives no key still releases
  // the Esc.
  const DecodeCase cases[] = {
      {"F1", {code(KEY_F(1))}, {ext(0x3B)}},
      {"F10", {code(KEY_F(10))}, {ext(0x44)}},
      {"Shift+F1", {code(KEY_F(13))}, {ext(0x54)}},
      {"Shift+F10", {code(KEY_F(22))}, {ext(0x5D)}},
      {"Ctrl+F5", {code(KEY_F(29))}, {ext(0x62)}},
      {"Ctrl+Shift+F5 is Ctrl+F5", {code(KEY_F(41))}, {ext(0x62)}},
      {"Alt+F5", {code(KEY_F(53))}, {ext(0x6C)}},
      {"Alt+F10", {code(KEY_F(58))}, {ext(0x71)}},
      {"F11 had no code", {code(KEY_F(11))}, {}},
      {"Esc then F5 is Alt+F5", {ch(27), code(KEY_F(5))}, {ext(0x6C)}},
      {"Esc then Ctrl+F2 is Alt+F2", {ch(27), code(KEY_F(26))}, {ext(0x69)}},
      {"cursor keys",
       {code(KEY_UP), code(KEY_DOWN), code(KEY_LEFT), code(KEY_RIGHT), code(KEY_HOME), code(KEY_END), code(KEY_PPAGE),
        code(KEY_NPAGE), code(KEY_IC), code(KEY_DC)},
       {ext(0x48), ext(0x50), ext(0x4B), ext(0x4D), ext(0x47), ext(0x4F), ext(0x49), ext(0x51), ext(0x52), ext(0x53)}},
      {"shifted cursor keys are the keys",
       {code(KEY_SLEFT), code(KEY_SR), code(KEY_SDC)},
       {ext(0x4B), ext(0x48), ext(0x53)}},
      {"Shift+Tab", {code(KEY_BTAB)}, {ext(0x0F)}},
      {"Backspace three ways", {code(KEY_BACKSPACE), ch(127), ch(8)}, {chr(8, 0x0E), chr(8, 0x0E), chr(8, 0x0E)}},
      {"Enter and keypad Enter", {ch(13), code(KEY_ENTER)}, {chr(13, 0x1C), chr(13, 0x1C)}},
      {"Tab", {ch(9)}, {chr(9, 0x0F)}},
      {"Ctrl+letters", {ch(1), ch(3), ch(10), ch(26)}, {chr(1, 0x1E), chr(3, 0x2E), chr(10, 0x24), chr(26, 0x2C)}},
      {"Ctrl+backslash", {ch(28)}, {chr(28, 0x2B)}},
      {"letters and digits",
       {ch('a'), ch('A'), ch('5'), ch(' ')},
       {chr('a', 0x1E), chr('A', 0x1E), chr('5', 0x06), chr(' ', 0x39)}},
      {"Esc alone", {ch(27)}, {chr(27, 0x01)}},
      {"Esc twice", {ch(27), ch(27)}, {chr(27, 0x01), chr(27, 0x01)}},
      {"Esc Esc a is Esc, Alt+A", {ch(27), ch(27), ch('a')}, {chr(27, 0x01), ext(0x1E)}},
      {"Alt+letters",
       {ch(27), ch('a'), ch(27), ch('Q'), ch(27), ch('p'), ch(27), ch('l'), ch(27), ch('z'), ch(27), ch('m')},
       {ext(0x1E), ext(0x10), ext(0x19), ext(0x26), ext(0x2C), ext(0x32)}},
      {"Alt+digits", {ch(27), ch('1'), ch(27), ch('9'), ch(27), ch('0')}, {ext(0x78), ext(0x80), ext(0x81)}},
      {"Alt+punctuation",
       {ch(27),   ch('-'), ch(27),  ch('='), ch(27),   ch('['), ch(27),  ch(']'), ch(27),  ch(';'), ch(27),
        ch('\''), ch(27),  ch('`'), ch(27),  ch('\\'), ch(27),  ch(','), ch(27),  ch('.'), ch(27),  ch('/')},
       {ext(0x82), ext(0x83), ext(0x1A), ext(0x1B), ext(0x27), ext(0x28), ext(0x29), ext(0x2B), ext(0x33), ext(0x34),
        ext(0x35)}},
      {"Esc and a key without an Alt form stay two keys",
       {ch(27), ch('!'), ch(27), code(KEY_UP)},
       {chr(27, 0x01), chr('!', 0x02), chr(27, 0x01), ext(0x48)}},
      {"Esc then Enter", {ch(27), ch(13)}, {chr(27, 0x01), chr(13, 0x1C)}},
      {"UTF-8 to code page 437",
       {ch(U'\u00E9'), ch(U'\u2554'), ch(U'\u2588'), ch(U'\u00A0')},
       {chr(0x82, 0), chr(0xC9, 0), chr(0xDB, 0), chr(0xFF, 0)}},
      {"control-code glyphs", {ch(U'\u263A'), ch(U'\u2302')}, {chr(0x01, 0), chr(0x7F, 0)}},
      {"no code page 437 form: dropped", {ch(U'\u4E2D'), ch(0x80), ch(U'\U0001F600'), ch('x')}, {chr('x', 0x2D)}},
      {"out of range values dropped", {ch(static_cast<char32_t>(-5)), ch(0x110000)}, {}},
      {"not keys", {code(KEY_RESIZE), code(KEY_MOUSE), code(12345)}, {}},
      {"Esc then a dropped code is Esc", {ch(27), code(KEY_MOUSE)}, {chr(27, 0x01)}},
  };
  for (const DecodeCase& c : cases) {
    TerminalKeyDecoder d;
    EXPECT_EQ(decode_all(d, c.inputs), c.keys) << c.what;
  }
}

TEST(TerminalKeys, EscWaitsForWhatFollowsUntilFlushed) {
  TerminalKeyDecoder d;
  std::vector<Key> out;
  // On arrival a lone Esc cannot be told from the start of an Alt key, so feed yields nothing and
  // esc_pending reports the wait.
  d.feed(ch(27), out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(d.esc_pending());
  d.flush(out);
  EXPECT_FALSE(d.esc_pending());
  EXPECT_EQ(out, std::vector<Key>{kEscKey});
  d.flush(out);  // nothing more pending
  EXPECT_EQ(out.size(), 1u);
}

// A made-up terminal description: capabilities by name and the sequences the
// library has bound, as key_defined and define_key see them.
class FakeTerminfo {
 public:
  std::map<std::string, std::string> caps;
  std::map<std::string, int> bound;
  // Only what is bound through access() lands here, which lets a test tell the table's additions
  // from the description's own entries.
  std::vector<std::string> defined;

  // Without a capability name the sequence is bound but cannot be found through caps.
  void bind(const std::string& seq, int c, const char* cap = nullptr) {
    bound[seq] = c;
    if (cap) caps[cap] = seq;
  }
  TerminfoAccess access() {
    // The three functions capture this, so the FakeTerminfo has to stay in place for as long as
    // they are used.
    return TerminfoAccess{[this](const char* name) {
                            auto it = caps.find(name);
                            return it == caps.end() ? std::string() : it->second;
                          },
                          [this](const std::string& seq) {
                            // Answers as key_defined does: the code for an exact match, -1 when
                            // one sequence is a prefix of the other, 0 when the sequence is free.
                            // With "\x1b[1;7" bound, asking for "\x1b[1;7A" gives -1.
                            for (const auto& [s, c] : bound) {
                              if (s == seq) return c;
                              if (s.starts_with(seq) || seq.starts_with(s)) return -1;
                            }
                            return 0;
                          },
                          [this](const std::string& seq, int c) {
                            bound[seq] = c;
                            defined.push_back(seq);
                          }};
  }
  // What a typed sequence decodes to once the table is built.
  std::vector<Key> type(TerminalKeyDecoder& d, const std::string& seq) {
    std::vector<Key> out;
    // Looks up the whole sequence only; an unbound one yields no keys rather than loose
    // characters.
    auto it = bound.find(seq);
    if (it != bound.end()) d.feed(code(it->second), out);
    return out;
  }
};

// What screen-256color knows: plain keys only.
FakeTerminfo screen_like() {
  FakeTerminfo t;
  const char* fn[] = {"\x1bOP",   "\x1bOQ",   "\x1bOR",   "\x1bOS",   "\x1b[15~",
                      "\x1b[17~", "\x1b[18~", "\x1b[19~", "\x1b[20~", "\x1b[21~"};
  for (int i = 0; i < 10; ++i) t.bind(fn[i], KEY_F(i + 1));
  // Down, Right, Insert and the page keys are not bound here, so the table has to supply sequences
  // such as "\x1b[2~" itself.
  t.bind("\x1bOA", KEY_UP);
  t.bind("\x1bOD", KEY_LEFT);
  t.bind("\x1b[1~", KEY_HOME);
  t.bind("\x1b[4~", KEY_END);
  t.bind("\x1b[3~", KEY_DC);
  t.bind("\x1b[Z", KEY_BTAB);
  return t;
}

// What xterm-256color knows, with extended keys numbered as the library might.
FakeTerminfo xterm_like() {
  FakeTerminfo t = screen_like();
  // With these two gone, the table must add them back for "\x1b[1~" and "\x1b[4~" to decode as
  // Home and End.
  t.bound.erase("\x1b[1~");
  t.bound.erase("\x1b[4~");
  t.bind("\x1bOH", KEY_HOME);
  t.bind("\x1bOF", KEY_END);
  t.bind("\x1b[15;2~", KEY_F(17));
  t.bind("\x1b[15;5~", KEY_F(29));
  t.bind("\x1b[15;3~", KEY_F(53));
  t.bind("\x1b[1;2P", KEY_F(13));
  t.bind("\x1b[1;2A", KEY_SR);
  // Numbers from 600 up lie beyond curses' own key codes and say nothing about the key. Only the
  // name leads to it: kLFT5 gives the sequence, the sequence gives 600, and 600 must decode as
  // Ctrl+Left.
  t.bind("\x1b[1;5D", 600, "kLFT5");
  t.bind("\x1b[1;5H", 601, "kHOM5");
  t.bind("\x1b[1;3A", 602, "kUP3");
  t.bind("\x1b[6;5~", 603, "kNXT5");
  return t;
}

struct TypedCase {
  const char* seq;
  std::vector<Key> keys;
};

TEST(TerminalKeys, ModifiedKeysDecodeWhateverTheDescriptionKnows) {
  // The modifier number is 1, plus 1 for Shift, 2 for Alt and 4 for Ctrl. So "\x1b[17;6~" is
  // Ctrl+Shift+F6, which decodes as plain Ctrl+F6, 0x63.
  const TypedCase cases[] = {
      {"\x1b[15~", {ext(0x3F)}},
      {"\x1bOP", {ext(0x3B)}},
      {"\x1b[15;2~", {ext(0x58)}},
      {"\x1b[15;5~", {ext(0x62)}},
      {"\x1b[15;3~", {ext(0x6C)}},
      {"\x1b[21;3~", {ext(0x71)}},
      {"\x1b[1;2P", {ext(0x54)}},
      {"\x1b[1;5S", {ext(0x61)}},
      {"\x1b[1;3Q", {ext(0x69)}},
      {"\x1b[17;6~", {ext(0x63)}},
      {"\x1b[1;5D", {ext(0x73)}},
      {"\x1b[1;5C", {ext(0x74)}},
      {"\x1b[1;5H", {ext(0x77)}},
      {"\x1b[1;5F", {ext(0x75)}},
      {"\x1b[5;5~", {ext(0x84)}},
      {"\x1b[6;5~", {ext(0x76)}},
      {"\x1b[1;2A", {ext(0x48)}},
      {"\x1b[Z", {ext(0x0F)}},
      {"\x1b[1~", {ext(0x47)}},
      {"\x1b[4~", {ext(0x4F)}},
      {"\x1bOH", {ext(0x47)}},
      {"\x1b[2~", {ext(0x52)}},
      {"\x1b[6~", {ext(0x51)}},
      // Keys the PC lacked are swallowed, not typed as loose characters.
      {"\x1b[1;3A", {}},
      {"\x1b[3;5~", {}},
      {"\x1b[1;5A", {}},
  };
  for (auto make : {screen_like, xterm_like}) {
    FakeTerminfo t = make();
    // Building the table also binds the missing sequences in t, so it has to happen before
    // anything is typed.
    TerminalKeyDecoder d(build_key_table(t.access()));
    for (const TypedCase& c : cases) {
      SCOPED_TRACE(testing::PrintToString(std::string(c.seq)));
      // Needed because type() returns no keys for an unbound sequence, which would let the cases
      // that expect none pass by accident.
      ASSERT_TRUE(t.bound.contains(c.seq)) << "sequence left unbound";
      EXPECT_EQ(t.type(d, c.seq), c.keys);
    }
  }
}

TEST(TerminalKeys, OnlyUnboundSequencesAreDefined) {
  FakeTerminfo t = xterm_like();
  t.bind("\x1b[1;7", 700);  // a clash: a prefix of what we would bind
  // A copy, taken first because building the table adds to bound.
  const auto before = t.bound;
  build_key_table(t.access());
  for (const std::string& seq : t.defined) {
    EXPECT_FALSE(before.contains(seq)) << testing::PrintToString(seq);
    EXPECT_GE(t.bound[seq], kFirstPrivateKeyCode);
  }
  // The other direction: no binding the description already had may change its code.
  for (const auto& [seq, c] : before) EXPECT_EQ(t.bound[seq], c) << testing::PrintToString(seq);
  EXPECT_FALSE(t.bound.contains("\x1b[1;7A"));
  // Nothing we define is bound twice.
  std::map<int, int> uses;
  for (const auto& [seq, c] : t.bound) ++uses[c];
  // A count of one means that each added sequence has a code shared neither with another addition
  // nor with the library.
  for (const std::string& seq : t.defined) EXPECT_EQ(uses[t.bound[seq]], 1);
}

TEST(TerminalKeys, ExtendedNamesWinOverTheirUsualSequence) {
  // A terminal whose Ctrl+Left is not the xterm sequence: the name finds it.
  FakeTerminfo t = screen_like();
  t.bind("\x1bOd", 650, "kLFT5");
  TerminalKeyDecoder d(build_key_table(t.access()));
  EXPECT_EQ(t.type(d, "\x1bOd"), std::vector<Key>{ext(0x73)});
  // The usual sequence was free in this description, so it is bound as well and gives the same
  // key.
  EXPECT_EQ(t.type(d, "\x1b[1;5D"), std::vector<Key>{ext(0x73)});
}

}  // namespace
}  // namespace kelvor::platform
