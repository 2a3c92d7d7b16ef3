// The voice rig with the voice driver known to its machine and memory
// given back to DOS for the driver, as the voice tools give it.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tests/voice/voice_rig.h"
#include "voice/voice_driver.h"

namespace kelvor::test {

inline constexpr std::uint32_t kVoiceToolsGiveBack = 73792;

struct DriverRig : VoiceRig {
  explicit DriverRig(std::vector<std::string> environment = {"BLASTER=A220 I5 D1"},
                     const std::string& card = "A220 I5 D1")
      : VoiceRig(card, std::move(environment)) {
    voice::install_voice_driver(*pc);
    pc->program_memory().give_back(kVoiceToolsGiveBack);
  }
  // The driver file as the build makes it, at a path inside the drive.
  void put_driver(const std::filesystem::path& relative = "CTVDSK.DRV") {
    put_file(relative, voice::voice_driver_file());
  }
  void put_file(const std::filesystem::path& relative, const std::string& bytes) {
    std::filesystem::create_directories((dir.path() / relative).parent_path());
    write_file(dir.path() / relative, bytes);
  }
  // The card checks, then loading, the segment and initialisation, as both
  // programs do them; the segment.
  std::uint16_t load_and_init(std::uint16_t& result) {
    if (lib().parse_blaster_variable() != 0 || lib().detect_sound_hardware() == 0 || lib().test_sound_irq() == 0 ||
        lib().test_sound_dma() < 0)
      return 0;
    std::uint16_t segment = lib().load_voice_driver("CTVDSK.DRV");
    if (segment != 0) {
      lib().set_voice_driver_segment(segment);
      result = lib().voice_driver_init(16);
    }
    return segment;
  }
  // The screen's rows 1 to n, without trailing blanks, each ended by a line end.
  std::string screen(int rows = 4) {
    std::string out;
    for (int r = 1; r <= rows; ++r) {
      std::string row;
      for (int c = 1; c <= 80; ++c) row += static_cast<char>(pc->screen().char_at(r, c));
      row.erase(row.find_last_not_of(' ') + 1);
      out += row + "\n";
    }
    return out;
  }
};

}  // namespace kelvor::test
