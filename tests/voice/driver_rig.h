// The voice rig with the voice driver known to its machine and memory
// given back to DOS for the driver, as the voice tools give it.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dsp.h"
#include "tests/voice/voice_rig.h"
#include "voice/voice_driver.h"

namespace kelvor::test {

inline constexpr std::uint32_t kVoiceToolsGiveBack = 73792;

// What the card's DSP plays, frame by frame.
struct Heard {
  std::vector<int> samples;  // every channel's sample in turn
  int channels = 0, rate_hz = 0;
  void attach(platform::Dsp& dsp) {
    dsp.set_audio({[this](const std::int16_t* frame, int n, int rate, int) {
                     channels = n;
                     rate_hz = rate;
                     samples.insert(samples.end(), frame, frame + n);
                   },
                   {}});
  }
};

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
  // Loaded and ready, the card checks passed; the speaker off as the
  // programs leave it.
  void ready() {
    put_driver();
    std::uint16_t result = 99;
    block = load_and_init(result);
    ASSERT_NE(block, 0);
    ASSERT_EQ(result, 0);
  }
  platform::Dsp& dsp() { return *pc->sound_card()->dsp(); }
  // A DOS handle on a file of the drive, through the library's DOSC.
  std::uint16_t open(const std::string& name) {
    std::string n = name;
    return lib().dosc().dosc_open_read(n);
  }
  std::uint16_t create(const std::string& name) {
    std::string n = name;
    return lib().dosc().dosc_create_file(n);
  }
  // Machine time passes in 1 ms steps while the status word is not 0, up
  // to `limit_us`; the time it took.
  std::int64_t run_while_busy(std::int64_t limit_us = 120'000'000) {
    std::int64_t start = pc->clock().now_us();
    while (lib().get_voice_status() != 0 && pc->clock().now_us() - start < limit_us) pc->clock().spend_us(1000);
    return pc->clock().now_us() - start;
  }
  void pass_us(std::int64_t us) {
    for (std::int64_t t = 0; t < us; t += 1000) pc->clock().spend_us(1000);
  }
  std::uint16_t block = 0;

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
