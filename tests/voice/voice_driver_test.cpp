// The voice driver at work through the library's calls: what the card
// plays for each kind of sound, pause, continue, stop and the break of a
// loop on the machine's clock, recording into a voice file, and the
// outcomes of files that are not whole.
#include "voice/voice_driver.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "tests/support/shell_output.h"
#include "tests/voice/driver_rig.h"
#include "tests/voice/voc_bytes.h"

namespace kelvor::voice {
namespace {

using test::DriverRig;
using test::Heard;
using test::ramp8;
using test::VocBytes;

constexpr std::uint8_t k8000Hz = 0x83;  // 1,000,000 / (256 - 131) = 8,000

// Plays the file to its end; the samples heard and the time it took.
struct Played {
  Heard heard;
  std::int64_t us = 0;
  // Not a result the tests expect, so a start that was never made cannot pass for success.
  std::uint16_t started = 99;
};
// Each call has a machine of its own, so nothing carries over from one file to the next.
Played play(const std::string& file) {
  DriverRig rig;
  rig.ready();
  Played p;
  // The DSP's callback keeps a pointer to `p.heard`, so `p` must stay where it is while the
  // machine runs.
  p.heard.attach(rig.dsp());
  rig.put_file("V.VOC", file);
  p.started = rig.lib().voice_output_start(rig.open("V.VOC"));
  // Time goes in steps of 1 ms, so `us` may be up to a step long. A file that never ends comes
  // back after the limit of 120 seconds rather than hanging the test.
  p.us = rig.run_while_busy();
  return p;
}

// The card's unsigned bytes as signed 16-bit samples: 80h is 0, 00h is -32,768 and FFh is 32,512.
// The loop variable must be unsigned, or bytes from 80h up could turn negative before the
// subtraction.
std::vector<int> as_heard_8(const std::string& bytes) {
  std::vector<int> out;
  for (unsigned char b : bytes) out.push_back((b - 0x80) * 256);
  return out;
}

TEST(VoiceDriverPlaying, EightBitSoundIsHeardSampleForSampleInItsTime) {
  // 3 seconds at 8,000 Hz pass through both halves of the buffer many times.
  const std::string samples = ramp8(24000);
  Played p = play(VocBytes().sound8(k8000Hz, samples).end());
  EXPECT_EQ(p.started, 0);
  EXPECT_EQ(p.heard.samples, as_heard_8(samples));
  EXPECT_EQ(p.heard.rate_hz, 8000);
  EXPECT_EQ(p.heard.channels, 1);
  // 24,000 samples of 125 microseconds each are 3 seconds.
  EXPECT_NEAR(p.us, 3'000'000, 20'000);
}

TEST(VoiceDriverPlaying, SilenceBlocksAreMidpointSamplesForTheirLength) {
  // 65,536 frames, the most a block holds, are one silence command of the card.
  const std::string before = ramp8(400), after = ramp8(400, 7);
  Played p = play(
      VocBytes().sound8(k8000Hz, before).silence(800, k8000Hz).silence(0x10000, k8000Hz).sound8(k8000Hz, after).end());
  std::vector<int> expected = as_heard_8(before);
  // Both silences appear as one run of 66,336 zeros, so a frame lost or added where one block
  // meets the next would show.
  expected.insert(expected.end(), 800 + 0x10000, 0);
  for (int s : as_heard_8(after)) expected.push_back(s);
  EXPECT_EQ(p.heard.samples, expected);
  // The first 800 are the two sounds of 400 samples. With the silences that is 67,136 samples,
  // about 8.4 seconds.
  EXPECT_NEAR(p.us, (800 + 800 + 0x10000) * 125, 20'000);
}

TEST(VoiceDriverPlaying, SixteenBitStereoALawAndMuLawComeOutAsSixteenBitSamples) {
  std::string pcm16;
  std::vector<int> expected16;
  for (int i = 0; i < 5000; ++i) {
    // The cast wraps near the end: for i = 4,829 the sum is 32,777, which becomes -32,759. Both
    // ends of the range are therefore played.
    int16_t v = static_cast<int16_t>(i * 13 - 30000);
    pcm16 += static_cast<char>(v);
    pcm16 += static_cast<char>(v >> 8);
    expected16.push_back(v);
  }
  Played stereo = play(VocBytes(kVoiceVersionNewFormat).new_format(11025, 16, 2, 4, pcm16).end());
  // The 5,000 values are 2,500 stereo frames. The listener stores the channels in turn, just as
  // the file does, so the lists compare directly.
  EXPECT_EQ(stereo.heard.samples, expected16);
  EXPECT_EQ(stereo.heard.channels, 2);
  EXPECT_EQ(stereo.heard.rate_hz, 11025);

  // 9,000 bytes run through all 256 codes many times, so every entry of both decoders is compared.
  const std::string codes = ramp8(9000, 0);
  for (int codec : {6, 7}) {
    std::vector<int> expected;
    for (unsigned char c : codes) expected.push_back(codec == 6 ? alaw_to_linear(c) : mulaw_to_linear(c));
    Played law = play(VocBytes(kVoiceVersionNewFormat).new_format(8000, 8, 1, codec, codes).end());
    EXPECT_EQ(law.heard.samples, expected) << codec;
    EXPECT_NEAR(law.us, 9000 * 125, 20'000) << codec;
  }
}

TEST(VoiceDriverPlaying, AdpcmIsDecodedByTheCardFromTheBlocksReferenceByte) {
  struct Case {
    int pack, samples_a_byte;
  };
  for (Case c : {Case{1, 2}, Case{2, 3}, Case{3, 4}}) {
    // A reference byte, then codes that step the sample up and down again.
    std::string data(1, '\x80');
    // The block is put together by hand below, because `sound8` writes pack 0 and these need pack
    // 1, 2 or 3.
    data += std::string(9000, static_cast<char>(c.pack == 1 ? 0x19 : c.pack == 2 ? 0x2C : 0x4E));
    Played p =
        play(VocBytes().block(1, std::string{static_cast<char>(k8000Hz), static_cast<char>(c.pack)} + data).end());
    // The reference byte is a sample by itself and comes only once: pack 1 gives 1 + 9,000 * 2 =
    // 18,001. Taking another reference byte later in the data would change the count.
    ASSERT_EQ(p.heard.samples.size(), 1u + 9000u * c.samples_a_byte) << c.pack;
    EXPECT_EQ(p.heard.samples[0], 0) << c.pack;  // the reference sample 80h
    EXPECT_NE(p.heard.samples[1], 0) << c.pack;
  }
}

TEST(VoiceDriverPlaying, FilesThatEndBadlyPlayAsFarAsTheyAreSound) {
  // 26 bytes of header, 4 of block type and length, 2 of time constant and pack, 800 samples and
  // the end byte. The cut case keeps 26 + 6 + 300 bytes, so 300 samples are left to hear.
  const std::string whole = VocBytes().sound8(k8000Hz, ramp8(800)).end();
  struct Case {
    std::string name, file;
    std::size_t heard;
  };
  const Case cases[] = {
      {"empty", "", 0},
      {"header only", whole.substr(0, 26), 0},
      {"wrong check word", whole.substr(0, 24) + "\x00\x00" + whole.substr(26), 0},
      {"cut inside the sound", whole.substr(0, 26 + 6 + 300), 300},
      {"unknown block after sound", VocBytes().sound8(k8000Hz, ramp8(800)).block(42, "xyz").end(), 800},
      {"rate byte 0", VocBytes().sound8(0, ramp8(800)).end(), 0},
      {"endless repeat of nothing", VocBytes().repeat(0xFFFF).end_repeat().end(), 0},
  };
  for (const Case& c : cases) {
    Played p = play(c.file);
    // The start reports success even for an empty file. What is wrong with a file shows only in
    // how much is heard.
    EXPECT_EQ(p.started, 0) << c.name;
    EXPECT_EQ(p.heard.samples.size(), c.heard) << c.name;
    // Far below the limit of `run_while_busy`, so the driver went idle by itself, even for the
    // endless repeat with nothing in it.
    EXPECT_LT(p.us, 1'000'000) << c.name;
  }
}

TEST(VoiceDriverPlaying, FilesSoxMakesAreHeardAsSoxDecodesThem) {
  if (!test::commands_available("sox")) GTEST_SKIP() << "sox missing";
  test::TempDir dir("voice-sox");
  for (int rate : {8000, 11025, 22050}) {
    const std::string voc = (dir.path() / "tone.voc").string(), raw = (dir.path() / "tone.raw").string();
    // The second command has sox decode the file it has just made, and that raw output is what the
    // driver's sound is measured against.
    const std::string make = "sox -n -r " + std::to_string(rate) + " -b 8 -c 1 -e unsigned-integer " + voc +
                             " synth 0.4 sine 440 sine 1250 && sox " + voc + " -t raw -e unsigned-integer -b 8 " + raw;
    ASSERT_EQ(std::system(make.c_str()), 0);
    Played p = play(test::file_bytes(voc));
    EXPECT_EQ(p.heard.samples, as_heard_8(test::file_bytes(raw))) << rate;
    // A time constant can only give 1,000,000 divided by a whole number. For 22,050 the nearest is
    // 1,000,000 / 45 = 22,222, off by 172 and within the 441 allowed here.
    EXPECT_NEAR(p.heard.rate_hz, rate, rate / 50) << rate;
  }
}

TEST(VoiceDriverPlaying, PauseContinueAndStopActAtOnce) {
  DriverRig rig;
  rig.ready();
  Heard heard;
  heard.attach(rig.dsp());
  rig.put_file("V.VOC", VocBytes().sound8(k8000Hz, ramp8(16000)).end());  // two seconds
  ASSERT_EQ(rig.lib().voice_output_start(rig.open("V.VOC")), 0);
  rig.pass_us(500'000);
  rig.lib().voice_output_pause();
  const std::size_t at_pause = heard.samples.size();
  // Half a second at 8,000 Hz is 4,000 samples; the 20 to spare are 2.5 ms.
  EXPECT_NEAR(static_cast<double>(at_pause), 4000, 20);
  rig.pass_us(700'000);
  EXPECT_EQ(heard.samples.size(), at_pause);  // nothing while paused
  // A paused sound still counts as busy, so a program waiting for status 0 does not take a pause
  // for the end.
  EXPECT_NE(rig.lib().get_voice_status(), 0);
  rig.lib().voice_output_continue();
  rig.pass_us(500'000);
  // 4,000 from before the pause and 4,000 after it: the sound goes on where it stopped, and the
  // 700 ms between are not skipped.
  EXPECT_NEAR(static_cast<double>(heard.samples.size()), 8000, 20);
  rig.lib().voice_stop();
  EXPECT_EQ(rig.lib().get_voice_status(), 0);
  const std::size_t at_stop = heard.samples.size();
  rig.pass_us(300'000);
  EXPECT_EQ(heard.samples.size(), at_stop);
  // Stopped while paused, too.
  ASSERT_EQ(rig.lib().voice_output_start(rig.open("V.VOC")), 0);
  rig.pass_us(100'000);
  rig.lib().voice_output_pause();
  rig.lib().voice_stop();
  EXPECT_EQ(rig.lib().get_voice_status(), 0);
}

TEST(VoiceDriverPlaying, BreakLoopEndsAnEndlessRepeatAfterItsPass) {
  DriverRig rig;
  rig.ready();
  Heard heard;
  heard.attach(rig.dsp());
  // Starts at 100 so that the last 400 samples cannot be mistaken for the end of a loop pass,
  // whose last 400 start at 144.
  const std::string after = ramp8(400, 100);
  rig.put_file("V.VOC",
               VocBytes().repeat(0xFFFF).sound8(k8000Hz, ramp8(800)).end_repeat().sound8(k8000Hz, after).end());
  ASSERT_EQ(rig.lib().voice_output_start(rig.open("V.VOC")), 0);
  rig.pass_us(3'000'000);
  EXPECT_NE(rig.lib().get_voice_status(), 0);  // still looping
  // A pass is 800 samples or 100 ms, so more than 20,000 samples means over 25 passes.
  EXPECT_GT(heard.samples.size(), 20000u);
  rig.lib().voice_break_loop(1);
  std::int64_t took = rig.run_while_busy(5'000'000);
  EXPECT_EQ(rig.lib().get_voice_status(), 0);
  // The closing sound takes 50 ms of this; the rest is room for passes already buffered when the
  // break came.
  EXPECT_LT(took, 400'000);  // what was under way, then the sound after the loop
  std::vector<int> tail(heard.samples.end() - 400, heard.samples.end());
  EXPECT_EQ(tail, as_heard_8(after));
}

TEST(VoiceDriverRecording, EightBitSoundAt8000HzIsAWholeVoiceFileWhenTheStatusReadsZero) {
  DriverRig rig;
  rig.ready();
  // Counts the samples the card has asked for, and so also tells how many the file must hold.
  int next = 0;
  // The microphone: a slow ramp, its high byte the sample the card keeps.
  rig.dsp().set_audio({{}, [&next](std::int16_t* frame, int channels, int) {
                         for (int c = 0; c < channels; ++c)
                           frame[c] = static_cast<std::int16_t>((next++ % 200 - 100) * 256);
                       }});
  const std::uint16_t handle = rig.create("REC.VOC");
  ASSERT_NE(handle, 0);
  ASSERT_EQ(rig.lib().voice_input_start(handle, 8000), 0);
  EXPECT_NE(rig.lib().get_voice_status(), 0);
  rig.pass_us(2'500'000);
  rig.lib().voice_stop();
  EXPECT_EQ(rig.lib().get_voice_status(), 0);
  const std::string file = test::file_bytes(rig.dir.path() / "REC.VOC");
  const std::size_t n = static_cast<std::size_t>(next);
  EXPECT_NEAR(static_cast<double>(n), 20000, 20);
  std::string samples;
  // The microphone gives -100 to 99 in the high byte, which the file holds as unsigned 28 to 227.
  for (std::size_t i = 0; i < n; ++i) samples += static_cast<char>(i % 200 - 100 + 0x80);
  // Compares every byte, so the block's length must match the samples taken and the end byte must
  // be there once the stop returns.
  EXPECT_EQ(file, VocBytes().sound8(k8000Hz, samples).end());
  // After the text come the header size 001Ah, version 010Ah and check word 1129h, low bytes
  // first. The check word is the inverted version plus 1234h: FEF5h + 1234h = 1129h in 16 bits.
  EXPECT_EQ(file.substr(0, 26), std::string("Creative Voice File\x1a\x1a\x00\x0a\x01\x29\x11", 26));
  EXPECT_EQ(rig.lib().voice_driver_fn14(), 0);
}

TEST(VoiceDriverRecording, AFileThatCannotBeWrittenIsReportedWithItsDosError) {
  DriverRig rig;
  rig.ready();
  rig.put_file("RO.VOC", "");
  const std::uint16_t handle = rig.open("RO.VOC");  // read only: DOS refuses every write
  // The refusal already shows at the start, and the status stays 0, so nothing has to be stopped.
  EXPECT_NE(rig.lib().voice_input_start(handle, 8000), 0);
  EXPECT_EQ(rig.lib().get_voice_status(), 0);
  rig.lib().report_driver_error();
  EXPECT_EQ(rig.screen(3), "Driver error = 4\nDos error = 5\n\n");
}

TEST(VoiceDriverRecording, AFullDiskEndsTheRecordingByItselfWithTheDosError) {
  DriverRig rig;
  rig.ready();
  const std::uint16_t handle = rig.create("REC.VOC");
  rig.pc->dos().inject_write_fault(5000, ENOSPC);
  // The start succeeds here, unlike with the read-only file: the fault is only met later, while
  // the clock runs.
  ASSERT_EQ(rig.lib().voice_input_start(handle, 8000), 0);
  const std::int64_t took = rig.run_while_busy(10'000'000);
  EXPECT_EQ(rig.lib().get_voice_status(), 0);
  // Nobody calls `voice_stop`, so the status can only have dropped because the driver gave up on
  // the failed write.
  EXPECT_LT(took, 2'000'000);  // at the first half's write
  rig.lib().report_driver_error();
  // The host's ENOSPC reaches the program as DOS error 39, disk full.
  EXPECT_EQ(rig.screen(3), "Driver error = 4\nDos error = 39\n\n");
}

}  // namespace
}  // namespace kelvor::voice
