// Far calls into loaded driver blocks: the driver whose signature stands
// at the block's start takes them and keeps its state per block; any other
// bytes answer "not ready".
#include "platform/native_drivers.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/dos_registers.h"
#include "platform/machine.h"

namespace kelvor::platform {
namespace {

// Counts its calls and answers with the count plus BX.
struct CountingDriver : NativeDriver {
  int calls = 0;
  void far_call(DosRegisters& r) override { r.ax = static_cast<std::uint16_t>(++calls + r.bx); }
};

struct DriverMachine {
  VirtualClock clock;
  Machine m{clock, false};
  int made = 0;
  DriverMachine() {
    m.native_drivers().add("DRV1", [this](std::uint16_t) {
      ++made;
      return std::make_unique<CountingDriver>();
    });
  }
  void put(std::uint16_t segment, const char* bytes) {
    std::memcpy(m.bytes(linear(segment, 0)), bytes, std::strlen(bytes));
  }
  std::uint16_t call(std::uint16_t segment, std::uint16_t bx = 0, std::uint16_t offset = 0) {
    DosRegisters r;
    r.bx = bx;
    r.ax = 0x7777;
    m.far_call({offset, segment}, r);
    return r.ax;
  }
};

TEST(NativeDrivers, EachBlockWithTheSignatureHasADriverOfItsOwn) {
  DriverMachine d;
  d.put(0x2000, "DRV1 and the rest of the file");
  d.put(0x3000, "DRV1");
  EXPECT_EQ(d.call(0x2000, 10), 11);
  EXPECT_EQ(d.call(0x2000, 10), 12);  // its state is kept
  EXPECT_EQ(d.call(0x3000, 10), 11);
  EXPECT_EQ(d.made, 2);
}

TEST(NativeDrivers, OtherBytesAnswerNotReadyAndNewBytesMakeANewDriver) {
  DriverMachine d;
  d.put(0x2000, "DRV1");
  EXPECT_EQ(d.call(0x2000), 1 + 0);
  EXPECT_EQ(d.call(0x2000), 2);
  d.put(0x2000, "MZ..");
  EXPECT_EQ(d.call(0x2000), NativeDrivers::kNotReady);
  d.put(0x2000, "DRV1");
  EXPECT_EQ(d.call(0x2000, 5), 6);  // a driver of its own again, from its first call
  EXPECT_EQ(d.made, 2);
  EXPECT_EQ(d.call(0x2000, 0, 2), NativeDrivers::kNotReady);  // only offset 0 is the entry
  EXPECT_EQ(d.call(0x0000), NativeDrivers::kNotReady);        // a driver entry never set
  d.put(0x4000, "DRV");
  EXPECT_EQ(d.call(0x4000), NativeDrivers::kNotReady);
}

}  // namespace
}  // namespace kelvor::platform
