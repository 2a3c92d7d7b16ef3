// The terminal display with a monochrome adapter: which attributes the
// adapter tells apart, and what a real terminal (tmux) shows of the bytes
// the display writes for them.
#include "platform/terminal_display.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/tmux_session.h"

namespace kelvor::platform {
namespace {

using kelvor::test::file_bytes;
using kelvor::test::TempDir;
using kelvor::test::tmux_available;
using kelvor::test::TmuxSession;

// In an attribute, bit 7 is blink, bits 4 to 6 the background, bit 3 intensity and bits 0 to 2 the
// foreground. So 0xF0 is the reverse pair 0x70 with blink added, and 0x09 is foreground 1 with
// intensity. In 0x88 both colours are 0, which makes the cell invisible and leaves its blink and
// intensity unreported.
TEST(MonoLook, OnlyTheAdaptersOwnPairsAreToldApart) {
  struct Case {
    uint8_t attribute;
    MonoLook look;
  } cases[] = {
      {0x07, {}},
      {0x0F, {.intense = true}},
      {0x01, {.underline = true}},
      {0x09, {.intense = true, .underline = true}},
      {0x71, {.underline = true}},  // underlined on any background
      {0x70, {.reverse = true}},
      {0xF0, {.reverse = true, .blink = true}},
      {0x87, {.blink = true}},
      {0x00, {.invisible = true}},
      {0x88, {.invisible = true}},
      {0x1F, {.intense = true}},  // colours the adapter does not have are normal
      {0x47, {}},
      {0x77, {}},
      {0x30, {}},
  };
  // The cast to int makes the stream print a number; a uint8_t would come out as a character.
  for (const Case& c : cases) EXPECT_EQ(mono_look(c.attribute), c.look) << std::hex << int(c.attribute);
}

struct ShownCell {
  char ch;
  bool bold = false, underline = false, blink = false, reverse = false, coloured = false;
  // Compares every field, coloured included, so an expected cell also demands that no colour is
  // set.
  bool operator==(const ShownCell&) const = default;
};

void PrintTo(const ShownCell& c, std::ostream* os) {
  *os << "'" << c.ch << "'" << (c.bold ? " bold" : "") << (c.underline ? " underline" : "") << (c.blink ? " blink" : "")
      << (c.reverse ? " reverse" : "") << (c.coloured ? " coloured" : "");
}

// The cells of one line of `capture-pane -e`, with the attributes its SGR
// sequences give them.
std::vector<ShownCell> shown_cells(const std::string& line) {
  std::vector<ShownCell> out;
  // SGR attributes hold until changed, so this state lives across sequences and each character
  // takes a copy of it.
  ShownCell state{' '};
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\x1b') {
      state.ch = line[i];
      out.push_back(state);
      continue;
    }
    const size_t end = line.find('m', i);
    std::vector<int> params;
    // Starts past ESC and "[". Running up to and including the "m" turns an empty list, as in
    // ESC[m, into one 0, which is a reset. "1;31" gives 1 and 31.
    for (size_t p = i + 2; p <= end; ++p) {
      size_t stop = line.find_first_of(";m", p);
      params.push_back(stop > p ? std::stoi(line.substr(p, stop - p)) : 0);
      p = stop;
    }
    for (size_t k = 0; k < params.size(); ++k) {
      const int n = params[k];
      if (n == 0) state = ShownCell{' '};
      if (n == 1) state.bold = true;
      if (n == 4) state.underline = true;
      if (n == 5) state.blink = true;
      if (n == 7) state.reverse = true;
      // Steps over the operands of an extended colour: two for 38;5;n, four for 38;2;r;g;b.
      // Otherwise the 5 would be read as blink.
      if (n == 38 || n == 48) k += params[k + 1] == 5 ? 2 : 4;
      // 39 and 49 are left out because they select the default colours.
      if ((n >= 30 && n <= 38) || (n >= 40 && n <= 48) || n >= 90) state.coloured = true;
    }
    i = end;
  }
  return out;
}

TEST(MonochromeTerminal, ShowsTheAttributesAndNoColour) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir("mono");
  // Not a tty: the terminal library takes the size from here.
  ::setenv("LINES", "25", 1);
  ::setenv("COLUMNS", "80", 1);
  const std::string text = "NIURBXC";
  const uint8_t attributes[] = {0x07, 0x0F, 0x01, 0x70, 0x87, 0x00, 0x1F};
  std::array<uint8_t, 80 * 25 * 2> cells{};
  // Cells are pairs of character and attribute. The blanks need 0x07 since a zeroed attribute
  // would mean invisible.
  for (size_t i = 0; i < cells.size(); i += 2) cells[i] = ' ', cells[i + 1] = 0x07;
  for (size_t i = 0; i < text.size(); ++i) {
    cells[2 * i] = static_cast<uint8_t>(text[i]);
    cells[2 * i + 1] = attributes[i];
  }
  const std::string bytes_path = (dir.path() / "bytes").string();
  {
    std::FILE* out = std::fopen(bytes_path.c_str(), "w");
    std::FILE* in = std::fopen("/dev/null", "r");
    RealClock clock;
    auto display = make_terminal_display(clock, out, in, "xterm-256color", true);
    display->present(TextView{cells.data(), 25, 1, false});
    // What the terminal got until now; giving it back would leave the screen.
    std::fflush(out);
    test::write_file(dir.path() / "shown", file_bytes(bytes_path));
    // The display must go before the streams are closed, because giving the terminal back still
    // writes to out.
    display.reset();
    std::fclose(out);
    std::fclose(in);
  }
  // The sleep keeps the session alive after cat has finished, so that there is still a screen to
  // capture.
  TmuxSession tmux(dir.path().string(), "sh -c 'cat shown; sleep 60'");
  // The wait stops at B because the X after it is invisible and shows as a blank.
  ASSERT_TRUE(tmux.wait_for("NIURB")) << tmux.screen();
  const std::string screen = tmux.screen_with_attributes();
  const std::string first = screen.substr(0, screen.find('\n'));
  const std::vector<ShownCell> shown = shown_cells(first);
  const std::vector<ShownCell> expected = {
      {.ch = 'N'},
      {.ch = 'I', .bold = true},
      {.ch = 'U', .underline = true},
      {.ch = 'R', .reverse = true},
      {.ch = 'B', .blink = true},
      {.ch = ' '},  // nothing shows
      {.ch = 'C', .bold = true},
  };
  // Fatal on failure, since the loop below indexes shown by the positions of expected.
  ASSERT_GE(shown.size(), expected.size()) << first;
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(shown[i], expected[i]) << i << ": " << first;
  for (const ShownCell& cell : shown) EXPECT_FALSE(cell.coloured) << first;
}

}  // namespace
}  // namespace kelvor::platform
