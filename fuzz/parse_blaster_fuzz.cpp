// libFuzzer target: any bytes as a BLASTER value. The result is one of the
// five codes, and what it says was read lies in its range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "voice/sound_card_library.h"

using namespace kelvor::voice;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::uint16_t base = 0;
  std::int16_t irq = 0, dma = 0;
  int result = parse_blaster_value(std::string_view(reinterpret_cast<const char*>(data), size), base, irq, dma);
  if (result < kBlasterRead || result > kBadDma) std::abort();
  bool port_ok = base >= 0x210 && base <= 0x260 && base % 0x10 == 0;
  if (result != kBadPort && !port_ok) std::abort();
  if (result != kBadPort && result != kBadIrq && (irq < 2 || irq > 15)) std::abort();
  if (result == kBlasterRead && (dma < 0 || dma > 3)) std::abort();
  return 0;
}
