// VOXPLAY playing a 60-second 22,050 Hz voice file headless on the virtual
// clock: the CPU time it costs per second of sound (the aim is under 1% of
// a core, 10 ms a second).
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/pc.h"
#include "platform/program_runner.h"
#include "voice/voice_driver.h"
#include "voice/voice_file.h"
#include "voice/voxplay.h"

namespace {

namespace fs = std::filesystem;
using namespace kelvor;

constexpr std::uint32_t kRate = 22050, kSeconds = 60;

void put(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A new-format block of 8-bit mono sound at exactly 22,050 Hz.
std::string minute_of_sound() {
  std::string file;
  for (std::uint8_t b : voice::voice_header(voice::kVoiceVersionNewFormat)) file += static_cast<char>(b);
  const std::uint32_t samples = kRate * kSeconds, length = 12 + samples;
  file += '\x09';
  for (int i = 0; i < 3; ++i) file += static_cast<char>(length >> (8 * i));
  for (int i = 0; i < 4; ++i) file += static_cast<char>(kRate >> (8 * i));
  file += std::string{8, 1, 0, 0, 0, 0, 0, 0};
  for (std::uint32_t i = 0; i < samples; ++i) file += static_cast<char>(128 + 100 * ((i / 50) % 2));
  return file + '\0';
}

double cpu_seconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void BM_VoxplayMinuteOfSound(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("kelvor-voxplay-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  put(dir / "CTVDSK.DRV", voice::voice_driver_file());
  put(dir / "MINUTE.VOC", minute_of_sound());
  double cpu = 0;
  std::int64_t sound_us = 0;
  for (auto _ : state) {
    platform::Settings s;
    s.display.headless = true;
    s.display.key_script = "{wait 70}x";  // keys keep coming until the sound has ended
    s.dos.drives['C'] = dir;
    s.command.folder = dir;
    s.dos.environment = {"BLASTER=A220 I5 D1"};
    std::unique_ptr<platform::Pc> pc = platform::Pc::create(s);
    const double start = cpu_seconds();
    int status = platform::run_program(
        *pc, "minute", [](platform::Pc& p, const std::string& tail) { voice::Voxplay(p).voxplay_main(tail); });
    cpu += cpu_seconds() - start;
    sound_us += pc->clock().now_us();
    if (status != 0) state.SkipWithError("VOXPLAY did not end by itself");
  }
  state.counters["cpu_ms_per_sound_s"] = cpu * 1000.0 / (static_cast<double>(sound_us) / 1e6);
  state.counters["machine_s"] = static_cast<double>(sound_us) / 1e6 / static_cast<double>(state.iterations());
  fs::remove_all(dir);
}
BENCHMARK(BM_VoxplayMinuteOfSound)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
