/*
 * Reserves the driver's two-byte status word and clears it, so it starts idle.
 */
#include "voice/sound_card_state.h"

namespace kelvor::voice {

SoundCardState::SoundCardState(platform::ProgramMemory& memory) : voice_status(memory.allocate(2)) {
  memory.machine().write16(voice_status.address().linear(), 0);
}

}  // namespace kelvor::voice
