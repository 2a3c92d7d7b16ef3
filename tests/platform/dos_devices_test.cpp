// Names that DOS treats as devices open the device wherever a program opens
// a file by name: the console, the null device, the printer, and serial
// ports that are not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dos.h"
#include "platform/pc.h"
#include "platform/settings.h"
#include "tests/support/failure_of.h"
#include "tests/support/files.h"

namespace kelvor::platform {
namespace {

using kelvor::test::failure_of;
using kelvor::test::file_bytes;
using kelvor::test::TempDir;

namespace fs = std::filesystem;

// Each test builds its PC through pc(), without a visible screen. The drive and the printer's
// spool file live in separate temporary folders, so drive_holds_only_sub can treat an entry
// besides SUB as a stray file made from a device name.
class DosDevices : public ::testing::Test {
 protected:
  std::unique_ptr<Pc> pc(const std::string& keys = "") {
    Settings s;
    s.display.headless = true;
    s.display.key_script = keys;
    s.dos.drives['C'] = drive_.path();
    s.printer.sink = (printer_.path() / "spool.txt").string();
    // SUB has to exist because the folder before a device name is still checked: SUB\PRN prints,
    // while NOSUCH\NUL fails with 76.
    fs::create_directories(drive_.path() / "SUB");
    return Pc::create(s);
  }
  std::string row(Pc& p, int r) {
    std::string s;
    for (int c = 1; c <= 80; ++c) s += static_cast<char>(p.screen().char_at(r, c));
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an
    // empty string.
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  // Nothing a device name opens is a host file on the drive.
  bool drive_holds_only_sub() const {
    auto it = fs::directory_iterator(drive_.path());
    // The end check comes first, as an iterator at the end must not be dereferenced; an empty
    // drive therefore gives false.
    return it != fs::directory_iterator() && it->path().filename() == "SUB" && ++it == fs::directory_iterator();
  }

  TempDir drive_, printer_;
};

TEST_F(DosDevices, NulSwallowsWhatIsWrittenAndReadsAsAnEmptyFile) {
  auto p = pc();
  for (const char* name : {"NUL", "nul.txt", "Nul:", "C:\\SUB\\NUL.DAT", "..\\nul"}) {
    FileChannel& out = p->dos().open(1, name, FileMode::Output);
    EXPECT_TRUE(out.is_device()) << name;
    out.print_line("gone");
    p->dos().close(1);
    p->dos().open(2, name, FileMode::Append).print_line("gone too");
    p->dos().close(2);
    FileChannel& in = p->dos().open(3, name, FileMode::Input);
    EXPECT_TRUE(in.at_end()) << name;
    EXPECT_EQ(failure_of([&] { in.read_line(); }), 62) << name;
    p->dos().close(3);
  }
  EXPECT_TRUE(drive_holds_only_sub());
}

TEST_F(DosDevices, ConWritesToTheScreenAndReadsTypedLines) {
  // The backspace takes the c off sec, and cond completes it to second; the third line holds
  // Ctrl-Z alone.
  auto p = pc("first{Enter}sec{Bksp}cond{Enter}\x1A{Enter}");
  FileChannel& out = p->dos().open(1, "CON", FileMode::Output);
  out.print_line("to the screen");
  out.put_text("and on");
  p->dos().close(1);
  EXPECT_EQ(row(*p, 1), "to the screen");
  EXPECT_EQ(row(*p, 2), "and on");

  // Typed lines echo at the cursor, so it moves to row 5 first, clear of the output in rows 1 and
  // 2.
  p->screen().locate(5, 1);
  FileChannel& in = p->dos().open(2, "con.txt", FileMode::Input);
  EXPECT_EQ(in.read_line(), "first");
  EXPECT_EQ(in.read_line(), "second");
  EXPECT_TRUE(in.at_end());  // Ctrl-Z ends the file
  EXPECT_EQ(row(*p, 5), "first");
  EXPECT_EQ(row(*p, 6), "second");
  EXPECT_EQ(row(*p, 7), "^Z");
  EXPECT_TRUE(drive_holds_only_sub());
}

TEST_F(DosDevices, PrinterNamesPrintAndSerialPortsAreUnavailable) {
  auto p = pc();
  for (const char* name : {"PRN", "lpt1.txt", "LPT2:", "lpt3", "SUB\\PRN"}) {
    // Each name is opened and closed by itself, yet the spool file gathers the five lines in
    // order.
    p->dos().open(1, name, FileMode::Output).print_line(name);
    p->dos().close(1);
  }
  EXPECT_EQ(file_bytes(printer_.path() / "spool.txt"), "PRN\r\nlpt1.txt\r\nLPT2:\r\nlpt3\r\nSUB\\PRN\r\n");

  struct Case {
    const char* name;
    FileMode mode;
    int error;
  };
  // Serial ports fail with 68 in each mode tried; a printer opened for Input or Random, and CON or
  // NUL for Random, with 54. The rest of the name still counts: an unknown folder gives 76, an
  // unset drive 71 and a second point 64.
  const Case cases[] = {
      {"AUX", FileMode::Output, 68},      {"com1", FileMode::Input, 68},     {"COM4:", FileMode::Append, 68},
      {"com2.dat", FileMode::Output, 68}, {"LPT1", FileMode::Input, 54},     {"PRN", FileMode::Random, 54},
      {"CON", FileMode::Random, 54},      {"NUL", FileMode::Random, 54},     {"NOSUCH\\NUL", FileMode::Output, 76},
      {"B:NUL", FileMode::Output, 71},    {"NUL.A.B", FileMode::Output, 64},
  };
  for (const Case& c : cases) EXPECT_EQ(failure_of([&] { p->dos().open(1, c.name, c.mode); }), c.error) << c.name;
  // A device is no file to delete, rename or tell apart as existing.
  EXPECT_EQ(failure_of([&] { p->dos().kill("NUL.TXT"); }), 64);
  EXPECT_EQ(failure_of([&] { p->dos().rename("CON", "X"); }), 64);
  EXPECT_FALSE(p->dos().exists("nul"));
  // The device's bare name replaces drive, folder and extension.
  EXPECT_EQ(p->dos().full_name("c:\\sub\\nul.txt"), "NUL");
  EXPECT_TRUE(drive_holds_only_sub());
}

}  // namespace
}  // namespace kelvor::platform
