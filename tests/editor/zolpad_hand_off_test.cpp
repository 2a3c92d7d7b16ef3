// Ctrl-G's hand-off files, the restore from them at the next start, the
// ALT keys of ZOLKEYS.DAT and the start-up's journal, modes and logo.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <string>

#include "common/field_items.h"
#include "editor/hand_off_files.h"
#include "editor/start_up.h"
#include "platform/failure.h"
#include "tests/editor/zolpad_run.h"

namespace kelvor::test {
namespace {

namespace fs = std::filesystem;

// Row r of the editor's screen as it stands.
std::string row_of(const editor::Editor& e, int r) {
  // The screen counts from 1. Trailing blanks are kept, so the result has 80 characters and must
  // be compared with a text filled to that width.
  std::string row;
  for (int c = 1; c <= 80; ++c) row += static_cast<char>(e.screen.char_at(r, c));
  return row;
}

// View offset 0 and cursor row 4 (the cursor row in the second print zone).
const std::string kTwoLineCopyPass = "NONAME.ZOL\r\n 0 " + std::string(11, ' ') + " 4 \r\n 2 \r\na \r\nc \r\n";

TEST(ZolpadPassFile, WritesTheLayoutAndReadsItBack) {
  // Leading blanks, trailing blanks and an empty line are easily lost in a text file; the round
  // trip below requires each of them back unchanged.
  const editor::PassState state{"A:\\LESSON.ZOL", 32767, 23, {"  indented", "trailing  ", ""}};
  const std::string text = editor::pass_file_text(state);
  // A number is written with a blank on either side and the next one starts in column 15: " 32767
  // " takes 7 characters, so 7 blanks follow, while " 0 " needs 11.
  EXPECT_EQ(text,
            "A:\\LESSON.ZOL\r\n 32767 " + std::string(7, ' ') + " 23 \r\n 3 \r\n  indented\r\ntrailing  \r\n\r\n");
  common::TextByteSource in(text);
  const editor::PassState back = editor::read_pass_file(in);
  EXPECT_EQ(back.file_name, state.file_name);
  EXPECT_EQ(back.view_offset, state.view_offset);
  EXPECT_EQ(back.cursor_row, state.cursor_row);
  EXPECT_EQ(back.copy_lines, state.copy_lines);
}

TEST(ZolpadPassFile, BadFilesFailAsFieldInputDoes) {
  // The numbers may be parted by a comma as well as by blanks. In the third case the count
  // promises 3 lines and one is there; in the fourth the character 0x1A ends the input, so the
  // line behind it does not count. 70000 is beyond the 16-bit range.
  const std::pair<const char*, platform::ErrorNumber> cases[] = {
      {"", platform::ErrorNumber::InputPastEnd},
      {"NAME.ZOL\r\n 0 ", platform::ErrorNumber::InputPastEnd},
      {"NAME.ZOL\r\n 0 , 2 \r\n 3 \r\nonly one\r\n", platform::ErrorNumber::InputPastEnd},
      {"NAME.ZOL\r\n 0 , 2 \r\n 1 \x1A\r\nafter the end\r\n", platform::ErrorNumber::InputPastEnd},
      {"NAME.ZOL\r\n 70000 , 2 \r\n 0 \r\n", platform::ErrorNumber::Overflow},
  };
  for (auto [text, error] : cases) {
    common::TextByteSource in(text);
    try {
      editor::read_pass_file(in);
      ADD_FAILURE() << "read: " << text;
    } catch (const platform::Failure& failure) {
      EXPECT_EQ(failure.error(), error) << text;
    }
  }
  // A count below 1 reads no lines.
  common::TextByteSource negative("N\r\n 1 , 2 \r\n-4 \r\n");
  EXPECT_TRUE(editor::read_pass_file(negative).copy_lines.empty());
}

TEST(ZolpadAltKeysFile, LinesThatAssign) {
  struct Case {
    const char* line;
    bool assigns;
    const char* key_name;
    char character;
  };
  // The first "=" splits the line: what stands before it, trimmed and in capitals, is the key
  // name, and the one character right behind it is the code. So "Q = #" gives a blank and not "#",
  // "==x" gives "=" for an empty name, and "z=" has no character left and assigns nothing.
  const Case cases[] = {
      {"a=x", true, "A", 'x'},    {"Q = #", true, "Q", ' '}, {"rem a comment", false, "", 0},
      {"==x", true, "", '='},     {"z=", false, "", 0},      {"  ab cd =;rest", true, "AB CD", ';'},
      {"\\=\x07", true, "\\", 7}, {"1==", true, "1", '='},
  };
  for (const Case& c : cases) {
    const auto assignment = editor::parse_alt_keys_line(c.line);
    ASSERT_EQ(assignment.has_value(), c.assigns) << c.line;
    if (!assignment) continue;
    EXPECT_EQ(assignment->key_name, c.key_name) << c.line;
    EXPECT_EQ(assignment->code, static_cast<uint8_t>(c.character)) << c.line;
  }
}

// Lines with a trailing blank in two of them; the cursor ends on line 3 and
// a block of columns 1 and 2 of lines 2 and 3 is in the copy buffer.
const Lines kDocument{"first", "a b", "c d", "last"};
const std::string kMarkTwoLines = "{Down}{F9}{Down}{F9}";

TEST(ZolpadRunPlayer, WritesBothFilesAndHandsOverToThePlayer) {
  ZolpadRun zolpad("player");
  std::string program, message_row;
  // The set-up fills the document and then puts a hook in place of the program change. The hook
  // throws EndProgram because a replaced program does not come back, so the editor must not run on
  // behind that call.
  auto run = zolpad.run(kMarkTwoLines + "{C-g}", [&](editor::Editor& e) {
    document_of(kDocument)(e);
    e.replace_program = [&](std::string_view name) {
      program = name;
      message_row = row_of(e, 12);
      throw platform::EndProgram{};
    };
  });
  EXPECT_EQ(program, "zol.EXE");
  EXPECT_EQ(message_row, padded(std::string(32, ' ') + "Run ZOL Program..."));
  // Both files have to be complete when the hook ends the run, as the player would take over at
  // that point.
  EXPECT_EQ(file_bytes(zolpad.dir.path() / "ZOLBUFF.ORV"), "first\r\na b\r\nc d\r\nlast\r\n");
  EXPECT_EQ(file_bytes(zolpad.dir.path() / "ZOLPASS.ORV"), kTwoLineCopyPass);
}

TEST(ZolpadRunPlayer, APlayerThatCannotStartIsReportedAndEditingGoesOn) {
  struct Case {
    const char* name;
    const char* player;  // nullptr: none
    const char* report;
  };
  const Case cases[] = {
      {"missing", nullptr, "Error  53   Ref: 0"},
      // Found, but no program the host can start.
      {"not-a-program", "not a program the host knows\r\n", "Error  57   Ref: 0"},
  };
  for (const Case& c : cases) {
    ZolpadRun zolpad(std::string("player-") + c.name);
    // Without a player no ZOL.exe is made, which gives error 53. In the other case the file's name
    // differs in capitals from the "zol.EXE" asked for and must still be found, or it would report
    // 53 as well.
    if (c.player) {
      zolpad.add("ZOL.exe", c.player);
      fs::permissions(zolpad.dir.path() / "ZOL.exe", fs::perms::owner_all);
    }
    // Older content that must be replaced as a whole; the check of the file below would show any
    // rest of it.
    zolpad.add("ZOLBUFF.ORV", "an older document\r\n");
    // Enter leaves the error report, so the last screen is the document again.
    auto run = zolpad.run(kMarkTwoLines + "{C-g}{Enter}", document_of(kDocument));
    EXPECT_TRUE(screen_shows(run, c.report)) << c.name;
    // Back at the document, named now; both files stay for the next start.
    EXPECT_EQ(run.screen_row(1).substr(34, 12), "<NONAME.ZOL>") << c.name;
    EXPECT_EQ(run.screen_row(3).substr(0, 4), "a b ") << c.name;
    EXPECT_EQ(file_bytes(zolpad.dir.path() / "ZOLBUFF.ORV"), "first\r\na b\r\nc d\r\nlast\r\n") << c.name;
    EXPECT_EQ(file_bytes(zolpad.dir.path() / "ZOLPASS.ORV"), kTwoLineCopyPass) << c.name;
  }
}

TEST(ZolpadStartUp, AfterAPlayerRunTheStateComesBackAndTheBufferFileIsLoaded) {
  ZolpadRun zolpad("restore");
  // View offset 11, cursor row 5, three copy lines; the name the title shows.
  zolpad.add("ZOLPASS.ORV", "LESSON.ZOL\r\n 11 " + std::string(10, ' ') + " 5 \r\n 3 \r\nxx \r\nyy\r\nzz\r\n");
  std::string buffer;
  for (int i = 1; i <= 40; ++i) buffer += "line " + std::to_string(i) + (i == 13 ? "   " : "") + "\r\n";
  buffer.replace(buffer.find("line 14\r\n"), 7, std::string(85, 'w'));
  zolpad.add("ZOLBUFF.ORV", buffer);
  // The command line below names this file, but the restored state goes first and it is not
  // opened.
  zolpad.add("OTHER.ZOL", "not this one\r\n");
  Lines lines;
  auto run = zolpad.run(
      "{F10}", {}, [&](const editor::Editor& e) { lines = lines_of(e); }, "other file");
  const auto first = run.rows(0);
  EXPECT_EQ(first[0].substr(34, 12), "<LESSON.ZOL>");
  EXPECT_EQ(first[0].substr(11, 9), "  15 , 1 ");
  EXPECT_EQ(first[0].substr(63, 13), "COPY: 3 LINES");
  EXPECT_EQ(first[1].substr(0, 8), "line 12 ");
  EXPECT_EQ(cursor_of(run, 0), std::make_pair(5, 1));
  // The start that reads the pass file also deletes it, while the buffer file stays byte for byte
  // as it was.
  EXPECT_FALSE(fs::exists(zolpad.dir.path() / "ZOLPASS.ORV"));
  EXPECT_EQ(file_bytes(zolpad.dir.path() / "ZOLBUFF.ORV"), buffer);
  // Read back as a plain script; F10 pastes the copy lines on line 15, in
  // new lines padded to the widest one and a blank.
  ASSERT_EQ(lines.size(), 43u);
  EXPECT_EQ(lines[12], "line 13");
  EXPECT_EQ(lines[13], std::string(79, 'w'));
  EXPECT_EQ(Lines(lines.begin() + 14, lines.begin() + 18), (Lines{"xx  ", "yy  ", "zz  ", "line 15"}));
}

TEST(ZolpadStartUp, WithoutTheBufferFileTheRestoredNameStandsOnAnEmptyDocument) {
  ZolpadRun zolpad("restore-no-buffer");
  // An empty copy buffer: no status text.
  zolpad.add("ZOLPASS.ORV", "NONAME.ZOL\r\n 0 " + std::string(11, ' ') + " 2 \r\n 0 \r\n");
  auto run = zolpad.run("{Enter}");
  EXPECT_TRUE(screen_shows(run, "File ZOLBUFF.ORV not found"));
  EXPECT_EQ(run.screen_row(1).substr(34, 12), "<NONAME.ZOL>");
  EXPECT_EQ(run.screen_row(1).substr(63, 15), std::string(15, ' '));
  EXPECT_EQ(run.screen_row(2).substr(0, 79), std::string(79, ' '));
  EXPECT_FALSE(fs::exists(zolpad.dir.path() / "ZOLPASS.ORV"));
}

TEST(ZolpadStartUp, APassFileThatEndsEarlyIsReportedDeletedAndTheCommandLineTakesOver) {
  ZolpadRun zolpad("short-pass");
  zolpad.add("ZOLPASS.ORV", "LESSON.ZOL\r\n 11 ");
  zolpad.add("ZOLBUFF.ORV", "kept as it was\r\n");
  std::string to_open;
  // Starts as the opposite of what is expected, so the last check also fails if the closing
  // callback does not run.
  bool restored = true;
  auto run = zolpad.run(
      "{Enter}", {},
      [&](const editor::Editor& e) {
        to_open = e.file_to_open.str();
        restored = e.restored_name_flag;
      },
      "other file");
  EXPECT_TRUE(screen_shows(run, "Error  62   Ref: 0"));
  EXPECT_FALSE(fs::exists(zolpad.dir.path() / "ZOLPASS.ORV"));
  EXPECT_EQ(file_bytes(zolpad.dir.path() / "ZOLBUFF.ORV"), "kept as it was\r\n");
  // The first word of the command line, in capitals and with .ZOL added.
  EXPECT_EQ(to_open, "OTHER.ZOL");
  EXPECT_FALSE(restored);
}

TEST(ZolpadStartUp, AltKeysFileAssignsAndTellsWhatItCannot) {
  ZolpadRun zolpad("alt-keys");
  // The example lines, one whose "=" ends it, and Ctrl-K given to Alt+K.
  zolpad.add("ZOLKEYS.DAT", "a=x\r\nQ = #\r\nrem a comment\r\n==x\r\nz=\r\nk=\x0B\r\n");
  auto run = zolpad.run("{Enter}{A-a}{A-q}{A-z}{A-k}");
  // The one message, waiting for Enter where the cursor stood.
  const auto first = run.rows(0);
  // "rem a comment" and "z=" give no assignment and are passed over silently; the message belongs
  // to "==x", whose key name is empty.
  EXPECT_EQ(first[0], padded("Could not assign ALT key ="));
  EXPECT_EQ(first[1], padded("Press Enter:"));
  EXPECT_EQ(first[2], padded(""));
  // Alt+A types x, Alt+Q a blank, Alt+Z nothing; Alt+K acts as Ctrl-K.
  EXPECT_EQ(run.screen_row(2).substr(0, 4), "x   ");
  EXPECT_EQ(run.screen_row(1).substr(11, 9), "  1 , 3  ");
  EXPECT_EQ(run.screen_row(24), kHelp1);
}

TEST(ZolpadStartUp, JournalIsMadeEmptyInTheSettingsPath) {
  ZolpadRun zolpad("journal");
  zolpad.add("KELVOR2.INI", "C:\\\r\n 79 \r\n\r\n 7 , 0 \r\n 0 , 7 \r\n");
  zolpad.add("FILE1.BUF", "left from an earlier run\r\n");
  auto run = zolpad.run("abc");
  // Has to hold before the size is asked for, since file_size throws for a missing file.
  ASSERT_TRUE(fs::exists(zolpad.dir.path() / "FILE1.BUF"));
  EXPECT_EQ(fs::file_size(zolpad.dir.path() / "FILE1.BUF"), 0u);
  EXPECT_EQ(run.screen_row(2).substr(0, 4), "abc ");
}

TEST(ZolpadStartUp, AJournalThatCannotBeMadeIsReportedAndNoScriptIsOpened) {
  ZolpadRun zolpad("journal-missing-folder");
  zolpad.add("KELVOR2.INI", "C:\\NOWHERE\\\r\n 79 \r\n\r\n 7 , 0 \r\n 0 , 7 \r\n");
  zolpad.add("LESSON.ZOL", "a lesson\r\n");
  bool open_at_start = true;
  // LESSON.ZOL exists and the command line names it, so the empty untitled document shows that the
  // failed journal is what keeps it from being opened.
  auto run = zolpad.run(
      "{Enter}", {}, [&](const editor::Editor& e) { open_at_start = e.open_at_start; }, "lesson");
  EXPECT_TRUE(screen_shows(run, "Error  76   Ref: 0"));
  EXPECT_FALSE(open_at_start);
  EXPECT_EQ(run.screen_row(1).substr(34, 10), "<UNTITLED>");
  EXPECT_EQ(run.screen_row(2), std::string(80, ' '));
}

TEST(ZolpadStartUp, ModeProbeFindsTheAdaptersGraphicsModesAndEndsInText) {
  for (bool monochrome : {false, true}) {
    ZolpadRun zolpad("modes");
    zolpad.settings.display.monochrome = monochrome;
    std::array<bool, editor::Editor::kScreenModes> modes{};
    int mode_after = -1;
    zolpad.run("", {}, [&](const editor::Editor& e) {
      modes = e.modes_table;
      mode_after = e.screen.mode();
    });
    std::array<bool, editor::Editor::kScreenModes> expected{};
    if (!monochrome) {
      // Modes 0 and 3 to 6 stay false here, and with the monochrome setting the whole table does.
      for (int mode : {1, 2, 7, 8, 9, 10, 11, 12, 13}) expected[mode] = true;
    }
    EXPECT_EQ(modes, expected) << monochrome;
    EXPECT_EQ(mode_after, 0);
  }
}

TEST(ZolpadStartUp, LogoRunsTheViewerThenWaitsTwoSecondsOrForAKey) {
  struct Case {
    const char* name;
    bool viewer;
    const char* keys;
    const char* command;  // what the interpreter is given
    int64_t wait_us;
    bool key_left;  // the key is still there for editing
  };
  // In the first case the key comes after half a second, ends the wait and is used up by it.
  // Without a viewer nothing is run or waited for, and the key is left for the editor.
  const Case cases[] = {
      {"key", true, "{wait 0.5}q", "pixview zollogo 7,0,0", 500'000, false},
      {"no-key", true, "", "pixview zollogo 7,0,0", 2'000'000, false},
      {"no-viewer", false, "q", "", 0, true},
  };
  for (const Case& c : cases) {
    ScratchDir dir(std::string("logo-") + c.name);
    write_file(dir.path() / "ZOLLOGO.PCX", "a picture");
    if (c.viewer) write_file(dir.path() / "PIXVIEW.EXE", "a viewer");
    std::string command;
    int mode_in_viewer = -1, mode_after = -1;
    int64_t waited = -1;
    bool key_left = false;
    run_headless(dir.settings(), c.keys, "", [&](platform::Pc& pc, const std::string&) {
      editor::Editor e(pc);
      // show_logo is called directly and no start-up has run on this editor, so the table its mode
      // probe would fill is set by hand.
      e.modes_table[12] = true;
      // Takes the place of the command interpreter and notes the mode at that moment. It returns
      // at once, so the time measured is the wait alone.
      e.run_command = [&](std::string_view line) {
        command = line;
        mode_in_viewer = e.screen.mode();
      };
      const int64_t start = pc.clock().now_us();
      editor::show_logo(e);
      waited = pc.clock().now_us() - start;
      mode_after = e.screen.mode();
      key_left = pc.keyboard().poll_key().has_value();
    });
    EXPECT_EQ(command, c.command) << c.name;
    if (c.viewer) {
      EXPECT_EQ(mode_in_viewer, 12) << c.name;
    }
    EXPECT_EQ(mode_after, 0) << c.name;
    EXPECT_GE(waited, c.wait_us) << c.name;
    // The wait may run over by less than 20 ms: the key case has to end from 500,000 up to but not
    // including 520,000 microseconds.
    EXPECT_LT(waited, c.wait_us + 20'000) << c.name;
    EXPECT_EQ(key_left, c.key_left) << c.name;
  }
}

}  // namespace
}  // namespace kelvor::test
