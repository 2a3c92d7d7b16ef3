/*
 * Turns a ScreenHandover into the bytes of a hand-over file and back, and reads or replaces whole
 * files on the host. handover_text appends the header lines and then the binary blocks;
 * parse_handover takes the same parts in the same order off the front of a shrinking view, so a
 * change to one side needs its twin on the other. The mode comes first because it sets the
 * cursor's limits and the sizes and highest values of the graphics blocks. Text that does not fit
 * throws HandoverError, to which read_handover_file adds the path.
 */
#include "platform/handover.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/kits/display_types.h"

namespace kelvor::platform {

namespace {

constexpr std::string_view kMagic = "KELVOR handover 2\n";
constexpr int64_t kMaxClockUs = 1'000'000'000'000'000;  // some 31 years
constexpr char kHexDigits[] = "0123456789abcdef";

// The text up to the next LF, taken from `rest`; HandoverError without one.
std::string_view take_line(std::string_view& rest) {
  size_t end = rest.find('\n');
  if (end == std::string_view::npos) throw HandoverError("hand-over file: a line is missing");
  std::string_view line = rest.substr(0, end);
  // The LF goes too, so `rest` starts at the next line or, after the last one, at the first binary
  // byte.
  rest.remove_prefix(end + 1);
  return line;
}

std::string number_text(int64_t value, int base = 10) {
  // The longest int64_t in the bases used here, 10 and 16, takes 20 characters with its sign.
  char digits[24];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, base);
  std::string out(digits, end);
  // to_chars writes hex letters in lower case, but the file has them in upper case: 0x10D becomes
  // "10D".
  for (char& c : out)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// A whole number from low to high in `base` that is all of `text` up to the
// next blank (or its end), written as number_text writes it, taken from it.
int64_t take_number(std::string_view& text, int64_t low, int64_t high, int base = 10) {
  const std::string_view digits = text.substr(0, text.find(' '));
  int64_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  // Writing the value again and comparing refuses other spellings that from_chars accepts, such as
  // "007", "-0" or lower-case hex, so a number has just one form in the file.
  if (ec != std::errc() || end != digits.data() + digits.size() || digits != number_text(value, base) || value < low ||
      value > high)
    throw HandoverError("hand-over file: a number is out of range");
  // The blank after the number is taken as well: "12 40 shown" leaves "40 shown". At the end of
  // the text there is no blank, and min keeps the count within the view.
  text.remove_prefix(std::min(text.size(), digits.size() + 1));
  return value;
}

// The words passed in end with their own blank, which is why the message adds none before
// "expected".
void expect_word(std::string_view& text, std::string_view word) {
  if (!text.starts_with(word)) throw HandoverError("hand-over file: " + std::string(word) + "expected");
  text.remove_prefix(word.size());
}

// A line "WORD N" with N from low to high.
int64_t number_line(std::string_view& text, std::string_view word, int64_t low, int64_t high) {
  std::string_view line = take_line(text);
  expect_word(line, word);
  const int64_t value = take_number(line, low, high);
  if (!line.empty()) throw HandoverError("hand-over file: " + std::string(word) + "is not alone on its line");
  return value;
}

// The bytes are read as unsigned char so that one above 127 cannot give a negative index into the
// digits. Byte 1Fh becomes "1f".
std::string hex_text(std::string_view bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    out += kHexDigits[b >> 4];
    out += kHexDigits[b & 15];
  }
  return out;
}

// The search covers the 16 digits without the string's closing NUL, so a NUL in the text is
// refused like an upper-case letter.
int hex_digit(char c) {
  const char* at = std::char_traits<char>::find(kHexDigits, 16, c);
  if (at == nullptr) throw HandoverError("hand-over file: the tail is not lower-case hex");
  return static_cast<int>(at - kHexDigits);
}

// An empty tail is the bare word "tail"; "tail " with nothing behind it is refused. Otherwise two
// digits make a byte, so "tail 2041" gives a blank and an A, and an odd number of digits is an
// error.
std::string tail_of_line(std::string_view line) {
  if (line == "tail") return {};
  expect_word(line, "tail ");
  if (line.empty() || line.size() % 2 != 0 || line.size() / 2 > ScreenHandover::kMaxTail)
    throw HandoverError("hand-over file: the tail is not whole");
  std::string tail;
  for (size_t i = 0; i < line.size(); i += 2)
    tail += static_cast<char>(hex_digit(line[i]) * 16 + hex_digit(line[i + 1]));
  return tail;
}

// Both directions go through here, so handover_text throws HandoverError too when its mode number
// is unknown.
const VideoMode& mode_of(int bios_mode) {
  const VideoMode* mode = handover_mode(bios_mode);
  if (mode == nullptr) throw HandoverError("hand-over file: no such mode");
  return *mode;
}

// Binary blocks of a fixed size, taken from the front of `rest`.
class Blocks {
 public:
  // Holds only a view: the text must outlive this object and the blocks that take returns.
  explicit Blocks(std::string_view rest) : rest_(rest) {}
  std::string_view take(size_t size) {
    if (rest_.size() < size) throw HandoverError("hand-over file: the screen is cut short");
    std::string_view block = rest_.substr(0, size);
    rest_.remove_prefix(size);
    return block;
  }
  // Bytes each at most `highest`.
  std::vector<uint8_t> take_bytes(size_t size, int highest) {
    std::string_view block = take(size);
    std::vector<uint8_t> out(block.begin(), block.end());
    for (uint8_t b : out)
      if (b > highest) throw HandoverError("hand-over file: a value is beyond what the mode holds");
    return out;
  }
  void expect_end() const {
    if (!rest_.empty()) throw HandoverError("hand-over file: bytes after the screen");
  }

