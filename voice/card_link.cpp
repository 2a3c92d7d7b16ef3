/*
 * Works the card by plain port reads and writes: commands go to the DSP a byte at a time, each
 * after a bounded wait, while the samples travel over a DMA channel programmed here. Base port,
 * line and channel must be set before the calls that use them. program_dma keeps its byte count,
 * from which dma_moved works out the progress. Hooking saves the old vector and mask state for
 * unhooking, and both derive their ports from the current line number, so that must not change in
 * between.
 */
#include "voice/card_link.h"

namespace kelvor::voice {

namespace {
constexpr std::uint16_t kReset = 0x6, kReadData = 0xA, kWrite = 0xC, kStatus8 = 0xE, kStatus16 = 0xF;
constexpr std::uint16_t kDmaMask = 0x0A, kDmaMode = 0x0B, kDmaFlipFlop = 0x0C;
// Indexed by channel, as the page ports do not follow the channel order: channel 1 uses 83h.
constexpr std::uint8_t kPagePorts[] = {0x87, 0x83, 0x81, 0x82};
constexpr std::uint8_t kSingleToMemory = 0x44, kSingleFromMemory = 0x48;
constexpr std::uint8_t kReady = 0xAA;
}  // namespace

bool CardLink::reset_dsp() {
  machine_.out(base_ + kReset, 1);
  // The reset bit has to stay set for a few microseconds before it is cleared.
  for (int i = 0; i < 3; ++i) machine_.delay_pass();
  machine_.out(base_ + kReset, 0);
  for (int i = 0; i < kWaitReads; ++i) {
    // The data port is read only once bit 7 says a byte is waiting; any byte but AAh is dropped
    // and the wait goes on.
    if ((machine_.in(base_ + kStatus8) & 0x80) && machine_.in(base_ + kReadData) == kReady) return true;
  }
  return false;
}

bool CardLink::write_dsp(std::uint8_t value) {
  for (int i = 0; i < kWaitReads; ++i) {
    // Bit 7 set means the DSP is still busy and would not take the byte.
    if ((machine_.in(base_ + kWrite) & 0x80) == 0) {
      machine_.out(base_ + kWrite, value);
      return true;
    }
  }
  return false;
}

bool CardLink::set_rate(std::uint8_t command, std::uint32_t rate_hz) {
  // High byte first, unlike the DMA registers: 22050 Hz is 5622h and goes out as 56h, 22h. The
  // first byte refused stops the rest.
  return write_dsp(command) && write_dsp(static_cast<std::uint8_t>(rate_hz >> 8)) &&
         write_dsp(static_cast<std::uint8_t>(rate_hz));
}

void CardLink::program_dma(std::uint32_t address, std::uint32_t bytes, bool into_memory) {
  const std::uint16_t address_port = static_cast<std::uint16_t>(2 * channel_);
  // The controller counts one less than the bytes to move, so a full 65536 fits as FFFFh.
  const std::uint16_t count = static_cast<std::uint16_t>(bytes - 1);
  // Masked until everything is set, so the channel cannot start on half-written values.
  machine_.out(kDmaMask, static_cast<std::uint8_t>(4 + channel_));
  // Resets the byte pointer, so that the next write to the address port is taken as the low byte.
  machine_.out(kDmaFlipFlop, 0);
  machine_.out(kDmaMode, static_cast<std::uint8_t>((into_memory ? kSingleToMemory : kSingleFromMemory) + channel_));
  machine_.out(kPagePorts[channel_], static_cast<std::uint8_t>(address >> 16));
  machine_.out(address_port, static_cast<std::uint8_t>(address));
  machine_.out(address_port, static_cast<std::uint8_t>(address >> 8));
  machine_.out(address_port + 1, static_cast<std::uint8_t>(count));
  machine_.out(address_port + 1, static_cast<std::uint8_t>(count >> 8));
  machine_.out(kDmaMask, static_cast<std::uint8_t>(channel_));
  programmed_ = bytes;
}

void CardLink::mask_dma() { machine_.out(kDmaMask, static_cast<std::uint8_t>(4 + channel_)); }

std::uint32_t CardLink::dma_moved() const {
  // The count register runs from bytes - 1 down to FFFFh at the end.
  const std::uint16_t left = static_cast<std::uint16_t>(machine_.dma().channel(channel_).current_count() + 1);
  // For 1000 bytes the register starts at 999, giving 1000 left and 0 moved; at FFFFh the sum
  // wraps to 0 left and 1000 moved.
  return programmed_ - std::min<std::uint32_t>(left, programmed_);
}

void CardLink::hook_interrupt(std::function<void()> handler) {
  // Hooking twice must not save our own handler as the old vector.
  unhook_interrupt();
  handler_ = machine_.native_code().install(std::move(handler));
  bool enabled = machine_.interrupts_enabled();
  machine_.disable_interrupts();
  platform::InterruptVectorTable vectors = machine_.vectors();
  saved_vector_ = vectors.vector(vector());
  vectors.set_vector(vector(), handler_.address());
  std::uint8_t mask = machine_.in(mask_port());
  line_was_masked_ = (mask & mask_bit()) != 0;
  machine_.out(mask_port(), static_cast<std::uint8_t>(mask & ~mask_bit()));
  if (irq_ >= 8) {  // the second controller reaches the CPU through line 2
    std::uint8_t first = machine_.in(0x21);
    machine_.out(0x21, static_cast<std::uint8_t>(first & ~0x04));
  }
  hooked_ = true;
  if (enabled) machine_.enable_interrupts();
}

void CardLink::unhook_interrupt() {
  if (!hooked_) return;
  bool enabled = machine_.interrupts_enabled();
  machine_.disable_interrupts();
  if (line_was_masked_ && irq_ != 2)
    machine_.out(mask_port(), static_cast<std::uint8_t>(machine_.in(mask_port()) | mask_bit()));
  machine_.vectors().set_vector(vector(), saved_vector_);
  hooked_ = false;
  if (enabled) machine_.enable_interrupts();
  // Released last, when the vector no longer points to it.
  handler_.release();
}

void CardLink::acknowledge(bool sixteen) {
  // The read itself is the acknowledgement; its value is not needed.
  machine_.in(static_cast<std::uint16_t>(base_ + (sixteen ? kStatus16 : kStatus8)));
  if (irq_ >= 8) machine_.out(0xA0, 0x20);
  machine_.out(0x20, 0x20);
}

}  // namespace kelvor::voice
