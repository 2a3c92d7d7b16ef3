// The end menu's ways out: stop and begin the player through the keyboard
// buffer, quit for resumption, and what the wizard keeps between its starts.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>

#include "platform/machine.h"
#include "platform/program_runner.h"
#include "tests/authoring/wizard_run.h"
#include "tests/support/sound_log.h"

namespace kelvor::test {
namespace {

using platform::linear;
using platform::bda::kSegment;

const std::string kPause = ".pause (*Please press ENTER to continue*)";
const std::string kEmptyTitle = crlf({".cls", ".skip  11 ", ".skip  10 ", kPause, ".cls"});

// The keyboard buffer as the wizard leaves it, read before the platform
// takes the command line out of it.
struct Handover {
  HeadlessRun run;
  uint16_t head = 0, tail = 0;
  std::array<uint16_t, 16> words{};
  bool ended = false;
};

Handover run_to_handover(const platform::Settings& settings, const std::string& keys) {
  Handover h;
  h.run = run_headless(settings, " " + keys, "/CRE", [&](platform::Pc& pc, const std::string& t) {
    desk::ZolDesk desk(pc, t);
    try {
      desk.utilities_main();
    } catch (const platform::EndProgram&) {
      auto& m = pc.machine();
      h.head = m.read16(linear(kSegment, platform::bda::kKeyHead));
      h.tail = m.read16(linear(kSegment, platform::bda::kKeyTail));
      for (int i = 0; i < 16; ++i)
        h.words[static_cast<size_t>(i)] = m.read16(linear(kSegment, static_cast<uint16_t>(0x1E + 2 * i)));
      h.ended = true;
      throw;
    }
  });
  return h;
}

// A player that notes its arguments and the folder it ran in.
void install_stand_in(const std::filesystem::path& dir) {
  write_file(dir / "zol", "#!/bin/sh\necho \"ran $#\" > ran.txt\npwd >> ran.txt\n");
  ::chmod((dir / "zol").c_str(), 0755);
}

class HandoverTest : public ::testing::Test {
 protected:
  HandoverTest() : dir_("handover-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::create_directory(dir_.path() / "empty-path");
  }
  // No player on the search path but the ones a test puts in the folder.
  platform::Settings settings() const {
    platform::Settings s = dir_.settings();
    s.command.search_path = (dir_.path() / "empty-path").string();
    return s;
  }
  ScratchDir dir_;
};

TEST_F(HandoverTest, StopAndYesTypeZolAndEnterAndThePlayerRuns) {
  install_stand_in(dir_.path());
  Handover h = run_to_handover(settings(), "2{Enter}t{Enter}{Esc}yeshy");
  ASSERT_TRUE(h.ended);
  EXPECT_EQ(h.run.status, 0);
  EXPECT_EQ(h.head, 0x001E);
  EXPECT_EQ(h.tail, 0x0026);
  EXPECT_EQ(h.words[0], 'Z');
  EXPECT_EQ(h.words[1], 'O');
  EXPECT_EQ(h.words[2], 'L');
  EXPECT_EQ(h.words[3], 13);
  EXPECT_EQ(file_bytes(dir_.path() / "T.ZOL"), kEmptyTitle + "@STOP ");
  // The screen was cleared before the hand-over.
  EXPECT_EQ(h.run.screen_row(1), std::string(80, ' '));
  // The command interpreter took the line and ran the player by its name
  // alone, in the same folder.
  EXPECT_EQ(file_bytes(dir_.path() / "ran.txt"), "ran 0\n" + std::filesystem::canonical(dir_.path()).string() + "\n");
  EXPECT_TRUE(h.run.pc->machine().key_buffer().empty());
}

TEST_F(HandoverTest, QuitAndBeginWritesNothingMoreAndWithoutAPlayerSaysBadCommand) {
  ::testing::internal::CaptureStdout();
  Handover h = run_to_handover(settings(), "2{Enter}t{Enter}{Esc}yez");
  std::string out = ::testing::internal::GetCapturedStdout();
  ASSERT_TRUE(h.ended);
  EXPECT_EQ(h.run.status, 0);
  EXPECT_EQ(h.tail, 0x0026);
  EXPECT_EQ(file_bytes(dir_.path() / "T.ZOL"), kEmptyTitle);
  EXPECT_EQ(out, "Bad command or file name\n");
}

TEST_F(HandoverTest, StopAndNoKeepsTheStopAndReturns) {
  install_stand_in(dir_.path());
  Handover h = run_to_handover(settings(), "2{Enter}t{Enter}{Esc}yesxn");
  // ZOLDESK ends after "/CRE" with nothing typed ahead.
  EXPECT_EQ(h.head, h.tail);
  EXPECT_EQ(h.run.status, 0);
  EXPECT_TRUE(screen_shows(h.run, "\nDo you want to begin ZOL (Y/N)\n"));
  EXPECT_EQ(file_bytes(dir_.path() / "T.ZOL"), kEmptyTitle + "@STOP ");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "ran.txt"));
}

TEST_F(HandoverTest, QuitForResumptionSoundsAndWaitsForEnterOnRow24) {
  SoundLog sounds;
  platform::Settings with_log = settings();
  with_log.speaker.log_path = sounds.path();
  auto run = run_create(with_log, "2{Enter}t{Enter}{Esc}yeq");
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.rows()[23].substr(0, 14), " Press Enter: ");
  EXPECT_NE(sounds.text().find("tone 100 10\n"), std::string::npos);
  EXPECT_EQ(file_bytes(dir_.path() / "T.ZOL"), kEmptyTitle);
}

// Started from the menu three times in one run of ZOLDESK.
TEST_F(HandoverTest, TheCountLastsBetweenStartsAndAddBelongsToItsScript) {
  auto run = run_zoldesk(settings(),
                         "5{Enter} 2{Enter}t{Enter}{Esc}yq{Esc}a{Enter}eq{Enter}"
                         "5{Enter} 2{Enter}t{Enter}aeq{Enter}"
                         "5{Enter} 2{Enter}u{Enter}{Esc}yeq{Enter}"
                         "6{Enter}");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(screen_shows(run, "QUESTIONS STORED THIS RUN = 1"));
  EXPECT_EQ(
      file_bytes(dir_.path() / "T.ZOL"),
      kEmptyTitle + crlf({".cls", "@BEGIN QUESTION", "", "@TRIES  1 ", "@READ (*Please enter your answer here: *)",
                          "@RIGHT (*a*) KEYWORD", "", "@END QUESTION", ".Pau (*Please press ENTER*)", ".cls"}));
  // A new script named after an Add gets its title step again.
  EXPECT_EQ(file_bytes(dir_.path() / "U.ZOL"), kEmptyTitle);
}

}  // namespace
}  // namespace kelvor::test
