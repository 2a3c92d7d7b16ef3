/*
 * Serves DOS function calls made through a register record. call looks up AH in a fixed table and
 * runs the handler, which takes its arguments from the registers, passes the work to the DOS
 * layer, the arena or the program memory, and writes the results back. Handlers end in succeed or
 * fail, which clear or set the carry flag, and a Failure thrown below them becomes an error code
 * in call. File bytes, names and search results pass through the machine's memory image at
 * addresses built from the registers or the transfer area.
 */
#include "platform/dos_registers.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "platform/failure.h"

namespace kelvor::platform {

namespace {
// Counts the closing zero, so the longest name accepted has 127 characters.
constexpr std::size_t kNameLimit = 128;
constexpr std::uint8_t kArchive = 0x20, kDirectory = 0x10;

struct DosStamp {
  std::uint16_t time = 0, date = 0;
};

// The local time in DOS's directory form: hours, minutes and two-second
// steps; years from 1980, month and day. Times before 1980 show 1-1-1980.
DosStamp dos_stamp(std::int64_t seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  // tm_year counts from 1900, so 80 is 1980. The fallback date has year 0, month 1 and day 1, or
  // 21h.
  if (!localtime_r(&t, &local) || local.tm_year < 80) return {0, (1 << 5) | 1};
  // The year field has seven bits, so later years stay at 127, which is 2107, instead of spilling
  // out of the word.
  int year = std::min(local.tm_year - 80, 127);
  // 13:45:30 packs as 13, 45 and 15 into 6DAFh, and 2 May 1990 as 10, 5 and 2 into 14A2h. tm_mon
  // starts at 0, hence the added 1.
  return {static_cast<std::uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2),
          static_cast<std::uint16_t>(year << 9 | (local.tm_mon + 1) << 5 | local.tm_mday)};
}
}  // namespace

// Several failures share one code, so a program cannot tell a bad name from a missing path. Error
// numbers without a case of their own become AccessDenied.
DosError dos_error_for(ErrorNumber error) {
  switch (error) {
    case ErrorNumber::FileNotFound: return DosError::FileNotFound;
    case ErrorNumber::PathNotFound:
    case ErrorNumber::BadFileName: return DosError::PathNotFound;
    case ErrorNumber::TooManyFiles: return DosError::TooManyOpenFiles;
    case ErrorNumber::BadFileNameOrNumber: return DosError::InvalidHandle;
    case ErrorNumber::DiskNotReady: return DosError::InvalidDrive;
    case ErrorNumber::IllegalFunctionCall:
    case ErrorNumber::BadRecordNumber: return DosError::InvalidFunction;
    default: return DosError::AccessDenied;  // refused, open elsewhere, a folder, a disk fault
  }
}

const DosFunctions::Function* DosFunctions::function(std::uint8_t number) {
  static const Function kFunctions[] = {
      {0x30, &DosFunctions::version},        {0x3C, &DosFunctions::create},     {0x3D, &DosFunctions::open},
      {0x3E, &DosFunctions::close},          {0x3F, &DosFunctions::read},       {0x40, &DosFunctions::write},
      {0x42, &DosFunctions::seek},           {0x48, &DosFunctions::allocate},   {0x49, &DosFunctions::free},
      {0x4A, &DosFunctions::resize},         {0x4E, &DosFunctions::find_first}, {0x52, &DosFunctions::list_of_lists},
      {0x62, &DosFunctions::current_prefix},
  };
  for (const Function& f : kFunctions) {
    if (f.number == number) return &f;
  }
  return nullptr;
}

// The machine, DOS layer, arena and program memory are held by reference and must outlive this
// object; the version numbers are copied.
DosFunctions::DosFunctions(Machine& machine, Dos& dos, DosMemory& arena, ProgramMemory& program,
                           const DosSettings& settings)
    : machine_(machine),
      dos_(dos),
      arena_(arena),
      program_(program),
      version_major_(settings.version_major),
      version_minor_(settings.version_minor),
      transfer_area_{ProgramPrefix::kCommandTail, program.psp()} {}

