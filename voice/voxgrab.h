// VOXGRAB: records a short voice message from the card into a voice file
// named by the user, through the voice driver, Esc ending the recording,
// then offers the file to VOXPLAY through the command interpreter.
#pragma once
#include <string>
#include <string_view>

#include "voice/voice_tool.h"

namespace kelvor::voice {

class Voxgrab {
 public:
  explicit Voxgrab(platform::Pc& pc) : tool_(pc) {}

  void voxgrab_main();
  // The name screen, until a usable name is confirmed (true) or an empty
  // line ends the program (false).
  bool ask_voice_file_name(std::string& name);
  void run_recording(std::string& name);
  // False when the file could not be created or the driver would not start.
  bool record_to_file(std::string& name);

 private:
  enum class Answer { Record, AskAgain, End };
  Answer ask_once(std::string& name);
  Answer confirm_existing(const std::string& name);
  void on_bad_file_name(const std::string& name);
  bool first_file_matches(const std::string& name);
  // Steps 3 to 7 of the run: checks, driver, recording; false when a check,
  // the load or the start failed, which ends the program.
  bool checks_and_driver(std::string& name, bool& recorded);
  void show_closing_screen(const std::string& name, bool recorded);
  void offer_to_voxplay(const std::string& copy);

  VoiceTool tool_;
};

}  // namespace kelvor::voice
