// The hand-over file between a program and one it starts: what it writes
// reads back, and anything else is refused.
#include "platform/handover.h"

#include <gtest/gtest.h>

#include "tests/support/files.h"

namespace kelvor::platform {
namespace {

ScreenHandover sample() {
  ScreenHandover h;
  for (size_t i = 0; i < h.cells.size(); ++i) h.cells[i] = static_cast<uint8_t>(i * 7);
  h.cursor_row = 25;
  h.cursor_col = 80;
  h.cursor_shown = true;
  h.dumps = 1234;
  return h;
}

TEST(HandoverFile, ReadsBackWhatWasWritten) {
  ScreenHandover h = sample();
  std::string text = handover_text(h);
  EXPECT_EQ(text.substr(0, 48), "KELVOR handover 1\ncursor 25 80 shown\ndumps 1234\n");
  EXPECT_EQ(text.size(), 48u + 4000u);
  EXPECT_EQ(parse_handover(text), h);
  h.cursor_shown = false;
  h.cursor_row = h.cursor_col = 1;
  h.dumps = 0;
  EXPECT_EQ(parse_handover(handover_text(h)), h);
}

TEST(HandoverFile, RefusesWhatItDoesNotWrite) {
  const std::string cells(4000, 'x');
  const std::string head = "KELVOR handover 1\n";
  const std::string bad[] = {
      "",
      head,
      "KELVOR handover 2\ncursor 1 1 shown\ndumps 0\n" + cells,
      head + "cursor 0 1 shown\ndumps 0\n" + cells,
      head + "cursor 26 1 shown\ndumps 0\n" + cells,
      head + "cursor 1 81 shown\ndumps 0\n" + cells,
      head + "cursor 1 1 visible\ndumps 0\n" + cells,
      head + "cursor 1 1\ndumps 0\n" + cells,
      head + "cursor 1x 1 shown\ndumps 0\n" + cells,
      head + "cursor 1 1 shown\ndumps -1\n" + cells,
      head + "cursor 1 1 shown\ndumps 99999999999\n" + cells,
      head + "cursor 1 1 shown\ndumps 1 2\n" + cells,
      head + "cursor 1 1 shown\n" + cells,
      head + "cursor 1 1 shown\ndumps 0\n" + cells.substr(1),
      head + "cursor 1 1 shown\ndumps 0\n" + cells + "x",
  };
  for (const std::string& text : bad) EXPECT_THROW(parse_handover(text), HandoverError) << text.substr(0, 60);
}

TEST(HandoverFile, IsReplacedWhole) {
  test::TempDir dir;
  const auto path = dir.path() / "screen";
  ASSERT_TRUE(replace_file(path, "old"));
  ASSERT_TRUE(replace_file(path, handover_text(sample())));
  EXPECT_EQ(read_handover_file(path), sample());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "screen.new"));
  EXPECT_FALSE(replace_file(dir.path() / "no" / "such", "x"));
  EXPECT_THROW(read_handover_file(dir.path() / "missing"), HandoverError);
}

}  // namespace
}  // namespace kelvor::platform
