// FXSHOW's picture commands and PIXVIEW's tail on any text: a parse or a
// failure with the system's error number, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pictures/picture_command.h"
#include "pictures/pixview_tail.h"
#include "platform/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view tail(reinterpret_cast<const char*>(data), size);
  (void)kelvor::pictures::parse_pixview_tail(tail);
  for (bool from_list : {false, true}) {
    try {
      const auto command = kelvor::pictures::parse_picture_command(kelvor::pictures::command_text(tail), from_list);
      if (command.scale < kelvor::pictures::kSmallestScale || command.scale > kelvor::pictures::kLargestScale)
        std::abort();
    } catch (const kelvor::platform::Failure& f) {
      if (f.error() != kelvor::platform::ErrorNumber::Overflow) std::abort();
    }
  }
  return 0;
}
