// DOS through registers: the memory arena with its control blocks, the
// program's prefix and environment, and the file functions moving bytes
// between files and the image, with carry and DOS's error codes on failure.
#include "platform/dos_registers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/pc.h"
#include "tests/support/files.h"

namespace kelvor::platform {
namespace {

using kelvor::test::file_bytes;
using kelvor::test::TempDir;
using kelvor::test::write_file;

// A headless PC whose drive C: is a temporary folder, with register values handed straight to
// dos_functions(). dir stands before pc, so the folder exists when the PC is created and outlives
// it at the end.
struct DosRig {
  TempDir dir;
  std::unique_ptr<Pc> pc;

  explicit DosRig(uint8_t major = 5) {
    Settings s;
    s.display.headless = true;
    s.dos.drives['C'] = dir.path();
    s.dos.version_major = major;
    s.dos.environment = {"PATH=/usr/bin", "BLASTER=A220 I5 D1", "SOUND=C:\\SB16"};
    s.dos.program_path = "C:\\VOXPLAY.EXE";
    s.dos.command_tail = "HELLO";
    pc = Pc::create(s);
  }
  Machine& m() { return pc->machine(); }
  DosRegisters call(DosRegisters r) {
    pc->dos_functions().call(r);
    return r;
  }
  // A name as ASCIZ in the program's data segment, at DS:DX (each in a
  // place of its own, so that calls can be prepared ahead).
  DosRegisters with_name(uint8_t ah, const std::string& name, uint16_t al = 0) {
    uint16_t ds = pc->program_memory().data_segment();
    uint16_t at = next_name;
    // Slots are 80h bytes apart: the first name lies at 1000h, the next at 1080h. That leaves room
    // for 127 characters and the closing zero.
    next_name = static_cast<uint16_t>(next_name + 0x80);
    for (std::size_t i = 0; i <= name.size(); ++i)
      m().write8(linear(ds, at) + static_cast<uint32_t>(i), i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
    DosRegisters r;
    r.ax = static_cast<uint16_t>(ah << 8 | al);
    r.ds = ds;
    r.dx = at;
    return r;
  }
  uint16_t next_name = 0x1000;
};

// Reads exactly n bytes and does not stop at a zero, so fields with zeros inside or as padding can
// be compared.
std::string string_at(Machine& m, uint32_t at, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(m.read8(at + static_cast<uint32_t>(i)));
  return s;
}

TEST(DosArena, TheProgramOwnsAllMemoryWithItsPrefixAndEnvironment) {
  DosRig rig;
  DosRegisters lists = rig.call({.ax = 0x5200});
  // Function 52h returns ES:BX, and the word just below that address holds the segment of the
  // first control block.
  uint16_t first = rig.m().read16(linear(lists.es, static_cast<uint16_t>(lists.bx - 2)));
  EXPECT_EQ(first, DosMemory::kFirstBlock);
  uint16_t psp = rig.call({.ax = 0x6200}).bx;
  EXPECT_EQ(psp, rig.pc->program_memory().psp());

  std::vector<MemoryControlBlock> chain = rig.pc->dos_memory().blocks();
  // Two blocks, the environment and then the program, both owned by the program's prefix; M marks
  // a block with another behind it, Z the last.
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[0].type(), 'M');
  EXPECT_EQ(chain[0].owner(), psp);
  EXPECT_EQ(chain[1].type(), 'Z');
  EXPECT_EQ(chain[1].block(), psp);
  EXPECT_EQ(chain[1].owner(), psp);  // a prefix owns itself
  EXPECT_EQ(chain[1].next(), DosMemory::kTop);
  EXPECT_EQ(string_at(rig.m(), linear(chain[1].segment(), 8), 8), std::string("VOXPLAY\0", 8));

  ProgramPrefix prefix(rig.m(), psp);
  EXPECT_EQ(prefix.environment(), chain[0].block());
  // The word 20CDh is stored low byte first as CD 20, the instruction INT 20h that ends a program.
  EXPECT_EQ(prefix.word(0), 0x20CD);
  EXPECT_EQ(prefix.word(2), DosMemory::kTop);
  // The command tail starts with its length, 5 for HELLO, and ends with a carriage return that the
  // length leaves out.
  EXPECT_EQ(string_at(rig.m(), linear(psp, 0x80), 7), "\x05HELLO\r");
  std::string env("PATH=/usr/bin\0BLASTER=A220 I5 D1\0SOUND=C:\\SB16\0\0\x01\0C:\\VOXPLAY.EXE\0", 63);
  EXPECT_EQ(string_at(rig.m(), linear(prefix.environment(), 0), env.size()), env);
}

TEST(DosArena, AllocationNeedsMemoryGivenBackAndFailsWithTheLargestBlock) {
  DosRig rig;
  // The program still holds all memory, so even 100h paragraphs fail, and BX reports 0 as the
  // largest free block.
  DosRegisters r = rig.call({.ax = 0x4800, .bx = 0x100});
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, 8);
  EXPECT_EQ(r.bx, 0);
  uint16_t had = rig.pc->program_memory().paragraphs();
  // 73792 bytes are 4612 paragraphs of 16 bytes.
  ASSERT_TRUE(rig.pc->program_memory().give_back(73792));
  EXPECT_EQ(rig.pc->program_memory().paragraphs(), had - 4612);

