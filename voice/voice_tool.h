// What VOXGRAB and VOXPLAY do alike: the memory they hand to DOS for the
// driver's time, the card checks with their messages, and the driver's
// loading and start.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "common/console.h"
#include "platform/pc.h"
#include "voice/sound_card_library.h"
#include "voice/sound_card_state.h"

namespace kelvor::voice {

// VOXPLAY's file name from the command tail: upper case, leading blanks
// skipped; ".VOC" after the trailing blanks are cut when it holds no ".".
std::string voxplay_file_name(std::string_view tail);
// VOXGRAB's from the typed line: blanks cut at both ends, upper case,
// ".VOC" added when it holds no ".".
std::string voxgrab_file_name(std::string_view typed);

class VoiceTool {
 public:
  static constexpr std::uint32_t kSmallStep = 8192, kLargeStep = 16400;
  static constexpr int kLargeSteps = 4;  // 73,792 bytes in all
  static constexpr const char* kDriverName = "CTVDSK.DRV";

  explicit VoiceTool(platform::Pc& pc);

  platform::Pc& pc() { return pc_; }
  common::Console& console() { return console_; }
  SoundCardLibrary& library() { return library_; }
  Dosc& dosc() { return library_.dosc(); }

  // 8,192 bytes, then 16,400 four times; back in the opposite order.
  void give_memory_to_dos();
  void take_memory_back();
  // The four checks in order; the first that fails prints its message
  // where the cursor stands, and the result is false.
  bool card_checks_pass();
  // Loads the driver and starts it with 16. The block's segment (0 when
  // loading failed); `ready` tells whether the driver answered 0, else its
  // error was reported.
  std::uint16_t start_driver(bool& ready);

 private:
  platform::Pc& pc_;
  common::Console console_;
  SoundCardState state_;
  SoundCardLibrary library_;
};

}  // namespace kelvor::voice
