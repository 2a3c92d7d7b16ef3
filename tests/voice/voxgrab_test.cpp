// VOXGRAB headless: the name rule and screen, the existing-file question,
// the error trap, recording until Esc, the closing screen with the zero
// byte after the name, and the hand-over to VOXPLAY.
#include "voice/voxgrab.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/without_root.h"
#include "tests/voice/voc_bytes.h"
#include "tests/voice/voice_tools_run.h"

namespace kelvor::voice {
namespace {

using namespace std::string_literals;
using test::file_bytes;
using test::HeadlessRun;
using test::screen_shows;
using test::VoiceToolsRun;

// Ends right at the colon, so a test can append the typed name and a newline and compare screen
// and echo as one string.
const std::string kNameScreen =
    "VOXGRAB - Records voice (.VOC) files for KELVOR\n"
    "Speak into the Sound Blaster's microphone\n\n"
    "Enter the name of a file where you want to save this recording,\n"
    "(.VOC) assumed. Limit recording to a few seconds.\n\n"
    "Enter filename:";

TEST(Voxgrab, TheTypedNameIsTrimmedInUpperCaseWithVocWhenItHasNoPoint) {
  const std::pair<std::string, std::string> cases[] = {
      {"msg", "MSG.VOC"},
      {"  msg.v  ", "MSG.V"},
      {"msg.", "MSG."},
      {"C:\\MSG\\HELLO", "C:\\MSG\\HELLO.VOC"},
      {"c:\\my.dir\\hello", "C:\\MY.DIR\\HELLO"},  // a point in a folder's name counts
  };
  // Trimming takes blanks off both ends, and a name ending in a point keeps it bare: "msg."
  // becomes "MSG.", with no VOC added.
  for (const auto& [typed, name] : cases) EXPECT_EQ(voxgrab_file_name(typed), name) << typed;
}

TEST(Voxgrab, RecordsUntilEscAndShowsTheClosingScreen) {
  VoiceToolsRun r("record");
  // The one-second wait is the recording time; Esc comes only after it, so the size check below
  // has sound to measure.
  HeadlessRun run = r.voxgrab("msg{Enter}{wait 1}{Esc}");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(screen_shows(run, kNameScreen + "msg\n"));
  // The recording screen, "Recording..." blinking at row 12, column 35.
  EXPECT_TRUE(screen_shows(run,
                           "RECORDING TO ....MSG.VOC\nLimit recording to a few seconds!\n"
                           "BEGIN RECORDING...When finished press Esc key\n"));
  const std::string file = file_bytes(r.dir.path() / "MSG.VOC");
  // 26 bytes of file header, 6 of the first sound block's header and rate fields, then more than
  // 7000 samples for the second recorded. ASSERT ends the test here on a short file, since back()
  // below needs at least one byte.
  ASSERT_GT(file.size(), 26u + 6u + 7000u);
  EXPECT_EQ(file.substr(0, 20), "Creative Voice File\x1a");
  // A block type of zero closes a VOC file, so the last byte shows that the recording was finished
  // off and not just cut short.
  EXPECT_EQ(file.back(), '\0');
  // The s suffix keeps the zero byte and the text behind it; built from a plain literal, the
  // string would end at MSG.VOC.
  const std::string created = "The file MSG.VOC\0 has been created. "s;
  const std::string use = "Use the program VOXPLAY MSG.VOC\0 to play the message back."s;
  EXPECT_EQ(run.screen_row(10).substr(0, created.size()), created);
  // One cell more than the text is compared, to show that a blank follows it.
  EXPECT_EQ(run.screen_row(11).substr(0, use.size() + 1), use + " ");
  // Row 12 is where the note about a failed recording goes, so it has to stay blank after a good
  // one.
  EXPECT_EQ(run.screen_row(12), std::string(80, ' '));
}

TEST(Voxgrab, RecordingScreenColoursAndTheBlinkingWord) {
  VoiceToolsRun r("colours");
  r.environment = {};  // the first check fails and leaves the recording screen standing
  HeadlessRun run = r.voxgrab("msg{Enter}");
  EXPECT_EQ(run.status, 0);
  platform::TextScreen& screen = run.pc->screen();
  // substr counts from 0 and attr_at from 1, so offset 34 here and column 35 below are the same
  // cell.
  EXPECT_EQ(run.screen_row(12).substr(34, 12), "Recording...");
  EXPECT_EQ(screen.attr_at(12, 35), 0x9F);  // blinking bright white on blue
  // The ordinary text has the same colours without the blink bit: 9Fh less 80h is 1Fh.
  EXPECT_EQ(screen.attr_at(1, 1), 0x1F);
  // The message stands where "Press Esc" left the cursor.
  EXPECT_EQ(run.screen_row(24).substr(0, 71),
            "Press EscBLASTER environment variable not set or incomplete or invalid.");
  // A run that ends at the card check leaves no recording behind.
  EXPECT_FALSE(std::filesystem::exists(r.dir.path() / "MSG.VOC"));
}

TEST(Voxgrab, AnExistingFileIsReplacedOnlyAfterExactlyY) {
  // "yes" is in the list because it begins with the right letter: the whole answer has to be the
  // one letter, and an empty answer counts as no.
  for (const std::string answer : {"yes", "N", ""}) {
    VoiceToolsRun r("exists");
    test::write_file(r.dir.path() / "MSG.VOC", "old");
    HeadlessRun run = r.voxgrab("msg{Enter}" + answer + "{Enter}{Enter}");
    EXPECT_EQ(run.status, 0) << answer;
    EXPECT_TRUE(
        screen_shows(run, "msg\n\nA file named MSG.VOC exists.\nContinue using this file name (Y/N):" + answer + "\n"))
        << answer;
    // The three old bytes prove that the file was not even emptied before the answer was judged.
    EXPECT_EQ(file_bytes(r.dir.path() / "MSG.VOC"), "old") << answer;
  }
  for (const std::string answer : {"y", "Y"}) {
    VoiceToolsRun r("replaced");
    test::write_file(r.dir.path() / "MSG.VOC", "old");
    HeadlessRun run = r.voxgrab("msg{Enter}" + answer + "{Enter}{wait 0.5}{Esc}");
    // A file left alone would yield "old" here and fail the comparison; substr does not throw on a
    // text shorter than 19.
    EXPECT_EQ(file_bytes(r.dir.path() / "MSG.VOC").substr(0, 19), "Creative Voice File") << answer;
  }
}

TEST(Voxgrab, ANameDosRejectsIsTrappedAndTheNameScreenComesAgain) {
  VoiceToolsRun r("trap");
  // The first Enter gives the bad name, "whatever" and its Enter answer the error prompt, and the
  // last Enter gives an empty name at the fresh name screen, which ends the run.
  HeadlessRun run = r.voxgrab("a<b{Enter}whatever{Enter}{Enter}");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(
      screen_shows(run, "Enter filename:a<b\nThe filename A<B.VOC is invalid. Try again. Press Enterwhatever\n"));
  // Read once the run is over, so the name screen must have been drawn again after the error.
  EXPECT_EQ(test::joined_screen(run).substr(0, kNameScreen.size()), kNameScreen);
}

TEST(Voxgrab, AFileThatCannotBeCreatedIsSaidSoAfterTheClosingLines) {
  VoiceToolsRun r("readonly");
  test::write_file(r.dir.path() / "MSG.VOC", "old");
  std::filesystem::permissions(r.dir.path(), std::filesystem::perms::all);
  // Only the file is read-only; the folder stays open to everyone, so the refusal comes from the
  // file itself.
  std::filesystem::permissions(r.dir.path() / "MSG.VOC", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::group_read |
                                                             std::filesystem::perms::others_read);
  // Root ignores permission bits and would overwrite the file, so the run needs an ordinary user.
  // The lambda returns 0 when row 12 carries the note and 1 when it does not, and the result is
  // judged outside.
  int result = test::without_root([&] {
    HeadlessRun run = r.voxgrab("msg{Enter}y{Enter}");
    const std::string note = "The file MSG.VOC\0 could not be recorded."s;
    return run.screen_row(12).substr(0, note.size()) == note ? 0 : 1;
  });
  // Being unable to drop root says nothing about VOXGRAB, so it skips the test instead of failing
  // it.
  if (result == test::kRootKept) GTEST_SKIP() << "cannot give up root";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(file_bytes(r.dir.path() / "MSG.VOC"), "old");
}

TEST(Voxgrab, HandsTheRecordingToVoxplayWhenItIsInTheFolder) {
  VoiceToolsRun r("handover");
  // A stand-in that notes what it was given, then plays it with the built VOXPLAY.
  test::write_file(r.dir.path() / "voxplay.exe",
                   "#!/bin/sh\necho \"$@\" > given.txt\nexec " KELVOR_BINARY_DIR "/voxplay \"$@\"\n");
  ::chmod((r.dir.path() / "voxplay.exe").c_str(), 0755);
  HeadlessRun run = r.voxgrab("hello{Enter}{wait 0.5}{Esc}");
  EXPECT_EQ(run.status, 0);
  // The typed name arrives in its finished form, in upper case and with VOC; the newline is
  // echo's.
  EXPECT_EQ(file_bytes(r.dir.path() / "given.txt"), "HELLO.VOC\n");
  // A name with a path is recorded there and handed over with it.
  std::filesystem::create_directory(r.dir.path() / "MSG");
  HeadlessRun with_path = r.voxgrab("c:\\msg\\hi{Enter}{wait 0.5}{Esc}");
  EXPECT_EQ(with_path.status, 0);
  // The script's > empties given.txt each time, so this is the second run's argument alone.
  EXPECT_EQ(file_bytes(r.dir.path() / "given.txt"), "C:\\MSG\\HI.VOC\n");
  EXPECT_EQ(file_bytes(r.dir.path() / "MSG" / "HI.VOC").substr(0, 19), "Creative Voice File");
  // Without it the closing screen is the end.
  VoiceToolsRun alone("alone");
  // A fresh folder without voxplay.exe: the missing player is no error, and the status stays 0.
  HeadlessRun quiet = alone.voxgrab("hello{Enter}{wait 0.5}{Esc}");
  EXPECT_EQ(quiet.status, 0);
  EXPECT_FALSE(std::filesystem::exists(alone.dir.path() / "given.txt"));
}

}  // namespace
}  // namespace kelvor::voice
