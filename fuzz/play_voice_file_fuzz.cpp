// libFuzzer target: any bytes as a voice file that the voice driver plays
// on a headless PC, through the DSP, the DMA channel and the card's
// interrupt. The playing ends (a loop is broken after a while, then the
// sound is stopped, as the player's keys would), and nothing is touched
// outside the machine.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/pc.h"
#include "voice/sound_card_library.h"
#include "voice/voice_driver.h"

using namespace kelvor;

namespace {

const std::filesystem::path& drive() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path d =
        std::filesystem::temp_directory_path() / ("kelvor-play-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    std::string driver = voice::voice_driver_file();
    std::ofstream(d / "CTVDSK.DRV", std::ios::binary).write(driver.data(), static_cast<std::streamsize>(driver.size()));
    std::atexit([] { std::filesystem::remove_all(drive()); });
    return d;
  }();
  return dir;
}

constexpr std::int64_t kBreakAfterUs = 5'000'000, kStopAfterUs = 10'000'000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(drive() / "V.VOC", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  platform::Settings s;
  s.display.headless = true;
  s.dos.drives['C'] = drive();
  std::unique_ptr<platform::Pc> pc = platform::Pc::create(s);
  voice::install_voice_driver(*pc);
  pc->program_memory().give_back(73792);
  voice::SoundCardState state(pc->program_memory());
  state.base_port = 0x220;
  state.irq = 5;
  state.dma_channel = 1;
  voice::SoundCardLibrary library(*pc, state);
  const std::uint16_t segment = library.load_voice_driver("CTVDSK.DRV");
  if (segment == 0) std::abort();
  library.set_voice_driver_segment(segment);
  if (library.voice_driver_init(16) != 0) std::abort();
  std::string name = "V.VOC";
  if (library.voice_output_start(library.dosc().dosc_open_read(name)) != 0) std::abort();
  for (std::int64_t t = 0; library.get_voice_status() != 0; t += 1000) {
    if (t == kBreakAfterUs) library.voice_break_loop(1);
    if (t == kStopAfterUs) library.voice_stop();
    pc->clock().spend_us(1000);
  }
  library.voice_driver_terminate();
  return 0;
}