  r = rig.call({.ax = 0x4800, .bx = 5000});
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.bx, 4611);  // what was given back, less its control block
  r = rig.call({.ax = 0x4800, .bx = 0x100});
  ASSERT_FALSE(r.carry());
  uint16_t driver = r.ax;
  // The program's block now ends at psp + had - 4612; a control block takes that paragraph, and
  // the memory handed out starts one later.
  EXPECT_EQ(driver, rig.pc->program_memory().psp() + had - 4612 + 1);  // right behind the program

  // A block that stays allocated: taking back gets nothing, and fails nothing.
  rig.pc->program_memory().take_back(73792);
  EXPECT_EQ(rig.pc->program_memory().paragraphs(), had - 4612);
  EXPECT_FALSE(rig.call({.ax = 0x4900, .es = driver}).carry());
  rig.pc->program_memory().take_back(73792);
  EXPECT_EQ(rig.pc->program_memory().paragraphs(), had);
  EXPECT_EQ(rig.pc->dos_memory().blocks().size(), 2u);

  // Freeing or resizing what is no block; a grow beyond the top.
  r = rig.call({.ax = 0x4900, .es = 0x1234});
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, 9);
  r = rig.call({.ax = 0x4A00, .bx = 0xFFFF, .es = rig.pc->program_memory().psp()});
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, 8);
  // On a failed resize BX holds the largest size the block could have; it already reaches the top,
  // so that is its present size.
  EXPECT_EQ(r.bx, had);
  EXPECT_FALSE(rig.pc->program_memory().give_back(640 * 1024));  // the program keeps its own data
}

TEST(DosArena, ProgramDataAndStackLiveInTheProgramsBlock) {
  DosRig rig;
  ProgramMemory& pm = rig.pc->program_memory();
  ProgramMemory::Space a = pm.allocate(2);
  ProgramMemory::Space b = pm.allocate(4);
  // The prefix takes 100h bytes, which is 10h paragraphs, so program data starts at psp + 10h.
  EXPECT_EQ(a.address().segment, pm.psp() + 0x10);
  EXPECT_EQ(b.address().offset, a.address().offset + 2);
  uint16_t sp = pm.stack_pointer();
  {
    ProgramMemory::Space frame = pm.push(1);
    // push moves the stack pointer down by the exact byte count, without rounding 1 up to a word;
    // leaving the scope moves it back.
    EXPECT_EQ(frame.address().offset, sp - 1);
  }
  EXPECT_EQ(pm.stack_pointer(), sp);
  EXPECT_THROW((void)pm.push(0xFFF0), Failure);
}

TEST(DosFunctions, VersionIsTheSetting) {
  for (uint8_t major : {5, 8}) {
    DosRig rig(major);
    DosRegisters r = rig.call({.ax = 0x3000});
    EXPECT_EQ(r.al(), major);
    EXPECT_EQ(r.ah(), 0);
  }
}

TEST(DosFunctions, FilesMoveBytesBetweenTheDiskAndTheImage) {
  DosRig rig;
  uint16_t ds = rig.pc->program_memory().data_segment();
  for (int i = 0; i < 10; ++i) rig.m().write8(linear(ds, 0x200) + i, static_cast<uint8_t>('0' + i));

  DosRegisters r = rig.call(rig.with_name(0x3C, "voice.voc"));
  ASSERT_FALSE(r.carry()) << r.ax;
  uint16_t handle = r.ax;
  // Handles 0 to 4 are DOS's standard ones.
  EXPECT_GE(handle, 5);
  r = rig.call({.ax = 0x4000, .bx = handle, .cx = 10, .dx = 0x200, .ds = ds});
  EXPECT_EQ(r.ax, 10);
  // Seeking 0 bytes from the end returns the length in DX:AX.
  r = rig.call({.ax = 0x4202, .bx = handle});
  EXPECT_EQ(r.dx << 16 | r.ax, 10);
  rig.call({.ax = 0x4200, .bx = handle, .dx = 4});
  r = rig.call({.ax = 0x3F00, .bx = handle, .cx = 100, .dx = 0x300, .ds = ds});
  EXPECT_FALSE(r.carry());
  EXPECT_EQ(r.ax, 6);  // up to the count, fewer at the end
  EXPECT_EQ(string_at(rig.m(), linear(ds, 0x300), 6), "456789");
  // Position 3 is where the empty write cuts the file, which leaves 012 of 0123456789.
  rig.call({.ax = 0x4200, .bx = handle, .dx = 3});
  rig.call({.ax = 0x4000, .bx = handle, .cx = 0, .ds = ds});  // a write of nothing ends the file
  EXPECT_FALSE(rig.call({.ax = 0x3E00, .bx = handle}).carry());
  EXPECT_EQ(file_bytes(rig.dir.path() / "VOICE.VOC"), "012");

  r = rig.call(rig.with_name(0x3D, "VOICE.VOC", 0));
  ASSERT_FALSE(r.carry());
  // The file was opened with access mode 0, for reading, so a write is refused.
  DosRegisters denied = rig.call({.ax = 0x4000, .bx = r.ax, .cx = 1, .ds = ds});
  EXPECT_TRUE(denied.carry());
  EXPECT_EQ(denied.ax, 5);
}

