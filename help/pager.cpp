/*
 * Shows a help file a screenful at a time. run_wqhelp takes the file name from the command tail,
 * reads the whole file into memory with read_help_lines and hands the lines to a Pager. The Pager
 * then draws, waits for a key and lets top_after_key work out the new top line, until Esc. The
 * only state that changes on the way is top_, the index of the first line shown. A file that
 * cannot be read never reaches the Pager.
 */
#include "help/pager.h"

#include <algorithm>

#include "platform/failure.h"

namespace kelvor::help {

namespace {

constexpr uint8_t kTextColour = 0x07;    // light grey on black
constexpr uint8_t kStatusColour = 0x70;  // black on light grey
constexpr int kChannel = 1;
constexpr int kCols = platform::TextScreen::kCols;
constexpr char kKeysText[] = "PgUp PgDn \x18 \x19 Home End   Esc leaves ";

// Text written from `col` on row `row`, cut at column 80.
void put_text(platform::TextScreen& screen, int row, int col, std::string_view text, uint8_t colour) {
  // The column is checked before each cell, so a long line is cut and does not run on into the
  // next row.
  for (char c : text) {
    if (col > kCols) return;
    screen.set_cell(row, col++, static_cast<uint8_t>(c), colour);
  }
}

// Changes a to z alone; other characters of a DOS file name stay as they are.
std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace

int top_after_key(int top, int line_count, platform::Key key) {
  namespace scan = platform::scan;
  // A text of 100 lines has its last top at 76; one of 10 lines has it at 0 and does not scroll.
  const int last_top = std::max(0, line_count - kTextRows);
  if (!key.extended()) return top;
  switch (key.scan) {
    case scan::kUp: top -= 1; break;
    case scan::kDown: top += 1; break;
    case scan::kPgUp: top -= kTextRows; break;
    case scan::kPgDn: top += kTextRows; break;
    case scan::kHome: top = 0; break;
    case scan::kEnd: top = last_top; break;
    default: return top;
  }
  // Brings a step past either end back into range: in 100 lines, PgDn from 70 gives 94, which
  // becomes 76.
  return std::clamp(top, 0, last_top);
}

std::vector<std::string> read_help_lines(platform::Dos& dos, std::string_view name) {
  platform::FileChannel& file = dos.open(kChannel, name, platform::FileMode::Input);
  std::vector<std::string> lines;
  while (!file.at_end()) lines.push_back(file.read_line());
  dos.close(kChannel);
  return lines;
}

Pager::Pager(platform::Pc& pc, std::string title, std::vector<std::string> lines)
    : pc_(pc), title_(std::move(title)), lines_(std::move(lines)) {}

void Pager::run() {
  pc_.screen().show_cursor(false);
  for (;;) {
    draw();
    platform::Key key = pc_.keyboard().wait_key();
    if (key == platform::kEscKey) break;
    top_ = top_after_key(top_, static_cast<int>(lines_.size()), key);
  }
  // The plain colours are set before clearing, so the screen is handed back in light grey on
  // black.
  pc_.screen().colour(7, 0);
  pc_.screen().cls();
}

void Pager::draw() {
  platform::TextScreen& screen = pc_.screen();
  for (int row = 1; row <= kTextRows; ++row) {
    // The whole row is blanked first, otherwise the end of a longer line from the previous view
    // would show behind a shorter one. Rows past the end of the text stay blank.
    for (int col = 1; col <= kCols; ++col) screen.set_cell(row, col, ' ', kTextColour);
    const size_t line = static_cast<size_t>(top_ + row - 1);
    if (line < lines_.size()) put_text(screen, row, 1, lines_[line], kTextColour);
  }
  draw_status_row();
}

void Pager::draw_status_row() {
  platform::TextScreen& screen = pc_.screen();
  const int row = kTextRows + 1;
  for (int col = 1; col <= kCols; ++col) screen.set_cell(row, col, ' ', kStatusColour);
  const int count = static_cast<int>(lines_.size());
  std::string where = count == 0
                          ? "no lines"
                          : "lines " + std::to_string(top_ + 1) + "-" +
                                std::to_string(std::min(top_ + kTextRows, count)) + " of " + std::to_string(count);
  // The key text is 36 characters long and ends at column 80, so it starts at column 45. The left
  // part is cut to 43 characters, which leaves column 44 blank between them.
  const int keys_col = kCols - static_cast<int>(sizeof kKeysText - 1) + 1;
  std::string left = " " + title_ + "   " + where;
  put_text(screen, row, 1, left.substr(0, static_cast<size_t>(keys_col - 2)), kStatusColour);
  put_text(screen, row, keys_col, kKeysText, kStatusColour);
}

void run_wqhelp(platform::Pc& pc, const std::string& tail) {
  // A blank tail has no first character to find, so the start becomes the tail's end and the name
  // comes out empty. For "  a.hlp x" the start is 2 and the next space is at 7, which gives
  // "a.hlp". With no later space the length is huge and substr stops at the end.
  const size_t start = std::min(tail.find_first_not_of(" "), tail.size());
  const std::string name = tail.substr(start, tail.find(" ", start) - start);
  platform::TextScreen& screen = pc.screen();
  if (name.empty()) {
    screen.write("Usage: wqhelp FILE");
    screen.new_line();
    return;
  }
  std::vector<std::string> lines;
  try {
    // The file is read before the pager draws anything, so a failure finds the screen still as it
    // was.
    lines = read_help_lines(pc.dos(), name);
  } catch (const platform::Failure& failure) {
    screen.cls();
    screen.write("wqhelp: " + upper(name) + ": " + platform::Failure::standard_message(failure.number()));
    screen.new_line();
    screen.write("Press any key to go back");
    screen.show_cursor(true);
    pc.keyboard().wait_key();
    screen.cls();
    return;
  }
  Pager(pc, upper(name), std::move(lines)).run();
}

}  // namespace kelvor::help