void DosFunctions::call(DosRegisters& r) {
  const Function* f = function(r.ah());
  if (!f) {
    fail(r, DosError::InvalidFunction);
    return;
  }
  // Only Failure is translated; any other exception goes on to the caller. A handler that throws
  // never reaches succeed, so the carry flag is set here and AX holds the error.
  try {
    (this->*f->run)(r);
  } catch (const Failure& failure) {
    fail(r, dos_error_for(failure.error()));
  }
}

void DosFunctions::fail(DosRegisters& r, DosError error) {
  r.ax = static_cast<std::uint16_t>(error);
  r.flags |= DosRegisters::kCarry;
}

// A false return can leave the characters read so far in `name`, so callers must test the result
// before using it.
bool DosFunctions::name_at(const DosRegisters& r, std::string& name) {
  name.clear();
  std::uint32_t at = linear(r.ds, r.dx);
  for (std::size_t i = 0; i < kNameLimit && at + i < Machine::kMemorySize; ++i) {
    char c = static_cast<char>(machine_.read8(at + static_cast<std::uint32_t>(i)));
    if (c == '\0') return true;
    name += c;
  }
  return false;
}

// A buffer may end exactly at the end of the image. read and write test this before they touch the
// file, so a refused call transfers nothing.
bool DosFunctions::buffer_fits(const DosRegisters& r) { return linear(r.ds, r.dx) + r.cx <= Machine::kMemorySize; }

void DosFunctions::version(DosRegisters& r) {
  // The major number goes in AL and the minor in AH: version 3.30 is returned as 1E03h.
  r.ax = static_cast<std::uint16_t>(version_minor_ << 8 | version_major_);
  r.bx = 0;
  r.cx = 0;
  succeed(r);
}

void DosFunctions::list_of_lists(DosRegisters& r) {
  r.es = DosMemory::kDosSegment;
  r.bx = DosMemory::kListOfLists;
  succeed(r);
}

void DosFunctions::current_prefix(DosRegisters& r) {
  r.bx = program_.psp();
  succeed(r);
}

void DosFunctions::create(DosRegisters& r) {
  std::string name;
  if (!name_at(r, name)) return fail(r, DosError::PathNotFound);
  r.ax = static_cast<std::uint16_t>(dos_.create_handle(name));
  succeed(r);
}

void DosFunctions::open(DosRegisters& r) {
  std::string name;
  if (!name_at(r, name)) return fail(r, DosError::PathNotFound);
  Dos::HandleAccess access;
  // Only the low three bits choose the access; the rest of AL is ignored, so 42h opens for reading
  // and writing just as 2 does.
  switch (r.al() & 7) {
    case 0: access = Dos::HandleAccess::Read; break;
    case 1: access = Dos::HandleAccess::Write; break;
    case 2: access = Dos::HandleAccess::ReadWrite; break;
    default: return fail(r, DosError::InvalidAccess);
  }
  r.ax = static_cast<std::uint16_t>(dos_.open_handle(name, access));
  succeed(r);
}

void DosFunctions::close(DosRegisters& r) {
  dos_.close_handle(r.bx);
  succeed(r);
}

// Bytes go through a buffer of our own, so that a read that fails part-way
// leaves the image as a failed DOS read does: untouched past what came.
void DosFunctions::read(DosRegisters& r) {
  if (!buffer_fits(r)) return fail(r, DosError::AccessDenied);
  std::vector<std::uint8_t> bytes(r.cx);
  std::size_t n = dos_.read_handle(r.bx, bytes.data(), bytes.size());
  std::uint32_t at = linear(r.ds, r.dx);
  // Only the n bytes delivered are stored, and AX returns that count, which may be less than CX.
  for (std::size_t i = 0; i < n; ++i) machine_.write8(at + static_cast<std::uint32_t>(i), bytes[i]);
  r.ax = static_cast<std::uint16_t>(n);
  succeed(r);
}

void DosFunctions::write(DosRegisters& r) {
  if (!buffer_fits(r)) return fail(r, DosError::AccessDenied);
  // The bytes are handed over straight from the image, without the copy that read makes.
  const std::uint8_t* bytes = machine_.bytes(linear(r.ds, r.dx));
  r.ax = static_cast<std::uint16_t>(dos_.write_handle(r.bx, bytes, r.cx));
  succeed(r);
}

