// The register call through which the voice tools reach DOS: the sound-card
// library supplies it, and DOSC's services go through it.
#pragma once
#include "platform/dos_registers.h"

namespace kelvor::voice {

class DosRegisterCall {
 public:
  virtual ~DosRegisterCall() = default;
  // Loads AX to DI, DS and ES from `input` (not its flags), issues
  // interrupt 21h and stores all ten words, flags included, into `output`.
  virtual void dosc_call_registers(const platform::DosRegisters& input, platform::DosRegisters& output) = 0;
};

}  // namespace kelvor::voice
