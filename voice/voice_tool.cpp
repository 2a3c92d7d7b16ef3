/*
 * Holds the work both voice programs share: making file names, lending memory to DOS, checking the
 * card and starting the driver. A caller gives memory first, passes the card checks, starts the
 * driver, and takes the memory back once the driver is gone.
 */
#include "voice/voice_tool.h"

#include "common/text_case.h"
#include "voice/voice_driver.h"

namespace kelvor::voice {

std::string voxplay_file_name(std::string_view tail) {
  const std::size_t start = tail.find_first_not_of(' ');
  std::string name = common::upper(start == std::string_view::npos ? std::string_view{} : tail.substr(start));
  if (name.find('.') == std::string::npos) {
    // "hello  " becomes "HELLO.VOC". For an empty name the search gives npos, which plus 1 wraps
    // to 0, and the erase does nothing.
    name.erase(name.find_last_not_of(' ') + 1);
    name += ".VOC";
  }
  return name;
}

std::string voxgrab_file_name(std::string_view typed) {
  const std::size_t start = typed.find_first_not_of(' ');
  std::string name;
  if (start != std::string_view::npos)
    name = common::upper(typed.substr(start, typed.find_last_not_of(' ') - start + 1));
  if (name.find('.') == std::string::npos) name += ".VOC";
  return name;
}

VoiceTool::VoiceTool(platform::Pc& pc) : pc_(pc), console_(pc), state_(pc.program_memory()), library_(pc, state_) {
  install_voice_driver(pc);
}

void VoiceTool::give_memory_to_dos() {
  platform::ProgramMemory& memory = pc_.program_memory();
  memory.give_back(kSmallStep);
  for (int i = 0; i < kLargeSteps; ++i) memory.give_back(kLargeStep);
}

void VoiceTool::take_memory_back() {
  platform::ProgramMemory& memory = pc_.program_memory();
  for (int i = 0; i < kLargeSteps; ++i) memory.take_back(kLargeStep);
  memory.take_back(kSmallStep);
}

bool VoiceTool::card_checks_pass() {
  const char* failed = nullptr;
  // The results are read differently: 0 is success for the variable, failure for the card and the
  // interrupt, and a pass for DMA, where negative values fail.
  if (library_.parse_blaster_variable() != 0) {
    failed = "BLASTER environment variable not set or incomplete or invalid.";
  } else if (library_.detect_sound_hardware() == 0) {
    failed = "Sound Blaster Card not found or wrong I/O setting";
  } else if (library_.test_sound_irq() == 0) {
    failed = "Error on interrupt.";
  } else if (library_.test_sound_dma() < 0) {
    failed = "Error on DMA channel.";
  }
  if (failed) console_.print_line(failed);
  return failed == nullptr;
}

std::uint16_t VoiceTool::start_driver(bool& ready) {
  ready = false;
  const std::uint16_t segment = library_.load_voice_driver(kDriverName);
  if (segment == 0) return 0;
  library_.set_voice_driver_segment(segment);
  if (library_.voice_driver_init(16) != 0) {
    library_.report_driver_error();
    // The segment is returned although the start failed, because the driver's block is still
    // loaded and the caller has to free it.
    return segment;
  }
  ready = true;
  return segment;
}

}  // namespace kelvor::voice
