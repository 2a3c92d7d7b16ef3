#include <gtest/gtest.h>

#include <string>

#include "tests/editor/zolpad_run.h"

namespace kelvor::test {
namespace {

const std::string kBlankRow(80, ' ');
const std::string kHelp2 = "^ A-UPPER C-Copy/typeover D-Del to End F-Fill G-GO J-Just Rt K-Key L-Line Len   ";
const std::string kHelp6 = "To change menu, press CTRL-K    KELVOR ZOLPAD script editor, version 2.10       ";

// The title row in insert mode with the status text written from column 12.
std::string title_row(const std::string& status, int line_length = 79) {
  std::string row = "Insert     " + status;
  row.resize(80, ' ');
  row.replace(34, 10, "<UNTITLED>");
  row[line_length - 1] = '|';
  return row;
}

TEST(ZolpadScreen, FirstScreenWithoutSetupFile) {
  ZolpadRun zolpad("first-screen");
  auto run = zolpad.run("");
  EXPECT_EQ(run.status, 3);
  auto& screen = run.pc->screen();
  EXPECT_EQ(run.screen_row(1), title_row("  1 , 1     36 K "));
  // No end marker until the first full redraw.
  for (int r = 2; r <= 23; ++r) EXPECT_EQ(run.screen_row(r), kBlankRow) << "row " << r;
  EXPECT_EQ(run.screen_row(24), kHelp6);
  EXPECT_EQ(run.screen_row(25), kHelp1);
  EXPECT_EQ(cursor_of(run), std::make_pair(2, 1));
  EXPECT_TRUE(screen.cursor_shown());
  // Title items and help rows in the highlight colours (0 on 7), the rest 7 on 0.
  for (int c : {1, 10, 35, 44, 79}) EXPECT_EQ(screen.attr_at(1, c), 0x70) << "column " << c;
  for (int c : {11, 12, 20, 34, 45, 80}) EXPECT_EQ(screen.attr_at(1, c), 0x07) << "column " << c;
  for (int c : {1, 80}) {
    EXPECT_EQ(screen.attr_at(24, c), 0x70);
    EXPECT_EQ(screen.attr_at(25, c), 0x70);
    EXPECT_EQ(screen.attr_at(2, c), 0x07);
  }
}

TEST(ZolpadScreen, EndMarkerAfterTheFirstRedrawAndAfterStoringARow) {
  ZolpadRun zolpad("end-marker");
  // F3 redraws the empty document; then a row typed on row 10 and left.
  auto run = zolpad.run("{F3}" + times(8, "{Down}") + "x{Down}");
  const std::string arrow = "\xE2\x86\x90";  // code 27 as the dumps show it
  EXPECT_EQ(run.rows(1)[1], std::string(79, ' ') + arrow);
  EXPECT_EQ(run.screen_row(10), "x" + std::string(79, ' '));
  EXPECT_EQ(run.screen_row(11), std::string(79, ' ') + '\x1B');
  EXPECT_EQ(run.screen_row(2), kBlankRow);
  EXPECT_EQ(run.screen_row(1).substr(11, 9), "  10 , 2 ");
}

TEST(ZolpadScreen, CtrlKStepsThroughTheHelpPairs) {
  ZolpadRun zolpad("help-pairs");
  auto run = zolpad.run("{C-k}{C-k}");
  EXPECT_EQ(run.rows(1)[23], kHelp1);
  EXPECT_EQ(run.rows(1)[24], kHelp2);
  EXPECT_EQ(run.screen_row(24), kHelp2);
}

}  // namespace
}  // namespace kelvor::test
