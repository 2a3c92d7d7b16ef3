// The sound-card library of the voice tools: the BLASTER settings, found
// through DOS's memory blocks or its current prefix, and the tests of the
// card (DSP reset and identification, FM probe, interrupt line, DMA
// channel), which drive the DSP and FM ports, the interrupt controllers,
// the DMA controller, the vector table and the BIOS tick as written; and
// the voice driver: its loader, the far calls into it and its error report.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "common/console.h"
#include "platform/pc.h"
#include "voice/dos_register_call.h"
#include "voice/dosc.h"
#include "voice/sound_card_state.h"

namespace kelvor::voice {

// Results of parse_blaster_variable.
enum BlasterResult : int { kBlasterRead = 0, kNoBlaster = 1, kBadPort = 2, kBadIrq = 3, kBadDma = 4 };

// The key rules on a BLASTER value alone: A (hexadecimal, 2X0h with X 1 to
// 6), I (2 to 15), D (0 to 3), each from the first place its letter stands
// in either case. Sets base_port, irq and dma_channel as far as it gets.
int parse_blaster_value(std::string_view value, std::uint16_t& base_port, std::int16_t& irq, std::int16_t& dma_channel);

class SoundCardLibrary : public DosRegisterCall {
 public:
  static constexpr int kDspWaitReads = 512;
  static constexpr int kResetReads = 32;
  static constexpr int kResetPasses = 256;
  static constexpr int kFmStatusReads = 64;

  SoundCardLibrary(platform::Pc& pc, SoundCardState& state);

  int parse_blaster_variable();
  int detect_sound_hardware();  // 4 for the DSP plus 2 for the FM chip
  int test_sound_irq();         // the line, or 0
  int test_sound_dma();         // the channel, or -1

  int dsp_reset();  // 0 when the DSP answered
  std::uint8_t dsp_read(bool& failed);
  void dsp_write(std::uint8_t value, bool& failed);

  // The driver file read into a DOS block of its own, from SOUND's DRV
  // folder or the current folder; the block's segment, or 0 (with the
  // message of a missing file or a failed open).
  std::uint16_t load_voice_driver(std::string name);
  void set_voice_driver_segment(std::uint16_t segment);
  // Functions 1, 2, 19, 3 and 5; the result of 3, 0 when the driver is ready.
  std::uint16_t voice_driver_init(std::uint16_t value);
  // One far call a driver function: BX the number, AX (and DX, CX) the
  // arguments; each returns AX, or DX for voice_driver_fn14_dx.
  std::uint16_t voice_driver_version();
  std::uint16_t voice_speaker(std::uint16_t on);
  std::uint16_t voice_output_start(std::uint16_t handle);
  std::uint16_t voice_input_start(std::uint16_t handle, std::uint16_t rate_hz);
  std::uint16_t voice_stop();
  std::uint16_t voice_driver_terminate();
  std::uint16_t voice_output_pause();
  std::uint16_t voice_output_continue();
  std::uint16_t voice_break_loop(std::uint16_t how);
  std::uint16_t voice_driver_fn14();
  std::uint16_t voice_driver_fn14_dx();
  std::uint16_t voice_driver_fn15(std::uint16_t first, std::uint16_t second, std::uint16_t third);
  std::uint16_t voice_driver_fn16(std::uint16_t value);
  std::uint16_t voice_driver_fn17(std::uint16_t value);
  std::uint16_t voice_driver_fn18(std::uint16_t value);
  std::uint16_t voice_driver_fn20();
  std::uint16_t voice_driver_fn21_off(std::uint16_t value);
  std::uint16_t voice_driver_fn21_on(std::uint16_t value);
  std::uint16_t voice_driver_fn22_off(std::uint16_t value);
  std::uint16_t voice_driver_fn22_on(std::uint16_t value);
  std::uint16_t voice_driver_fn23_off();
  std::uint16_t voice_driver_fn23_on();
  std::uint16_t get_voice_status();
  // "Driver error =" and function 14's status, then "Dos error =" and its
  // DOS error code when there is one.
  void report_driver_error();

  void dosc_call_registers(const platform::DosRegisters& input, platform::DosRegisters& output) override;
  // The file's length, the position left at 0; 0 when DOS refuses.
  std::uint32_t dosc_file_length(std::uint16_t handle);
  // The module's services, with their records kept from call to call.
  Dosc& dosc() { return dosc_; }

  SoundCardState& state() { return state_; }

 private:
  std::uint16_t find_program_prefix();
  bool find_variable(std::uint16_t environment, std::string_view name, std::string& value);
  std::string environment_value(std::string_view name);
  platform::DosRegisters call_driver(std::uint16_t function, std::uint16_t ax = 0, std::uint16_t dx = 0,
                                     std::uint16_t cx = 0);
  void fm_write(std::uint8_t reg, std::uint8_t value);
  bool fm_wait(std::uint8_t status);
  void delay(int passes);
  void wait_ticks(int ticks);
  platform::FarAddress read_vector(std::uint16_t vector);
  void write_vector(std::uint16_t vector, platform::FarAddress address);
  void irq_test_handler();
  void dma_test_handler();
  void end_of_interrupt();

  platform::Pc& pc_;
  platform::Machine& machine_;
  SoundCardState& state_;
  platform::DosRegisters length_in_, length_out_;  // dosc_file_length's records, kept from call to call
  Dosc dosc_;
  common::Console console_;
};

}  // namespace kelvor::voice