void DosFunctions::seek(DosRegisters& r) {
  if (r.al() > 2) return fail(r, DosError::InvalidFunction);
  // CX:DX is one signed 32-bit distance: FFFFh and FFFEh join to FFFFFFFEh, which is -2. Shifting
  // as unsigned and converting to int32 before widening keeps the sign.
  std::int64_t offset = static_cast<std::int32_t>(static_cast<std::uint32_t>(r.cx) << 16 | r.dx);
  std::int64_t position = dos_.seek_handle(r.bx, offset, r.al());
  // The new position goes back in two halves: 12345h gives DX 1 and AX 2345h.
  r.dx = static_cast<std::uint16_t>(position >> 16);
  r.ax = static_cast<std::uint16_t>(position);
  succeed(r);
}

void DosFunctions::allocate(DosRegisters& r) {
  DosMemory::Outcome out = arena_.allocate(r.bx, program_.psp());
  // out.value has two uses: after a shortage it is the size handed back in BX, on success the
  // segment handed back in AX. BX has to be set before the return below, as fail touches only AX
  // and the flags.
  if (out.error == DosError::InsufficientMemory) r.bx = out.value;
  if (out.error != DosError::None) return fail(r, out.error);
  r.ax = out.value;
  succeed(r);
}

void DosFunctions::free(DosRegisters& r) {
  if (DosError error = arena_.free(r.es); error != DosError::None) return fail(r, error);
  succeed(r);
}

void DosFunctions::resize(DosRegisters& r) {
  DosMemory::Outcome out = arena_.resize(r.es, r.bx);
  // BX changes only on a shortage; a successful resize leaves both AX and BX as the program set
  // them.
  if (out.error == DosError::InsufficientMemory) r.bx = out.value;
  if (out.error != DosError::None) return fail(r, out.error);
  succeed(r);
}

// The first entry that matches, into the transfer area: its attribute at
// 15h, time and date at 16h and 18h, size at 1Ah and name at 1Eh.
void DosFunctions::find_first(DosRegisters& r) {
  std::string pattern;
  if (!name_at(r, pattern)) return fail(r, DosError::PathNotFound);
  DirListing listing = dos_.search(pattern);
  for (const DirEntry& e : listing.entries) {
    // Folders are reported only when the program asks for them with 10h in CX. Files are reported
    // whatever CX holds.
    if (e.directory && !(r.cx & kDirectory)) continue;
    MemoryView dta(machine_, transfer_area_.segment);
    std::uint16_t base = transfer_area_.offset;
    // Clearing all 43 bytes first also ends the name: twelve characters from 1Eh reach 29h, and
    // the zero at 2Ah stays. The casts keep each offset to 16 bits, so it wraps within the
    // segment.
    for (std::uint16_t i = 0; i < 0x2B; ++i) dta.set_byte(static_cast<std::uint16_t>(base + i), 0);
    dta.set_byte(static_cast<std::uint16_t>(base + 0x15), e.directory ? kDirectory : kArchive);
    DosStamp stamp = dos_stamp(e.modified);
    dta.set_word(static_cast<std::uint16_t>(base + 0x16), stamp.time);
    dta.set_word(static_cast<std::uint16_t>(base + 0x18), stamp.date);
    // The size is stored as two words, low one first: 12345h puts 2345h at 1Ah and 1 at 1Ch.
    dta.set_word(static_cast<std::uint16_t>(base + 0x1A), static_cast<std::uint16_t>(e.size));
    dta.set_word(static_cast<std::uint16_t>(base + 0x1C), static_cast<std::uint16_t>(e.size >> 16));
    for (std::size_t i = 0; i < e.name.size() && i < 12; ++i) {
      dta.set_byte(static_cast<std::uint16_t>(base + 0x1E + i), static_cast<std::uint8_t>(e.name[i]));
    }
    r.ax = 0;
    succeed(r);
    return;
  }
  // Reached when nothing matched, or when the matches were all folders that CX did not ask for.
  fail(r, DosError::NoMoreFiles);
}

}  // namespace kelvor::platform
