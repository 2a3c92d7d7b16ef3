// DOSC: the voice tools' DOS services beside their numbered file channels
// (a memory block for the driver, handles for the driver and voice files,
// reads and writes of any length into far memory), each through the
// register call. Every service keeps its own input and output records
// from call to call, as the module's static records do.
#pragma once
#include <cstdint>
#include <string>

#include "platform/program_memory.h"
#include "voice/dos_register_call.h"

namespace kelvor::voice {

class Dosc {
 public:
  static constexpr std::uint16_t kPiece = 16384;
  static constexpr std::uint16_t kArchive = 0x20;

  Dosc(DosRegisterCall& dos, platform::ProgramMemory& memory) : dos_(dos), memory_(memory) {}

  std::uint16_t dosc_alloc_paragraphs(std::uint16_t paragraphs);  // the segment, or 0
  void dosc_free_segment(std::uint16_t segment);
  // The name services append a zero byte to the string they are given,
  // which keeps it, and pass its text in DS:DX. Each returns 0 on failure.
  std::uint16_t dosc_open_read(std::string& name);
  std::uint16_t dosc_create_file(std::string& name);
  int dosc_file_exists(std::string& name);
  void dosc_close_handle(std::uint16_t handle);
  // 1 when all `count` bytes moved, in pieces of at most 16,384 from a
  // normalised address; else 0.
  int dosc_read_far(std::uint16_t handle, std::uint16_t offset, std::uint16_t segment, std::uint32_t count);
  int dosc_write_far(std::uint16_t handle, std::uint16_t offset, std::uint16_t segment, std::uint32_t count);

 private:
  struct Records {
    platform::DosRegisters in, out;
  };
  // Calls with the name's text in the program's memory at DS:DX.
  void call_with_name(Records& records, std::string& name);
  int transfer(Records& records, std::uint8_t function, std::uint16_t handle, std::uint16_t offset,
               std::uint16_t segment, std::uint32_t count);

  DosRegisterCall& dos_;
  platform::ProgramMemory& memory_;
  Records alloc_, free_, open_, create_, exists_, close_, read_, write_;
};

}  // namespace kelvor::voice
