/*
 * Answers a program's far calls: BX picks a function from a table, and AX and DX carry arguments
 * and results. A start function builds a player or a recorder, and the card's interrupt then
 * drives it until it reports that it is over. Both work through parts_ and the transfer buffer,
 * which initialise sets up, so the starts refuse to run before it. Once the program has given an
 * address for the status word, that word goes to FFFFh at a start and to 0 at the end.
 */
#include "voice/voice_driver.h"

#include <algorithm>

#include "voice/driver_parts.h"
#include "voice/voice_player.h"
#include "voice/voice_recorder.h"

namespace kelvor::voice {

using platform::DosRegisters;
using platform::FarAddress;

namespace {
constexpr std::uint16_t kVersionNumber = 0x0100;  // 1.00
}  // namespace

std::string voice_driver_file() {
  std::string file(kVoiceDriverSignature);
  // Zeros fill the gap up to 20h, the offset initialise passes on as the work area; with the 100h
  // bytes after it the file is 120h long.
  file.resize(VoiceDriver::kWorkOffset, '\0');
  file += std::string(VoiceDriver::kWorkSize, '\0');
  return file;
}

void install_voice_driver(platform::Pc& pc) {
  pc.machine().native_drivers().add(std::string(kVoiceDriverSignature), [&pc](std::uint16_t segment) {
    return std::make_unique<VoiceDriver>(pc, segment);
  });
}

// DOS.

DriverDos::Moved DriverDos::transfer(std::uint8_t function, std::uint16_t handle, FarAddress at, std::uint16_t count) {
  DosRegisters r;
  r.ax = static_cast<std::uint16_t>(function << 8);
  r.bx = handle;
  r.cx = count;
  r.ds = at.segment;
  r.dx = at.offset;
  dos_.call(r);
  // Carry decides what AX means: an error code or the count moved. A short count is no error:
  // asking for 512 bytes with 100 left in the file gives {100, 0}, so callers must compare.
  if (r.carry()) return {0, r.ax};
  return {r.ax, 0};
}

std::optional<std::uint32_t> DriverDos::seek(std::uint16_t handle, std::int32_t offset, std::uint8_t origin,
                                             std::uint16_t& error) {
  DosRegisters r;
  r.ax = static_cast<std::uint16_t>(0x4200 | origin);
  r.bx = handle;
  // The offset travels as CX:DX in two's complement: -3 becomes FFFFh in CX and FFFDh in DX.
  r.cx = static_cast<std::uint16_t>(static_cast<std::uint32_t>(offset) >> 16);
  r.dx = static_cast<std::uint16_t>(offset);
  dos_.call(r);
  if (r.carry()) {
    error = r.ax;
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(r.dx) << 16 | r.ax;
}

std::uint16_t DriverDos::allocate(std::uint16_t paragraphs) {
  DosRegisters r;
  r.ax = 0x4800;
  r.bx = paragraphs;
  dos_.call(r);
  return r.carry() ? 0 : r.ax;
}

void DriverDos::free(std::uint16_t segment) {
  DosRegisters r;
  r.ax = 0x4900;
  r.es = segment;
  dos_.call(r);
}

// The driver.

VoiceDriver::VoiceDriver(platform::Pc& pc, std::uint16_t segment)
    : pc_(pc), machine_(pc.machine()), dos_(pc.dos_functions()), card_(pc.machine()), segment_(segment) {}

// Defined here because deleting the unique_ptr members needs the full types, which the header only
// declares.
VoiceDriver::~VoiceDriver() = default;

VoiceDriver::Function VoiceDriver::function(std::uint16_t number) {
  // The position is the function number, so unused numbers need an entry too, or the later ones
  // would shift. Of the 24 entries the last is number 23; 24 gives nullptr and far_call answers
  // kDriverBadFunction.
  static const Function kFunctions[] = {
      &VoiceDriver::version,             // 0
      &VoiceDriver::set_base_port,       // 1
      &VoiceDriver::set_irq,             // 2
      &VoiceDriver::initialise,          // 3
      &VoiceDriver::set_speaker,         // 4
      &VoiceDriver::set_status_address,  // 5
      &VoiceDriver::output_start,        // 6
      &VoiceDriver::input_start,         // 7
      &VoiceDriver::stop,                // 8
      &VoiceDriver::terminate,           // 9
      &VoiceDriver::pause,               // 10
      &VoiceDriver::resume,              // 11
      &VoiceDriver::break_loop,          // 12
      &VoiceDriver::accept,              // 13
      &VoiceDriver::error_status,        // 14
      &VoiceDriver::accept,              // 15 to 18: settings this driver has no use for
      &VoiceDriver::accept,
      &VoiceDriver::accept,
      &VoiceDriver::accept,
      &VoiceDriver::set_dma_channel,  // 19
      &VoiceDriver::accept,           // 20 to 23
      &VoiceDriver::accept,
      &VoiceDriver::accept,
      &VoiceDriver::accept,
  };
  return number < std::size(kFunctions) ? kFunctions[number] : nullptr;
}

void VoiceDriver::far_call(DosRegisters& r) {
  Function run = function(r.bx);
  if (!run) return answer(r, kDriverBadFunction);
  (this->*run)(r);
}

void VoiceDriver::answer(DosRegisters& r, std::uint16_t error, std::uint16_t dos_error) {
  r.ax = error;
  // Success leaves the stored pair alone, so function 14 goes on reporting the last failure after
  // later calls that went well.
  if (error != 0) {
    error_ = error;
    dos_error_ = dos_error;
  }
}

void VoiceDriver::set_status(std::uint16_t value) {
  if (status_set_) machine_.write16(status_.linear(), value);
}

void VoiceDriver::version(DosRegisters& r) { r.ax = kVersionNumber; }
void VoiceDriver::set_base_port(DosRegisters& r) { card_.set_base_port(r.ax); }
void VoiceDriver::set_irq(DosRegisters& r) { card_.set_irq(r.ax); }
void VoiceDriver::set_dma_channel(DosRegisters& r) { card_.set_dma_channel(r.ax); }
void VoiceDriver::accept(DosRegisters& r) { r.ax = 0; }

void VoiceDriver::set_status_address(DosRegisters& r) {
  status_ = {r.ax, r.dx};
  status_set_ = true;
  set_status(0);
}

// Resets the card, takes DOS memory for the buffer and hooks the card's
// interrupt. Calling it again starts afresh.
void VoiceDriver::initialise(DosRegisters& r) {
  if (ready_) terminate(r);
  if (!card_.reset_dsp()) return answer(r, kDriverNotReady);
  // At this point 0 counts as 1 KiB and values above 32 as 32. A 4 KiB buffer makes bytes 4096,
  // asks DOS for 512 paragraphs (8 KiB) and gives halves of 2048 bytes.
  const std::uint32_t bytes = std::clamp<std::uint16_t>(r.ax, 1, kMaxBufferKib) * 1024u;
  // Twice the size is sure to hold a stretch that crosses no page.
  buffer_segment_ = dos_.allocate(static_cast<std::uint16_t>(2 * bytes / 16));
  if (buffer_segment_ == 0) return answer(r, kDriverNoMemory);
  buffer_.address = TransferBuffer::place(static_cast<std::uint32_t>(buffer_segment_) << 4, bytes);
  buffer_.half = bytes / 2;
  card_.hook_interrupt([this] { on_interrupt(); });
  parts_ = std::make_unique<DriverParts>(DriverParts{machine_, dos_, card_, buffer_, FarAddress{kWorkOffset, segment_},
                                                     kWorkSize, [this](std::uint16_t v) { set_status(v); }});
  // Set last: after an earlier return the start functions still answer kDriverNotReady.
  ready_ = true;
  answer(r, 0);
}

void VoiceDriver::set_speaker(DosRegisters& r) {
  if (!ready_) return answer(r, kDriverNotReady);
  card_.write_dsp(r.ax ? 0xD1 : 0xD3);
  answer(r, 0);
}

void VoiceDriver::terminate(DosRegisters& r) {
  // Stopping comes first, so that the player or recorder is gone before its buffer and interrupt
  // hook are.
  stop(r);
  if (ready_) {
    card_.unhook_interrupt();
    dos_.free(buffer_segment_);
    buffer_segment_ = 0;
    ready_ = false;
  }
  r.ax = 0;
}

void VoiceDriver::error_status(DosRegisters& r) {
  r.ax = error_;
  r.dx = dos_error_;
}

void VoiceDriver::output_start(DosRegisters& r) {
  if (!ready_) return answer(r, kDriverNotReady);
  if (busy()) return answer(r, kDriverBusy);
  player_ = std::make_unique<VoicePlayer>(*parts_, r.ax);
  // Written before start, because a start that returns false goes straight to finish, whose 0 has
  // to be the last value written. The call answers 0 in that case too.
  set_status(0xFFFF);
  answer(r, 0);
  if (!player_->start()) finish();
}

void VoiceDriver::input_start(DosRegisters& r) {
  if (!ready_) return answer(r, kDriverNotReady);
  if (busy()) return answer(r, kDriverBusy);
  recorder_ = std::make_unique<VoiceRecorder>(*parts_, r.ax, r.dx);
  if (!recorder_->start()) {
    // Read before the reset destroys the recorder that holds it.
    std::uint16_t dos_error = recorder_->dos_error();
    recorder_.reset();
    return answer(r, kDriverDiskError, dos_error);
  }
  set_status(0xFFFF);
  answer(r, 0);
}

void VoiceDriver::stop(DosRegisters& r) {
  if (player_) player_->stop();
  if (recorder_) recorder_->stop();
  finish();
  r.ax = 0;
}

void VoiceDriver::pause(DosRegisters& r) {
  if (player_) player_->pause();
  r.ax = 0;
}

void VoiceDriver::resume(DosRegisters& r) {
  if (player_) player_->resume();
  r.ax = 0;
}

void VoiceDriver::break_loop(DosRegisters& r) {
  if (player_) player_->break_loop();
  r.ax = 0;
}

void VoiceDriver::on_interrupt() {
  if (player_) {
    // finish destroys the player, so it runs only after the player's own handler has returned.
    if (!player_->on_interrupt()) finish();
  } else if (recorder_) {
    if (!recorder_->on_interrupt()) finish();
  } else {
    card_.acknowledge(false);
  }
}

// A write that failed is the error function 14 reports afterwards.
void VoiceDriver::finish() {
  if (recorder_ && recorder_->failed()) {
    error_ = kDriverDiskError;
    dos_error_ = recorder_->dos_error();
  }
  player_.reset();
  recorder_.reset();
  set_status(0);
}

}  // namespace kelvor::voice
