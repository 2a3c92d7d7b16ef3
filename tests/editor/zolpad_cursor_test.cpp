#include <gtest/gtest.h>

#include <string>

#include "tests/editor/zolpad_run.h"

namespace kelvor::test {
namespace {

struct MoveCase {
  const char* name;
  int lines;         // a document of lines "line 1", "line 2", ...
  std::string keys;  // after F3, which draws the document with the cursor on row 2
  int top_line;      // the line shown on row 2; 0 for an empty row
  int row, column;   // the cursor at the end
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class CursorMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(CursorMoves, ViewAndCursor) {
  const MoveCase& c = GetParam();
  ZolpadRun zolpad(std::string("move-") + c.name);
  auto run = zolpad.run("{F3}" + c.keys, numbered_lines(c.lines));
  std::string top = c.top_line ? "line " + std::to_string(c.top_line) : "";
  top.resize(79, ' ');
  EXPECT_EQ(run.screen_row(2).substr(0, 79), top);
  EXPECT_EQ(cursor_of(run), std::make_pair(c.row, c.column));
}

// From view offset 5 with the cursor on row 3: 26 lines down, 20 rows up.
const std::string kView5Row3 = times(26, "{Down}") + times(20, "{Up}");

INSTANTIATE_TEST_SUITE_P(
    Cases, CursorMoves,
    ::testing::Values(
        // PgDn keeps the cursor's row when it lies within 11 rows of the top, else its line.
        MoveCase{"PgDnFromRow5", 40, times(3, "{Down}") + "{PgDn}", 12, 5, 1},
        MoveCase{"PgDnFromRow15", 40, times(13, "{Down}") + "{PgDn}", 12, 4, 1},
        MoveCase{"PgDnPastTheEnd", 10, "{PgDn}", 0, 2, 1},
        MoveCase{"PgUpNearTheTop", 40, kView5Row3 + "{PgUp}", 1, 14, 1},
        MoveCase{"PgUpNearTheTopOfAShortDocument", 10, kView5Row3 + "{PgUp}", 1, 10, 1},
        MoveCase{"PgUpOnAnEmptyDocument", 0, "{PgUp}", 0, 2, 1}, MoveCase{"UpOnTheTopRow", 40, "{Up}", 1, 2, 1},
        MoveCase{"DownOnTheBottomRow", 40, times(22, "{Down}"), 2, 23, 1},
        MoveCase{"F4PutsTheLastLineOnRow23", 30, "{F4}", 9, 23, 1},
        MoveCase{"F4OnAShortDocument", 10, "{Down}{F4}", 1, 3, 1},
        MoveCase{"CtrlF4KeepsTheRow", 30, "{Down}{C-F4}", 20, 3, 1},
        MoveCase{"F3FromFarDown", 40, times(30, "{Down}") + "{Right}{F3}", 1, 2, 2},
        MoveCase{"RightAtTheLineLength", 40, times(79, "{Right}"), 1, 3, 1},
        MoveCase{"RightAtTheLineLengthOnRow23", 40, times(21, "{Down}") + times(79, "{Right}"), 2, 23, 1},
        MoveCase{"LeftAtTheMarginOfLine1", 40, "{Left}", 1, 2, 1},
        MoveCase{"LeftAtTheMarginGoesBehindTheLineAbove", 40, "{Down}{Down}{Left}", 1, 3, 7},
        MoveCase{"HomeAwayFromTheMargin", 40, "{Down}{Right}{Right}{Home}", 1, 3, 1},
        MoveCase{"HomeAtTheMarginGoesToTheTopRow", 40, "{Down}{Down}{Home}", 1, 2, 1},
        MoveCase{"EndBehindTheText", 40, "{Down}{End}", 1, 3, 7}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ZolpadCursor, EndOnAFullLineStopsAtColumn79) {
  ZolpadRun zolpad("end-79");
  auto run = zolpad.run("{F3}{End}", [](editor::Editor& e) {
    e.document.set_line(1, std::string(79, 'x'));
    e.document.set_line_count(1);
  });
  EXPECT_EQ(cursor_of(run), std::make_pair(2, 79));
  // The title row keeps the old column until the next key.
  EXPECT_EQ(run.screen_row(1).substr(11, 8), "  1 , 1 ");
}

TEST(ZolpadCursor, EndMarkerStandsBelowTheLastLineWhenItIsOnTheTextRows) {
  const std::string arrow(1, '\x1B');
  for (auto [lines, row] : {std::pair{21, 23}, std::pair{22, 0}, std::pair{0, 2}, std::pair{5, 7}}) {
    ZolpadRun zolpad("marker-" + std::to_string(lines));
    auto run = zolpad.run("{F3}", numbered_lines(lines));
    for (int r = 2; r <= 23; ++r)
      EXPECT_EQ(run.screen_row(r).substr(79), r == row ? arrow : " ") << lines << " lines, row " << r;
  }
}

TEST(ZolpadCursor, AChangedRowIsStoredWhenTheCursorLeavesIt) {
  ZolpadRun zolpad("store-row");
  // Typed over line 2 (Ins: typeover), left by Down; then shown again from
  // the document.
  auto run = zolpad.run("{F3}{Ins}{Down}XY{Down}{PgDn}{PgUp}", numbered_lines(3));
  EXPECT_EQ(run.screen_row(3).substr(0, 8), "XYne 2  ");
  // Typed below the end and left by PgDn: the document reaches down to it.
  auto below = zolpad.run("{F3}" + times(9, "{Down}") + "z{PgDn}{PgUp}", numbered_lines(3));
  EXPECT_EQ(below.screen_row(11).substr(0, 2), "z ");
  EXPECT_EQ(below.screen_row(12).substr(79), "\x1B");
}

}  // namespace
}  // namespace kelvor::test
