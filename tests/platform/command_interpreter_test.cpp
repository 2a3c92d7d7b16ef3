// The command line a program leaves typed ahead: taken from the keyboard
// buffer, its program found as DOS found it, and run with its words as
// separate arguments, never as shell text.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/command_interpreter.h"
#include "platform/keys.h"
#include "platform/program_runner.h"
#include "tests/support/child_signals.h"
#include "tests/support/files.h"
#include "tests/support/headless_run.h"

namespace kelvor::test {
namespace {

namespace fs = std::filesystem;
using platform::find_program;

// The temporary stream is closed at the end of its statement, so the text is on file before the
// mode changes and before a test runs it as a script. Setting the mode explicitly makes the
// execute bit independent of the umask.
void make_file(const fs::path& p, const std::string& text, bool executable) {
  std::ofstream(p, std::ios::binary) << text;
  ::chmod(p.c_str(), executable ? 0755 : 0644);
}

TEST(TypedCommand, IsTheKeysUpToTheFirstCarriageReturn) {
  auto pc = platform::Pc::headless("");
  auto& m = pc->machine();
  for (char c : std::string("zol x")) m.key_buffer().push(platform::Key::character(static_cast<uint8_t>(c)).word());
  EXPECT_EQ(platform::take_typed_command(m), std::nullopt);  // no carriage return: no command, the keys stay
  // These keys are pushed as bare character values, without the scan code that word() supplies
  // above; both kinds must yield their character.
  for (char c : std::string("ab")) m.key_buffer().push(static_cast<uint8_t>(c));
  m.key_buffer().push(platform::function_key(1).word());  // extended keys type nothing
  m.key_buffer().push('c');
  m.key_buffer().push(13);
  m.key_buffer().push('d');
  m.key_buffer().push(13);
  EXPECT_EQ(platform::take_typed_command(m), "zol xabc");
  // The first call takes its carriage return along but nothing behind it, so the second command is
  // still there to be read.
  EXPECT_EQ(platform::take_typed_command(m), "d");
  EXPECT_TRUE(m.key_buffer().empty());
}

TEST(CommandTail, IsWhatFollowsTheNameAndOneBlank) {
  // Blanks ahead of the name are skipped and one blank or tab after it is dropped; the rest stays
  // as typed. Three blanks after "pixview" therefore leave two at the front of the tail, and the
  // blank at the end is kept.
  const std::pair<const char*, const char*> cases[] = {
      {"pixview zollogo 7,0,0", "zollogo 7,0,0"},
      {"  pixview   a  b ", "  a  b "},
      {"prog\tx", "x"},
      {"prog", ""},
      {"prog ", ""},
      {"", ""},
  };
  for (auto [line, tail] : cases) EXPECT_EQ(platform::command_tail_of(line), tail) << line;
  // Splitting into words, by contrast, treats a run of blanks and tabs as one separator and yields
  // no empty words.
  EXPECT_EQ(platform::command_words("  pixview   a\tb "), (std::vector<std::string>{"pixview", "a", "b"}));
}

// A program gets the interpreter's exact tail when the hand-over holds one
// whose words are its arguments; started from a Linux shell, the arguments
// joined by single blanks.
TEST(CommandTail, ComesFromTheInterpreterOrTheArguments) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<std::string> handed_tail;
    std::string tail;
  };
  // A handed tail counts only when its words equal the arguments. "  a  b " matches a and b and is
  // returned with its blanks, while "a  c" does not, so the arguments are joined to "a b" instead.
  const Case cases[] = {
      {{"a", "b"}, std::nullopt, "a b"},
      {{}, std::nullopt, ""},
      {{"a", "b"}, "  a  b ", "  a  b "},
      {{"a"}, "", "a"},  // a program started from a shell that the interpreter started
      {{"a", "b"}, "a  c", "a b"},
      {{}, "", ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = c.arguments;
    words.insert(words.begin(), "prog");
    std::vector<char*> argv;
    // The pointers lead into the strings of `words`, so the program name has to be inserted before
    // this loop; a later insertion could move the strings and leave the pointers dangling.
    for (std::string& w : words) argv.push_back(w.data());
    platform::HandoverSettings handover;
    // No hand-over at all and a hand-over with an empty tail are separate cases, so `inherited` is
    // filled only when the case has a tail.
    if (c.handed_tail) {
      handover.inherited.emplace();
      handover.inherited->tail = *c.handed_tail;
    }
    EXPECT_EQ(platform::command_tail(static_cast<int>(argv.size()), argv.data(), handover), c.tail) << c.tail;
  }
}

TEST(FindProgram, CurrentFolderFirstThenPathInAnyCaseWithOrWithoutExtension) {
  ScratchDir dir("find-program");
  fs::path here = dir.path(), bin = here / "bin", more = here / "more";
  fs::create_directories(bin);
  fs::create_directories(more);
  make_file(here / "zol", "", true);
  make_file(bin / "ZOL", "", true);
  make_file(here / "PLAY.EXE", "", true);
  make_file(here / "Tool.bat", "", true);
  make_file(here / "noexec", "", false);
  make_file(here / "x.txt", "", true);
  make_file(bin / "other", "", true);
  make_file(more / "OTHER.COM", "", true);
  make_file(more / "late", "", true);
  fs::create_directory(here / "folder");
  const std::string path = bin.string() + "::" + "more";  // an empty entry, then one relative to the folder

  struct Case {
    const char* typed;
    std::optional<fs::path> found;
  };
  // "ZOL" finds the folder's own file although bin holds that exact spelling, and "other" stops at
  // bin before reaching OTHER.COM in more. An extension that was typed has to match, so "play.com"
  // does not settle for PLAY.EXE. Directories, files without the execute bit, other extensions
  // such as .txt, and names with a drive or folder part find nothing.
  const Case cases[] = {
      {"ZOL", here / "zol"},
      {"zol", here / "zol"},
      {"play", here / "PLAY.EXE"},
      {"PLAY.exe", here / "PLAY.EXE"},
      {"tool", here / "Tool.bat"},
      {"other", bin / "other"},
      {"LATE", here / "more" / "late"},
      {"play.com", std::nullopt},
      {"noexec", std::nullopt},
      {"x.txt", std::nullopt},
      {"x", std::nullopt},
      {"folder", std::nullopt},
      {"bin/other", std::nullopt},
      {"..\\zol", std::nullopt},
      {"c:zol", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(find_program(c.typed, here, path), c.found) << c.typed;
}

TEST(RunCommandLine, PassesTheWordsAsTheyStandAndGivesTheStatus) {
  ScratchDir dir("run-command");
  // Each argument is written on its own line in brackets, which shows exactly where the line was
  // split.
  make_file(dir.path() / "zol", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > args.txt\nexit 7\n", true);
  int status = platform::run_command_line("  ZOL a  'b c' $(touch x) ;rm *  ", dir.path(), "");
  EXPECT_EQ(status, 7);
  // Only blanks separate words: the quotes stay in the text, and 'b c' arrives as two arguments.
  EXPECT_EQ(file_bytes(dir.path() / "args.txt"), "[a]\n['b]\n[c']\n[$(touch]\n[x)]\n[;rm]\n[*]\n");
  // Had a shell read the line, touch would have made x and rm would have deleted zol.
  EXPECT_FALSE(fs::exists(dir.path() / "x"));
  EXPECT_TRUE(fs::exists(dir.path() / "zol"));
}

TEST(RunCommandLine, TheProgramStartsWithEverySignalAtItsDefault) {
  ScratchDir dir("run-signals");
  make_file(dir.path() / "zol", std::string("#!/bin/sh\n") + kReportSignals + " > signals.txt\n", true);
  ParentSignals parent;
  EXPECT_EQ(platform::run_command_line("zol", dir.path(), ""), 0);
  ChildSignals child = child_signals(file_bytes(dir.path() / "signals.txt"));
  // Blocked and ignored signals are inherited across fork and exec, so both sets are empty only if
  // the runner resets them before the program starts.
  EXPECT_EQ(child.blocked, 0u);
  EXPECT_EQ(child.ignored, 0u);
}

TEST(RunCommandLine, ANameThatIsNoProgramIsABadCommand) {
  ScratchDir dir("run-bad");
  ::testing::internal::CaptureStdout();
  int status = platform::run_command_line("nosuch arg", dir.path(), "");
  int empty = platform::run_command_line("   ", dir.path(), "");
  // The captured text holds the message once, so it comes from the unknown name alone; a blank
  // line prints nothing and gives 0 rather than -1.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Bad command or file name\n");
  EXPECT_EQ(status, -1);
  EXPECT_EQ(empty, 0);
}

// The runner reads the typed-ahead line when a program ends either way.
class TypedAheadAtTheEnd : public ::testing::TestWithParam<bool> {};

TEST_P(TypedAheadAtTheEnd, RunsTheCommandLine) {
  ScratchDir dir(std::string("typed-ahead-") + (GetParam() ? "end" : "return"));
  make_file(dir.path() / "ZOL", "#!/bin/sh\necho \"$1\" > ran.txt\n", true);
  bool end_program = GetParam();
  auto run = run_headless(dir.settings(), "", "", [end_program](platform::Pc& pc, const std::string&) {
    // The carriage return completes the command; without it the keys would not be taken as one.
    for (char c : std::string("zol hello\r"))
      pc.keyboard().type_ahead(platform::Key::character(static_cast<uint8_t>(c)));
    // One instance leaves the program by this exception and the other by returning, and both must
    // go on to run the typed line.
    if (end_program) throw platform::EndProgram{};
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(file_bytes(dir.path() / "ran.txt"), "hello\n");
}

INSTANTIATE_TEST_SUITE_P(Ends, TypedAheadAtTheEnd, ::testing::Bool());

}  // namespace
}  // namespace kelvor::test
