// The wizard's screens: help paging over create.hlp, the box drawer and its
// parameter error, the splash, and the procedure menu's keys.
#include <gtest/gtest.h>

#include "authoring/create_wizard.h"
#include "tests/authoring/wizard_run.h"
#include "tests/support/help_file.h"

namespace kelvor::test {
namespace {

using authoring::CreateWizard;

// Numbered from 1 with DOS line ends, so a test can tell from the screen which page a line landed
// on.
std::string help_lines(int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += "help line " + std::to_string(i) + "\r\n";
  return out;
}

// Type 2, an empty title, then the procedure menu.
const std::string kToMenu = "2{Enter}t{Enter}{Esc}y";

TEST(HelpScreen, ShowsTheKeysThenPagesBy22Lines) {
  ScratchDir dir("help-23");
  write_file(dir.path() / "create.hlp", help_lines(23));
  auto run = run_create(dir.settings(), kToMenu +
                                            "h"
                                            "y"
                                            "y"
                                            "{Enter}eq{Enter}");
  // A run that is still waiting when its keys are used up ends with status 3 instead, so 0 shows
  // that the prompts took the keys as planned.
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(screen_shows(run,
                           "\n\nFUNCTION KEYS DEFINED :\n 1 )\n 2 )\n 3 )\n 4 )\n 5 )\n 6 )\n 7 )\n 8 )\n 9 ).B\n"
                           " 10 ).A\n\nContinue (Y/N)\n"));
  EXPECT_TRUE(screen_shows(run, "help line 1\n") && screen_shows(run, "help line 22\n\nContinue (Y/N)\n"));
  // A page cut short by the end of the file asks for Enter, not for Y or N.
  EXPECT_TRUE(screen_shows(run, "help line 23\n Press Enter:?\n"));
  // Back at the procedure menu afterwards.
  EXPECT_GE(screens_showing(run, "Choose (T)ext, (Q)uestion, (E)nd or (H)elp :"), 2);
}

TEST(HelpScreen, AFileOfExactly22LinesEndsOnAnEmptyScreen) {
  ScratchDir dir("help-22");
  write_file(dir.path() / "create.hlp", help_lines(22));
  auto run = run_create(dir.settings(), kToMenu + "hyy{Enter}eq{Enter}");
  EXPECT_EQ(run.status, 0);
  bool found = false;
  for (size_t i = 0; i < run.dumps().size(); ++i)
    if (run.rows(static_cast<int>(i))[0].starts_with(" Press Enter:?")) found = true;
  EXPECT_TRUE(found);
}

// The x is no answer to the question, which goes on waiting for the n. After the n no Enter is
// asked for: e and q go straight to the menus.
TEST(HelpScreen, NoAtTheFirstQuestionShowsNoLineOfTheFile) {
  ScratchDir dir("help-no");
  write_file(dir.path() / "create.hlp", help_lines(3));
  auto run = run_create(dir.settings(), kToMenu + "hxneq{Enter}");
  EXPECT_EQ(run.status, 0);
  EXPECT_FALSE(screen_shows(run, "help line"));
}

// No key follows the h, so the failure has to show before the first Y/N answer is needed.
TEST(HelpScreen, AMissingHelpFileGoesToTheErrorReport) {
  ScratchDir dir("help-missing");
  auto run = run_create(dir.settings(), kToMenu + "h");
  EXPECT_TRUE(screen_shows(run, "\nError: 53   REFERENCE: 41500\n Press Enter:"));
}

TEST(HelpScreen, TheShippedHelpFileFitsTheScreenAndItsPages) {
  int lines = 0;
  std::string help = checked_help_file("create.hlp", lines);
  ASSERT_FALSE(help.empty());
  // With 22 lines or fewer there would be no second page to check.
  EXPECT_GT(lines, 22);
  // Shown through the wizard, each page ends on its own "(page n of 3)" row.
  ScratchDir dir("help-shipped");
  install_help(dir.path());
  auto run = run_create(dir.settings(), kToMenu + "hyyyy{Enter}eq{Enter}");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(screen_shows(run, "CREATE - HELP FOR AUTHORS"));
  EXPECT_TRUE(screen_shows(run, "(page 1 of 3)\n\nContinue (Y/N)\n"));
  EXPECT_TRUE(screen_shows(run, "(page 2 of 3)\n\nContinue (Y/N)\n"));
  EXPECT_TRUE(screen_shows(run, "(page 3 of 3)\n Press Enter:?"));
}

struct BoxRun {
  HeadlessRun run;
};

// Draws on a cleared screen with the wizard's box drawer.
HeadlessRun boxes(const std::vector<std::array<double, 4>>& list) {
  return run_headless("", "", [&](platform::Pc& pc, const std::string& tail) {
    desk::ZolDesk desk(pc, tail);
    CreateWizard wizard(desk);
    desk.console().colour(7, 0);
    desk.console().cls();
    // The order is left, top, right, bottom: {5, 2, 6, 3} covers columns 5 to 6 and rows 2 to 3.
    for (const auto& b : list) wizard.draw_box(b[0], b[1], b[2], b[3]);
  });
}

TEST(DrawBox, CornersAndSidesFromTheRoundedValues) {
  // The rows round too: 2.4 goes to 2 and 4.6 to 5, so the second box covers columns 10 to 12 and
  // rows 2 to 5. Each substr(3, 10) below cuts out columns 4 to 13, one blank column on either
  // side of the pair.
  auto run = boxes({{5, 2, 6, 3}, {9.5, 2.4, 12.5, 4.6}});
  // Two columns wide: the corners side by side. 9.5 and 12.5 go to 10 and 12.
  EXPECT_EQ(run.screen_row(2).substr(3, 10), " \xDA\xBF   \xDA\xC4\xBF ");
  EXPECT_EQ(run.screen_row(3).substr(3, 10), " \xC0\xD9   \xB3 \xB3 ");
  EXPECT_EQ(run.screen_row(5).substr(3, 10), "      \xC0\xC4\xD9 ");
  EXPECT_FALSE(run.pc->screen().cursor_shown());
  // Left just right of the bottom-right corner.
  EXPECT_EQ(run.pc->screen().row(), 5);
  EXPECT_EQ(run.pc->screen().col(), 13);
}

// The second call names the bottom right corner first. All 25 rows are compared, so a stray
// character anywhere fails the test.
TEST(DrawBox, ExchangedEdgesDrawTheSameBox) {
  auto a = boxes({{13, 12, 70, 17}});
  auto b = boxes({{70, 17, 13, 12}});
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(a.screen_row(r), b.screen_row(r)) << r;
}

TEST(DrawBox, ParametersOffTheScreenAreReportedAndNothingIsDrawn) {
  // Row 26 is one below the screen, and .5 lies left of column 1.
  auto run = boxes({{1, 1, 79, 26}, {0.5, 3, 2, 4}});
  std::string first = "Error in box parameters 1 ";
  // The values stand in print zones 14 columns wide, starting after 28, 42 and 56 characters. The
  // text with its first value is 26 long, so 2 blanks fill it up to 28. The subtraction is
  // unsigned and holds only while the text is shorter than the zone's start.
  first += std::string(28 - first.size(), ' ') + " 1 ";
  first += std::string(42 - first.size(), ' ') + " 79 ";
  first += std::string(56 - first.size(), ' ') + " 26 ";
  EXPECT_EQ(run.screen_row(1), first + std::string(80 - first.size(), ' '));
  EXPECT_TRUE(run.screen_row(2).starts_with("Error in box parameters .5 "));
  // Either box would have left a mark on row 3, so a blank row shows that neither was drawn.
  EXPECT_EQ(run.screen_row(3), std::string(80, ' '));
}

TEST(Splash, BlockLettersAndTheBoxes) {
  ScratchDir dir("splash");
  auto run = run_create(dir.settings(), "");
  // The one blank that run_create sends leaves the splash, so it has to be read from the first
  // dump, not the last.
  auto rows = run.rows(0);
  EXPECT_EQ(rows[2], "│                   ▄▄▄▄  ▄▄▄▄▄  ▄▄▄▄▄   ▄▄▄   ▄▄▄▄▄  ▄▄▄▄▄                   │ ");
  EXPECT_EQ(rows[8], "│                   ▄▄▄▄  ▄   ▄  ▄▄▄▄▄  ▄   ▄    ▄    ▄▄▄▄▄                   │ ");
  EXPECT_TRUE(rows[12].starts_with("│           │       CREATE - The KELVOR Development System"));
  EXPECT_TRUE(rows[17].starts_with("│                         Press Any Key to Continue"));
  EXPECT_TRUE(rows[23].starts_with("└"));
  EXPECT_NE(run.dumps()[0].find("cursor 24 80 hidden"), std::string::npos);
}

TEST(ProcedureMenu, EchoesOtherKeysAndIgnoresExtendedOnes) {
  ScratchDir dir("procedure-keys");
  auto run = run_create(dir.settings(), kToMenu + "x{F1}7eq{Enter}");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(screen_shows(run, "Choose (T)ext, (Q)uestion, (E)nd or (H)elp :x7\n"));
  // The e that ends the menu is taken without an echo, unlike the x and the 7.
  EXPECT_FALSE(screen_shows(run, "(H)elp :x7e"));
}

TEST(EndMenu, EchoesWrongKeysAndNotControlOrExtendedKeys) {
  ScratchDir dir("end-keys");
  auto run = run_create(dir.settings(), kToMenu + "ex{Up}{Esc}q{Enter}");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(screen_shows(run, "\n│               (S)top"));
  EXPECT_TRUE(screen_shows(run,
                           "└─────────────────────────────────────────────────────────────────────────────┘\n"
                           "Choose :x\n"));
  // Here the accepted q is echoed after the wrong x, while Up and Esc leave nothing between them.
  EXPECT_TRUE(screen_shows(run, "Choose :xq\nEnding CREATE for resumption later..."));
}

}  // namespace
}  // namespace kelvor::test