 private:
  std::string_view rest_;
};

// The highest value of a palette register, a DAC channel and the colour select.
constexpr int kSixBits = 63;

void append(std::string& out, const std::vector<uint8_t>& bytes) {
  out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Writes the blocks in the order in which take_graphics reads them. No sizes are stored, so each
// vector must have the length that the mode implies, or the blocks after it are read from the
// wrong place.
void append_graphics(std::string& out, const GraphicsContents& g) {
  for (uint8_t r : g.palette.registers) out += static_cast<char>(r);
  for (const auto& entry : g.palette.dac)
    for (uint8_t channel : entry) out += static_cast<char>(channel);
  out += static_cast<char>(g.palette.colour_select);
  out += static_cast<char>(g.text_colour);
  append(out, g.pixels);
  append(out, g.cells);
  append(out, g.cell_colours);
}

GraphicsContents take_graphics(Blocks& blocks, const VideoMode& mode) {
  GraphicsContents g;
  const std::vector<uint8_t> registers = blocks.take_bytes(Palette::kRegisters, kSixBits);
  std::copy(registers.begin(), registers.end(), g.palette.registers.begin());
  const std::vector<uint8_t> dac = blocks.take_bytes(Palette::kDacEntries * 3, kSixBits);
  // Three bytes make one DAC entry: byte 7 is channel 1 of entry 2.
  for (size_t i = 0; i < dac.size(); ++i) g.palette.dac[i / 3][i % 3] = dac[i];
  g.palette.colour_select = blocks.take_bytes(1, kSixBits)[0];
  g.text_colour = blocks.take_bytes(1, mode.highest_colour())[0];
  g.pixels = blocks.take_bytes(static_cast<size_t>(mode.width) * mode.height, mode.highest_colour());
  const auto cells = static_cast<size_t>(mode.text_cols) * mode.text_rows;
  // A character may be any byte value, so only the block's size is checked here.
  g.cells = blocks.take_bytes(cells, 255);
  g.cell_colours = blocks.take_bytes(cells, mode.highest_colour());
  return g;
}

}  // namespace

// The suite's own modes are tried first, so a number that a kit's adapter shares with them gives
// the suite's mode.
const VideoMode* handover_mode(int bios_mode) {
  if (const VideoMode* mode = video_mode_for_bios(bios_mode)) return mode;
  for (auto types : {gx_display_types(), pcx_display_types()})
    for (const DisplayType& type : types)
      if (type.mode->bios_mode == bios_mode) return type.mode;
  return nullptr;
}

std::string handover_text(const ScreenHandover& h) {
  std::string out(kMagic);
  out += "mode " + number_text(h.bios_mode, 16) + "h\n";
  out += "cursor " + number_text(h.cursor_row) + " " + number_text(h.cursor_col) +
         (h.cursor_shown ? " shown\n" : " hidden\n");
  out += "dumps " + number_text(h.dumps) + "\n";
  out += "clock " + number_text(h.clock_us) + "\n";
  // A longer tail is cut to kMaxTail, since tail_of_line refuses more. The other values are
  // written as they stand, and the caller must keep them in the ranges that parse_handover checks.
  const std::string_view tail = std::string_view(h.tail).substr(0, ScreenHandover::kMaxTail);
  out += tail.empty() ? std::string("tail\n") : "tail " + hex_text(tail) + "\n";
  // The text cells are written in a graphics mode too, so the graphics blocks start 4000 bytes
  // after the header in either case.
  out.append(reinterpret_cast<const char*>(h.cells.data()), h.cells.size());
  if (mode_of(h.bios_mode).graphics()) append_graphics(out, h.graphics);
  return out;
}

ScreenHandover parse_handover(std::string_view text) {
  ScreenHandover h;
  if (!text.starts_with(kMagic)) throw HandoverError("not a hand-over file of this version");
  text.remove_prefix(kMagic.size());

  std::string_view mode_line = take_line(text);
  expect_word(mode_line, "mode ");
  if (!mode_line.ends_with('h')) throw HandoverError("hand-over file: the mode is not in hex");
  // The h must go before take_number, which wants digits alone up to the next blank.
  mode_line.remove_suffix(1);
  // The low limit of -1 lets in "-1h", the number of Hercules graphics.
  h.bios_mode = static_cast<int>(take_number(mode_line, -1, 0xFFFF, 16));
  if (!mode_line.empty()) throw HandoverError("hand-over file: the mode is not alone on its line");
  const VideoMode& mode = mode_of(h.bios_mode);

  std::string_view cursor = take_line(text);
  expect_word(cursor, "cursor ");
  h.cursor_row = static_cast<int>(take_number(cursor, 1, mode.text_rows));
  h.cursor_col = static_cast<int>(take_number(cursor, 1, mode.text_cols));
  // Both numbers and their blanks are gone by now, so the rest of the line has to be exactly one
  // of the two words.
  if (cursor == "shown")
    h.cursor_shown = true;
  else if (cursor != "hidden")
    throw HandoverError("hand-over file: shown or hidden expected");
  h.dumps = static_cast<int>(number_line(text, "dumps ", 0, 99'999'999));
  h.clock_us = number_line(text, "clock ", 0, kMaxClockUs);
  h.tail = tail_of_line(take_line(text));

  // From here on an LF is a byte like any other, so the rest is cut by size and no longer by line.
  Blocks blocks(text);
  const std::string_view cells = blocks.take(h.cells.size());
  std::copy(cells.begin(), cells.end(), h.cells.begin());
  if (mode.graphics()) h.graphics = take_graphics(blocks, mode);
  blocks.expect_end();
  return h;
}

std::string read_whole_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  if (!in) throw HandoverError("cannot read " + path.string());
  s << in.rdbuf();
  if (in.bad()) throw HandoverError("cannot read " + path.string());
  return s.str();
}

// Two separate try blocks: a failure to read gets a message that names the hand-over file, while a
// parse failure keeps its own reason and has the path added behind it.
ScreenHandover read_handover_file(const std::filesystem::path& path) {
  std::string text;
  try {
    text = read_whole_file(path);
  } catch (const HandoverError&) {
    throw HandoverError("cannot read hand-over file " + path.string());
  }
  try {
    return parse_handover(text);
  } catch (const HandoverError& e) {
    throw HandoverError(std::string(e.what()) + ": " + path.string());
  }
}

bool replace_file(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path fresh = path;
  // Appends to the file name itself: "a.txt" becomes "a.txt.new" in the same folder, so the rename
  // does not have to cross file systems.
  fresh += ".new";
  {
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    // The flush brings out a failed write while `path` is still untouched. The block then closes
    // the stream before the rename.
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(fresh, path, ec);
  return !ec;
}

}  // namespace kelvor::platform
