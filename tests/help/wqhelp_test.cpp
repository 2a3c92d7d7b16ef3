// wqhelp, the help viewer: the view's movement by key, the screens it shows,
// what it says for a file it cannot show, the shipped zol.hlp, and wqhelp
// started by another program that goes on after it.
#include "help/pager.h"

#include <gtest/gtest.h>

#include "platform/child_program.h"
#include "tests/support/files.h"
#include "tests/support/headless_run.h"
#include "tests/support/help_file.h"

namespace kelvor::test {
namespace {

namespace fs = std::filesystem;
using platform::Key;

TEST(WqhelpKeys, MoveTheViewWithinTheText) {
  const Key up = Key::extended_key(platform::scan::kUp), down = Key::extended_key(platform::scan::kDown);
  const Key pgup = Key::extended_key(platform::scan::kPgUp), pgdn = Key::extended_key(platform::scan::kPgDn);
  const Key home = Key::extended_key(platform::scan::kHome), end = Key::extended_key(platform::scan::kEnd);
  struct Case {
    int top, lines;
    Key key;
    int after;
  } cases[] = {
      // 88 lines: the last screenful starts at line 65 (top 64).
      {0, 88, down, 1},
      {5, 88, up, 4},
      {0, 88, up, 0},
      {64, 88, down, 64},
      {0, 88, pgdn, 24},
      {48, 88, pgdn, 64},
      {30, 88, pgup, 6},
      {10, 88, pgup, 0},
      {40, 88, home, 0},
      {3, 88, end, 64},
      {64, 88, end, 64},
      // A text shorter than the screen never moves.
      {0, 10, down, 0},
      {0, 10, pgdn, 0},
      {0, 10, end, 0},
      {0, 0, end, 0},
      {0, 24, down, 0},
      {0, 25, down, 1},
      // Other keys leave the view.
      {7, 88, Key::character('x'), 7},
      {7, 88, platform::kEnterKey, 7},
      {7, 88, platform::function_key(1), 7},
      {7, 88, Key::extended_key(platform::scan::kLeft), 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(help::top_after_key(c.top, c.lines, c.key), c.after)
        << "top " << c.top << " of " << c.lines << ", key " << c.key.word();
}

// Lines "line 1" to "line N", CR LF, with one line longer than the screen.
std::string numbered_lines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += (i == 2 ? std::string(85, 'w') : "line " + std::to_string(i)) + "\r\n";
  return text;
}

std::string repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Row r of a dump's attribute half, as 160 hex digits.
std::string attribute_row(const std::string& dump, int r) {
  size_t at = dump.find("--\n") + 3 + static_cast<size_t>(r - 1) * 161;
  return dump.substr(at, 160);
}

HeadlessRun run_wqhelp(const ScratchDir& dir, const std::string& keys, const std::string& tail) {
  return run_headless(dir.settings(), keys, tail, help::run_wqhelp);
}

TEST(Wqhelp, PagesTheFileAndClearsTheScreenOnEsc) {
  ScratchDir dir("wqhelp-pages");
  write_file(dir.path() / "TOPICS.HLP", numbered_lines(30));
  auto run = run_wqhelp(dir, "{PgDn}{Up}{Home}x{Esc}", "topics.hlp");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.dumps().size(), 6u);
  const std::string status_first =
      " TOPICS.HLP   lines 1-24 of 30" + std::string(14, ' ') + "PgUp PgDn ↑ ↓ Home End   Esc leaves ";
  std::vector<std::string> first = run.rows(0);
  EXPECT_EQ(first[0], "line 1" + std::string(74, ' '));
  EXPECT_EQ(first[1], std::string(80, 'w'));  // a longer line is cut at the screen's edge
  EXPECT_EQ(first[23], "line 24" + std::string(73, ' '));
  EXPECT_EQ(first[24], status_first);
  EXPECT_NE(run.dumps()[0].find("cursor 1 1 hidden"), std::string::npos);
  // The status row stands out; the text is grey on black.
  EXPECT_EQ(attribute_row(run.dumps()[0], 1), repeated("07", 80));
  EXPECT_EQ(attribute_row(run.dumps()[0], 25), repeated("70", 80));
  std::vector<std::string> after_pgdn = run.rows(1);  // the last screenful, lines 7 to 30
  EXPECT_EQ(after_pgdn[0].substr(0, 6), "line 7");
  EXPECT_EQ(after_pgdn[23].substr(0, 7), "line 30");
  EXPECT_EQ(after_pgdn[24].substr(0, 31), " TOPICS.HLP   lines 7-30 of 30 ");
  EXPECT_EQ(run.rows(2)[0].substr(0, 6), "line 6");
  EXPECT_EQ(run.rows(3)[0].substr(0, 6), "line 1");
  EXPECT_EQ(run.rows(4), run.rows(3));  // x moves nothing
  EXPECT_EQ(joined_screen(run), std::string(25, '\n'));
}

TEST(Wqhelp, AnEmptyFileShowsNoLines) {
  ScratchDir dir("wqhelp-empty");
  write_file(dir.path() / "EMPTY.HLP", "");
  auto run = run_wqhelp(dir, "{End}{Esc}", "empty.hlp");
  EXPECT_EQ(run.rows(0)[0], std::string(80, ' '));
  EXPECT_EQ(run.rows(0)[24].substr(0, 23), " EMPTY.HLP   no lines  ");
  EXPECT_EQ(run.rows(1), run.rows(0));
}

// A file that cannot be shown is named with the reason, on a cleared
// screen, until a key takes the user back; no name at all shows the usage.
TEST(Wqhelp, SaysWhyItCannotShowAFile) {
  ScratchDir dir("wqhelp-missing");
  struct Case {
    const char* tail;
    const char* first_row;
  } cases[] = {
      {"zol.hlp", "wqhelp: ZOL.HLP: File not found"},
      {"  zol.hlp  extra", "wqhelp: ZOL.HLP: File not found"},
      {"a*b.hlp", "wqhelp: A*B.HLP: Bad file name"},
  };
  for (const Case& c : cases) {
    auto run = run_wqhelp(dir, "x", c.tail);
    EXPECT_EQ(run.status, 0) << c.tail;
    ASSERT_EQ(run.dumps().size(), 2u) << c.tail;
    EXPECT_EQ(joined_screen(run, 0), std::string(c.first_row) + "\nPress any key to go back\n" + std::string(23, '\n'))
        << c.tail;
    EXPECT_EQ(joined_screen(run, 1), std::string(25, '\n')) << c.tail;
  }
  auto usage = run_wqhelp(dir, "", "");
  EXPECT_EQ(usage.status, 0);
  EXPECT_EQ(joined_screen(usage), "Usage: wqhelp FILE\n" + std::string(24, '\n'));
}

// Every key of the editor's command table, and the pager's own, is told in
// the shipped help, whose lines fit the screen.
TEST(ZolHelpFile, TellsEveryEditorKeyAndFitsTheScreen) {
  int lines = 0;
  std::string help = checked_help_file("zol.hlp", lines);
  EXPECT_GT(lines, help::kTextRows);
  for (const char* key :
       {"Enter",   "Backspace", "Del",     "Ins",     "Tab",    "Home",   "End",    "arrow",  "PgUp",    "PgDn",
        "F1 ",     "F2 ",       "F3",      "F4",      "F5",     "F6",     "F7",     "F8",     "F9",      "F10",
        "Ctrl-F1", "Ctrl-F2",   "Ctrl-F3", "Ctrl-F4", "Esc",    "Ctrl-A", "Ctrl-C", "Ctrl-D", "Ctrl-F ", "Ctrl-G",
        "Ctrl-J",  "Ctrl-K",    "Ctrl-L",  "Ctrl-R",  "Ctrl-S", "Ctrl-T", "Ctrl-W", "Ctrl-Y", "Ctrl-Z",  "Alt"})
    EXPECT_NE(help.find(key), std::string::npos) << key;
}

// ZOLPAD's F1 as a program of the suite runs it: the help viewer takes the
// keys up to its Esc, its screens continue the caller's dumps, and the
// caller goes on with the next key.
TEST(Wqhelp, StartedByAnotherProgramHandsBackTheRestOfTheKeys) {
  ScratchDir dir("wqhelp-child");
  fs::copy_file(fs::path(KELVOR_SOURCE_DIR) / "data" / "zol.hlp", dir.path() / "zol.hlp");
  platform::Settings settings = dir.settings();
  settings.command.search_path = KELVOR_BINARY_DIR;
  settings.command.temp_folder = dir.path();
  int status = -1;
  Key after{};
  auto run = run_headless(settings, "{F1}{PgDn}{Esc}z", "", [&](platform::Pc& pc, const std::string&) {
    pc.keyboard().wait_key();
    status = platform::run_command_and_wait(pc, "wqhelp zol.hlp");
    after = pc.keyboard().wait_key();
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(after, Key::character('z'));
  // The caller's wait for F1; the help's first page, its second, its end;
  // the caller's wait for z; its end.
  ASSERT_EQ(run.dumps().size(), 6u);
  EXPECT_EQ(run.rows(1)[0].substr(0, 40), "                      ZOLPAD - THE SCRIP");
  EXPECT_EQ(run.rows(2)[24].substr(0, 30), " ZOL.HLP   lines 25-48 of 88  ");
  EXPECT_EQ(joined_screen(run, 4), std::string(25, '\n'));
}

}  // namespace
}  // namespace kelvor::test
