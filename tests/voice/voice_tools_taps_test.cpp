// VOXGRAB recording a tone sox made, through the card's microphone tap,
// and VOXPLAY playing the recording with a pause, through its output tap:
// what the card hears and plays compared with sox's own samples.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/shell_output.h"
#include "tests/voice/voc_bytes.h"
#include "tests/voice/voice_tools_run.h"

namespace kelvor::voice {
namespace {

using test::file_bytes;

// The samples of an 8-bit unsigned mono file, as sox reads them.
std::string sox_samples(const std::filesystem::path& file) {
  return test::shell_output("sox '" + file.string() + "' -t raw -e unsigned-integer -b 8 -c 1 -");
}

// Whether `part` stands in `whole` from some offset, each sample within `slack`.
bool matches_somewhere(const std::string& part, const std::string& whole, int slack) {
  for (std::size_t from = 0; from + part.size() <= whole.size(); ++from) {
    std::size_t i = 0;
    while (i < part.size() &&
           std::abs(static_cast<unsigned char>(part[i]) - static_cast<unsigned char>(whole[from + i])) <= slack)
      ++i;
    if (i == part.size()) return true;
  }
  return false;
}

TEST(VoiceToolsTaps, AToneRecordedThroughTheMicrophoneIsPlayedBackSampleForSample) {
  if (!test::commands_available("sox")) GTEST_SKIP() << "sox missing";
  test::VoiceToolsRun r("taps");
  const std::filesystem::path tone = r.dir.path() / "tone.wav", played = r.dir.path() / "played.wav";
  // 8-bit samples at the recording's rate come through the card unchanged.
  ASSERT_EQ(
      std::system(
          ("sox -n -r 8000 -b 8 -c 1 -e unsigned-integer '" + tone.string() + "' synth 3 sine 50 gain -3").c_str()),
      0);
  const std::string heard = sox_samples(tone);
  platform::Settings s = r.settings();
  s.sound_card.in_tap = tone;
  test::HeadlessRun grab = test::run_headless(s, "msg{Enter}{wait 1}{Esc}", "",
                                              [](platform::Pc& pc, const std::string&) { Voxgrab(pc).voxgrab_main(); });
  ASSERT_EQ(grab.status, 0);
  const std::string voc = file_bytes(r.dir.path() / "MSG.VOC");
  ASSERT_GT(voc.size(), 26u + 6u + 1u);
  const std::string samples = voc.substr(26 + 6, voc.size() - 26 - 6 - 1);
  // One sound block: its length, the time constant for 8,000 Hz, 8-bit unsigned.
  const std::size_t length = samples.size() + 2;
  const std::string block{
      '\x01', static_cast<char>(length), static_cast<char>(length >> 8), static_cast<char>(length >> 16), '\x83', '\0'};
  EXPECT_EQ(voc.substr(26, 6), block);
  EXPECT_NEAR(static_cast<double>(samples.size()), 8000, 100);
  // The microphone gives its samples as they are recorded, resampled to the
  // card's rate; the card checks before the recording hear its first frame,
  // so the recording is the tone from a little way in, within a step of the
  // slow sine wave.
  EXPECT_TRUE(matches_somewhere(samples, heard, 2));

  // Played with a pause of half a second: the tap has the sound alone.
  s.sound_card.in_tap.clear();
  s.sound_card.out_tap = played;
  test::HeadlessRun play = test::run_headless(
      s, "{wait 0.3}p{wait 0.5}c", "msg", [](platform::Pc& pc, const std::string& t) { Voxplay(pc).voxplay_main(t); });
  ASSERT_EQ(play.status, 0);
  play.pc.reset();  // the tap's file is complete once the card is gone
  EXPECT_TRUE(sox_samples(played) == samples);
  EXPECT_EQ(test::shell_output("soxi -r '" + played.string() + "'"), "8000\n");
}

}  // namespace
}  // namespace kelvor::voice
