// DOSC's services through the register call: memory blocks, names with
// their zero byte, handles, far transfers in normalised pieces, and the
// file length.
#include "voice/dosc.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/voice/voice_rig.h"

namespace kelvor::voice {
namespace {

using platform::DosRegisters;
using test::file_bytes;
using test::VoiceRig;
using test::write_file;

// Passes every call on to the library, keeping what went in.
struct RecordingCall : DosRegisterCall {
  // Keeps a reference, not a copy, so the real call object must outlive the recorder.
  explicit RecordingCall(DosRegisterCall& real) : real_(real) {}
  void dosc_call_registers(const DosRegisters& input, DosRegisters& output) override {
    // Recorded before the call is passed on and stored by value, so the kept registers are what
    // went in even when the caller uses them again.
    calls.push_back(input);
    real_.dosc_call_registers(input, output);
  }
  std::vector<DosRegisters> calls;

 private:
  DosRegisterCall& real_;
};

struct DoscRig : VoiceRig {
  RecordingCall recorder{lib()};
  // Built after `recorder`, which it calls through. Swapping the two members would hand it an
  // object that does not exist yet.
  Dosc dosc{recorder, pc->program_memory()};
};

TEST(Dosc, FarTransfersGoInNormalisedPiecesOfAtMost16384Bytes) {
  DoscRig rig;
  std::string data(40000, '\0');
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
  write_file(rig.dir.path() / "BIG.DAT", data);
  ASSERT_TRUE(rig.pc->program_memory().give_back(65536));
  uint16_t block = rig.dosc.dosc_alloc_paragraphs(2600);
  ASSERT_NE(block, 0);
  std::string name = "BIG.DAT";
  uint16_t handle = rig.dosc.dosc_open_read(name);
  ASSERT_NE(handle, 0);
  // Asking for the length also leaves the file at position 0, so the read below starts with the
  // first byte.
  EXPECT_EQ(rig.lib().dosc_file_length(handle), 40000u);

  // The allocation and the open went through the recorder too. Without this they would be counted
  // among the read's calls.
  rig.recorder.calls.clear();
  EXPECT_EQ(rig.dosc.dosc_read_far(handle, 0x23, block, 40000), 1);
  ASSERT_EQ(rig.recorder.calls.size(), 3u);
  const uint16_t pieces[] = {16384, 16384, 7232};
  for (int i = 0; i < 3; ++i) {
    const DosRegisters& r = rig.recorder.calls[i];
    EXPECT_EQ(r.ax, 0x3F00);
    EXPECT_EQ(r.cx, pieces[i]);
    // Offset 23h is two whole paragraphs and 3 bytes, so the segment grows by 2 and the offset
    // stays 3. Each full piece of 16,384 bytes then moves the segment on by 1,024 paragraphs.
    EXPECT_EQ(r.dx, 3) << i;
    EXPECT_EQ(r.ds, block + 2 + 1024 * i) << i;
  }
  std::string got;
  for (std::size_t i = 0; i < data.size(); ++i)
    got += static_cast<char>(rig.m().read8(platform::linear(block, 0x23) + i));
  EXPECT_EQ(got, data);

  // Nothing to move is no call at all, and succeeds.
  rig.recorder.calls.clear();
  EXPECT_EQ(rig.dosc.dosc_read_far(handle, 0, block, 0), 1);
  EXPECT_TRUE(rig.recorder.calls.empty());

  // A read that meets the end of the file fails; the next one stands alone.
  EXPECT_EQ(rig.dosc.dosc_read_far(handle, 0, block, 1), 0);
  // The length call puts the position back to 0. Without it the next read would still stand at the
  // end and fail.
  EXPECT_EQ(rig.lib().dosc_file_length(handle), 40000u);
  EXPECT_EQ(rig.dosc.dosc_read_far(handle, 0, block, 16384), 1);
  rig.dosc.dosc_close_handle(handle);
  EXPECT_EQ(rig.dosc.dosc_read_far(handle, 0, block, 1), 0);  // closed
  rig.dosc.dosc_free_segment(block);
}

TEST(Dosc, NameServicesAppendAZeroByteThatTheStringKeeps) {
  DoscRig rig;
  write_file(rig.dir.path() / "CTVDSK.DRV", "driver");
  std::string name = "CTVDSK.DRV";
  EXPECT_EQ(rig.dosc.dosc_file_exists(name), 1);
  // The length is given because a plain literal would end at its first zero byte.
  EXPECT_EQ(name, std::string("CTVDSK.DRV\0", 11));
  EXPECT_EQ(rig.dosc.dosc_file_exists(name), 1);  // DOS stops at the first zero
  EXPECT_EQ(name, std::string("CTVDSK.DRV\0\0", 12));
  // A reference into the recorder's vector: it holds only until another call is recorded. It is
  // the second find, the one made with a name that already had its zero.
  const DosRegisters& call = rig.recorder.calls.back();
  EXPECT_EQ(call.cx, 0x20);
  EXPECT_EQ(call.ds, rig.pc->program_memory().data_segment());
  EXPECT_EQ(rig.m().read8(platform::linear(call.ds, call.dx) + 10), 0);

  std::string missing = "NONE.DRV";
  EXPECT_EQ(rig.dosc.dosc_file_exists(missing), 0);
  EXPECT_EQ(rig.dosc.dosc_open_read(missing), 0);
  std::string folder = "NOSUCH\\V.VOC";
  EXPECT_EQ(rig.dosc.dosc_create_file(folder), 0);
}

TEST(Dosc, CreateWriteAndLengthOfAnEmptyFile) {
  DoscRig rig;
  write_file(rig.dir.path() / "OLD.VOC", "old contents");
  std::string name = "old.voc";
  uint16_t handle = rig.dosc.dosc_create_file(name);
  ASSERT_NE(handle, 0);
  EXPECT_EQ(rig.lib().dosc_file_length(handle), 0u);  // an existing file is emptied
  uint16_t ds = rig.pc->program_memory().data_segment();
  for (int i = 0; i < 5; ++i) rig.m().write8(platform::linear(ds, 0x40) + i, static_cast<uint8_t>('a' + i));
  EXPECT_EQ(rig.dosc.dosc_write_far(handle, 0x40, ds, 5), 1);
  // Back to position 0 here as well. Were it still at 5, the two bytes written next would make the
  // file `abcdeab` instead of writing `ab` over itself.
  EXPECT_EQ(rig.lib().dosc_file_length(handle), 5u);
  EXPECT_EQ(rig.dosc.dosc_write_far(handle, 0x40, ds, 2), 1);  // at position 0 again
  rig.dosc.dosc_close_handle(handle);
  EXPECT_EQ(file_bytes(rig.dir.path() / "OLD.VOC"), "abcde");
  EXPECT_EQ(rig.lib().dosc_file_length(handle), 0u);  // a closed handle: carry, 0
}

TEST(Dosc, AllocationNeedsTheMemoryTheProgramGaveBack) {
  DoscRig rig;
  EXPECT_EQ(rig.dosc.dosc_alloc_paragraphs(100), 0);
  // 73,792 bytes are 4,612 paragraphs. One goes to the block's control header, so 4,611 is the
  // largest block, and only after the 100 are freed and joined to the rest.
  ASSERT_TRUE(rig.pc->program_memory().give_back(73792));
  uint16_t block = rig.dosc.dosc_alloc_paragraphs(100);
  EXPECT_NE(block, 0);
  EXPECT_EQ(rig.dosc.dosc_alloc_paragraphs(4612), 0);
  rig.dosc.dosc_free_segment(block);
  EXPECT_EQ(rig.dosc.dosc_alloc_paragraphs(4611), block);
}

}  // namespace
}  // namespace kelvor::voice
