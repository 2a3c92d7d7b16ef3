/*
 * Runs the banner program from its menu with scripted keys and checks the screens, the printed
 * bytes and the files it writes. A fixture gives each test a scratch drive and sends the printer
 * into a file there, so one run can be checked from all three sides. Expected banners are composed
 * with the program's own banner functions; the tests therefore check where a banner goes and what
 * surrounds it, while the title letters are spelled out by hand. The later tests provoke printer,
 * disk and number errors and follow the program through its recovery screen to a fresh start.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "banner/bannerx.h"
#include "banner/composition.h"
#include "tests/support/files.h"
#include "tests/support/headless_run.h"
#include "tests/support/sound_log.h"

namespace kelvor::test {
namespace {

// Three bytes in UTF-8, whereas files and the printer receive the single byte 178, written '\xB2'
// below. Screen and file expectations must not be mixed.
const std::string kBlock = "\xE2\x96\x93";  // code 178 as the dumps show it

// A scratch drive C with the printer spooled into it.
class BannerxRun : public ::testing::Test {
 protected:
  // The hook gets the machine before the program is built on it, which lets a test arm a fault
  // that the first write already meets.
  HeadlessRun run(const std::string& keys, std::function<void(platform::Pc&)> before = {}) {
    return run_headless(settings_, keys, "", [&](platform::Pc& pc, const std::string&) {
      // Most tests pass no hook, and calling an empty std::function would throw.
      if (before) before(pc);
      banner::Bannerx program(pc);
      program.run_banner();
    });
  }
  std::string printed() const { return file_bytes(dir_.path() / "printer.out"); }
  std::string file(const char* name) const { return file_bytes(dir_.path() / name); }

  // Must stay above settings_, whose initialiser uses it: members are set up in the order of their
  // declaration.
  ScratchDir dir_{std::string("bannerx-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
  // Filled by a lambda called on the spot, so that the printer is redirected before any test body
  // runs. A test may still change the settings before its first run.
  platform::Settings settings_ = [this] {
    platform::Settings s = dir_.settings();
    s.printer.sink = (dir_.path() / "printer.out").string();
    return s;
  }();
};

// In a file every row is followed by a blank and a line end, and a line with a single blank closes
// the banner. The message is prepared first, as the program does it, which turns small letters
// into capitals.
std::string banner_file_of(const std::string& message, char output = static_cast<char>(178)) {
  std::string out;
  for (const std::string& row : banner::compose_banner_rows(banner::prepare_message_text(message), output))
    out += row + " \r\n";
  return out + " \r\n";
}

// The printer gets the same rows without the extra blank, and an empty line at the end.
std::string printed_banner_of(const std::string& message) {
  std::string out;
  for (const std::string& row : banner::compose_banner_rows(banner::prepare_message_text(message), '\xB2'))
    out += row + "\r\n";
  return out + "\r\n";
}

// Stops just before the current output character, so each test can add the character it expects
// there.
constexpr const char* kMenu =
    "\nNote:Output to 80 column printer or screen limited to 11 characters.\n"
    "\n"
    "Output to     (S)creen\n"
    "              (P)rinter\n"
    "              (F)ile\n"
    "              (O)utput character specification currently = ";

TEST_F(BannerxRun, TitleAndMenu) {
  auto r = run("E{Enter}");
  EXPECT_EQ(r.status, 0);
  // The first dump is taken when the program first waits for a key, with the title and menu
  // complete.
  auto rows = r.rows(0);
  // The program's name in banner letters, X for a block.
  const std::string title[] = {
      "XXXX    XXX   X   X  X   X  XXXXX  XXXX   X   X  ", "X   X  X   X  XX  X  XX  X  X      X   X   X X   ",
      "X   X  X   X  XX  X  XX  X  X      X   X   X X   ", "XXXX   X   X  X X X  X X X  XXXX   XXXX     X    ",
      "X   X  XXXXX  X  XX  X  XX  X      X X     X X   ", "X   X  X   X  X  XX  X  XX  X      X  X    X X   ",
      "XXXX   X   X  X   X  X   X  XXXXX  X   X  X   X  ",
  };
  for (int i = 0; i < 7; ++i) {
    // Built up bytewise, since a block is three bytes long but one column wide; the comparison
    // then cuts the row to that many bytes.
    std::string expected;
    for (char c : title[i]) expected += c == 'X' ? kBlock : " ";
    EXPECT_EQ(rows[i].substr(0, expected.size()), expected) << "row " << i + 1;
  }
  EXPECT_EQ(rows[9].substr(30, 19), "BANNERX Version 2.0");
  // Starts at the note, as the title above it was compared on its own.
  EXPECT_EQ(joined_screen(r, 0).substr(joined_screen(r, 0).find("\nNote")),
            std::string(kMenu) + kBlock +
                " = ASCII  178\n"
                "              (C)hange printer options\n"
                "              (T)op of Form on Printer\n"
                "              (E)nd\n"
                "\n"
                "Enter option\n\n\n\n");
  // Row and column are counted from 1: the prompt is on row 22, and its 12 letters and a blank put
  // the cursor in column 14.
  EXPECT_NE(r.dumps()[0].find("cursor 22 14 shown"), std::string::npos);
}

TEST_F(BannerxRun, OnlyAWholeOptionLetterCounts) {
  // A longer word, an empty line, a letter behind a blank and an unknown letter are all refused.
  // Neither the first letter of a word nor a trimmed answer is enough, though small letters are
  // accepted elsewhere.
  auto r = run(answers({"Printer", "", " s", "x", "E"}));
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(screen_shows(r, "ENTER MESSAGE"));
  EXPECT_TRUE(screen_shows(r, "Enter option Printer\n" + std::string(kMenu)));
  EXPECT_TRUE(screen_shows(r, "Enter option  s\n" + std::string(kMenu)));
}

TEST_F(BannerxRun, MessageOnTheScreen) {
  auto r = run(answers({"S", "Hi", "E"}));
  EXPECT_EQ(r.status, 0);
  // Blanked option rows, three new lines, the prompt, an empty row, the banner.
  const std::string screen = joined_screen(r, -1);
  std::string banner;
  // Composed with "X" because the output character is a single byte, and swapped for the
  // three-byte block afterwards.
  for (const std::string& row : banner::compose_banner_rows("HI", 'X')) {
    std::string shown;
    for (char c : row) shown += c == 'X' ? kBlock : " ";
    // The dumped screen has no blanks at the ends of its rows, so they are cut here too; a wholly
    // blank row becomes empty.
    shown.erase(shown.find_last_not_of(' ') + 1);
    banner += shown + "\n";
  }
  EXPECT_NE(screen.find("\n ENTER MESSAGE :  Hi\n\n" + banner + "\n" + kMenu), std::string::npos) << screen;
  EXPECT_TRUE(printed().empty());
  // The prompt in black on white, the two blanks behind it white on black.
  for (size_t i = 0; i < r.dumps().size(); ++i) {
    const auto rows = r.rows(static_cast<int>(i));
    for (int row = 0; row < 25; ++row) {
      if (rows[row].rfind(" ENTER MESSAGE :", 0) != 0) continue;
      const std::string& dump = r.dumps()[i];
      // Each row of colours is 160 hex digits and a line end, hence the step of 161.
      const std::string attrs = dump.substr(dump.find("--\n") + 3 + 161 * row, 160);
      // The prompt with its leading blank is 16 columns, or 32 digits, and the two blanks add 4
      // more, which makes 36.
      EXPECT_EQ(attrs.substr(0, 36),
                "70707070707070707070707070707070"
                "0707");
      // The first dump with the prompt settles it; getting past the loops means that it was never
      // shown.
      return;
    }
  }
  ADD_FAILURE() << "no message prompt";
}

TEST_F(BannerxRun, MessageOnThePrinter) {
  // The second message goes to the screen and must leave no trace on the printer.
  auto r = run(answers({"p", "o 0", "S", "x", "E"}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(printed(), printed_banner_of("O 0"));
}

TEST_F(BannerxRun, FileIsNamedOnceAndThenAppendedTo) {
  auto r = run(answers({"F", "out.ban", "ab", "S", "zz", "f", "", "E"}));
  // An empty message still writes its rows and the closing line, so it is not skipped. "zz" went
  // to the screen and is missing here.
  EXPECT_EQ(r.status, 0);
  // The second F asks no name: the empty message goes behind the first banner.
  EXPECT_EQ(file("OUT.BAN"), banner_file_of("AB") + banner_file_of(""));
  EXPECT_TRUE(screen_shows(r, "\nPlease enter filename to write message to:? out.ban\n\n"));

  // A new run replaces the file.
  run(answers({"F", "OUT.BAN", "c", "E"}));
  // Only the banner of this run may be left, nothing from the two before it.
  EXPECT_EQ(file("OUT.BAN"), banner_file_of("C"));
}

TEST_F(BannerxRun, FileThatCannotBeCreated) {
  // No name at all, a folder that does not exist, and a character that names may not contain.
  const char* names[] = {"", "NOFOLDER\\X.BAN", "a*b"};
  for (const char* name : names) {
    // The "S" directly behind the name shows that the failure returns to the menu without asking
    // for a message.
    auto r = run(answers({"F", name, "S", "m", "E"}));
    EXPECT_EQ(r.status, 0) << name;
    EXPECT_TRUE(screen_shows(r, "\n\nError in file specification\n" + std::string(kMenu))) << name;
    EXPECT_TRUE(screen_shows(r, "ENTER MESSAGE :  m")) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "NOFOLDER"));
}

// Each case leaves the program with "E" and then compares everything that reached the printer.
TEST_F(BannerxRun, FormFeedAndPrinterCodes) {
  struct Case {
    std::string keys;
    // A std::string with an explicit length is needed where code 0 is sent, because a plain
    // literal would end there. "27.4" is rounded to 27, and an empty or blank answer sends
    // nothing, unlike "0". "x" and "1,2" are asked again before 66 sends "B".
    std::string bytes;
  } cases[] = {
      {answers({"T"}), "\f"},
      {answers({"C", "15"}), "\x0f"},
      {answers({"C", "27.4", "c", "0"}), std::string("\x1b\0", 2)},
      {answers({"C", "", "C", "   "}), ""},
      {answers({"C", "x", "1,2", "66"}), "B"},
  };
  for (const auto& c : cases) {
    // Takes away the output of the case before, so that only the bytes of this run are compared.
    std::filesystem::remove(dir_.path() / "printer.out");
    auto r = run(c.keys + answers({"E"}));
    EXPECT_EQ(r.status, 0) << c.keys;
    EXPECT_EQ(printed(), c.bytes) << c.keys;
  }
  auto r = run(answers({"C", "x", "15", "E"}));
  EXPECT_TRUE(screen_shows(r,
                           "\n\n\nSend printer an ASCII character (check printer specifications\n"
                           "This may be used to change the pitch of the printed character. If you\n"
                           "do not wish to send the printer a code, press ENTER.\n\n"
                           "Enter ASCII code number (for example 15) and press ENTER? x\nRedo from start\n? "));
  // The dialog's last prompt row loses its first 50 columns.
  EXPECT_NE(joined_screen(r, -1).find("Redo from start\n\n" + std::string(kMenu)), std::string::npos);
}

// The letters K and A act at once without Enter, and other keys are passed over. From the keyboard
// only the first character counts, so "ab" gives "a", and a quoted blank gives a blank. As a
// number, 300 is asked again and a fraction is rounded to a whole code. Code 12 is shown as "TOF",
// since the menu does not print it as a character.
TEST_F(BannerxRun, OutputCharacterDialog) {
  struct Case {
    const char* keys;
    const char* shown;  // as the menu shows it afterwards
    char banner;
  } cases[] = {
      {"kab{Enter}", "a = ASCII  97", 'a'},
      {"xK{Enter}\" \"{Enter}", "  = ASCII  32", ' '},
      {"A300{Enter}255.4{Enter}254.6{Enter}", "  = ASCII  255", '\xFF'},
      {"a65{Enter}", "A = ASCII  65", 'A'},
      {"a12{Enter}", "TOF = ASCII  12", '\x0c'},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(dir_.path() / "OUT.BAN");
    auto r = run(answers({"O"}) + c.keys + answers({"F", "OUT.BAN", "i", "E"}));
    EXPECT_EQ(r.status, 0) << c.keys;
    EXPECT_TRUE(screen_shows(r, std::string("(O)utput character specification currently = ") + c.shown + "\n"))
        << c.keys << joined_screen(r, -1);
    // The menu shows what was chosen; only the file proves that the banner is built from it.
    EXPECT_EQ(file("OUT.BAN"), banner_file_of("I", c.banner)) << c.keys;
  }
}

TEST_F(BannerxRun, OutputCharacterDialogScreens) {
  // F1 and "z" leave no mark on the screen, and the empty answer brings the same prompt once more.
  auto keyboard = run("O{Enter}{F1}zK{Enter}ab{Enter}E{Enter}");
  EXPECT_TRUE(screen_shows(keyboard, "Enter option O\nCurrent output character is " + kBlock +
                                         "\n\nInput new character from (K)eyboard or (A)scii number.KEYBOARD\n"
                                         "\nEnter output character ?\n\nEnter output character ? ab\n"));
  // The prompt row is blanked; the menu follows.
  EXPECT_NE(joined_screen(keyboard, -1).find("\nEnter output character ?\n\n\n" + std::string(kMenu) + "a = ASCII  97"),
            std::string::npos)
      << joined_screen(keyboard, -1);

  auto number = run(answers({"O", "A300", "x", "65", "E"}));
  // The refusals look different: a number out of range repeats the full prompt, while text that is
  // no number gets "Redo from start" and a bare question mark.
  EXPECT_TRUE(screen_shows(number,
                           "number.ASCII NUMBER\nEnter ascii number of output character ? 300\n"
                           "Enter ascii number of output character ? x\nRedo from start\n? 65\n"));
  // The character's own row is the one blanked: the typed number stays.
  EXPECT_NE(joined_screen(number, -1).find("\n? 65\n\n" + std::string(kMenu) + "A = ASCII  65"), std::string::npos)
      << joined_screen(number, -1);
}

// The recovery: its screen, a beep, and a fresh start in which nothing chosen
// before survives (the output character was "*" and the file was open).
struct RecoveryCase {
  const char* name;
  // Passed to the printer settings as it is; the fault strikes once and is then used up.
  int printer_fault;  // 0: none
  // Typed at the menu, and must end with the key that triggers the failure.
  const char* keys;   // up to the failure
  bool printer_hint;
  // Left out in most cases, which then keep the fixture's file as the printer.
  const char* printer_command = nullptr;  // a print command as the printer
};

void PrintTo(const RecoveryCase& c, std::ostream* os) { *os << c.name; }

// The fixture is already a googletest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Recovery : public BannerxRun, public ::testing::WithParamInterface<RecoveryCase> {};

TEST_P(Recovery, ShowsItsScreenAndStartsAfresh) {
  const auto& c = GetParam();
  settings_.printer.fault = c.printer_fault;
  // The leading "|" makes the rest a command that receives the print data instead of a file name.
  if (c.printer_command) settings_.printer.sink = std::string("|") + c.printer_command;
  SoundLog sounds;
  settings_.speaker.log_path = sounds.path();
  // "go on" answers the recovery prompt. The next "F" must ask for a name again; if the old file
  // were still open, "NEW.BAN" would be taken as the message.
  auto r = run(answers({"O", "K*", "F", "OLD.BAN", "one"}) + c.keys + answers({"go on", "F", "NEW.BAN", "two", "E"}));
  EXPECT_EQ(r.status, 0);
  std::string screen = "\n\n\n\n\n\n\n\n\n                             Error Recovery\n";
  if (c.printer_hint) screen += "\nPlease turn printer on...\n";
  screen += "\n\nPlease press ENTER to continue.? go on\n";
  bool found = false;
  // The text has to match from the very top of the screen, so the recovery must have cleared what
  // stood there.
  for (size_t i = 0; i < r.dumps().size() && !found; ++i)
    found = joined_screen(r, static_cast<int>(i)).rfind(screen, 0) == 0;
  EXPECT_TRUE(found) << c.name;
  EXPECT_EQ(sounds.text(), "beep\n");
  // The banner written before the failure is complete and nothing was added to it afterwards.
  EXPECT_EQ(file("OLD.BAN"), banner_file_of("ONE", '*'));
  // Composed with the default block, which shows that "*" was forgotten.
  EXPECT_EQ(file("NEW.BAN"), banner_file_of("TWO"));
}

// The hint to turn the printer on belongs to faults 24 and 27 only; fault 25 and a print command
// that fails come without it. The last three need no printer fault: 256 and 1E9 are numbers, so
// they are not asked again but fail, and so does -1 as an output character, although 300 is merely
// asked again there.
INSTANTIATE_TEST_SUITE_P(Failures, Recovery,
                         ::testing::Values(RecoveryCase{"timeout", 24, "P{Enter}x{Enter}", true},
                                           RecoveryCase{"paper", 27, "p{Enter}{Enter}", true},
                                           RecoveryCase{"fault", 25, "P{Enter}x{Enter}", false},
                                           RecoveryCase{"print_command_fails", 0, "P{Enter}x{Enter}", false,
                                                        "cat >/dev/null; exit 1"},
                                           RecoveryCase{"form_feed", 24, "T{Enter}", true},
                                           RecoveryCase{"printer_code", 27, "C{Enter}15{Enter}", true},
                                           RecoveryCase{"code_too_large", 0, "C{Enter}256{Enter}", false},
                                           RecoveryCase{"negative_character", 0, "O{Enter}A-1{Enter}", false},
                                           RecoveryCase{"overflow", 0, "C{Enter}1E9{Enter}", false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(BannerxRun, FailuresBeforeTheFirstMessageAlsoRecover) {
  settings_.printer.fault = 24;
  // The empty answer leaves the recovery screen, after which the same option is tried again.
  auto r = run(answers({"T", "", "T", "E"}));
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(screen_shows(r, "Error Recovery\n\nPlease turn printer on...\n"));
  // The fault is spent; the second form feed reaches the printer.
  EXPECT_EQ(printed(), "\f");
}

TEST_F(BannerxRun, FullDiskKeepsWhatWasWritten) {
  // The fault is armed on the hook's first call only, so a further call could not bring it back.
  bool first = true;
  auto r = run(answers({"F", "full.ban", "wxyz", "", "E"}), [&](platform::Pc& pc) {
    // Lets 100 bytes through and then reports a full disk, in the middle of the banner.
    if (first) pc.dos().inject_write_fault(100, ENOSPC);
    first = false;
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(screen_shows(r, "Error Recovery\n\n\nPlease press ENTER to continue.?\n"));
  // Exactly the first 100 bytes must be there: the recovery neither deletes the file nor completes
  // the banner.
  EXPECT_EQ(file("FULL.BAN"), banner_file_of("WXYZ").substr(0, 100));
}

TEST_F(BannerxRun, LongMessagesAreComposedWhole) {
  const std::string message = "abcdefghijklmnopqrstuvwxyz,.-'!";
  // The comma and the apostrophe in the message check that the whole line is taken as typed and
  // not split at a separator.
  auto r = run("F{Enter}LONG.BAN{Enter}" + message + "{Enter}P{Enter}" + message + "{Enter}E{Enter}");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(file("LONG.BAN"), banner_file_of(message));
  // The printer folds its lines at 80 columns.
  std::string folded;
  for (const std::string& row : banner::compose_banner_rows(banner::prepare_message_text(message), '\xB2')) {
    // A row of 200 characters would become pieces of 80, 80 and 40, each with its own line end,
    // and a row of exactly 160 gets no empty piece behind it. In the file the same rows stay in
    // one piece.
    for (size_t at = 0; at < row.size(); at += 80) folded += row.substr(at, 80) + "\r\n";
  }
  EXPECT_EQ(printed(), folded + "\r\n");
}

}  // namespace
}  // namespace kelvor::test