TEST(DosFunctions, FailuresSetCarryWithTheErrorCodeAndLeaveTheImageAlone) {
  DosRig rig;
  write_file(rig.dir.path() / "DATA.BIN", "abc");
  struct Case {
    const char* what;
    DosRegisters in;
    uint16_t error;
  };
  // DATA.BIN is opened before the table is built, since the case with the bad address needs a live
  // handle; otherwise the handle itself would be the error.
  DosRegisters open_data = rig.call(rig.with_name(0x3D, "DATA.BIN"));
  ASSERT_FALSE(open_data.carry());
  // The names are written to memory while the table is built and read later in the loop, which
  // works because with_name gives each its own slot. The read past the image aims at FFFF:FFF0,
  // linear FFFF0h + FFF0h = 10FFE0h, above the first megabyte.
  const Case cases[] = {
      {"missing file", rig.with_name(0x3D, "NONE.BIN"), 2},
      {"missing folder", rig.with_name(0x3D, "NOSUCH\\A.BIN"), 3},
      {"bad access", rig.with_name(0x3D, "DATA.BIN", 3), 0x0C},
      {"bad handle read", {.ax = 0x3F00, .bx = 99, .cx = 1}, 6},
      {"closed handle", {.ax = 0x3E00, .bx = 19}, 6},
      {"past the image", {.ax = 0x3F00, .bx = open_data.ax, .cx = 0x20, .dx = 0xFFF0, .ds = 0xFFFF}, 5},
      {"unknown function", {.ax = 0x9900}, 1},
      {"no match", rig.with_name(0x4E, "*.XYZ"), 0x12},
  };
  for (const Case& c : cases) {
    DosRegisters out = rig.call(c.in);
    EXPECT_TRUE(out.carry()) << c.what;
    EXPECT_EQ(out.ax, c.error) << c.what;
  }
  EXPECT_EQ(rig.m().read8(0xFFFFF), 0);
}

TEST(DosFunctions, FindFirstFillsTheTransferArea) {
  DosRig rig;
  write_file(rig.dir.path() / "CTVDSK.DRV", std::string(5000, 'x'));
  // 14 March 1994, 10:21:08 local time.
  std::tm when{};
  // tm counts years from 1900 and months from 0, so 94 and 2 mean March 1994.
  when.tm_year = 94;
  when.tm_mon = 2;
  when.tm_mday = 14;
  when.tm_hour = 10;
  when.tm_min = 21;
  when.tm_sec = 8;
  when.tm_isdst = -1;
  std::filesystem::last_write_time(
      rig.dir.path() / "CTVDSK.DRV",
      std::filesystem::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(std::mktime(&when))));
  DosRegisters r = rig.with_name(0x4E, "ctvdsk.drv");
  r.cx = 0x20;
  r = rig.call(r);
  ASSERT_FALSE(r.carry());
  FarAddress dta = rig.pc->dos_functions().transfer_area();
  EXPECT_EQ(dta.segment, rig.pc->program_memory().psp());
  EXPECT_EQ(rig.m().read8(dta.linear() + 0x15), 0x20);
  // DOS packs hours, minutes and seconds into 5, 6 and 5 bits, with the seconds halved: 8 becomes
  // 4.
  EXPECT_EQ(rig.m().read16(dta.linear() + 0x16), 10 << 11 | 21 << 5 | 4);
  // Years count from 1980, so 1994 is 14, followed by month 3 and day 14.
  EXPECT_EQ(rig.m().read16(dta.linear() + 0x18), 14 << 9 | 3 << 5 | 14);
  EXPECT_EQ(rig.m().read32(dta.linear() + 0x1A), 5000u);
  EXPECT_EQ(string_at(rig.m(), dta.linear() + 0x1E, 11), std::string("CTVDSK.DRV\0", 11));
}

}  // namespace
}  // namespace kelvor::platform
