#include <gtest/gtest.h>

#include <string>

#include "editor/start_up.h"
#include "editor/trap.h"
#include "platform/program_runner.h"
#include "tests/editor/zolpad_run.h"

namespace kelvor::test {
namespace {

// The first screen that shows the report, -1 when none does.
int first_report(const HeadlessRun& run) {
  for (size_t i = 0; i < run.dumps().size(); ++i)
    if (run.rows(static_cast<int>(i))[14].find("Error...") != std::string::npos) return static_cast<int>(i);
  return -1;
}

// The report screen's rows 15 to 20 for an error number.
void expect_report(const std::vector<std::string>& rows, const std::string& number_row, const std::string& last_row) {
  EXPECT_EQ(rows[14], padded(std::string(29, ' ') + "Error..."));
  EXPECT_EQ(rows[15], padded(""));
  EXPECT_EQ(rows[16], padded(""));
  EXPECT_EQ(rows[17], padded(number_row));
  EXPECT_EQ(rows[18], padded(""));
  EXPECT_EQ(rows[19], padded(last_row));
  for (int r : {0, 1, 13}) EXPECT_EQ(rows[r], padded("")) << "row " << r + 1;
}

TEST(ZolpadTrap, ARowStoredPastLine1500IsErrorNineAndEditingGoesOnFromLine1) {
  ZolpadRun zolpad("trap-9");
  // 137 PgDn put the cursor row on line 1508; leaving the typed row stores it.
  int line_count = -1;
  auto run = zolpad.run("{F3}{Right}" + times(137, "{PgDn}") + "x{Down}{Enter}", numbered_lines(3),
                        [&](const editor::Editor& e) { line_count = e.document.line_count(); });
  const int report = first_report(run);
  expect_report(run.rows(report), "Error  9   Ref: 0", "Press Enter:");
  EXPECT_EQ(cursor_of(run, report), std::make_pair(20, 14));
  // Back at the document from line 1, the cursor where it was, the typed row gone.
  EXPECT_EQ(run.screen_row(2).substr(0, 7), "line 1 ");
  EXPECT_EQ(run.screen_row(5).substr(79), "\x1B");
  EXPECT_EQ(cursor_of(run), std::make_pair(2, 3));
  EXPECT_EQ(run.screen_row(1).substr(11, 9), "  1 , 3  ");
  EXPECT_EQ(line_count, 3);
}

// Lines typed below the end of a document, each of 70 characters, until the
// store is full.
const std::string kRowsUntilFull = times(20, std::string(70, 'x') + "{Down}{Home}") + "{Enter}";

// A field text that leaves about 500 bytes of the store free for the document.
std::function<void(editor::Editor&)> nearly_full_store(int lines) {
  return [lines](editor::Editor& e) {
    numbered_lines(lines)(e);
    e.field_text = std::string(e.text_store.free_bytes() - 1000, 'f');
  };
}

// The line number on the title row of the screen before the report.
int line_before_report(const HeadlessRun& run) {
  const int report = first_report(run);
  return report > 0 ? std::stoi(run.rows(report - 1)[0].substr(12, 5)) : -1;
}

TEST(ZolpadTrap, OutOfMemoryDropsTheLastTwentyLines) {
  ZolpadRun zolpad("trap-14");
  int line_count = -1;
  std::size_t free_bytes = 0;
  // From line 31, the first line below the end.
  auto run = zolpad.run("{F3}{C-F4}" + times(11, "{Down}") + kRowsUntilFull, nearly_full_store(30),
                        [&](const editor::Editor& e) {
                          line_count = e.document.line_count();
                          free_bytes = e.text_store.free_bytes();
                        });
  const int failed_on = line_before_report(run);
  ASSERT_GT(failed_on, 31);
  const int report = first_report(run);
  expect_report(run.rows(report), "Error  14   Ref: 0", "OUT OF MEMORY, LAST LINES LOST Press Enter:");
  // The count when the store failed was the line above the failing row.
  EXPECT_EQ(line_count, failed_on - 1 - 20);
  EXPECT_GT(free_bytes, 20u * 10);
  EXPECT_EQ(run.screen_row(2).substr(0, 7), "line 1 ");
}

TEST(ZolpadTrap, OutOfMemoryWithFewerThanTwentyLinesEmptiesTheDocument) {
  ZolpadRun zolpad("trap-14-short");
  int line_count = -1;
  auto run = zolpad.run("{F3}{Down}{Down}" + kRowsUntilFull, nearly_full_store(2),
                        [&](const editor::Editor& e) { line_count = e.document.line_count(); });
  ASSERT_GT(line_before_report(run), 3);
  ASSERT_LT(line_before_report(run), 20);
  EXPECT_EQ(line_count, 0);
  EXPECT_EQ(run.screen_row(2), std::string(79, ' ') + "\x1B");
}

TEST(ZolpadTrap, SavingErrorsEndTheProgram) {
  using platform::ErrorNumber;
  for (ErrorNumber error : {ErrorNumber::DiskFull, ErrorNumber::BadFileName, ErrorNumber::TooManyFiles}) {
    ZolpadRun zolpad("trap-saving");
    zolpad.add("KELVOR2.INI", "A:\\KELVOR\\\r\n 79 \r\n\r\n 7 , 0 \r\n 0 , 7 \r\n");
    auto run = run_headless(zolpad.dir.settings(), "{Enter}a,b{Enter}ok{Enter}", "",
                            [&](platform::Pc& pc, const std::string&) {
                              editor::Editor editor(pc);
                              editor::read_setup_file(editor);
                              editor::name_journal_files(editor);
                              editor::error_handler(editor, error);
                            });
    const std::string number = std::to_string(static_cast<int>(error));
    EXPECT_EQ(run.status, 0);
    // Screens: the report's wait for Enter, then the item input and its Redo.
    auto rows = run.rows(1);
    expect_report(rows, "Error  " + number + "   Ref: 0", "Press Enter:");
    EXPECT_EQ(rows[20], padded("Error saving. File A:\\KELVOR\\file2.BUF may contain info."));
    EXPECT_EQ(rows[21], padded("Press Enter:"));
    EXPECT_EQ(rows[22], padded("?"));
    EXPECT_TRUE(screen_shows(run, "? a,b\nRedo from start\n? ok"));
    EXPECT_EQ(run.screen_row(1), std::string(80, ' '));
  }
}

}  // namespace
}  // namespace kelvor::test
