// The sound-card library's one record, shared by the voice tools: the card
// fields the BLASTER variable and the hardware tests set, and the driver
// fields. The program object owns it; the word the voice driver writes
// lives in the program's data segment, where the driver can reach it by
// its far address.
#pragma once
#include <cstdint>

#include "platform/interrupts.h"
#include "platform/program_memory.h"

namespace kelvor::voice {

struct SoundCardState {
  std::uint16_t base_port = 0;   // 2X0h
  std::int16_t irq = 0;          // negated while the interrupt test waits; 0 after a failed test
  std::int16_t dma_channel = 0;  // bit 15 the DMA test's interrupt flag; -1 after a failed test
  std::uint16_t irq_vector = 0;
  std::uint16_t pic_mask_port = 0;
  std::uint8_t irq_mask_bit = 0;
  std::uint8_t saved_pic_mask = 0;
  std::uint16_t dma_address_port = 0;  // the count register is the next port
  std::uint8_t dma_page_port = 0;
  std::uint16_t fm_select_delay = 100;  // delay passes after an FM register number
  std::uint16_t fm_data_delay = 600;    // and after its value

  platform::FarAddress driver_entry;            // segment:0 of the loaded driver; zero until set
  platform::ProgramMemory::Space voice_status;  // one word, 0 while the driver is idle

  explicit SoundCardState(platform::ProgramMemory& memory);
  SoundCardState(const SoundCardState&) = delete;
  SoundCardState& operator=(const SoundCardState&) = delete;
};

}  // namespace kelvor::voice
