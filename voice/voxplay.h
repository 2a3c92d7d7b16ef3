// VOXPLAY: plays one voice file named on the command line through the
// card and the voice driver, with keys to stop, pause, continue and break
// a loop; it shows nothing while it plays.
#pragma once
#include <string>
#include <string_view>

#include "voice/voice_tool.h"

namespace kelvor::voice {

class Voxplay {
 public:
  explicit Voxplay(platform::Pc& pc) : tool_(pc) {}

  void voxplay_main(std::string_view tail);
  void play_voice_file(std::string& name);

 private:
  void show_usage();
  void act_on_key(std::uint8_t code);

  VoiceTool tool_;
};

}  // namespace kelvor::voice
