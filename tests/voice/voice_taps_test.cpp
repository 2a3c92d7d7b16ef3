// VOXGRAB and VOXPLAY heard through the card's taps: a tone sox made is
// recorded into a voice file, and voice files sox made are played into a
// WAV file, each compared with the samples sox gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/shell_output.h"
#include "tests/voice/voice_tools_run.h"

namespace kelvor::voice {
namespace {

using namespace std::string_literals;
using test::HeadlessRun;
using test::shell_output;
using test::VoiceToolsRun;

std::string sox_samples(const std::filesystem::path& file) {
  return shell_output("sox " + file.string() + " -t raw -");
}

TEST(VoiceTaps, VoxgrabRecordsTheMicrophoneIntoAWholeVoiceFile) {
  if (!test::commands_available("sox")) GTEST_SKIP() << "sox missing";
  VoiceToolsRun r("grab-tone");
  const std::filesystem::path tone = r.dir.path() / "tone.wav";
  std::system(("sox -n -r 8000 -b 8 -c 1 " + tone.string() + " synth 0.5 sine 440 gain -3").c_str());
  const std::string tone_samples = sox_samples(tone);
  ASSERT_EQ(tone_samples.size(), 4000u);
  platform::Settings s = r.settings();
  s.sound_card.in_tap = tone;
  HeadlessRun run = test::run_headless(s, "tone{Enter}{wait 1}{Esc}", "",
                                       [](platform::Pc& pc, const std::string&) { Voxgrab(pc).voxgrab_main(); });
  ASSERT_EQ(run.status, 0);
  const std::filesystem::path voc = r.dir.path() / "TONE.VOC";
  const std::string file = test::file_bytes(voc);
  ASSERT_GT(file.size(), 26u + 6u + 4000u + 1u);
  EXPECT_EQ(file.substr(0, 26), "Creative Voice File\x1A\x1A\x00\x0A\x01\x29\x11"s);
  const std::uint32_t length = static_cast<std::uint8_t>(file[27]) | static_cast<std::uint8_t>(file[28]) << 8 |
                               static_cast<std::uint32_t>(static_cast<std::uint8_t>(file[29])) << 16;
  EXPECT_EQ(file.substr(26, 1), "\x01");
  EXPECT_EQ(file.size(), 26u + 4u + length + 1u);  // one sound block and the terminator
  EXPECT_EQ(file.substr(30, 2), "\x83\x00"s);      // 8,000 Hz, 8-bit unsigned
  EXPECT_EQ(file.back(), '\0');
  // The tone, then silence after its end, as sox reads the file; the
  // card's DMA check before the recording heard the tone's first frame.
  const std::string data = file.substr(32, length - 2);
  EXPECT_EQ(data.substr(0, 3999), tone_samples.substr(1));
  EXPECT_EQ(data.find_first_not_of('\x80', 3999), std::string::npos);
  EXPECT_EQ(sox_samples(voc), data);
}

TEST(VoiceTaps, VoxplayPlaysTheSamplesOfSoxFiles) {
  if (!test::commands_available("sox soxi")) GTEST_SKIP() << "sox missing";
  struct Case {
    std::string made;  // the voice file's form, as sox is told it
    std::string form;  // rate, width and channels of what the card played
  };
  const Case cases[] = {
      {"-r 8000 -b 8 -c 1", "8000 8 1"},
      {"-r 22050 -b 8 -c 1", "22222 8 1"},  // the time constant's rate
      {"-r 11025 -b 16 -c 1", "11025 16 1"},
      {"-r 11025 -b 16 -c 2", "11025 16 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.made);
    VoiceToolsRun r("play-sox");
    const std::filesystem::path voc = r.dir.path() / "SOX.VOC", out = r.dir.path() / "played.wav";
    // Made in the voice file's own form, so that the voice file holds the
    // WAV file's samples as they are (sox's own reading of its new-format
    // blocks stops short of their end).
    const std::filesystem::path wav = r.dir.path() / "made.wav";
    std::system(("sox -D -n " + c.made + " " + wav.string() + " synth 0.3 sine 440 sine 660").c_str());
    std::system(("sox " + wav.string() + " -t voc " + voc.string()).c_str());
    platform::Settings s = r.settings();
    s.sound_card.out_tap = out;
    HeadlessRun run =
        test::run_headless(s, "", "sox", [](platform::Pc& pc, const std::string& t) { Voxplay(pc).voxplay_main(t); });
    ASSERT_EQ(run.status, 0);
    run.pc.reset();  // the tap is finished when the card goes
    std::string form = shell_output("for f in r b c; do soxi -$f " + out.string() + "; done | tr '\\n' ' '");
    EXPECT_EQ(form, c.form + " ");
    const std::string expected = shell_output("sox " + wav.string() + " -t raw -L -");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(shell_output("sox " + out.string() + " -t raw -L -"), expected);
  }
}

}  // namespace
}  // namespace kelvor::voice
