// The colour grid and the chooser, reached through the CREATE setup.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/desk/desk_run.h"
#include "tests/support/files.h"

namespace kelvor::test {
namespace {

// The attribute byte of a cell (1-based) in a screen dump.
int dump_attribute(const std::string& dump, int row, int col) {
  size_t at = dump.find("--\n") + 3 + static_cast<size_t>(row - 1) * 161 + static_cast<size_t>(col - 1) * 2;
  return static_cast<int>(std::strtol(dump.substr(at, 2).c_str(), nullptr, 16));
}

TEST(ColourGrid, EveryCellAndTheGapBeforeItInTheEntrysColours) {
  ScratchDir dir("colour-grid");
  auto run = run_zoldesk(dir.settings(), answers({"3", "", "0", "50", ""}) + "N" + answers({"6"}));
  EXPECT_EQ(run.status, 0);
  // The first wait at "Choose by number :".
  int shown = -1;
  for (size_t i = 0; i < run.dumps().size() && shown < 0; ++i)
    if (joined_screen(run, static_cast<int>(i)).find("Choose by number :?") != std::string::npos)
      shown = static_cast<int>(i);
  ASSERT_GE(shown, 0);
  auto rows = run.rows(shown);
  int first = 0;
  while (first < 25 && rows[first].rfind("Color  1 ", 0) != 0) ++first;
  ASSERT_LT(first, 15);
  EXPECT_EQ(rows[first - 2].substr(0, 15), "Color choices  ");
  EXPECT_EQ(rows[first - 1], std::string(80, ' '));
  EXPECT_EQ(rows[first], "Color  1      Color  2       Color  3       Color  4       Color  5 " + std::string(12, ' '));
  EXPECT_EQ(rows[first + 9].substr(44), "Color  49      Color  50 " + std::string(11, ' '));
  const std::string& dump = run.dumps()[static_cast<size_t>(shown)];
  const int r = first + 1;
  struct Cell {
    int col;
    int attribute;
  } cells[] = {
      {1, 0x07}, {9, 0x07}, {10, 0x70}, {15, 0x70}, {23, 0x70}, {24, 0x01}, {30, 0x01}, {45, 0x02}, {68, 0x03},
  };
  for (const auto& c : cells) EXPECT_EQ(dump_attribute(dump, r, c.col), c.attribute) << "column " << c.col;
  EXPECT_EQ(dump_attribute(dump, r + 9, 60), 0x68);  // entry 50: 8 on 6
  // The question in 7 on 0, after an empty line; 0 asks again without the grid.
  EXPECT_EQ(rows[first + 11].substr(0, 21), "Choose by number :?  ");
  EXPECT_EQ(dump_attribute(dump, first + 12, 1), 0x07);
  EXPECT_EQ(file_bytes(dir.path() / "CREATE.INI"), "C\r\n 8 , 6 \r\n");
  EXPECT_TRUE(screen_shows(run, "Color  50\n\nChoose by number :? 0\n\nChoose by number :?"));
}

}  // namespace
}  // namespace kelvor::test
