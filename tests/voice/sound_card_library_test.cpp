// The sound-card library against the virtual PC's card: the BLASTER value
// and where it is found, detection, and the interrupt and DMA tests with
// what they leave behind in the vectors, the masks and the DMA channel.
#include "voice/sound_card_library.h"

#include <gtest/gtest.h>

#include "tests/voice/voice_rig.h"

namespace kelvor::voice {
namespace {

using platform::FarAddress;
using test::VoiceRig;

TEST(Blaster, ValuesOfEveryShapeGiveTheirResultCodes) {
  // The address is judged first, then the interrupt, then the DMA channel, whatever their order in
  // the text. Codes 2, 3 and 4 name the first that fails, and those after it keep their old
  // values.
  struct Case {
    std::string value;
    int result;
    uint16_t base;
    int irq, dma;  // as far as the parse got; 0 untouched
  };
  // A225 and A22f give 220h because the last digit is dropped. A10220 is cut to its low 16 bits,
  // 0220h, and I65541 is 65,536 + 5, so 5. A letter directly behind a number, as in I5x, spoils
  // that number.
  const Case cases[] = {
      {"A220 I5 D1", 0, 0x220, 5, 1},
      {"a220 i5 d1", 0, 0x220, 5, 1},
      {"A220 I5 D1 T6", 0, 0x220, 5, 1},
      {"T6 D3 I10 A260", 0, 0x260, 10, 3},
      {"A225 I5 D1", 0, 0x220, 5, 1},
      {"A22f I5 D1", 0, 0x220, 5, 1},
      {"A200 I5 D1", 2, 0, 0, 0},
      {"A270 I5 D1", 2, 0, 0, 0},
      {"A330 I5 D1", 2, 0, 0, 0},
      {"A220 I1 D1", 3, 0x220, 0, 0},
      {"A220 I16 D1", 3, 0x220, 0, 0},
      {"A220 I5 D4", 4, 0x220, 5, 0},
      {"A220 I5", 4, 0x220, 5, 0},
      {"A220I5D1", 2, 0, 0, 0},  // the I is no hexadecimal digit
      {"", 2, 0, 0, 0},
      {"I5 D1", 2, 0, 0, 0},
      {"A240 A220 I5 D1", 0, 0x240, 5, 1},  // the first A counts
      {"A220 I5x D1", 3, 0x220, 0, 0},
      {"A220 I5 D", 4, 0x220, 5, 0},
      {"A10220 I65541 D1", 0, 0x220, 5, 1},  // numbers are held in 16 bits
      {"A220 I5 D1 " + std::string(1000, 'x'), 0, 0x220, 5, 1},
      {std::string(1000, '9'), 2, 0, 0, 0},
      {"A220 I" + std::string(1000, '9'), 3, 0x220, 0, 0},
  };
  for (const Case& c : cases) {
    // Fresh zeros for each case, so a value the parse never reached shows as 0.
    uint16_t base = 0;
    int16_t irq = 0, dma = 0;
    // Only the first 40 characters go into the message, as some values are over a thousand long.
    EXPECT_EQ(parse_blaster_value(c.value, base, irq, dma), c.result) << c.value.substr(0, 40);
    EXPECT_EQ(base, c.base) << c.value.substr(0, 40);
    EXPECT_EQ(irq, c.irq) << c.value.substr(0, 40);
    EXPECT_EQ(dma, c.dma) << c.value.substr(0, 40);
  }
}

TEST(Blaster, TheVariableIsFoundByItsExactNameWithBlanksBeforeTheEquals) {
  struct Case {
    std::vector<std::string> environment;
    int result;
  };
  // 1 means the variable was not found, while 2 for `BLASTER=` means it was found but its value
  // has no address. The card stands at 220h throughout, yet A240 gives 0: parsing does not ask the
  // card.
  const Case cases[] = {
      {{"PATH=/bin", "BLASTER=A240 I7 D3"}, 0},
      {{"BLASTER  =A240 I7 D3"}, 0},
      {{"blaster=A240 I7 D3"}, 1},
      {{"BLASTERX=A240 I7 D3"}, 1},
      {{"SOUND=C:\\SB16"}, 1},
      {{}, 1},
      {{"BLASTER="}, 2},
  };
  for (const Case& c : cases) {
    VoiceRig rig("A220 I5 D1", c.environment);
    EXPECT_EQ(rig.lib().parse_blaster_variable(), c.result) << (c.environment.empty() ? "" : c.environment.back());
    if (c.result == 0) {
      EXPECT_EQ(rig.card().base_port, 0x240);
    }
  }
}

TEST(Blaster, BelowDosEightTheChainsLastSelfOwningBlockIsTakenFromEightOnTheCurrentPrefix) {
  for (uint8_t major : {5, 8}) {
    VoiceRig rig("A220 I5 D1", {"BLASTER=A220 I5 D1"}, major);
    // A program loaded above this one, as a resident program would be,
    // with an environment of its own that has no BLASTER.
    ASSERT_TRUE(rig.pc->program_memory().give_back(0x4000));
    platform::DosMemory& arena = rig.pc->dos_memory();
    // One paragraph is enough for the environment, which holds nothing but its ending zeros.
    uint16_t env = arena.allocate(1, platform::MemoryControlBlock::kDos).value;
    uint16_t other = arena.allocate(0x20, platform::MemoryControlBlock::kDos).value;
    // The control block lies one paragraph below its memory, and the word at offset 1 is the
    // owner. Naming the block's own segment there makes it look like a program prefix.
    platform::MemoryControlBlock(rig.m(), static_cast<uint16_t>(other - 1)).set_word(1, other);
    // Offset 2Ch of a program prefix holds the segment of its environment.
    rig.m().write16(platform::linear(other, 0x2C), env);
    rig.m().write16(platform::linear(env, 0), 0);
    // DOS 5 reaches the upper program's empty environment and reports 1, not found. DOS 8 stays
    // with the running program's own and finds the value.
    EXPECT_EQ(rig.lib().parse_blaster_variable(), major < 8 ? 1 : 0) << int(major);
  }
}

TEST(Detection, AddsFourForTheDspAndTwoForTheFmChip) {
  struct Case {
    const char* card;
    int result;
  };
  // 6 is both chips, 4 + 2. With the DSP silent or absent only the FM chip's 2 is left, and a card
  // at 240h is not seen at the address BLASTER gives.
  const Case cases[] = {
      {"A220 I5 D1", 6}, {"none", 0}, {"A220 I5 D1 silent-dsp", 2}, {"A220 I5 D1 fm-only", 2}, {"A240 I5 D1", 0}};
  for (const Case& c : cases) {
    VoiceRig rig(c.card);
    ASSERT_EQ(rig.lib().parse_blaster_variable(), 0);
    EXPECT_EQ(rig.lib().detect_sound_hardware(), c.result) << c.card;
  }
}

// The interrupt state before a test, to be compared with what the test leaves behind.
struct Restored {
  FarAddress vector;
  uint8_t primary, secondary;
  static Restored of(VoiceRig& rig, uint8_t v) {
    return {rig.m().vectors().vector(v), rig.m().pic().mask(0), rig.m().pic().mask(1)};
  }
  // The primary mask is passed in because the DMA test is meant to leave the card's line masked,
  // while the interrupt test puts the old mask back. Interrupts must have been enabled before the
  // test, since they are expected to be enabled after it.
  void expect_same(VoiceRig& rig, uint8_t v, uint8_t primary_mask, const char* what) const {
    EXPECT_EQ(rig.m().vectors().vector(v), vector) << what;
    EXPECT_EQ(rig.m().pic().mask(0), primary_mask) << what;
    EXPECT_EQ(rig.m().pic().mask(1), secondary) << what;
    EXPECT_TRUE(rig.m().interrupts_enabled()) << what;
  }
};

TEST(IrqTest, PassesOnTheCardsLineAndFailsOnAStrayOrMisplacedInterrupt) {
  struct Case {
    const char* card;
    std::string blaster;
    int result;
    uint8_t vector;
  };
  const Case cases[] = {
      {"A220 I5 D1", "A220 I5 D1", 5, 0x0D},
      {"A220 I2 D1", "A220 I2 D1", 2, 0x0A},  // through line 9 and the BIOS
      {"A220 I10 D1", "A220 I10 D1", 10, 0x72},
      {"A220 I5 D1 spurious-irq", "A220 I5 D1", 0, 0x0D},
      {"A220 I5 D1 wrong-irq", "A220 I5 D1", 0, 0x0D},
      {"A220 I7 D1", "A220 I5 D1", 0, 0x0D},             // the user's claim disagrees with the card
      {"A220 I5 D1 silent-dsp", "A220 I5 D1", 0, 0x0D},  // never ready for F2h
  };
  for (const Case& c : cases) {
    VoiceRig rig(c.card, {"BLASTER=" + c.blaster});
    ASSERT_EQ(rig.lib().parse_blaster_variable(), 0);
    // The result is not checked, because the silent DSP case does not reach 6.
    rig.lib().detect_sound_hardware();
    Restored before = Restored::of(rig, c.vector);
    EXPECT_EQ(rig.lib().test_sound_irq(), c.result) << c.card;
    // A failed test replaces the claimed line with 0, but the vector still belongs to the claimed
    // line.
    EXPECT_EQ(rig.card().irq, c.result) << c.card;
    EXPECT_EQ(rig.card().irq_vector, c.vector) << c.card;
    before.expect_same(rig, c.vector, before.primary, c.card);
  }
}

TEST(IrqTest, KeepsTheCallersDisabledInterrupts) {
  VoiceRig rig;
  rig.lib().parse_blaster_variable();
  rig.m().disable_interrupts();
  // The line is found although the caller had interrupts off, and they are off again afterwards.
  EXPECT_EQ(rig.lib().test_sound_irq(), 5);
  EXPECT_FALSE(rig.m().interrupts_enabled());
}

TEST(DmaTest, OneByteComesThroughTheChannelAndTheRestoreStepsRunEitherWay) {
  struct Case {
    const char* card;
    int result;
  };
  // The result is the channel number itself, so success on channel 1 is 1 and failure has to be
  // -1, as 0 is a channel too.
  const Case cases[] = {
      {"A220 I5 D1", 1},
      {"A220 I5 D3", -1},  // the user says channel 1: nothing arrives there
      {"A220 I5 D1 stuck-dma", -1},
  };
  for (const Case& c : cases) {
    VoiceRig rig(c.card);
    ASSERT_EQ(rig.lib().parse_blaster_variable(), 0);
    ASSERT_EQ(rig.lib().detect_sound_hardware(), 6);
    // This has to come first: the DMA test works with the vector, mask port and mask bit that the
    // interrupt test stores in the card's record.
    ASSERT_EQ(rig.lib().test_sound_irq(), 5);
    Restored before = Restored::of(rig, 0x0D);
    // Whatever the test takes from the program's stack must be given back on failure as well.
    uint16_t sp = rig.pc->program_memory().stack_pointer();
    EXPECT_EQ(rig.lib().test_sound_dma(), c.result) << c.card;
    EXPECT_EQ(rig.card().dma_channel, c.result) << c.card;
    // The ports of channel 1, set even when the test fails and the channel itself becomes -1.
    EXPECT_EQ(rig.card().dma_address_port, 2);
    EXPECT_EQ(rig.card().dma_page_port, 0x83);
    // The vector is back, the line masked again and the channel masked.
    before.expect_same(rig, 0x0D, before.primary | 0x20, c.card);
    EXPECT_TRUE(rig.m().dma().channel(1).masked()) << c.card;
    EXPECT_EQ(rig.pc->program_memory().stack_pointer(), sp);
  }
}

TEST(DmaTest, LineTwoIsLeftUnmaskedAndASilentDspFailsAfterTheRestoreSteps) {
  {
    VoiceRig rig("A220 I2 D1", {"BLASTER=A220 I2 D1"});
    rig.lib().parse_blaster_variable();
    rig.lib().detect_sound_hardware();
    ASSERT_EQ(rig.lib().test_sound_irq(), 2);
    EXPECT_EQ(rig.lib().test_sound_dma(), 1);
    EXPECT_EQ(rig.m().pic().mask(0) & 0x04, 0);
  }
  {
    VoiceRig rig("A220 I5 D1 silent-dsp");
    rig.lib().parse_blaster_variable();
    rig.card().irq_vector = 0x0D;  // as an interrupt test would have left them
    rig.card().pic_mask_port = 0x21;
    rig.card().irq_mask_bit = 0x20;
    Restored before = Restored::of(rig, 0x0D);
    EXPECT_EQ(rig.lib().test_sound_dma(), -1);
    before.expect_same(rig, 0x0D, before.primary | 0x20, "silent");
    EXPECT_TRUE(rig.m().dma().channel(1).masked());
  }
}

TEST(TickWaits, TheTestsTakeTheirTicksOfMachineTime) {
  VoiceRig rig;
  rig.lib().parse_blaster_variable();
  rig.lib().detect_sound_hardware();
  int64_t start = rig.m().now_us();
  rig.lib().test_sound_irq();
  int64_t irq_us = rig.m().now_us() - start;
  // A tick is about 55 ms, so this is at least 275 ms. The upper limit allows one tick more,
  // because a test may begin anywhere within a tick.
  EXPECT_GE(irq_us, platform::us_for_ticks(5));
  EXPECT_LE(irq_us, platform::us_for_ticks(6) + 1000);
  // Measured afresh, so the interrupt test's ticks do not count towards the DMA test's.
  start = rig.m().now_us();
  rig.lib().test_sound_dma();
  EXPECT_GE(rig.m().now_us() - start, platform::us_for_ticks(3));
  EXPECT_LE(rig.m().now_us() - start, platform::us_for_ticks(4) + 1000);
}

}  // namespace
}  // namespace kelvor::voice
