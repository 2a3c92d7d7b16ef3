/*
 * Runs the whole editor on scripts named in the command tail or picked with F5, then checks what
 * was loaded, shown and sounded. Each test puts its files, and the sound log path where it needs
 * one, into a ZolpadRun before calling run. The editor exists only inside that call, so the
 * callback from `keep` copies its state into a Left as the run ends. The screens stay readable
 * afterwards through the returned run.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/script_file.h"
#include "encoder/encoded_file.h"
#include "tests/editor/zolpad_run.h"
#include "tests/support/sound_log.h"

namespace kelvor::test {
namespace {

// What the editor holds when the run ends.
struct Left {
  // ZolpadRun calls the callback only when start_up leaves by an exception, as when the keys are
  // used up. Otherwise these fields keep their defaults.
  Lines lines;
  std::string file_name;
  bool encoded_file = false;
};

// The callback holds a reference, so the Left must outlive the run. It takes copies because the
// editor is destroyed while the exception passes through.
std::function<void(const editor::Editor&)> keep(Left& left) {
  return [&left](const editor::Editor& e) {
    left.lines = lines_of(e);
    left.file_name = e.file_name.str();
    left.encoded_file = e.encoded_file;
  };
}

// Line n of script_of: "s" and n, filled with full stops to 30 characters.
std::string script_line(int n) {
  std::string line = "s" + std::to_string(n);
  line.resize(30, '.');
  return line;
}

// `count` such lines, CR LF ended.
std::string script_of(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += script_line(i) + "\r\n";
  return bytes;
}

// Gives the file's bytes, to which a test can still add raw lines.
std::string encoded(const std::string& text, const std::string& password) {
  return encoder::encode_text(text, encoder::derive_password_key(password));
}

TEST(ZolpadLoad, ThePlainLinesOfAScriptAtTheStart) {
  ZolpadRun zolpad("load-plain");
  std::string controls, high;
  // CR and LF would end the line and 26 would end the text, so 28 of the 31 codes remain and fit
  // on one row.
  for (int c = 1; c < 32; ++c)
    if (c != '\r' && c != '\n' && c != 26) controls += static_cast<char>(c);
  for (int c = 128; c < 256; ++c) high += static_cast<char>(c);
  // With 81 characters this is two over the 79 a line can hold, so the "b" is the last one kept.
  const std::string long_line = std::string(78, 'a') + "bcd";
  // A lone CR and a lone LF each end a line just as CR LF does. The literal is split after \x1A
  // because the "a" of "after" would otherwise be read as another hex digit.
  const std::string bytes = "first  \r\nlone cr\rlone lf\n\r\n" + long_line + "\r\n" + std::string(79, 'x') +
                            "   \r\n" + controls + "\r\n" + high.substr(0, 79) + "\r\nbefore end\x1A" + "after end\r\n";
  zolpad.add("LESSON.ZOL", bytes);
  Left left;
  auto run = zolpad.run("", {}, keep(left), "lesson");
  EXPECT_EQ(left.lines, (Lines{"first", "lone cr", "lone lf", "", std::string(78, 'a') + "b", std::string(79, 'x'),
                               controls, high.substr(0, 79), "before end"}));
  EXPECT_EQ(left.file_name, "LESSON.ZOL");
  EXPECT_EQ(run.screen_row(1).substr(34, 12), "<LESSON.ZOL>");
  EXPECT_EQ(run.screen_row(2).substr(0, 6), "first ");
  // The nine lines fill rows 2 to 10, so the end marker stands on row 11, in column 80.
  EXPECT_EQ(run.screen_row(11).substr(79), "\x1B");
  EXPECT_EQ(file_bytes(zolpad.dir.path() / "LESSON.ZOL"), bytes);
}

TEST(ZolpadLoad, MissingOrEmptyScriptsAreNotFoundButNameTheDocument) {
  // The empty string makes a file of no bytes, the null pointer makes no file. The casts give both
  // the one type that the braced list needs.
  for (const char* script : {static_cast<const char*>(""), static_cast<const char*>(nullptr)}) {
    ZolpadRun zolpad("load-missing");
    if (script) zolpad.add("NOTES.ZOL", script);
    SoundLog sounds;
    zolpad.settings.speaker.log_path = sounds.path();
    Left left;
    auto run = zolpad.run("", {}, keep(left), "notes");
    EXPECT_TRUE(screen_shows(run, std::string(39, ' ') + "File NOTES.ZOL not found\n"));
    EXPECT_EQ(sounds.text(), "play p2p2a64\n");
    EXPECT_TRUE(left.lines.empty());
    // The first screen follows, with the name.
    EXPECT_EQ(run.screen_row(1).substr(35, 11), "<NOTES.ZOL>");
    EXPECT_EQ(run.screen_row(25), kHelp1);
    EXPECT_EQ(cursor_of(run), std::make_pair(2, 1));
  }
}

TEST(ZolpadLoad, AnEncodedScriptWithItsPassword) {
  ZolpadRun zolpad("load-encoded");
  const std::string text = "line one\r\n  indented   \r\n" + std::string(100, 'x') + "\r\n";
  zolpad.add("ENC.ZOL", encoded(text, "Secret"));
  Left left;
  // Case and trailing blanks do not count.
  auto run = zolpad.run("secret  {Enter}", {}, keep(left), "enc");
  // Decoded text is trimmed like plain text: leading blanks stay, trailing ones go, and the 100
  // characters are cut to 79.
  EXPECT_EQ(left.lines, (Lines{"line one", "  indented", std::string(79, 'x')}));
  EXPECT_FALSE(left.encoded_file);
  // Nothing typed shows.
  EXPECT_TRUE(screen_shows(run, "Enter Password:\n\n"));
  EXPECT_FALSE(screen_shows(run, "secret"));
}

TEST(ZolpadLoad, AnEncodedScriptIsAppendedAfterTheQuestionAndThePassword) {
  ZolpadRun zolpad("load-encoded-append");
  zolpad.add("ENC.ZOL", encoded("hidden\r\n", "pw"));
  Left left;
  // The order of the keys fixes the order of the prompts: "y" must reach the append question
  // before "pw" reaches the password prompt.
  auto run = zolpad.run("{F5}1{Enter}ypw{Enter}", numbered_lines(1), keep(left));
  EXPECT_TRUE(screen_shows(run, "Append to current file (Y/N)\n"));
  EXPECT_TRUE(screen_shows(run, "Enter Password:\n"));
  EXPECT_EQ(left.lines, (Lines{"line 1", "hidden"}));
  EXPECT_FALSE(left.encoded_file);
}

TEST(ZolpadLoad, AWrongPasswordLoadsNothingAndTheChooserOffersOnlyNamesAndEnd) {
  ZolpadRun zolpad("load-wrong-password");
  zolpad.add("ENC.ZOL", encoded("hidden\r\n", "Secret"));
  zolpad.add("PLAIN.ZOL", "plain\r\n");
  Left left;
  // The first Enter ends the password and the second answers the message; only then can F5 open
  // the chooser.
  auto run = zolpad.run("guess{Enter}{Enter}{F5}", {}, keep(left), "enc");
  EXPECT_TRUE(screen_shows(run, "Password does not match. Press Enter:"));
  EXPECT_TRUE(left.lines.empty());
  // The flag stays set here, while an accepted password leaves it false. The name is kept too,
  // although nothing was loaded.
  EXPECT_TRUE(left.encoded_file);
  EXPECT_EQ(left.file_name, "ENC.ZOL");
  // Each count given to replace equals the length of its text, so the row stays 80 characters
  // long.
  std::string items = padded(" 1 )ENC");
  items.replace(19, 9, " 2 )PLAIN");
  items.replace(39, 7, " 3 )End");
  EXPECT_EQ(run.rows()[3], items);
  EXPECT_EQ(run.rows()[4], padded("Enter choice, Press Enter:"));
}

TEST(ZolpadLoad, HeadersWithoutAUsableKey) {
  // A key outside 1..217 matches no password; a number beyond 16 bits is
  // a header that cannot be read, which the open takes as not found.
  struct HeaderCase {
    const char* check;
    // The second case has no keys because the run reports the file as not found without asking for
    // a password.
    const char* keys;
    const char* shown;
  };
  for (const auto& [check, keys, shown] :
       {HeaderCase{" 1 ", "x{Enter}{Enter}", "Password does not match. Press Enter:"},
        HeaderCase{" 99999 ", "", "File BAD.ZOL not found"}}) {
    ZolpadRun zolpad("load-bad-header");
    const std::string bytes = "\xFE\x0B      ," + std::string(check) + "\r\nabc\r\n";
    zolpad.add("BAD.ZOL", bytes);
    Left left;
    auto run = zolpad.run(keys, {}, keep(left), "bad");
    EXPECT_TRUE(screen_shows(run, shown)) << check;
    EXPECT_TRUE(left.lines.empty());
    EXPECT_EQ(file_bytes(zolpad.dir.path() / "BAD.ZOL"), bytes);
  }
}

TEST(ZolpadLoad, AnEncodedLineThatCannotBeExpandedIsReportedWithTheLinesBeforeIt) {
  ZolpadRun zolpad("load-broken-run");
  std::string bytes = encoded("good\r\n", "pw");
  // This raw line follows the encoded text, so "good" is already in the document when error 5 is
  // raised.
  bytes += "ab\xFB\r\n";
  zolpad.add("RUN.ZOL", bytes);
  Left left;
  auto run = zolpad.run("pw{Enter}{Enter}", {}, keep(left), "run");
  EXPECT_TRUE(screen_shows(run, "Error  5   Ref: 0"));
  EXPECT_EQ(left.lines, Lines{"good"});
  EXPECT_EQ(run.screen_row(2).substr(0, 5), "good ");
}

TEST(ZolpadLoad, AppendOnlyWhenAnswered) {
  for (const auto& [answer, lines] :
       {std::pair{"y", Lines{"line 1", "line 2", "added"}}, std::pair{"n", Lines{"line 1", "line 2"}}}) {
    ZolpadRun zolpad("load-append");
    zolpad.add("MORE.ZOL", "added\r\n");
    Left left;
    // The blank and the Enter before the answer settle nothing, as the question waits for Y or N.
    auto run = zolpad.run(std::string("{F5}1{Enter} {Enter}") + answer, numbered_lines(2), keep(left));
    EXPECT_TRUE(screen_shows(run, "Append to current file (Y/N)\n")) << answer;
    EXPECT_EQ(left.lines, lines);
    // The document takes the script's name even when the answer is N.
    EXPECT_EQ(left.file_name, "MORE.ZOL");
    EXPECT_EQ(run.screen_row(2).substr(0, 7), "line 1 ");
  }
}

TEST(ZolpadLoad, AScriptThatFillsTheTextStoreLosesTheLastTwentyLines) {
  ZolpadRun zolpad("load-store-full");
  // One line below the limit of 1500, so only the text store can cut the load short.
  zolpad.add("BIG.ZOL", script_of(1499));
  Left left;
  // The store holds only some 500 lines once the field text has taken its room.
  auto fill = [](editor::Editor& e) { e.field_text = std::string(e.text_store.free_bytes() - 17000, 'f'); };
  auto run = zolpad.run("{Enter}", fill, keep(left), "big");
  EXPECT_TRUE(screen_shows(run, "OUT OF MEMORY, LAST LINES LOST Press Enter:"));
  ASSERT_GT(left.lines.size(), 400u);
  // Line n of the script must be line n of the document, so n lines ending in script_line(n) show
  // that the loss was at the end.
  EXPECT_EQ(left.lines.back(), script_line(static_cast<int>(left.lines.size())));
  EXPECT_EQ(run.screen_row(2).substr(0, 3), "s1.");
}

struct LimitCase {
  // Also part of the test's name and of the scratch folder's, so it must be unique and made of
  // letters, digits or underscores.
  const char* name;
  // Zero starts the editor with the script in the command tail; any other count loads it through
  // F5 and the append question.
  int document_lines;
  int script_lines;
  int line_count;
  bool beep;
};

// GoogleTest finds this by its name and argument type, and prints the case's name instead of its
// raw bytes.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class ZolpadLoadLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ZolpadLoadLimit, StopsAt1500LinesWithTheBeep) {
  const LimitCase& c = GetParam();
  ZolpadRun zolpad(std::string("load-limit-") + c.name);
  zolpad.add("BIG.ZOL", script_of(c.script_lines));
  SoundLog sounds;
  zolpad.settings.speaker.log_path = sounds.path();
  Left left;
  // With lines in the document, F5 and the one script, then Y to append.
  const std::string keys = c.document_lines ? "{F5}1{Enter}y" : "";
  zolpad.run(keys, numbered_lines(c.document_lines), keep(left), c.document_lines ? "" : "big");
  // Stops the test on a wrong count, before back() could be called on an empty list.
  ASSERT_EQ(static_cast<int>(left.lines.size()), c.line_count);
  EXPECT_EQ(sounds.text(), c.beep ? "beep\n" : "");
  // A full document takes no script line, so there is none to compare. With 1495 lines before the
  // append, five fit and the last is script_line(5).
  if (c.line_count > c.document_lines) {
    EXPECT_EQ(left.lines.back(), script_line(c.line_count - c.document_lines));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ZolpadLoadLimit,
                         ::testing::Values(LimitCase{"Fits", 0, 1499, 1499, false},
                                           LimitCase{"Exactly", 0, 1500, 1500, true},
                                           LimitCase{"Longer", 0, 1600, 1500, true},
                                           LimitCase{"AppendPastTheEnd", 1495, 10, 1500, true},
                                           LimitCase{"FullDocument", 1500, 10, 1500, true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace kelvor::test
