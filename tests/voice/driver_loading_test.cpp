// Loading the voice driver's file into a DOS block of its own, the far
// calls into it, and what a block that holds no driver answers.
#include <gtest/gtest.h>

#include "platform/dos_memory.h"
#include "tests/voice/driver_rig.h"

namespace kelvor::voice {
namespace {

using test::DriverRig;

constexpr const char* kMissing = "Driver file CTVDSK.DRV does not exist ...\n";

std::uint16_t block_paragraphs(DriverRig& rig, std::uint16_t segment) {
  return platform::MemoryControlBlock(rig.m(), static_cast<std::uint16_t>(segment - 1)).size();
}

std::string block_bytes(DriverRig& rig, std::uint16_t segment, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(rig.m().bytes(platform::linear(segment, 0))), size);
}

TEST(DriverLoading, TheBuiltDriverLoadsAndAnswersReady) {
  DriverRig rig;
  rig.put_driver();
  std::uint16_t result = 99;
  std::uint16_t segment = rig.load_and_init(result);
  ASSERT_NE(segment, 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(block_bytes(rig, segment, voice_driver_file().size()), voice_driver_file());
  EXPECT_EQ(rig.card().driver_entry, (platform::FarAddress{0, segment}));
  EXPECT_EQ(rig.lib().get_voice_status(), 0);
  EXPECT_EQ(rig.lib().voice_speaker(0), 0);
  EXPECT_EQ(rig.lib().voice_driver_fn14(), 0);
  EXPECT_EQ(rig.lib().voice_driver_fn14_dx(), 0);
  EXPECT_EQ(rig.screen(), "\n\n\n\n");
}

TEST(DriverLoading, SoundPathThenCurrentFolder) {
  // The driver in SOUND's DRV folder differs from the one in the current
  // folder by a byte behind the signature, so the block tells which was read.
  std::string other = voice_driver_file();
  other.back() = 'S';
  struct Case {
    std::vector<std::string> environment;
    bool in_sound, in_current;
    char expected;  // 'S' SOUND's, 'C' current, 0 none
  };
  const Case cases[] = {
      {{}, true, true, 'C'},          // SOUND unset
      {{"SOUND="}, true, true, 'C'},  // empty
      {{"SOUND=C:\\SB16"}, true, true, 'S'},
      {{"SOUND=C:\\SB16"}, false, true, 'C'},  // set, no driver in its DRV folder
      {{"SOUND=C:\\NOWHERE"}, false, true, 'C'},
      // Two backslashes in a row, tried as they are: DOS finds nothing there.
      {{"SOUND=C:\\SB16\\"}, true, true, 'C'},
      {{"SOUND=C:\\SB16\\"}, true, false, 0},
      {{"SOUND=C:\\SB16"}, false, false, 0},
      {{}, true, false, 0},
  };
  for (const Case& c : cases) {
    DriverRig rig(c.environment);
    if (c.in_sound) rig.put_file("SB16/DRV/CTVDSK.DRV", other);
    if (c.in_current) rig.put_driver();
    std::uint16_t segment = rig.lib().load_voice_driver("CTVDSK.DRV");
    std::string where = c.environment.empty() ? "unset" : c.environment[0];
    if (c.expected == 0) {
      EXPECT_EQ(segment, 0) << where;
      EXPECT_EQ(rig.screen(1), kMissing) << where;
      continue;
    }
    ASSERT_NE(segment, 0) << where;
    std::string bytes = block_bytes(rig, segment, other.size());
    EXPECT_EQ(bytes.back() == 'S' ? 'S' : 'C', c.expected) << where;
  }
}

TEST(DriverLoading, TheBlockHoldsTheFileInWholeParagraphsFromOffsetZero) {
  struct Case {
    std::size_t size;
    std::uint16_t paragraphs;
  };
  // 40,000 bytes are read in three pieces.
  for (const Case& c : {Case{16, 1}, Case{17, 2}, Case{40000, 2500}, Case{40001, 2501}}) {
    DriverRig rig;
    std::string bytes = voice_driver_file();
    bytes.resize(c.size, '\0');
    for (std::size_t i = kVoiceDriverSignature.size(); i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    rig.put_driver();
    rig.put_file("CTVDSK.DRV", bytes);
    std::uint16_t result = 99;
    std::uint16_t segment = rig.load_and_init(result);
    ASSERT_NE(segment, 0) << c.size;
    EXPECT_EQ(block_paragraphs(rig, segment), c.paragraphs) << c.size;
    EXPECT_EQ(block_bytes(rig, segment, c.size), bytes) << c.size;
    EXPECT_EQ(result, 0) << c.size;
  }
}

TEST(DriverLoading, BlocksThatHoldNoDriverAnswerNotReady) {
  const std::string cases[] = {
      "",                                                // empty: a block of no paragraphs
      "MZ\x90\x00 some other program's bytes",           // not ours
      std::string(kVoiceDriverSignature.substr(0, 10)),  // a signature cut short
  };
  for (const std::string& bytes : cases) {
    DriverRig rig;
    rig.put_file("CTVDSK.DRV", bytes);
    std::uint16_t result = 0;
    std::uint16_t segment = rig.load_and_init(result);
    ASSERT_NE(segment, 0) << bytes.size();
    EXPECT_EQ(result, 1) << bytes.size();
    EXPECT_EQ(rig.lib().voice_output_start(5), 1);
    rig.lib().report_driver_error();
    EXPECT_EQ(rig.screen(2), "Driver error = 1\n\n") << bytes.size();
  }
}

TEST(DriverLoading, ADriverThatLeavesNoRoomForItsBufferReportsNoMemory) {
  DriverRig rig;
  std::string big = voice_driver_file();
  big.resize(60000, '\0');
  rig.put_file("CTVDSK.DRV", big);
  std::uint16_t result = 0;
  ASSERT_NE(rig.load_and_init(result), 0);
  EXPECT_EQ(result, kDriverNoMemory);
  rig.lib().report_driver_error();
  EXPECT_EQ(rig.screen(2), "Driver error = 3\n\n");
}

TEST(DriverLoading, AnOpenDosRefusesIsReportedWithThePathAsTheServicesLeftIt) {
  DriverRig rig;
  rig.put_driver();
  rig.put_file("OTHER.DAT", "x");
  // Every handle DOS has taken, so the driver file is found but not opened.
  int taken = 0;
  while (rig.open("OTHER.DAT") != 0) ASSERT_LT(++taken, 100);
  ASSERT_GT(taken, 0);
  EXPECT_EQ(rig.lib().load_voice_driver("CTVDSK.DRV"), 0);
  // The path as the services left it: the find and the open each put a
  // zero byte behind it, shown as blank cells.
  EXPECT_EQ(rig.screen(1), std::string("Error in opening CTVDSK.DRV\0\0\n", 30));
}

TEST(DriverLoading, AFileLargerThanFreeMemoryGivesNoDriverAndNoMessage) {
  DriverRig rig;
  rig.put_file("CTVDSK.DRV", std::string(200000, 'x'));
  EXPECT_EQ(rig.lib().load_voice_driver("CTVDSK.DRV"), 0);
  EXPECT_EQ(rig.screen(1), "\n");
}

}  // namespace
}  // namespace kelvor::voice
