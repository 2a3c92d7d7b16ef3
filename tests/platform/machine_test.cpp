#include <gtest/gtest.h>

#include "platform/machine.h"

namespace kelvor::platform {
namespace {

TEST(Machine, KeyBufferWordsLiveInTheBiosDataArea) {
  VirtualClock clock;
  Machine m(clock, false);
  EXPECT_EQ(m.read16(0x41A), 0x001E);
  EXPECT_EQ(m.read16(0x41C), 0x001E);
  EXPECT_TRUE(m.key_buffer().empty());
  ASSERT_TRUE(m.key_buffer().push(0x2C5A));  // 'Z'
  EXPECT_EQ(m.read16(0x41E), 0x2C5A);
  EXPECT_EQ(m.read16(0x41C), 0x0020);
  EXPECT_EQ(m.key_buffer().pop(), 0x2C5A);
  EXPECT_TRUE(m.key_buffer().empty());
}

TEST(Machine, KeyBufferHoldsFifteenKeysAndWraps) {
  VirtualClock clock;
  Machine m(clock, false);
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(m.key_buffer().push(static_cast<uint16_t>(i + 1)));
    EXPECT_FALSE(m.key_buffer().push(99));
    for (int i = 0; i < 15; ++i) EXPECT_EQ(m.key_buffer().pop(), i + 1);
    EXPECT_FALSE(m.key_buffer().pop().has_value());
  }
}

TEST(Machine, KeysWrittenStraightIntoTheBufferAreRead) {
  // A program may fill the buffer itself and set head and tail.
  VirtualClock clock;
  Machine m(clock, false);
  m.write16(0x41E, 0x2C5A);
  m.write16(0x420, 0x184F);
  m.write16(0x41A, 0x001E);
  m.write16(0x41C, 0x0022);
  EXPECT_EQ(m.key_buffer().pop(), 0x2C5A);
  EXPECT_EQ(m.key_buffer().pop(), 0x184F);
  EXPECT_TRUE(m.key_buffer().empty());
}

TEST(Machine, EquipmentWordTellsColourFromMonochrome) {
  VirtualClock clock;
  Machine colour(clock, false);
  Machine mono(clock, true);
  EXPECT_EQ(colour.read8(0x410) & 0x30, 0x20);
  EXPECT_EQ(colour.text_segment(), 0xB800);
  EXPECT_EQ(mono.read8(0x410) & 0x30, 0x30);
  EXPECT_EQ(mono.text_segment(), 0xB000);
}

TEST(Machine, TimerTickFollowsTheClock) {
  VirtualClock clock;
  Machine m(clock, false);
  uint32_t start = m.timer_tick();
  clock.advance(1'000'000);
  EXPECT_EQ(m.timer_tick() - start, 18u);
  clock.advance(9'000'000);
  // Read through memory as a program would.
  uint32_t low = m.read16(0x46C), high = m.read16(0x46E);
  EXPECT_EQ((high << 16 | low) - start, 182u);
}

}  // namespace
}  // namespace kelvor::platform
