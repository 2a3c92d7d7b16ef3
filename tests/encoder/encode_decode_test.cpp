/*
 * Plays scripted keystrokes into the encoder menu on a headless PC, then checks what the user saw
 * (screen dumps), what reached the disk (file bytes) and, for a wrong password, the clock and the
 * sound log. Each test works in a ScratchDir, writes its input files there and joins encode_keys,
 * decode_keys and kStopAndEnd into one session. The scripts must match the prompts one for one,
 * because an answer too many or too few shifts all later answers to the wrong prompt. Expected
 * bytes come from the fixture kSource/kEncoded or are built with the encoder's own line functions.
 * Failures are a table of FailureCase rows run through one parameterised test, which uses run_desk
 * to fill the disk at a chosen byte.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "encoder/encode_decode.h"
#include "encoder/encoded_file.h"
#include "encoder/line_batch.h"
#include "platform/file_channel.h"
#include "tests/desk/desk_run.h"
#include "tests/support/files.h"
#include "tests/support/sound_log.h"

namespace kelvor::test {
namespace {

namespace fs = std::filesystem;

// The screens of the run, rows without their trailing blanks joined by LF.
std::vector<std::string> screens(const HeadlessRun& run) {
  std::vector<std::string> out;
  for (size_t i = 0; i < run.dumps().size(); ++i) {
    std::string joined;
    for (std::string row : run.rows(static_cast<int>(i))) {
      // On a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row
      // is erased and becomes an empty line.
      row.erase(row.find_last_not_of(' ') + 1);
      joined += row + "\n";
    }
    out.push_back(joined);
  }
  return out;
}

// ZOLDESK with something done to the PC first (a disk that fills up).
HeadlessRun run_desk(const platform::Settings& settings, const std::string& keys,
                     const std::function<void(platform::Pc&)>& prepare) {
  // prepare must run before ZolDesk is built, so that the desk meets the changed PC from its first
  // step. It is captured by reference, which holds because run_headless is given the caller's
  // argument while that is still alive.
  return run_headless(settings, keys, "", [&](platform::Pc& pc, const std::string& tail) {
    prepare(pc);
    desk::ZolDesk desk(pc, tail);
    desk.utilities_main();
  });
}

// Small, but it covers the packing cases: a run of two blanks inside a line, an empty line, and a
// line of three equal characters whose first stays alone while the other two become a run.
const std::string kSource = "Hi  there\r\n\r\naaa\r\n";
// Worked out by hand in encoded_file_test.cpp: "abc" gives key 199.
const std::string kEncoded = "\xFE\x0B      , 1932 \r\n5V\xFB\x22 aUR_R\r\n\r\nN\xFB\x22N\r\n";

// Menu choice 4, encode SRC into OUT under PASSWORD, stop, end.
std::string encode_keys(const std::string& password, const std::string& src, const std::string& out) {
  // The keys stop after the output name, which leaves the session at the encoder's menu. A decode
  // can follow directly; kStopAndEnd closes the session. The "4" makes this a script for the main
  // menu, not for the encoder's.
  return answers({"4", "e", password, src, out});
}
// Decoding asks for the password last, where encoding asks for it first. There is no leading "4",
// so the encoder's menu must already be open. A successful decode then waits at "Press Enter:",
// hence the extra "{Enter}" that callers add.
std::string decode_keys(const std::string& in, const std::string& out, const std::string& password) {
  return answers({"d", in, out, password});
}
// "s" leaves the encoder for the main menu and "6" ends the program there.
const std::string kStopAndEnd = answers({"s", "6"});

TEST(EncodeDecode, EncodesTheFixtureByteForByteAndDecodesItWithAnotherCase) {
  ScratchDir dir("enc-fixture");
  write_file(dir.path() / "SRC.TXT", kSource);
  // The names are typed in lower case but the files appear in upper case. "ABC  " must open what
  // "abc" locked: letters are upper-cased and trailing blanks dropped, so both sum to 65 + 66 + 67
  // = 198 and give key 199.
  auto run = run_zoldesk(dir.settings(), encode_keys("abc", "src.txt", "out.enc") +
                                             decode_keys("out.enc", "back.txt", "ABC  ") + "{Enter}" + kStopAndEnd);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(file_bytes(dir.path() / "OUT.ENC"), kEncoded);
  EXPECT_EQ(file_bytes(dir.path() / "BACK.TXT"), kSource);
  EXPECT_TRUE(screen_shows(run,
                           "Enter a PASSWORD, and remember it:\n"
                           "Enter name of file to ENCODE: ? src.txt\n"
                           "Enter name of file to put encoded text:? out.enc\n"
                           "Working...\n"
                           "Menu Choices\n"));
  EXPECT_TRUE(screen_shows(run,
                           "Enter name of file to DECODE:? out.enc\n"
                           "Enter name of file to put decoded text:? back.txt\n\n"
                           "Enter PASSWORD :\n"
                           "Hi  there\n\naaa\n"
                           " Press Enter:\n"
                           "Menu Choices\n"));
  // Neither password ever reached the screen.
  for (const auto& s : screens(run)) {
    EXPECT_EQ(s.find("abc"), std::string::npos);
    EXPECT_EQ(s.find("ABC"), std::string::npos);
  }
}

TEST(EncodeDecode, StartScreenAndMenuStandAtTheirRowsInWhiteOnBlue) {
  ScratchDir dir("enc-start");
  auto run = run_zoldesk(dir.settings(), "4{Enter}" + kStopAndEnd);
  // The first wait at "Enter Choice:".
  size_t i = 0;
  while (i < run.dumps().size() && run.dumps()[i].find("cursor 14 14 shown") == std::string::npos) ++i;
  // An ASSERT, not an EXPECT: if no dump has the cursor there, i is past the end and run.rows must
  // not be reached.
  ASSERT_LT(i, run.dumps().size());
  auto rows = run.rows(static_cast<int>(i));
  // Rows are indexed from 0 while the cursor counts from 1, so rows[13] is the prompt's row 14.
  // The prompt has 13 characters, which puts the cursor on column 14.
  EXPECT_EQ(rows[4], "KELVOR - ENCODE/DECODE program" + std::string(50, ' '));
  EXPECT_EQ(rows[5], std::string(80, ' '));
  EXPECT_EQ(rows[6].substr(0, 13), "Menu Choices ");
  EXPECT_EQ(rows[7].substr(0, 31), std::string(30, '-') + " ");
  EXPECT_EQ(rows[8].substr(0, 29), "(F)iles - Directory of Files ");
  EXPECT_EQ(rows[10].substr(0, 26), "(D)ecode - Decode a file  ");
  EXPECT_EQ(rows[11].substr(0, 29), "(S)top - Return to Main Menu ");
  EXPECT_EQ(rows[13].substr(0, 14), "Enter Choice: ");
  // In a PC text attribute the high digit is the background and the low one the foreground: 1 is
  // blue, F is bright white.
  EXPECT_EQ(run.pc->screen().attr_at(14, 1), 0x1F);
}

TEST(EncodeDecode, OnlyALoneLetterIsAChoice) {
  ScratchDir dir("enc-menu");
  // An empty answer is read again on the next row; " e" and "Encode" clear
  // the screen and show the start again; "e" encodes.
  auto run = run_zoldesk(dir.settings(), answers({"4", "", " e", "Encode", "e", "x", ""}) + kStopAndEnd);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(screen_shows(run, "Enter Choice:\n e\n"));
  // Without this flag the loop below would pass even if no screen showed "Encode" at the prompt.
  bool saw_encode = false;
  for (const auto& s : screens(run)) {
    if (s.find("Enter Choice:Encode") == std::string::npos) continue;
    saw_encode = true;
    EXPECT_EQ(s.find("\n e\n"), std::string::npos);  // cleared before
    // rfind with position 0 can match at index 0 alone, so this asks whether the screen starts
    // with the text: four blank rows, then the title on row 5.
    EXPECT_EQ(s.rfind("\n\n\n\nKELVOR - ENCODE/DECODE program\n\nMenu Choices\n", 0), 0u);
  }
  EXPECT_TRUE(saw_encode);
  EXPECT_TRUE(screen_shows(run,
                           "\n\n\n\nKELVOR - ENCODE/DECODE program\n\nMenu Choices\n"
                           "------------------------------\n(F)iles - Directory of Files\n"
                           "(E)ncode - Encode a file\n(D)ecode - Decode a file\n(S)top - Return to Main Menu\n\n"
                           "Enter Choice:e\n\n\nEnter a PASSWORD, and remember it:\n"));
}

TEST(EncodeDecode, EmptyNamesReturnToTheMainMenu) {
  ScratchDir dir("enc-empty");
  write_file(dir.path() / "A.TXT", "x\r\n");
  // One script for each place where a name can be left empty: source and target, when encoding and
  // when decoding. The "6" follows at once without an "s", so it ends the program only if the
  // empty name has already led out of the encoder.
  for (std::string keys : {
           answers({"4", "e", "pw", "", "6"}),
           answers({"4", "e", "pw", "a.txt", "", "6"}),
           answers({"4", "d", "", "6"}),
           answers({"4", "d", "a.txt", "", "6"}),
       }) {
    auto run = run_zoldesk(dir.settings(), keys);
    EXPECT_EQ(run.status, 0) << keys;
    // The last dump but one must hold the main menu, with its heading on row 12 (index 11).
    EXPECT_NE(run.rows(static_cast<int>(run.dumps().size()) - 2)[11].find("Menu of options:"), std::string::npos)
        << keys;
  }
}

TEST(EncodeDecode, DecodeNamesWithoutAFullStopGetQrnTheEncoderAddsNothing) {
  ScratchDir dir("enc-qrn");
  write_file(dir.path() / "SRC", kSource);
  auto run = run_zoldesk(dir.settings(), encode_keys("abc", "src", "secret") + decode_keys("secret", "plain", "abc") +
                                             "{Enter}" + encode_keys("abc", "src", "secret") + kStopAndEnd);
  // The decoder looked for SECRET.QRN, which is not there.
  EXPECT_TRUE(screen_shows(run, "Error: 53   REFERENCE: 1340"));
  // The encoder ran twice with the same password and source, the second time over the existing
  // file, and the name stayed without an extension.
  EXPECT_EQ(file_bytes(dir.path() / "SECRET"), kEncoded);

  // With the extension in place, the same typed name "secret" finds the file, and the output
  // "plain" gets the extension too.
  fs::rename(dir.path() / "SECRET", dir.path() / "SECRET.QRN");
  auto again =
      run_zoldesk(dir.settings(), "4{Enter}" + decode_keys("secret", "plain", "abc") + "{Enter}" + kStopAndEnd);
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(file_bytes(dir.path() / "PLAIN.QRN"), kSource);
}

// To count as encoded, the first line needs the byte 0xFE in front and at least ten characters.
// The third case has the right start but 2 + 6 + 1 = 9 characters. The refusal returns to the menu
// without a "Press Enter:", so no "{Enter}" is sent here.
TEST(EncodeDecode, AFileThatIsNotEncodedGetsTheMenuBelowAndAnEmptyOutput) {
  ScratchDir dir("enc-notenc");
  struct Case {
    const char* name;
    std::string first_line;
  } cases[] = {
      {"empty first line", "\r\nmore\r\n"},
      {"other first byte", "hello world\r\n"},
      {"nine characters", "\xFE\x0B      ,\r\n"},
  };
  for (const auto& c : cases) {
    write_file(dir.path() / "IN.ENC", c.first_line);
    // The old content shows that the output file is emptied even when the input is refused, since
    // it is opened before the first line is judged.
    write_file(dir.path() / "OUT.TXT", "old");
    auto run = run_zoldesk(dir.settings(), "4{Enter}" + decode_keys("in.enc", "out.txt", "abc") + kStopAndEnd);
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_TRUE(screen_shows(run, "Enter PASSWORD :\nFile not encoded\nMenu Choices\n")) << c.name;
    EXPECT_EQ(file_bytes(dir.path() / "OUT.TXT"), "") << c.name;
  }
}

TEST(EncodeDecode, APasswordThatDoesNotMatchIsFollowedByFourSecondsOfSilence) {
  ScratchDir dir("enc-mismatch");
  write_file(dir.path() / "IN.ENC", kEncoded);
  // Ten characters are a header; no number there is no key of any password.
  write_file(dir.path() / "TEN.ENC", "\xFE\x0B      , \r\n");
  // "abd" sums to 199 and gives key 200 against the header's 1932 - 1733 = 199. The header without
  // a number reads as 0 - 1733 = -1733, outside the range 1 to 217 that passwords give.
  for (const char* file : {"in.enc", "ten.enc"}) {
    // A new log for each pass, so that the text compared below belongs to this file's run alone.
    SoundLog sounds;
    platform::Settings settings = dir.settings();
    settings.speaker.log_path = sounds.path();
    // The program alone, so that the screen it leaves can be read.
    auto run =
        run_headless(settings, decode_keys(file, "out.txt", "abd"), "", [](platform::Pc& pc, const std::string& t) {
          desk::ZolDesk desk(pc, t);
          encoder::encode_decode_program(desk);
        });
    EXPECT_EQ(run.status, 0) << file;
    EXPECT_EQ(run.screen_row(20), "Enter PASSWORD :" + std::string(64, ' ')) << file;
    EXPECT_EQ(run.screen_row(21), "PASSWORD does not match" + std::string(57, ' ')) << file;
    EXPECT_GE(run.pc->clock().now_us(), 4'000'000) << file;
    // P1 is a rest of a whole note. At 120 quarter notes a minute it lasts 2 seconds, so two of
    // them make the 4 seconds checked on the clock.
    EXPECT_EQ(sounds.text(), "play P1P1\n") << file;
    EXPECT_EQ(file_bytes(dir.path() / "OUT.TXT"), "");
  }
  // Through the menu the main menu follows on a cleared screen.
  auto run = run_zoldesk(dir.settings(), "4{Enter}" + decode_keys("in.enc", "out.txt", "abd") + "6{Enter}");
  EXPECT_EQ(run.status, 0);
  auto last = run.rows(static_cast<int>(run.dumps().size()) - 2);
  // Row 1 blank and the menu in its place: the mismatch message does not outlive the return to the
  // main menu.
  EXPECT_EQ(last[0], std::string(80, ' '));
  EXPECT_EQ(last[11].substr(0, 16), "Menu of options:");
  // A matching password takes no such pause.
  auto match =
      run_zoldesk(dir.settings(), "4{Enter}" + decode_keys("in.enc", "out.txt", "abc") + "{Enter}" + kStopAndEnd);
  EXPECT_LT(match.pc->clock().now_us(), 4'000'000);
}

TEST(EncodeDecode, ListingShowsTheFolderCellsAndFreeSpace) {
  ScratchDir dir("enc-list");
  write_file(dir.path() / "ONE.ZOL", "1");
  write_file(dir.path() / "TWO.ZOL", "2");
  write_file(dir.path() / "X.TXT", "3");
  // The empty specification takes the default *.ZOL, which leaves X.TXT out of the first listing;
  // the second asks for it by pattern. Names are padded to eight characters, and each cell is 18
  // wide.
  auto run = run_zoldesk(dir.settings(), answers({"4", "f", "", "f", "*.TXT"}) + kStopAndEnd);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(screen_shows(run,
                           "Enter Choice:f\n\n\nEnter file specification (*.ZOL):\n\nC:\\\n"
                           "ONE     .ZOL      TWO     .ZOL\n"));
  EXPECT_TRUE(screen_shows(run, "C:\\\nX       .TXT\n"));
  EXPECT_TRUE(screen_shows(run, " Bytes free\n\nMenu Choices\n"));
}

TEST(EncodeDecode, AFileNameWithACommaIsAskedAgain) {
  ScratchDir dir("enc-comma");
  write_file(dir.path() / "SRC.TXT", kSource);
  // The comma splits the answer into two values where one is wanted, so the whole answer is
  // dropped and the same question comes back as a bare "? ". The script therefore holds one more
  // name than there are prompts.
  auto run =
      run_zoldesk(dir.settings(), answers({"4", "e", "abc", "src.txt,more", "src.txt", "out.enc"}) + kStopAndEnd);
  EXPECT_TRUE(screen_shows(run, "Enter name of file to ENCODE: ? src.txt,more\nRedo from start\n? src.txt\n"));
  EXPECT_EQ(file_bytes(dir.path() / "OUT.ENC"), kEncoded);
}

// Failures go to the error report with the reference of the failing step;
// what was written before stays in the output file.
struct FailureCase {
  const char* name;
  std::string input;   // IN.TXT
  std::string keys;    // after "4{Enter}"
  int64_t disk_bytes;  // bytes the disk takes before it is full; -1: no limit
  const char* report;
  std::string output;  // what OUT.TXT holds afterwards; "-" when not created
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailureCase. It keeps raw control bytes out of the test messages.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// The line end is included, so size() is the number of bytes the header takes on the disk; the
// disk limits below count on that.
std::string header(const char* password) {
  return encoder::header_line(encoder::derive_password_key(password)) + "\r\n";
}

std::vector<FailureCase> failure_cases() {
  const std::string ok = "ok line\r\n";
  // This first good line has to survive in the output when a later line fails.
  const std::string ok_packed =
      encoder::compress_line(encoder::shift_line("ok line", encoder::derive_password_key("pw"))) + "\r\n";
  auto enc = [](const std::string& file) { return answers({"e", "pw", file, "out.txt"}); };
  auto dec = [](const std::string& file) { return answers({"d", file, "out.txt", "pw"}); };
  // Built from "ab" so that it holds no run to pack and no byte the encoder refuses: its length is
  // all that can fail. Growing by two, it ends one or two characters past the limit.
  std::string longest_plus_one;
  while (longest_plus_one.size() <= platform::FileChannel::kLongestLine) longest_plus_one += "ab";
  // A run's count byte is 32 plus its length, so 223 (byte 255) is the longest; after the lone
  // "x", 224 b's are one too many. The reference tells whether the run ended inside the line
  // (1620) or with it (1660). Disk limits cut at a known byte: decoding with 9 + 2 bytes of room
  // leaves "ok line", its line end and "ok". Scripts stop at the answer that fails. "\x1F" and "a"
  // are separate literals because a hex escape would swallow the "a".
  return {
      {"listing without a match", "", answers({"f", "*.XYZ"}), -1, "Error: 53   REFERENCE: 1123", "-"},
      {"listing of a missing folder", "", answers({"f", "NOPE\\*.*"}), -1, "Error: 76   REFERENCE: 1123", "-"},
      {"encode a missing file", "", answers({"e", "pw", "none.txt"}), -1, "Error: 53   REFERENCE: 1170", "-"},
      {"encode into a bad name", ok, answers({"e", "pw", "in.txt", "a*b"}), -1, "Error: 64   REFERENCE: 1190", "-"},
      {"encode header on a full disk", ok, enc("in.txt"), 5, "Error: 61   REFERENCE: 1210", header("pw").substr(0, 5)},
      {"encode line on a full disk", ok + ok, enc("in.txt"),
       static_cast<int64_t>(header("pw").size() + ok_packed.size() + 3), "Error: 61   REFERENCE: 1310",
       header("pw") + ok_packed + ok_packed.substr(0, 3)},
      {"encode a run ending inside a line", ok + "x" + std::string(224, 'b') + "y\r\n", enc("in.txt"), -1,
       "Error: 5   REFERENCE: 1620", header("pw") + ok_packed},
      {"encode a run ending the line", ok + "x" + std::string(224, 'b') + "\r\n", enc("in.txt"), -1,
       "Error: 5   REFERENCE: 1660", header("pw") + ok_packed},
      {"encode a byte that cannot come back", ok + "caf\xFE\r\n", enc("in.txt"), -1, "Error: 5   REFERENCE: 1610",
       header("pw") + ok_packed},
      {"decode a missing file", "", answers({"d", "none.enc"}), -1, "Error: 53   REFERENCE: 1340", "-"},
      {"decode into a bad name", header("pw"), answers({"d", "in.txt", "a?b.txt"}), -1, "Error: 64   REFERENCE: 1380",
       "-"},
      {"decode an empty file", "", dec("in.txt"), -1, "Error: 62   REFERENCE: 1410", ""},
      {"decode a line ending in the marker", header("pw") + ok_packed + "ab\xFB\r\n", dec("in.txt"), -1,
       "Error: 5   REFERENCE: 1720", ok},
      {"decode a run without its character", header("pw") + ok_packed + "ab\xFB\x25\r\n", dec("in.txt"), -1,
       "Error: 5   REFERENCE: 1730", ok},
      {"decode a count below 32",
       header("pw") + "\xFB\x1F"
                      "a\r\n",
       dec("in.txt"), -1, "Error: 5   REFERENCE: 1730", ""},
      {"decode on a full disk", header("pw") + ok_packed + ok_packed, dec("in.txt"),
       static_cast<int64_t>(ok.size() + 2), "Error: 61   REFERENCE: 1530", ok + "ok"},
      // Lines longer than a text file's longest: the file is refused where it is read.
      {"encode a line longer than the longest", ok + longest_plus_one + "\r\n", enc("in.txt"), -1,
       "Error: 5   REFERENCE: 1300", header("pw") + ok_packed},
      {"decode a line longer than the longest", header("pw") + ok_packed + longest_plus_one + "\r\n", dec("in.txt"), -1,
       "Error: 5   REFERENCE: 1500", ok},
  };
}

class EncoderFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(EncoderFailures, GoToTheErrorReportAndKeepWhatWasWritten) {
  const FailureCase& c = GetParam();
  ScratchDir dir("enc-fail");
  write_file(dir.path() / "IN.TXT", c.input);
  auto run = run_desk(dir.settings(), "4{Enter}" + c.keys + "{Enter}6{Enter}", [&](platform::Pc& pc) {
    // A negative limit leaves the disk alone, while 0 would be a disk that is full from the start.
    // ENOSPC is what the program reports as error 61.
    if (c.disk_bytes >= 0) pc.dos().inject_write_fault(c.disk_bytes, ENOSPC);
  });
  EXPECT_EQ(run.status, 0);  // the report's Enter restarted ZOLDESK, whose 6 ended it
  EXPECT_TRUE(screen_shows(run, std::string(c.report) + "\n Press Enter:")) << screens(run).back();
  // "-" and "" differ: the first means the step failed before the output was created, the second
  // that it was created and stayed empty.
  if (c.output == "-") {
    EXPECT_FALSE(fs::exists(dir.path() / "OUT.TXT"));
  } else {
    EXPECT_EQ(file_bytes(dir.path() / "OUT.TXT"), c.output);
  }
}

// GoogleTest accepts letters, digits and underscores in these names and wants them unique, so two
// rows must not differ in punctuation alone. "encode a missing file" becomes
// "encode_a_missing_file".
INSTANTIATE_TEST_SUITE_P(Table, EncoderFailures, ::testing::ValuesIn(failure_cases()), [](const auto& param_info) {
  std::string n = param_info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

// A decoded line is shown, then written: on a full disk the screen ends at
// the line whose write failed, however the lines are collected for writing.
TEST(EncodeDecode, OnAFullDiskTheScreenEndsAtTheLineThatFailed) {
  const int16_t key = encoder::derive_password_key("pw");
  // Shifting comes before packing, as in the encoder; the marker and count bytes must not be
  // shifted themselves.
  auto encoded = [&](const std::vector<std::string>& lines) {
    std::string out = header("pw");
    for (const std::string& line : lines) out += encoder::compress_line(encoder::shift_line(line, key)) + "\r\n";
    return out;
  };
  std::vector<std::string> many;  // lines of 12 bytes with their line ends, past one write of the decoder
  for (int i = 1; i <= 30000; ++i)
    many.push_back("line " + std::string(5 - std::to_string(i).size(), '0') + std::to_string(i));
  struct Case {
    std::vector<std::string> lines;
    int64_t disk_bytes;
    std::string last_shown;  // the screen's last decoded lines before the report
  } cases[] = {
      {{"one", "two", "three"}, 2, "PASSWORD :\none\n"},  // inside the first line
      {{"one", "two", "three"}, 5, "\none\ntwo\n"},       // the first line whole, nothing of the second
      {{"one", "two", "three"}, 7, "\none\ntwo\n"},      {{"one", "two", "three"}, 10, "\none\ntwo\nthree\n"},
      {many, 300010, "\nline 25000\nline 25001\n"},  // byte 300010 lies in line 25001
  };
  for (const Case& c : cases) {
    ScratchDir dir("enc-full");
    write_file(dir.path() / "IN.TXT", encoded(c.lines));
    // The empty answer is the Enter that the error report waits for; "6" then ends the program at
    // the main menu.
    auto run = run_desk(dir.settings(), answers({"4", "d", "in.txt", "out.txt", "pw", "", "6"}),
                        [&](platform::Pc& pc) { pc.dos().inject_write_fault(c.disk_bytes, ENOSPC); });
    EXPECT_TRUE(screen_shows(run, c.last_shown + "\nError: 61   REFERENCE: 1530\n Press Enter:"))
        << c.disk_bytes << "\n"
        << screens(run).back();
    std::string decoded;
    for (const std::string& line : c.lines) decoded += line + "\r\n";
    // The file must be an exact prefix of the decoded text, cut at the limit, so lines collected
    // but not yet written when the disk fills may not be lost.
    EXPECT_EQ(file_bytes(dir.path() / "OUT.TXT"), decoded.substr(0, static_cast<size_t>(c.disk_bytes)));
  }
}

TEST(EncodeDecode, AnyTextFileComesBackByteForByteThroughTheProgram) {
  ScratchDir dir("enc-roundtrip");
  // The seed is fixed and the sequence of mt19937 is set by the standard, so a failure can be
  // repeated.
  std::mt19937 rng(1234);
  std::string text;
  // Every code a line can hold, then random lines with runs.
  for (int c = 0; c <= 250; ++c)
    if (c != '\r' && c != '\n' && c != 26) text += static_cast<char>(c);
  text += "\r\n";
  for (int i = 0; i < 300; ++i) {
    size_t n = rng() % 200;
    std::string line;
    // n is at most 199 and one append adds up to 40 characters, so a line can overshoot n but
    // stays within 238.
    while (line.size() < n) {
      char ch = static_cast<char>(rng() % 251);
      // Codes 251 to 255 are ruled out by the remainder above because the encoder refuses them. CR
      // and LF would split the line, and 26 (Ctrl-Z) would end the text there.
      if (ch == '\r' || ch == '\n' || ch == 26) continue;
      line.append(rng() % 5 == 0 ? 1 + rng() % 40 : 1, ch);
    }
    text += line + "\r\n";
  }
  write_file(dir.path() / "ALL.TXT", text);
  auto run =
      run_zoldesk(dir.settings(), encode_keys("Open Sesame", "all.txt", "all.enc") +
                                      decode_keys("all.enc", "back.txt", "OPEN SESAME") + "{Enter}" + kStopAndEnd);
  EXPECT_EQ(run.status, 0);
  // Ties the program to encode_text: both must give the same bytes, with the password in yet
  // another case.
  EXPECT_EQ(file_bytes(dir.path() / "ALL.ENC"),
            encoder::encode_text(text, encoder::derive_password_key("open sesame")));
  EXPECT_EQ(file_bytes(dir.path() / "BACK.TXT"), text);
}

TEST(EncodeDecode, ALineThatExpandsPastTheBatchIsShownAndWrittenWhole) {
  ScratchDir dir("enc-longline");
  // Runs of 223 'A' past the batch's size, a multiple of 80 of them so that
  // they fill whole rows, then "END" alone on the last row.
  const std::size_t runs = 80 * (encoder::LineBatch::kSize / (223 * 80) + 1);
  // Packed by hand because compress_line refuses a run of more than 223 after the first character.
  // Count byte 0xFF stands for 255 - 32 = 223.
  std::string packed;
  for (std::size_t i = 0; i < runs; ++i)
    packed += "\xFB\xFF" + encoder::shift_line("A", encoder::derive_password_key("pw"));
  packed += encoder::shift_line("END", encoder::derive_password_key("pw"));
  write_file(dir.path() / "LONG.ENC", header("pw") + packed + "\r\n");
  auto run =
      run_zoldesk(dir.settings(), "4{Enter}" + decode_keys("long.enc", "back.txt", "pw") + "{Enter}" + kStopAndEnd);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(file_bytes(dir.path() / "BACK.TXT"), std::string(runs * 223, 'A') + "END\r\n");
  // "END" directly below a full row shows that no blank row or stray break came in where the long
  // line was written in pieces.
  EXPECT_TRUE(screen_shows(run, std::string(80, 'A') + "\nEND\n Press Enter:\nMenu Choices\n"));
}

TEST(EncodeDecode, EncodingAnEmptyFileWritesTheHeaderAlone) {
  ScratchDir dir("enc-emptyfile");
  write_file(dir.path() / "E.TXT", "");
  auto run = run_zoldesk(dir.settings(), encode_keys("abc", "e.txt", "e.enc") +
                                             decode_keys("e.enc", "back.txt", "abc") + "{Enter}" + kStopAndEnd);
  // The header alone is a valid encoded file and decodes to nothing. A file without even that line
  // fails with error 62 instead, as the failure table shows.
  EXPECT_EQ(file_bytes(dir.path() / "E.ENC"), "\xFE\x0B      , 1932 \r\n");
  EXPECT_EQ(file_bytes(dir.path() / "BACK.TXT"), "");
  EXPECT_TRUE(screen_shows(run, "Enter PASSWORD :\n Press Enter:\nMenu Choices"));
}

}  // namespace
}  // namespace kelvor::test
