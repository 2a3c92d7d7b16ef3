// The disk voice driver CTVDSK.DRV. Its file holds a signature and the
// driver's work area; the driver itself is native code that the machine
// enters when a program far-calls the block its file was read into. It
// records to and plays from a DOS file handle in the Creative Voice File
// format, working the card as the card's own driver does: the DSP through
// its ports, the sound through the 8237 channel, a block per interrupt.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_registers.h"
#include "platform/native_drivers.h"
#include "platform/pc.h"
#include "voice/card_link.h"
#include "voice/transfer_buffer.h"

namespace kelvor::voice {

// The first bytes of the driver file, by which the machine knows the block.
inline constexpr std::string_view kVoiceDriverSignature = "KELVOR CTVDSK\x1A\x01\x00";

// The driver file's bytes: the signature, then the work area the driver
// keeps a block's header in while it reads or writes the voice file.
std::string voice_driver_file();

// Lets the PC's machine enter blocks that hold the driver.
void install_voice_driver(platform::Pc& pc);

// Statuses of function 14 (AX), besides 0 for none.
enum DriverError : std::uint16_t {
  kDriverNotReady = 1,    // not initialised, or the card does not answer
  kDriverBusy = 2,        // a start while recording or playing
  kDriverNoMemory = 3,    // no DOS memory for the transfer buffer
  kDriverDiskError = 4,   // the voice file could not be written (DX: DOS's code)
  kDriverBadFunction = 5  // a function number the driver does not have
};

// DOS as the driver reaches it, through INT 21h's registers.
class DriverDos {
 public:
  struct Moved {
    std::uint16_t bytes = 0;
    std::uint16_t error = 0;  // DOS's code when it failed
  };
  explicit DriverDos(platform::DosFunctions& dos) : dos_(dos) {}
  Moved read(std::uint16_t handle, platform::FarAddress to, std::uint16_t count) {
    return transfer(0x3F, handle, to, count);
  }
  Moved write(std::uint16_t handle, platform::FarAddress from, std::uint16_t count) {
    return transfer(0x40, handle, from, count);
  }
  // 42h: the new position, or none (with DOS's code in `error`).
  std::optional<std::uint32_t> seek(std::uint16_t handle, std::int32_t offset, std::uint8_t origin,
                                    std::uint16_t& error);
  // 48h and 49h.
  std::uint16_t allocate(std::uint16_t paragraphs);
  void free(std::uint16_t segment);

 private:
  Moved transfer(std::uint8_t function, std::uint16_t handle, platform::FarAddress at, std::uint16_t count);

  platform::DosFunctions& dos_;
};

class VoicePlayer;
class VoiceRecorder;
struct DriverParts;

class VoiceDriver final : public platform::NativeDriver {
 public:
  // The init value gives the transfer buffer in KiB; it is split in two
  // halves, the card moving one while the driver fills or empties the other.
  static constexpr std::uint16_t kMaxBufferKib = 32;
  static constexpr std::uint16_t kWorkOffset = 0x20;  // the work area in the driver's block
  static constexpr std::uint16_t kWorkSize = 0x100;

  VoiceDriver(platform::Pc& pc, std::uint16_t segment);
  ~VoiceDriver() override;
  void far_call(platform::DosRegisters& r) override;

 private:
  using Function = void (VoiceDriver::*)(platform::DosRegisters& r);
  static Function function(std::uint16_t number);

  void version(platform::DosRegisters& r);
  void set_base_port(platform::DosRegisters& r);
  void set_irq(platform::DosRegisters& r);
  void set_dma_channel(platform::DosRegisters& r);
  void initialise(platform::DosRegisters& r);
  void set_speaker(platform::DosRegisters& r);
  void set_status_address(platform::DosRegisters& r);
  void output_start(platform::DosRegisters& r);
  void input_start(platform::DosRegisters& r);
  void stop(platform::DosRegisters& r);
  void terminate(platform::DosRegisters& r);
  void pause(platform::DosRegisters& r);
  void resume(platform::DosRegisters& r);
  void break_loop(platform::DosRegisters& r);
  void error_status(platform::DosRegisters& r);
  void accept(platform::DosRegisters& r);  // functions with nothing to do here

  // Sets AX, and the status function 14 reports.
  void answer(platform::DosRegisters& r, std::uint16_t error, std::uint16_t dos_error = 0);
  void set_status(std::uint16_t value);
  bool busy() const { return player_ || recorder_; }
  void on_interrupt();
  // The recording or playing is over: the status word goes to 0.
  void finish();

  platform::Pc& pc_;
  platform::Machine& machine_;
  DriverDos dos_;
  CardLink card_;
  std::uint16_t segment_;
  platform::FarAddress status_;
  bool status_set_ = false;
  bool ready_ = false;
  std::uint16_t error_ = 0, dos_error_ = 0;
  std::uint16_t buffer_segment_ = 0;  // the DOS block the transfer buffer lies in
  TransferBuffer buffer_;
  std::unique_ptr<DriverParts> parts_;
  std::unique_ptr<VoicePlayer> player_;
  std::unique_ptr<VoiceRecorder> recorder_;
};

}  // namespace kelvor::voice
