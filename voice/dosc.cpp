/*
 * Turns DOS services into plain calls: each fills its own register records, has interrupt 21h
 * issued through dos_, and takes a set carry flag as failure. Callers see only 0 for failure, or a
 * handle, a segment or 1. Calls that take a name share call_with_name, and reading and writing
 * share one loop that splits large counts.
 */
#include "voice/dosc.h"

namespace kelvor::voice {

std::uint16_t Dosc::dosc_alloc_paragraphs(std::uint16_t paragraphs) {
  alloc_.in.ax = 0x4800;
  alloc_.in.bx = paragraphs;
  dos_.dosc_call_registers(alloc_.in, alloc_.out);
  return alloc_.out.carry() ? 0 : alloc_.out.ax;
}

void Dosc::dosc_free_segment(std::uint16_t segment) {
  free_.in.ax = 0x4900;
  free_.in.es = segment;
  dos_.dosc_call_registers(free_.in, free_.out);
}

void Dosc::call_with_name(Records& records, std::string& name) {
  // DOS needs a closing zero. It is added to the caller's own string and stays there: MSG.VOC
  // comes back eight characters long.
  name += '\0';
  // The text stands in the program's data segment for the call.
  platform::ProgramMemory::Space text =
      memory_.push(static_cast<std::uint16_t>(std::min<std::size_t>(name.size(), 0xFFFF)));
  platform::Machine& machine = memory_.machine();
  for (std::uint16_t i = 0; i < text.size(); ++i) {
    machine.write8(text.address().linear() + i, static_cast<std::uint8_t>(name[i]));
  }
  records.in.ds = text.address().segment;
  records.in.dx = text.address().offset;
  dos_.dosc_call_registers(records.in, records.out);
}

std::uint16_t Dosc::dosc_open_read(std::string& name) {
  open_.in.ax = 0x3D00;
  call_with_name(open_, name);
  return open_.out.carry() ? 0 : open_.out.ax;
}

std::uint16_t Dosc::dosc_create_file(std::string& name) {
  create_.in.ax = 0x3C00;
  create_.in.cx = kArchive;
  call_with_name(create_, name);
  return create_.out.carry() ? 0 : create_.out.ax;
}

int Dosc::dosc_file_exists(std::string& name) {
  // A directory search, so no handle is opened that would need closing.
  exists_.in.ax = 0x4E00;
  exists_.in.cx = kArchive;
  call_with_name(exists_, name);
  return exists_.out.carry() ? 0 : 1;
}

void Dosc::dosc_close_handle(std::uint16_t handle) {
  close_.in.ax = 0x3E00;
  close_.in.bx = handle;
  dos_.dosc_call_registers(close_.in, close_.out);
}

int Dosc::transfer(Records& records, std::uint8_t function, std::uint16_t handle, std::uint16_t offset,
                   std::uint16_t segment, std::uint32_t count) {
  bool failed = false;
  // A count of 0 makes no call and succeeds.
  while (count != 0) {
    // Normalised, a piece never runs past the end of its segment.
    segment = static_cast<std::uint16_t>(segment + (offset >> 4));
    // 2000h:1234h becomes 2123h:0004h, the same linear address 21234h.
    offset &= 0x0F;
    // CX holds 16 bits, so larger counts go in pieces.
    std::uint16_t piece = count <= kPiece ? static_cast<std::uint16_t>(count) : kPiece;
    records.in.ax = static_cast<std::uint16_t>(function << 8);
    records.in.bx = handle;
    records.in.cx = piece;
    records.in.ds = segment;
    records.in.dx = offset;
    dos_.dosc_call_registers(records.in, records.out);
    // A short count fails too: the file ended early, or the disk is full.
    if (records.out.carry() || records.out.ax < piece) {
      failed = true;
      // Ends the loop; pieces already moved stay moved.
      count = 0;
    } else {
      offset = static_cast<std::uint16_t>(offset + records.out.ax);
      count -= records.out.ax;
    }
  }
  return failed ? 0 : 1;
}

int Dosc::dosc_read_far(std::uint16_t handle, std::uint16_t offset, std::uint16_t segment, std::uint32_t count) {
  return transfer(read_, 0x3F, handle, offset, segment, count);
}

int Dosc::dosc_write_far(std::uint16_t handle, std::uint16_t offset, std::uint16_t segment, std::uint32_t count) {
  return transfer(write_, 0x40, handle, offset, segment, count);
}

}  // namespace kelvor::voice
