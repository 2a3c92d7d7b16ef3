#include <gtest/gtest.h>

#include <string>

#include "editor/drawing.h"
#include "editor/start_up.h"
#include "tests/editor/zolpad_run.h"

namespace kelvor::test {
namespace {

struct SetupCase {
  const char* name;
  const char* ini;  // nullptr: no KELVOR2.INI
  int line_length;  // the column of the second "|" of the ruler
  uint8_t text_attribute;
  uint8_t highlight_attribute;
};

void PrintTo(const SetupCase& c, std::ostream* os) { *os << c.name; }

class SetupFileRead : public ::testing::TestWithParam<SetupCase> {};

TEST_P(SetupFileRead, GivesLineLengthAndColours) {
  const SetupCase& c = GetParam();
  ZolpadRun zolpad(std::string("setup-") + c.name);
  if (c.ini) zolpad.add("KELVOR2.INI", c.ini);
  // Five Ctrl-K show the ruler on row 24.
  auto run = zolpad.run(times(5, "{C-k}"));
  const std::string ruler = run.screen_row(24);
  EXPECT_EQ(ruler.find('|', 1), static_cast<std::size_t>(c.line_length - 1)) << ruler;
  EXPECT_EQ(run.pc->screen().attr_at(2, 1), c.text_attribute);
  EXPECT_EQ(run.pc->screen().attr_at(1, 1), c.highlight_attribute);
  EXPECT_EQ(run.pc->screen().attr_at(24, 1), c.highlight_attribute);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetupFileRead,
    ::testing::Values(
        SetupCase{"Missing", nullptr, 79, 0x07, 0x70},
        SetupCase{"AsTheSetupWritesIt", "C:\r\n 60 \r\n5;10\r\n 1 , 2 \r\n 3 , 4 \r\n", 60, 0x21, 0x43},
        SetupCase{"Length20", "C:\r\n 20 \r\n\r\n 7 , 1 \r\n 0 , 7 \r\n", 79, 0x17, 0x70},
        SetupCase{"Length80", "C:\r\n 80 \r\n\r\n 7 , 1 \r\n 0 , 7 \r\n", 79, 0x17, 0x70},
        SetupCase{"Length21", "C:\r\n 21 \r\n\r\n 7 , 1 \r\n 0 , 7 \r\n", 21, 0x17, 0x70},
        // The file ends early: the line length read stays, the colours are the defaults.
        SetupCase{"Short", "C:\r\n 30 \r\n", 30, 0x07, 0x70},
        SetupCase{"ShortInTheColours", "C:\r\n 30 \r\n\r\n 1 , 2 \r\n 3 \r\n", 30, 0x07, 0x70},
        // Text where a number stands reads as 0.
        SetupCase{"TextForNumbers", "C:\r\nabc\r\n\r\nx , 1 \r\n 2 , y \r\n", 79, 0x10, 0x02},
        // Beyond 16 bits: the read fails there.
        SetupCase{"LengthBeyondSixteenBits", "C:\r\n 70000 \r\n\r\n 1 , 2 \r\n 3 , 4 \r\n", 79, 0x07, 0x70},
        SetupCase{"ColourBeyondSixteenBits", "C:\r\n 40 \r\n\r\n 1 , 2 \r\n 3 , 99999 \r\n", 40, 0x07, 0x70},
        // Colours the text screen does not have are cut to its palette.
        SetupCase{"ColoursOutOfRange", "C:\r\n 79 \r\n\r\n 40 , 9 \r\n 0 , 7 \r\n", 79, 0x18, 0x70}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ZolpadStart, TabStopsFromTheSetupFileShowInTheRuler) {
  ZolpadRun zolpad("ruler");
  zolpad.add("KELVOR2.INI", "C:\r\n 60 \r\n30;10;1;79;x;15;60\r\n 7 , 0 \r\n 0 , 7 \r\n");
  // Five Ctrl-K bring help text 5, the ruler, to row 24.
  auto run = zolpad.run("{C-k}{C-k}{C-k}{C-k}{C-k}{Tab}{Tab}");
  std::string ruler(79, ' ');
  ruler[0] = '|';
  for (int stop : {10, 15, 30, 60}) ruler[stop - 1] = 'T';
  EXPECT_EQ(run.rows(5)[23], ruler + " ");
  // Tab goes through the stops in the order given: 30 first, then none lies right of it but 60.
  EXPECT_EQ(cursor_of(run, 6), std::make_pair(2, 30));
  EXPECT_EQ(cursor_of(run), std::make_pair(2, 60));
}

TEST(ZolpadStart, ASettingsPathThatFillsTheStoreIsReportedAndTheStartGoesOn) {
  ZolpadRun zolpad("huge-path");
  zolpad.add("KELVOR2.INI", std::string(65000, 'p') + "\r\n 60 \r\n10;20\r\n 7 , 0 \r\n 0 , 7 \r\n");
  auto run = zolpad.run("{Enter}");
  // The journal's name no longer fits: error 14 at the start.
  EXPECT_EQ(run.rows(0)[17].substr(0, 18), "Error  14   Ref: 0");
  EXPECT_EQ(run.rows(0)[19].substr(0, 44), "OUT OF MEMORY, LAST LINES LOST Press Enter: ");
  // Then the first screen with what the start set.
  EXPECT_EQ(run.screen_row(1).substr(0, 28), "Insert       1 , 1      0 K ");
  EXPECT_EQ(run.screen_row(1).substr(59, 1), "|");
  EXPECT_EQ(run.rows(1), run.rows());  // no second report
  EXPECT_EQ(cursor_of(run), std::make_pair(2, 1));
}

TEST(ZolpadStart, CommandTailNamesTheScriptToOpen) {
  EXPECT_EQ(editor::script_name_of(""), "");
  EXPECT_EQ(editor::script_name_of("   "), "");
  EXPECT_EQ(editor::script_name_of("lesson"), "LESSON.ZOL");
  EXPECT_EQ(editor::script_name_of("  a:x.txt more"), "A:X.TXT");
  EXPECT_EQ(editor::script_name_of("b:\\sub\\name"), "B:\\SUB\\NAME.ZOL");
}

TEST(ZolpadStart, MonochromeRowsAreReadFromTheMonochromeSegment) {
  ZolpadRun zolpad("mono");
  platform::Settings settings = zolpad.dir.settings();
  settings.display.monochrome = true;
  auto run = run_headless(settings, "abc{Down}{F3}", "", [](platform::Pc& pc, const std::string& tail) {
    editor::Editor editor(pc);
    EXPECT_EQ(editor.video_segment, platform::kMonoTextSegment);
    editor::start_up(editor, tail);
  });
  EXPECT_EQ(run.screen_row(2).substr(0, 4), "abc ");
  EXPECT_EQ(run.screen_row(1).substr(11, 9), "  1 , 4  ");
}

TEST(ZolpadStatus, FreeMemoryFigure) {
  const std::pair<std::size_t, int> cases[] = {{0, 0}, {27999, 0}, {28999, 0}, {29000, 1}, {33999, 5}, {65535, 37}};
  for (auto [free, figure] : cases) EXPECT_EQ(editor::free_memory_figure(free), figure) << free;
}

TEST(ZolpadStatus, FigureFollowsTheTextsOfTheStore) {
  ZolpadRun zolpad("status-figure");
  // 30 lines of 79 characters (83 bytes each) bring the figure from 36 to 34.
  auto fill = [](editor::Editor& e) {
    for (int i = 1; i <= 30; ++i) e.document.set_line(i, std::string(79, 'x'));
    e.document.set_line_count(30);
  };
  auto run = zolpad.run("{F4}{Left}", fill);
  EXPECT_EQ(run.rows(0)[0].substr(11, 17), "  1 , 1     34 K ");
  // F4 puts line 30 on row 23; Left at the margin goes to the end of line 29.
  EXPECT_EQ(run.rows(1)[0].substr(11, 17), "  30 , 1     34 K");
  EXPECT_EQ(run.rows(2)[0].substr(11, 18), "  29 , 80     34 K");
}

}  // namespace
}  // namespace kelvor::test
