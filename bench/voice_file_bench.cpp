// The voice file reader's throughput on a 60-second 22,050 Hz file, read
// from disk in pieces of a driver's buffer, against `sox in.voc -t raw -`
// of the same file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "voice/voice_file.h"

namespace {

namespace fs = std::filesystem;
using namespace kelvor::voice;

constexpr std::uint8_t kTimeConstant = 211;  // 22,222 Hz, the nearest the card has to 22,050
constexpr std::size_t kSeconds = 60, kRate = 22050, kPiece = 4096;

struct FdSink final : VoiceSink {
  int fd;
  explicit FdSink(int f) : fd(f) {}
  bool write(const std::uint8_t* p, std::size_t n) override { return ::write(fd, p, n) == static_cast<ssize_t>(n); }
  bool seek(std::uint64_t offset) override { return ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) >= 0; }
};

struct FdSource final : VoiceSource {
  int fd;
  explicit FdSource(int f) : fd(f) {}
  std::size_t read(std::uint8_t* out, std::size_t n) override {
    ssize_t got = ::read(fd, out, n);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
  }
  bool seek(std::uint64_t offset) override { return ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) >= 0; }
};

const fs::path& voice_file() {
  static const fs::path path = [] {
    fs::path p = fs::temp_directory_path() / ("kelvor-voice-bench-" + std::to_string(::getpid()) + ".voc");
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    FdSink sink(fd);
    VoiceWriter writer(sink, kTimeConstant);
    std::vector<std::uint8_t> second(kRate);
    for (std::size_t i = 0; i < second.size(); ++i) second[i] = static_cast<std::uint8_t>(128 + 100 * ((i / 50) % 2));
    bool ok = writer.start();
    for (std::size_t s = 0; s < kSeconds && ok; ++s) ok = writer.append(second.data(), second.size());
    ::close(fd);
    if (!ok) std::abort();
    std::atexit([] { fs::remove(voice_file()); });
    return p;
  }();
  return path;
}

void BM_ReadVoiceFile(benchmark::State& state) {
  std::vector<std::uint8_t> buffer(kPiece);
  for (auto _ : state) {
    int fd = ::open(voice_file().c_str(), O_RDONLY);
    FdSource source(fd);
    VoiceReader reader(source);
    std::size_t bytes = 0;
    for (VoicePiece p; (p = reader.next(buffer.data(), buffer.size())).kind != VoicePiece::Kind::End;) bytes += p.bytes;
    ::close(fd);
    if (bytes != kSeconds * kRate) state.SkipWithError("short read");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSeconds * kRate));
}

// The yardstick; wall-clock time throughout, as sox works in a child.
void BM_SoxToRaw(benchmark::State& state) {
  const std::string command = "sox '" + voice_file().string() + "' -t raw - > /dev/null";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("sox failed");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSeconds * kRate));
}

}  // namespace

BENCHMARK(BM_ReadVoiceFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SoxToRaw)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
