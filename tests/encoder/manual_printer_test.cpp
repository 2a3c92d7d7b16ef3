/*
 * Runs the manual printer on a headless PC with scripted keys and compares the exact bytes that
 * reach a file, the printer sink or a print command, along with the progress track and the failure
 * message on the screen. Tests that print first write ORDER and ZOLDOC.ENC into a scratch folder;
 * a failure case may leave one out or spoil it. Most go through the desk started with /DOC, while
 * the track tests call print_manual alone, as the desk clears the screen when it ends. The last
 * test compares the manual encoded by the build with its source text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "encoder/encoded_file.h"
#include "encoder/manual_printer.h"
#include "tests/desk/desk_run.h"
#include "tests/support/files.h"
#include "tests/support/sound_log.h"

namespace kelvor::test {
namespace {

namespace fs = std::filesystem;

const std::string kOrder = "ORDER FORM\r\nName: ____\r\n";

std::string encoded(const std::string& text, const char* password = "manual") {
  return encoder::encode_text(text, encoder::derive_password_key(password));
}

// The printer alone, so that the screen it leaves behind can be read.
HeadlessRun run_printer(const platform::Settings& settings, const std::string& keys) {
  return run_headless(settings, keys, "/DOC", [](platform::Pc& pc, const std::string& tail) {
    desk::ZolDesk desk(pc, tail);
    encoder::print_manual(desk);
  });
}

TEST(ManualPrinter, AFileDestinationGetsABlankLineOrderAFormFeedAndTheDecodedManual) {
  ScratchDir dir("doc-file");
  write_file(dir.path() / "ORDER", kOrder);
  const std::string manual = "KELVOR MANUAL\r\n\r\n  Tabs\tand  runs:  ==========\r\n";
  write_file(dir.path() / "ZOLDOC.ENC", encoded(manual));
  auto run = run_zoldesk(dir.settings(), "out.prn{Enter}", "/DOC");
  EXPECT_EQ(run.status, 0);
  // The tab, the double blanks and the run of equals signs must come back byte for byte, so
  // whatever the encoding makes of runs has to be undone. The name typed in lower case is created
  // in upper case.
  EXPECT_EQ(file_bytes(dir.path() / "OUT.PRN"), "\r\n" + kOrder + "\f" + manual);
  // rows(0) is the screen as it stood at the wait for the first key, with its rows counted from 0;
  // screen_row counts from 1 and reads the screen left at the end.
  EXPECT_EQ(run.rows(0)[0].substr(0, 33), "PRINT DOCUMENTATION TO: [LPT1:]: ");
  // The desk clears the screen and ends when the printer returns.
  EXPECT_EQ(run.screen_row(10), std::string(80, ' '));
}

TEST(ManualPrinter, AnEmptyLineMeansThePrinterWhichTakesTheRawBytes) {
  ScratchDir dir("doc-lpt");
  platform::Settings settings = dir.settings();
  settings.printer.sink = (dir.path() / "spool.bin").string();
  write_file(dir.path() / "ORDER", "");  // an empty ORDER: the blank line and the form feed alone
  // The literal is split because a hex escape takes in every hex digit behind it: unsplit, \x1B
  // and E would be read as the one value 0x1BE.
  const std::string manual =
      "one\x1B"
      "E\r\ntwo\r\n";
  write_file(dir.path() / "ZOLDOC.ENC", encoded(manual));
  auto run = run_zoldesk(settings, "{Enter}", "/DOC");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(file_bytes(dir.path() / "spool.bin"), "\r\n\f" + manual);

  // A print command gets the same bytes on its input, under any of the
  // printer's names.
  for (const char* name : {"LPT1:", "lpt2:", "PRN"}) {
    settings.printer.sink = "|cat > '" + (dir.path() / "piped.bin").string() + "'";
    auto piped = run_zoldesk(settings, std::string(name) + "{Enter}", "/DOC");
    EXPECT_EQ(piped.status, 0) << name;
    EXPECT_EQ(file_bytes(dir.path() / "piped.bin"), "\r\n\f" + manual) << name;
  }
}

TEST(ManualPrinter, TheTrackShowsTheFractionOfTheFileRead) {
  ScratchDir dir("doc-track");
  write_file(dir.path() / "ORDER", kOrder);
  // A 17-byte header and two lines of 1000 characters: after the first
  // 1002 of 2021 bytes the cell at 0.4958 x 50 + 10 = 34.8, column 35; after
  // the second the fraction 0.9916 passes 0.99 and becomes 1, column 60,
  // over the colon. The columns jumped over keep their shade.
  std::string line;
  for (int i = 0; i < 1000; ++i) line += static_cast<char>('a' + i % 10);
  const std::string enc = encoded(line + "\r\n" + line + "\r\n");
  // The letters cycle from a to j, so there is no run to shorten, and 17 + 2 x 1002 = 2021. The
  // columns below are worked out from this size, so another size has to stop the test here.
  ASSERT_EQ(enc.size(), 2021u);
  write_file(dir.path() / "ZOLDOC.ENC", enc);
  auto run = run_printer(dir.settings(), "out.prn{Enter}");
  EXPECT_EQ(run.status, 0);
  std::string track = "PRINTING:" + std::string(50, '\xB0') + ":";
  // The index is the column less 1. "PRINTING:" fills columns 1 to 9, the 50 cells 10 to 59 and
  // the colon 60, so column 35 is index 34, and index 59 replaces the colon.
  track[34] = '\xDB';
  track[59] = '\xDB';
  EXPECT_EQ(run.screen_row(10).substr(0, 60), track);
  EXPECT_EQ(run.screen_row(10).substr(64, 8), "100.00% ");
  EXPECT_EQ(run.pc->screen().attr_at(10, 35), 0x1E);
  EXPECT_EQ(run.pc->screen().attr_at(10, 60), 0x1E);
  EXPECT_EQ(run.screen_row(25).substr(0, 24), "PRESS ESC TO STOP PRINT ");
}

TEST(ManualPrinter, AOneLineManualStopsShortWhenTheHeaderIsALargePart) {
  ScratchDir dir("doc-short");
  write_file(dir.path() / "ORDER", kOrder);
  // 17 header bytes and 4 of the line: 4 / 21 = 0.1905, column 19.5 -> 20.
  write_file(dir.path() / "ZOLDOC.ENC", encoded("Hi\r\n"));
  auto run = run_printer(dir.settings(), "out.prn{Enter}");
  std::string track = "PRINTING:" + std::string(50, '\xB0') + ":";
  track[19] = '\xDB';
  EXPECT_EQ(run.screen_row(10).substr(0, 60), track);
  EXPECT_EQ(run.screen_row(10).substr(64, 8), " 19.05% ");
}

TEST(ManualPrinter, EscStopsBetweenLinesAndOtherKeysUseUpARound) {
  ScratchDir dir("doc-esc");
  write_file(dir.path() / "ORDER", kOrder);
  write_file(dir.path() / "ZOLDOC.ENC", encoded("first\r\nsecond\r\nthird\r\n"));
  // One key is taken before each line, and the order form and form feed have gone out before the
  // first of these tests. With "x{Esc}" the x uses up the round before "first" and Esc is met
  // before "second", so one line is printed.
  struct Case {
    const char* keys;
    const char* printed;
  } cases[] = {
      {"out.prn{Enter}{Esc}", ""},
      {"out.prn{Enter}x{Esc}", "first\r\n"},
      {"out.prn{Enter}xy{Esc}", "first\r\nsecond\r\n"},
  };
  for (const auto& c : cases) {
    auto run = run_zoldesk(dir.settings(), c.keys, "/DOC");
    EXPECT_EQ(run.status, 0) << c.keys;
    EXPECT_EQ(file_bytes(dir.path() / "OUT.PRN"), "\r\n" + kOrder + "\f" + c.printed) << c.keys;
    // The message covers the Esc line; the screen stays as it is.
    EXPECT_EQ(run.screen_row(25), "Print Terminated" + std::string(64, ' ')) << c.keys;
    EXPECT_EQ(run.screen_row(10).substr(0, 9), "PRINTING:") << c.keys;
  }
}

struct FailureCase {
  const char* name;
  std::optional<std::string> order;   // nullopt: no ORDER
  std::optional<std::string> manual;  // nullopt: no ZOLDOC.ENC
  const char* destination;
  int printer_fault;
  std::string sent;               // what the destination holds afterwards
  const char* command = nullptr;  // a print command (run in the folder) as the printer
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ManualPrinterFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ManualPrinterFailures, BeepShowTheOneMessageWaitAndEnd) {
  const FailureCase& c = GetParam();
  ScratchDir dir("doc-fail");
  SoundLog sounds;
  platform::Settings settings = dir.settings();
  settings.printer.sink = (dir.path() / "spool.bin").string();
  settings.printer.fault = c.printer_fault;
  // This replaces the file sink set above. The cd makes a relative name in the command, such as
  // spool.bin, land in the scratch folder, where the result is looked for.
  if (c.command) settings.printer.sink = "|cd '" + dir.path().string() + "' && " + c.command;
  settings.speaker.log_path = sounds.path();
  if (c.order) write_file(dir.path() / "ORDER", *c.order);
  if (c.manual) write_file(dir.path() / "ZOLDOC.ENC", *c.manual);
  // The Enter at the message comes late, so that no test of Esc between
  // lines takes it.
  auto run = run_zoldesk(settings, std::string(c.destination) + "{Enter}{wait 1}{Enter}", "/DOC");
  EXPECT_EQ(run.status, 0);
  // The last dump is the screen at the end, so the one before it was taken while the final Enter
  // was awaited, with the message still up.
  auto before_enter = run.rows(static_cast<int>(run.dumps().size()) - 2);
  EXPECT_EQ(before_enter[24].substr(0, 70), "File named ORDER or ZOLDOC.ENC not found or PRINT ERROR. Press Enter: ");
  EXPECT_EQ(sounds.text().substr(0, 4), "beep");
  fs::path out = std::string(c.destination).empty() ? dir.path() / "spool.bin" : dir.path() / "OUT.PRN";
  EXPECT_EQ(file_bytes(out), c.sent);
}

const std::string kManual = "line one\r\n";

// A missing input file leaves the destination empty, since both are needed before anything is
// sent; a manual that cannot be decoded is noticed only after the order form and form feed.
// Expansion fails line by line, so the good first line is already out. A print command that took
// every byte still counts as failed when it exits with 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ManualPrinterFailures,
    ::testing::Values(FailureCase{"no_order", std::nullopt, encoded(kManual), "out.prn", 0, ""},
                      FailureCase{"no_manual", kOrder, std::nullopt, "out.prn", 0, ""},
                      FailureCase{"bad_destination", kOrder, encoded(kManual), "a*b", 0, ""},
                      FailureCase{"manual_not_encoded", kOrder, "plain text\r\n", "out.prn", 0, "\r\n" + kOrder + "\f"},
                      FailureCase{"empty_manual", kOrder, "", "out.prn", 0, "\r\n" + kOrder + "\f"},
                      FailureCase{"line_cannot_be_expanded", kOrder, encoded(kManual) + "ab\xFB\r\n", "out.prn", 0,
                                  "\r\n" + kOrder + "\f" + kManual},
                      FailureCase{"printer_out_of_paper", kOrder, encoded(kManual), "", 27, ""},
                      FailureCase{"printer_timeout", kOrder, encoded(kManual), "LPT1:", 24, ""},
                      FailureCase{"print_command_fails", kOrder, encoded(kManual), "", 0,
                                  "\r\n" + kOrder + "\f" + kManual, "cat > spool.bin; exit 1"},
                      FailureCase{"print_command_reads_nothing", kOrder, encoded(kManual), "PRN", 0, "", "true"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ManualPrinter, TheBuiltManualDecodesToItsSource) {
  std::string source = file_bytes(fs::path(KELVOR_SOURCE_DIR) / "docs/manual.txt");
  std::string built = file_bytes(fs::path(KELVOR_BINARY_DIR) / "data/ZOLDOC.ENC");
  ASSERT_FALSE(built.empty()) << "the build did not encode the manual";
  ASSERT_TRUE(encoder::is_encoded_header(built));
  // The encoded manual has CRLF line ends whatever the source uses, so the source is cut into
  // lines and joined again the same way before the comparison.
  std::string lines;
  for (auto line : encoder::text_lines(source)) lines += std::string(line) + "\r\n";
  EXPECT_EQ(encoder::decode_text(built), lines);
  // Printed lines fit the 80-column printer.
  for (auto line : encoder::text_lines(source)) EXPECT_LE(line.size(), 80u) << line;
}

}  // namespace
}  // namespace kelvor::test
