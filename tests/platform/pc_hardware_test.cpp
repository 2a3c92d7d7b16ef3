// The virtual PC's hardware below the devices: the port bus, the two
// interrupt controllers with delivery through the vector table, the DMA
// controller and the timed events, driven through ports as programs do.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace kelvor::platform {
namespace {

struct Hardware {
  VirtualClock clock;
  Machine m{clock, false};
  std::vector<std::string> log;

  // A handler at `vector` that notes its call and whether interrupts were on.
  NativeCode::Handler hook(uint8_t vector, const std::string& name, bool end_interrupt = true) {
    NativeCode::Handler h = m.native_code().install([this, name, vector, end_interrupt] {
      log.push_back(name + (m.interrupts_enabled() ? " with IF" : ""));
      if (end_interrupt && vector >= 0x70) m.out(0xA0, 0x20);
      if (end_interrupt) m.out(0x20, 0x20);
    });
    m.vectors().set_vector(vector, h.address());
    return h;
  }
};

TEST(PortBus, UnclaimedPortsFloatAndClaimsAreOwned) {
  Hardware hw;
  EXPECT_EQ(hw.m.in(0x300), 0xFF);
  hw.m.out(0x300, 1);  // dropped
  std::vector<int> written;
  {
    PortBus::Registration r = hw.m.ports().claim(
        0x300, 2, [](uint16_t port) { return static_cast<uint8_t>(port & 0xFF); },
        [&](uint16_t port, uint8_t value) { written.push_back(port << 8 | value); });
    EXPECT_EQ(hw.m.in(0x300), 0x00);
    EXPECT_EQ(hw.m.in(0x301), 0x01);
    EXPECT_EQ(hw.m.in(0x302), 0xFF);
    hw.m.out(0x301, 7);
    EXPECT_THROW((void)hw.m.ports().claim(0x2FF, 2, {}, {}), std::logic_error);
  }
  EXPECT_EQ(written, std::vector<int>{0x30107});
  EXPECT_EQ(hw.m.in(0x300), 0xFF);  // given up with its registration
  PortBus::Registration again = hw.m.ports().claim(0x300, 1, {}, {});
}

TEST(PortBus, EveryAccessAndDelayPassCostsAMicrosecond) {
  Hardware hw;
  int64_t start = hw.clock.now_us();
  hw.m.in(0x61);
  hw.m.out(0x80, 0);
  hw.m.delay_pass();
  (void)hw.m.read16(linear(bda::kSegment, bda::kTimerTick));
  EXPECT_EQ(hw.clock.now_us() - start, 4);
  (void)hw.m.read16(0x500);  // memory elsewhere costs nothing
  EXPECT_EQ(hw.clock.now_us() - start, 4);
}

TEST(Interrupts, ARaisedLineIsDeliveredAtTheNextBoundaryWithTheFlagClearedInside) {
  Hardware hw;
  NativeCode::Handler h = hw.hook(0x0D, "line 5");
  hw.m.out(0x21, 0xD8);  // unmask line 5
  hw.m.pic().raise(5);
  EXPECT_TRUE(hw.log.empty());
  hw.m.in(0x61);
  EXPECT_EQ(hw.log, std::vector<std::string>{"line 5"});
  EXPECT_TRUE(hw.m.interrupts_enabled());
  EXPECT_EQ(hw.m.pic().in_service(0), 0);
}

TEST(Interrupts, MaskedOrDisabledRequestsWaitAndEachStepOfTheClockIsABoundary) {
  Hardware hw;
  NativeCode::Handler h = hw.hook(0x0D, "line 5");
  hw.m.pic().raise(5);  // masked by the BIOS
  hw.clock.advance(1000);
  EXPECT_TRUE(hw.log.empty());
  EXPECT_EQ(hw.m.pic().requests(0), 0x20);
  hw.m.disable_interrupts();
  hw.m.out(0x21, 0xD8);
  hw.clock.advance(1000);
  EXPECT_TRUE(hw.log.empty());
  hw.m.enable_interrupts();
  EXPECT_EQ(hw.log, std::vector<std::string>{"line 5"});
}

TEST(Interrupts, InServiceHoldsBackItsLineUntilTheEndOfInterrupt) {
  Hardware hw;
  NativeCode::Handler h3 = hw.hook(0x0B, "line 3", false);
  NativeCode::Handler h5 = hw.hook(0x0D, "line 5", false);
  hw.m.out(0x21, 0xD0);  // lines 3 and 5 open
  hw.m.pic().raise(5);
  hw.m.pic().raise(3);
  hw.m.in(0x61);
  EXPECT_EQ(hw.log, std::vector<std::string>{"line 3"});  // the lower line first; no end of interrupt yet
  hw.m.out(0x20, 0x0B);
  EXPECT_EQ(hw.m.in(0x20), 0x08);  // OCW3 0Bh: the command port reads the lines in service
  hw.m.out(0x20, 0x0A);
  EXPECT_EQ(hw.m.in(0x20), 0x20);  // and 0Ah the requests: line 5 waits
  hw.m.out(0x20, 0x20);
  EXPECT_EQ(hw.log, (std::vector<std::string>{"line 3", "line 5"}));
  hw.m.out(0x20, 0x65);  // specific end of interrupt for line 5
  EXPECT_EQ(hw.m.pic().in_service(0), 0);
  // A line that stays up raises no second request until its device lowers it.
  hw.m.pic().raise(3);
  hw.m.out(0x20, 0x20);
  EXPECT_EQ(hw.log.size(), 2u);
  hw.m.pic().lower(3);
  hw.m.pic().raise(3);
  hw.m.in(0x61);
  EXPECT_EQ(hw.log.size(), 3u);
}

TEST(Interrupts, LineNineReachesVectorTenAsTheXtsLineTwo) {
  Hardware hw;
  NativeCode::Handler h = hw.hook(0x0A, "line 2");  // ends with 20h to port 20h only
  hw.m.pic().raise(9);
  hw.m.in(0x61);
  EXPECT_EQ(hw.log, std::vector<std::string>{"line 2"});
  EXPECT_EQ(hw.m.pic().in_service(0), 0);
  EXPECT_EQ(hw.m.pic().in_service(1), 0);
}

TEST(Interrupts, AStrayInterruptIsMaskedAndEndedByTheBios) {
  Hardware hw;
  hw.m.out(0x21, 0x58);  // line 7 open, nobody hooked it
  hw.m.pic().raise(7);
  hw.m.in(0x61);
  EXPECT_EQ(hw.m.in(0x21), 0xD8);
  EXPECT_EQ(hw.m.pic().in_service(0), 0);
  EXPECT_EQ(hw.m.read8(0x46B), 0x80);
  // A vector that holds no address of ours runs nothing.
  hw.m.vectors().set_vector(0x0D, {0x1234, 0x5678});
  hw.m.out(0x21, 0xD8);
  hw.m.pic().raise(5);
  hw.m.in(0x61);
  EXPECT_EQ(hw.m.pic().in_service(0), 0x20);
}

TEST(Interrupts, SoftwareInterruptRunsTheHandlerWithTheFlagClearedAndRestored) {
  Hardware hw;
  NativeCode::Handler h = hw.hook(0x60, "int 60h", false);
  hw.m.interrupt(0x60);
  hw.m.disable_interrupts();
  hw.m.interrupt(0x60);
  EXPECT_EQ(hw.log, (std::vector<std::string>{"int 60h", "int 60h"}));
  EXPECT_FALSE(hw.m.interrupts_enabled());
  EXPECT_EQ(hw.m.read8(h.address().linear()), 0xCF);  // an IRET where the handler stands
}

// Channel 1 set up as a program sets it up for one transfer.
void program_channel_1(Machine& m, uint8_t mode, uint32_t address, uint16_t count) {
  m.out(0x0A, 0x05);
  m.out(0x0C, 0);
  m.out(0x0B, mode);
  m.out(0x83, static_cast<uint8_t>(address >> 16));
  m.out(0x02, static_cast<uint8_t>(address));
  m.out(0x02, static_cast<uint8_t>(address >> 8));
  m.out(0x03, static_cast<uint8_t>(count));
  m.out(0x03, static_cast<uint8_t>(count >> 8));
  m.out(0x0A, 0x01);
}

TEST(Dma, ASingleTransferMovesCountPlusOneBytesThenMasksItself) {
  Hardware hw;
  DmaChannel& ch = hw.m.dma().channel(1);
  std::vector<DmaEvent> events;
  ch.set_listener([&](DmaEvent e) { events.push_back(e); });
  program_channel_1(hw.m, 0x45, 0x2FFFE, 2);
  const uint8_t bytes[] = {1, 2, 3, 4};
  EXPECT_EQ(ch.write_to_memory(bytes, 4), 3u);
  // The address wraps inside its 64 KiB page.
  EXPECT_EQ(hw.m.read8(0x2FFFE), 1);
  EXPECT_EQ(hw.m.read8(0x2FFFF), 2);
  EXPECT_EQ(hw.m.read8(0x20000), 3);
  EXPECT_EQ(hw.m.read8(0x30000), 0);
  EXPECT_TRUE(ch.masked());
  EXPECT_EQ(events, (std::vector<DmaEvent>{DmaEvent::Unmasked, DmaEvent::TerminalCount, DmaEvent::Masked}));
  EXPECT_EQ(hw.m.in(0x08), 0x02);  // terminal count of channel 1, cleared by the read
  EXPECT_EQ(hw.m.in(0x08), 0x00);
  EXPECT_EQ(ch.write_to_memory(bytes, 1), 0u);
  // The count reads FFFFh through the flip-flop, low byte first.
  hw.m.out(0x0C, 0);
  EXPECT_EQ(hw.m.in(0x03), 0xFF);
  EXPECT_EQ(hw.m.in(0x03), 0xFF);
  ch.set_listener({});
}

TEST(Dma, AutoInitialisationReloadsAndTheDirectionMustFitTheDevice) {
  Hardware hw;
  DmaChannel& ch = hw.m.dma().channel(1);
  for (int i = 0; i < 4; ++i) hw.m.write8(0x10000 + i, static_cast<uint8_t>(0xA0 + i));
  program_channel_1(hw.m, 0x59, 0x10000, 1);  // read from memory, auto-init
  uint8_t got[5] = {};
  EXPECT_EQ(ch.write_to_memory(got, 1), 0u);  // a device that gives bytes gets no answer
  EXPECT_EQ(ch.read_from_memory(got, 5), 5u);
  EXPECT_EQ(std::vector<uint8_t>(got, got + 5), (std::vector<uint8_t>{0xA0, 0xA1, 0xA0, 0xA1, 0xA0}));
  EXPECT_FALSE(ch.masked());
  hw.m.out(0x0F, 0x0F);
  EXPECT_TRUE(ch.masked());
}

TEST(Events, RunAtBoundariesInOrderOfTimeThenScheduling) {
  Hardware hw;
  std::string order;
  int64_t now = hw.clock.now_us();
  hw.m.events().schedule(now + 10, [&] { order += 'b'; });
  hw.m.events().schedule(now + 5, [&] { order += 'a'; });
  hw.m.events().schedule(now + 10, [&] { order += 'c'; });
  EventQueue::Id dropped = hw.m.events().schedule(now + 7, [&] { order += 'x'; });
  hw.m.events().cancel(dropped);
  for (int i = 0; i < 6; ++i) hw.m.in(0x61);
  EXPECT_EQ(order, "a");
  hw.clock.advance(10);
  EXPECT_EQ(order, "abc");
}

}  // namespace
}  // namespace kelvor::platform
