// DOS's function calls through registers, as a program issues INT 21h:
// the function in AH, its arguments in the other registers, the results
// back in them, and the carry flag with DOS's error code in AX on failure.
// The calls work on the same drives, names and handles as the rest of the
// DOS layer, on the memory arena in the image, and move their bytes
// between files and the image.
#pragma once
#include <cstdint>
#include <string>

#include "platform/dos.h"
#include "platform/dos_memory.h"
#include "platform/program_memory.h"

namespace kelvor::platform {

// The register record: AX, BX, CX, DX, BP, SI, DI, flags, DS, ES.
struct DosRegisters {
  static constexpr std::uint16_t kCarry = 0x0001;

  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, bp = 0, si = 0, di = 0, flags = 0, ds = 0, es = 0;

  std::uint8_t ah() const { return static_cast<std::uint8_t>(ax >> 8); }
  std::uint8_t al() const { return static_cast<std::uint8_t>(ax); }
  bool carry() const { return (flags & kCarry) != 0; }
  friend bool operator==(const DosRegisters&, const DosRegisters&) = default;
};

class DosFunctions {
 public:
  DosFunctions(Machine& machine, Dos& dos, DosMemory& arena, ProgramMemory& program, const DosSettings& settings);

  // Functions 30h, 3Ch to 40h, 42h, 48h to 4Ah, 4Eh, 52h and 62h; any other
  // fails with error 1.
  void call(DosRegisters& r);

  // Where find-first writes its result: the prefix's 80h at the start.
  FarAddress transfer_area() const { return transfer_area_; }

 private:
  struct Function {
    std::uint8_t number;
    void (DosFunctions::*run)(DosRegisters& r);
  };
  static const Function* function(std::uint8_t number);

  void version(DosRegisters& r);
  void list_of_lists(DosRegisters& r);
  void current_prefix(DosRegisters& r);
  void create(DosRegisters& r);
  void open(DosRegisters& r);
  void close(DosRegisters& r);
  void read(DosRegisters& r);
  void write(DosRegisters& r);
  void seek(DosRegisters& r);
  void allocate(DosRegisters& r);
  void free(DosRegisters& r);
  void resize(DosRegisters& r);
  void find_first(DosRegisters& r);

  static void succeed(DosRegisters& r) { r.flags &= static_cast<std::uint16_t>(~DosRegisters::kCarry); }
  static void fail(DosRegisters& r, DosError error);
  // The ASCIZ name at DS:DX; none when no zero comes within DOS's 128
  // bytes or before the image ends.
  bool name_at(const DosRegisters& r, std::string& name);
  // Whether CX bytes from DS:DX lie inside the image.
  static bool buffer_fits(const DosRegisters& r);

  Machine& machine_;
  Dos& dos_;
  DosMemory& arena_;
  ProgramMemory& program_;
  std::uint8_t version_major_, version_minor_;
  FarAddress transfer_area_;
};

// DOS's error code for a failure of the DOS layer.
DosError dos_error_for(ErrorNumber error);

}  // namespace kelvor::platform
