// What the voice driver's player and recorder share: the card, DOS, the
// transfer buffer, the work area and the status word in the program.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/machine.h"
#include "voice/card_link.h"
#include "voice/transfer_buffer.h"
#include "voice/voice_driver.h"

namespace kelvor::voice {

struct DriverParts {
  platform::Machine& machine;
  DriverDos& dos;
  CardLink& card;
  TransferBuffer buffer;
  platform::FarAddress work;
  std::uint16_t work_size;
  std::function<void(std::uint16_t)> set_status;
};

}  // namespace kelvor::voice
