// VOXPLAY headless: the usage text, the name rule, the card checks and the
// driver's messages, the open message, and the keys while it plays, on
// the machine's clock.
#include "voice/voxplay.h"

#include <gtest/gtest.h>

#include "tests/voice/voc_bytes.h"
#include "tests/voice/voice_tools_run.h"

namespace kelvor::voice {
namespace {

using test::HeadlessRun;
using test::ramp8;
using test::screen_shows;
using test::VocBytes;
using test::VoiceToolsRun;

// A VOC rate byte is 256 - 1000000 / rate: for 8000 Hz that is 256 - 125 = 131, or 83h.
constexpr std::uint8_t k8000Hz = 0x83;

// Two seconds of sound.
void put_hello(const VoiceToolsRun& r) {
  // 16000 samples at 8000 a second; the expected times in the key test rest on this length.
  test::write_file(r.dir.path() / "HELLO.VOC", VocBytes().sound8(k8000Hz, ramp8(16000)).end());
}

// Counted in paragraphs of 16 bytes, so a byte count has to be divided by 16 before it is compared
// with this.
std::uint16_t paragraphs(const HeadlessRun& run) { return run.pc->program_memory().paragraphs(); }

TEST(Voxplay, TheNameIsTheTailInUpperCaseWithVocWhenItHasNoPoint) {
  const std::pair<std::string, std::string> cases[] = {
      {"hello", "HELLO.VOC"},         {"c:\\voice\\hi", "C:\\VOICE\\HI.VOC"},
      {"   hi   ", "HI.VOC"},         {"  msg.v  ", "MSG.V  "},  // a name with a point keeps its trailing blanks
      {"two words", "TWO WORDS.VOC"},
  };
  // Leading blanks always go, but trailing ones only when VOC is added. VOXGRAB's rule differs: it
  // turns the same "  msg.v  " into "MSG.V".
  for (const auto& [tail, name] : cases) EXPECT_EQ(voxplay_file_name(tail), name) << tail;
}

TEST(Voxplay, WithoutANameTheUsageTextIsShown) {
  const std::string usage =
      "VOXPLAY - Play a .VOC voice file for KELVOR\n"
      "Plays a recorded voice message through the Sound Blaster\n\n"
      "Form of the command is VOXPLAY filename\n\n";
  // A tail of nothing but blanks counts as no name at all.
  for (const std::string tail : {"", "    "}) {
    VoiceToolsRun r("usage");
    HeadlessRun start = r.voxplay(tail);
    EXPECT_EQ(start.status, 0);
    EXPECT_EQ(test::joined_screen(start).substr(0, usage.size()), usage);
  }
}

TEST(Voxplay, AFileThatCannotBeOpenedIsNamedWithItsZeroByte) {
  VoiceToolsRun r("open");
  HeadlessRun run = r.voxplay("nosuch");
  EXPECT_EQ(run.status, 0);
  // The length is given because the text holds a zero byte: 15 characters up to VOC, the zero, and
  // 6 for "error." make 22.
  EXPECT_EQ(run.screen_row(1).substr(0, 22), std::string("Open NOSUCH.VOC\0error.", 22));
  // The memory came back, and the driver's block was freed.
  HeadlessRun played = [&] {
    // Written only now, so that the first run had no file to open and the second plays to its end
    // in the same folder.
    put_hello(r);
    return r.voxplay("hello");
  }();
  // Equal figures after a failed open and after a full playing show that the early way out gives
  // back as much as the normal one.
  EXPECT_EQ(paragraphs(run), paragraphs(played));
}

TEST(Voxplay, CardChecksAndDriverFailuresShowTheirMessages) {
  struct Case {
    std::vector<std::string> environment;
    std::string card;
    std::string driver;  // the driver file's bytes; "-" for none
    std::string message;
  };
  const std::string ours = voice_driver_file();
  // The environment is what the program is told, the card string what the machine holds. A row
  // fails where they differ: I7 against I5 gives the interrupt message, D3 against D1 the DMA one.
  // Where they agree, the card's own fault or the driver file decides.
  const Case cases[] = {
      {{}, "A220 I5 D1", ours, "BLASTER environment variable not set or incomplete or invalid."},
      {{"BLASTER=A220 I5"}, "A220 I5 D1", ours, "BLASTER environment variable not set or incomplete or invalid."},
      {{"BLASTER=A220 I5 D1"}, "none", ours, "Sound Blaster Card not found or wrong I/O setting"},
      {{"BLASTER=A240 I5 D1"}, "A220 I5 D1", ours, "Sound Blaster Card not found or wrong I/O setting"},
      {{"BLASTER=A220 I7 D1"}, "A220 I5 D1", ours, "Error on interrupt."},
      {{"BLASTER=A220 I5 D1"}, "A220 I5 D1 spurious-irq", ours, "Error on interrupt."},
      {{"BLASTER=A220 I5 D3"}, "A220 I5 D1", ours, "Error on DMA channel."},
      {{"BLASTER=A220 I5 D1"}, "A220 I5 D1 stuck-dma", ours, "Error on DMA channel."},
      {{"BLASTER=A220 I5 D1"}, "A220 I5 D1", "-", "Driver file CTVDSK.DRV does not exist ..."},
      {{"BLASTER=A220 I5 D1"}, "A220 I5 D1", "", "Driver error = 1"},
      {{"BLASTER=A220 I5 D1"}, "A220 I5 D1", "MZ not a driver", "Driver error = 1"},
  };
  for (const Case& c : cases) {
    VoiceToolsRun r("checks");
    r.environment = c.environment;
    r.card = c.card;
    put_hello(r);
    // The folder comes with a working driver, so "-" has to remove it. An empty string is another
    // case: the file exists with no bytes and gives driver error 1, not the message about a
    // missing file.
    if (c.driver == "-") {
      std::filesystem::remove(r.dir.path() / "CTVDSK.DRV");
    } else {
      test::write_file(r.dir.path() / "CTVDSK.DRV", c.driver);
    }
    HeadlessRun run = r.voxplay("hello");
    EXPECT_EQ(run.status, 0) << c.message;
    // The two extra characters are the newlines: the message ends its row and an empty row
    // follows.
    EXPECT_EQ(test::joined_screen(run).substr(0, c.message.size() + 2), c.message + "\n\n") << c.card;
  }
}

TEST(Voxplay, GivesDosItsBytesWhilePlayingAndTakesThemBack) {
  VoiceToolsRun r("memory");
  put_hello(r);
  platform::Settings s = r.settings();
  // The machine is made by hand here because the audio callback must be in place before the
  // program starts.
  std::unique_ptr<platform::Pc> pc = platform::Pc::create(s);
  const std::uint16_t before = pc->program_memory().paragraphs();
  std::uint16_t playing = 0;
  // Called with sound as it plays; only the first call takes a reading, so later ones cannot
  // replace it with a figure from the end of the run.
  pc->sound_card()->dsp()->set_audio({[&](const std::int16_t*, int, int, int) {
                                        if (playing == 0) playing = pc->program_memory().paragraphs();
                                      },
                                      {}});
  EXPECT_EQ(
      platform::run_program(*pc, "hello", [](platform::Pc& p, const std::string& t) { Voxplay(p).voxplay_main(t); }),
      0);
  // 73792 bytes are 4612 paragraphs, which the program must have given up by the time sound comes
  // out.
  EXPECT_EQ(before - playing, 73792 / 16);
  EXPECT_EQ(pc->program_memory().paragraphs(), before);
}

TEST(Voxplay, KeysStopPauseAndContinueOnTheMachinesClock) {
  struct Case {
    std::string keys;
    double seconds;  // machine time the run took
  };
  const Case cases[] = {
      {"", 2.0},                           // to the end by itself
      {"{wait 0.5}s", 0.5},                // S stops
      {"{wait 0.5}{Esc}", 0.5},            // and Esc
      {"{wait 0.5}p{wait 1}c", 3.0},       // a second's pause
      {"{wait 0.5}P{wait 1}s", 1.5},       // stopped while paused
      {"{wait 0.5}{Up}x{wait 0.2}", 2.0},  // other keys do nothing
  };
  for (const Case& c : cases) {
    VoiceToolsRun r("keys");
    put_hello(r);
    HeadlessRun run = r.voxplay("hello", c.keys);
    EXPECT_EQ(run.status, 0) << c.keys;
    // The quarter second allows for start-up: a full playing may end between 1.95 and 2.55 s. In
    // the pause row 0.5 s of sound, 1 s of silence and the remaining 1.5 s make 3.0.
    EXPECT_NEAR(static_cast<double>(run.pc->clock().now_us()) / 1e6, c.seconds + 0.25, 0.3) << c.keys;
    // 25 rows, each empty, leave just their newlines.
    EXPECT_EQ(test::joined_screen(run), std::string(25, '\n')) << c.keys;  // nothing shown while playing
  }
}

TEST(Voxplay, BEndsAnEndlessLoopAndThePlayingWithIt) {
  VoiceToolsRun r("loop");
  // A repeat count of FFFFh means without end; 800 samples make each pass a tenth of a second.
  test::write_file(r.dir.path() / "LOOP.VOC", VocBytes().repeat(0xFFFF).sound8(k8000Hz, ramp8(800)).end_repeat().end());
  // The long wait after B keeps the script running, so a loop that B failed to end would show up
  // as a far longer time.
  HeadlessRun run = r.voxplay("loop", "{wait 3}b{wait 20}");
  EXPECT_EQ(run.status, 0);
  // The pass under way and the one read ahead play out; without B it would
  // loop until the script ran out.
  const double seconds = static_cast<double>(run.pc->clock().now_us()) / 1e6;
  EXPECT_GT(seconds, 3.0);
  // 1.5 s after B leaves room for fifteen passes, far more than the two that may still play out.
  EXPECT_LT(seconds, 4.5);
}

}  // namespace
}  // namespace kelvor::voice
