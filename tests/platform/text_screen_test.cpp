#include <gtest/gtest.h>

#include "common/console.h"
#include "platform/text_screen.h"

namespace kelvor::platform {
namespace {

struct Screen : ::testing::Test {
  VirtualClock clock;
  Machine machine{clock, false};
  GraphicsScreen graphics;
  TextScreen screen{machine, graphics};
};

TEST_F(Screen, CellsAreCharacterAndAttributeInVideoMemory) {
  screen.colour(14, 1);
  screen.locate(2, 3);
  screen.write("A");
  uint32_t cell = linear(0xB800, (1 * 80 + 2) * 2);
  EXPECT_EQ(machine.read8(cell), 'A');
  EXPECT_EQ(machine.read8(cell + 1), 0x1E);
  screen.colour(20, 7);  // 16 and up blink
  EXPECT_EQ(screen.attribute(), 0xF4);
}

TEST_F(Screen, LastCellOfTheScreenDoesNotScrollUntilMoreIsWritten) {
  screen.locate(1, 1);
  screen.write("top");
  screen.locate(25, 80);
  screen.write("x");
  EXPECT_EQ(screen.char_at(25, 80), 'x');
  EXPECT_EQ(screen.char_at(1, 1), 't');
  screen.write("y");  // the pending wrap now scrolls
  EXPECT_EQ(screen.char_at(25, 1), 'y');
  EXPECT_EQ(screen.char_at(24, 80), 'x');
  EXPECT_NE(screen.char_at(1, 1), 't');
}

TEST_F(Screen, PrintItemsFollowZonesAndTheFitRule) {
  common::ScreenTarget target(screen);
  screen.cls();
  target.print_item("ab");
  target.next_zone();
  EXPECT_EQ(screen.col(), 15);
  target.move_to_column(57);
  target.next_zone();  // a zone at 71 would not fit whole: the line ends
  EXPECT_EQ(screen.row(), 2);
  EXPECT_EQ(screen.col(), 1);
  target.move_to_column(75);
  target.print_item("too long");  // does not fit the rest of the line
  EXPECT_EQ(screen.row(), 3);
  EXPECT_EQ(screen.char_at(3, 1), 't');
  target.move_to_column(2);  // already beyond: ends the line first
  EXPECT_EQ(screen.row(), 4);
  EXPECT_EQ(screen.col(), 2);
}

}  // namespace
}  // namespace kelvor::platform
