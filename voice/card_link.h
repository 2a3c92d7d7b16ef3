// How the voice driver works the card: the DSP through its ports, the
// 8237 channel it moves the sound through, and the card's interrupt line,
// hooked while the driver is initialised.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/interrupts.h"
#include "platform/machine.h"

namespace kelvor::voice {

class CardLink {
 public:
  static constexpr int kWaitReads = 512;  // status reads before the DSP counts as not answering

  explicit CardLink(platform::Machine& machine) : machine_(machine) {}
  CardLink(const CardLink&) = delete;
  CardLink& operator=(const CardLink&) = delete;

  void set_base_port(std::uint16_t port) { base_ = port; }
  void set_irq(int line) { irq_ = line & 0x0F; }
  void set_dma_channel(int channel) { channel_ = channel & 3; }

  bool reset_dsp();
  bool write_dsp(std::uint8_t value);
  // 41h: the output rate in Hz; 42h the input rate.
  bool set_rate(std::uint8_t command, std::uint32_t rate_hz);

  // A single-cycle transfer of `bytes` at the physical `address`, which
  // must not cross a 64 KiB page: into memory when recording.
  void program_dma(std::uint32_t address, std::uint32_t bytes, bool into_memory);
  void mask_dma();
  // Bytes of the last programmed transfer the channel has moved.
  std::uint32_t dma_moved() const;

  // `handler` runs on the card's interrupt; the vector and the mask bit
  // are given back by unhook_interrupt (a PC that goes away with the
  // driver hooked takes its vectors with it).
  void hook_interrupt(std::function<void()> handler);
  void unhook_interrupt();
  // Acknowledges the DSP's 8-bit or 16-bit interrupt and ends it at the
  // controllers.
  void acknowledge(bool sixteen);

 private:
  std::uint8_t vector() const { return static_cast<std::uint8_t>(irq_ < 8 ? 8 + irq_ : 0x70 + irq_ - 8); }
  std::uint16_t mask_port() const { return irq_ < 8 ? 0x21 : 0xA1; }
  std::uint8_t mask_bit() const { return static_cast<std::uint8_t>(1u << (irq_ & 7)); }

  platform::Machine& machine_;
  std::uint16_t base_ = 0x220;
  int irq_ = 5;
  int channel_ = 1;
  std::uint32_t programmed_ = 0;
  bool hooked_ = false;
  platform::FarAddress saved_vector_;
  bool line_was_masked_ = true;
  platform::NativeCode::Handler handler_;
};

}  // namespace kelvor::voice
