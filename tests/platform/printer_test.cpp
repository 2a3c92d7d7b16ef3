/*
 * Sends bytes to a printer whose sink is a file path or, after a leading '|', a shell command, and
 * compares what arrived with what was written. Faults are caught as numbers: 25 where the device
 * fails, with 0 standing for none. A job runs from its first write to its close, and a command's
 * failure may show at either, so the command tests accept the first fault from both. The helpers
 * that read files and signals come from the test support headers.
 */
#include "platform/printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/failure.h"
#include "tests/support/child_signals.h"
#include "tests/support/failure_of.h"
#include "tests/support/files.h"

namespace kelvor::platform {
namespace {

using kelvor::test::failure_of;
using kelvor::test::file_bytes;
using kelvor::test::TempDir;
using kelvor::test::write_file;

namespace fs = std::filesystem;

TEST(PrinterSpool, IsAppendedJobAfterJobAndALinkIsRefused) {
  TempDir dir;
  const fs::path spool = dir.path() / "spool.txt";
  // The spool has text before the printer opens it, so opening it with truncation would show as a
  // lost line.
  write_file(spool, "earlier\r\n");
  {
    Printer printer(PrinterSettings{spool.string()});
    printer.write("one\r\n");
    printer.close();
    // This job starts after a close and has none of its own: its byte must be in the file once the
    // block's end has destroyed the printer.
    printer.write("\f");
  }
  EXPECT_EQ(file_bytes(spool), "earlier\r\none\r\n\f");

  TempDir outside;
  write_file(outside.path() / "target.txt", "keep");
  fs::create_symlink(outside.path() / "target.txt", dir.path() / "link.txt");
  // The second link points at a file that does not exist. Opening through it for append would
  // create new.txt outside the folder, which the last check rules out.
  fs::create_symlink(outside.path() / "new.txt", dir.path() / "dangling.txt");
  for (const char* name : {"link.txt", "dangling.txt"}) {
    Printer printer(PrinterSettings{(dir.path() / name).string()});
    EXPECT_EQ(failure_of([&] { printer.write("x"); }), 25) << name;
  }
  EXPECT_EQ(file_bytes(outside.path() / "target.txt"), "keep");
  EXPECT_FALSE(fs::exists(outside.path() / "new.txt"));
}

struct CommandCase {
  const char* name;
  const char* command;  // run in the test's folder
  int fault;            // the first failure of the job, at a write or at its close
};

class PrintCommands : public ::testing::TestWithParam<CommandCase> {};

// Larger than a pipe holds, so that a command that stops reading leaves
// some of it behind.
const std::string& job() {
  // Built on the first call and then shared by the parameter cases. It lives until the program
  // ends, so the slices handed to write stay valid.
  static const std::string bytes = [] {
    std::string s;
    for (int i = 0; s.size() < 300000; ++i) s += "line " + std::to_string(i) + "\r\n";
    return s;
  }();
  return bytes;
}

TEST_P(PrintCommands, AFailedJobIsADeviceFault) {
  const CommandCase& c = GetParam();
  TempDir dir;
  PrinterSettings settings;
  // The cd puts out.txt in the temporary folder, and the && keeps the command behind it from
  // writing elsewhere if the cd fails.
  settings.sink = std::string("|cd '") + dir.path().string() + "' && " + c.command;
  settings.command_log = (dir.path() / "log.txt").string();
  Printer printer(settings);
  int fault = 0;
  // How many writes succeed before a command's end is noticed depends on timing, so the loop stops
  // at the first fault, whichever write it comes from.
  for (std::size_t at = 0; at < job().size() && fault == 0; at += 4096) {
    fault = failure_of([&] { printer.write(std::string_view(job()).substr(at, 4096)); });
  }
  // A cat meets the end of its input only at the close, so the case with exit 1 can show its
  // status only here.
  if (fault == 0) fault = failure_of([&] { printer.close(); });
  EXPECT_EQ(fault, c.fault);
  if (c.fault == 0) {
    EXPECT_EQ(file_bytes(dir.path() / "out.txt"), job());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PrintCommands,
                         ::testing::Values(CommandCase{"reads_everything", "cat > out.txt", 0},
                                           CommandCase{"exits_with_a_failure", "cat > out.txt; exit 1", 25},
                                           CommandCase{"never_reads", "true", 25},
                                           CommandCase{"stops_reading", "head -c 100 > /dev/null", 25},
                                           CommandCase{"is_killed", "kill -9 $$", 25},
                                           CommandCase{"cannot_start", "kelvor-no-such-command", 25}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(PrintCommand, ItsOwnOutputGoesToTheLogAndItStartsWithEverySignalAtItsDefault) {
  TempDir dir;
  PrinterSettings settings;
  // The cat comes first so that the echoes run only after the whole job has been read.
  settings.sink = std::string("|cat > /dev/null; echo printed; echo complaint >&2; ") + kelvor::test::kReportSignals;
  settings.command_log = (dir.path() / "log.txt").string();
  // Text already in the log shows that the command's output is appended.
  write_file(settings.command_log, "before\n");
  kelvor::test::ParentSignals parent;
  Printer printer(settings);
  printer.write("page\f");
  printer.close();
  const std::string log = file_bytes(settings.command_log);
  // Everything before the first "Sig" is compared exactly; the signal report behind it is parsed
  // separately.
  EXPECT_EQ(log.substr(0, log.find("Sig")), "before\nprinted\ncomplaint\n");
  kelvor::test::ChildSignals child = kelvor::test::child_signals(log);
  EXPECT_EQ(child.blocked, 0u);
  EXPECT_EQ(child.ignored, 0u);
}

}  // namespace
}  // namespace kelvor::platform
