// Encoding and decoding a 10 MB text, in memory and through the file
// channels the encoder uses, against `cat` of the same file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include <unistd.h>

#include "encoder/encoded_file.h"
#include "encoder/line_batch.h"
#include "platform/dos.h"

namespace {

namespace fs = std::filesystem;
using kelvor::platform::Dos;
using kelvor::platform::DosSettings;
using kelvor::platform::FileChannel;
using kelvor::platform::FileMode;

constexpr std::size_t kTextBytes = 10 * 1024 * 1024;

// Lines such as scripts and manuals hold: words, indentation, the odd rule
// of hyphens, empty lines.
const std::string& big_text() {
  static const std::string text = [] {
    std::mt19937 rng(2024);
    std::string t;
    t.reserve(kTextBytes + 100);
    const char* words[] = {"the",     "answer", "is",       "KELVOR",  "question", "reply", "tries", "@BEGIN", ".pause",
                           "student", "lesson", "(*Please", "ENTER*)", "right",    "wrong", "42",    "3.14"};
    while (t.size() < kTextBytes) {
      switch (rng() % 10) {
        case 0: t += "\r\n"; continue;
        case 1: t += std::string(10 + rng() % 60, '-') + "\r\n"; continue;
        default: break;
      }
      std::string line(rng() % 8, ' ');
      while (line.size() < 20 + rng() % 55) {
        line += words[rng() % (sizeof words / sizeof *words)];
        line += ' ';
      }
      t += line + "\r\n";
    }
    return t;
  }();
  return text;
}

const int16_t kKey = kelvor::encoder::derive_password_key("benchmark");

struct Folder {
  fs::path path;
  Folder() {
    path = fs::temp_directory_path() / ("kelvor-encoder-bench-" + std::to_string(::getpid()));
    fs::create_directories(path);
    std::ofstream(path / "BIG.TXT", std::ios::binary) << big_text();
    std::ofstream(path / "BIG.ENC", std::ios::binary) << kelvor::encoder::encode_text(big_text(), kKey);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

Folder& folder() {
  static Folder f;
  return f;
}

Dos make_dos() {
  DosSettings settings;
  settings.drives['C'] = folder().path;
  return Dos(settings);
}

void BM_EncodeInMemory(benchmark::State& state) {
  const std::string& text = big_text();
  for (auto _ : state) benchmark::DoNotOptimize(kelvor::encoder::encode_text(text, kKey));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_DecodeInMemory(benchmark::State& state) {
  const std::string encoded = kelvor::encoder::encode_text(big_text(), kKey);
  for (auto _ : state) benchmark::DoNotOptimize(kelvor::encoder::decode_text(encoded));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * big_text().size()));
}

// The encoder's loop: a line read from channel 1, shifted and packed, and
// collected for channel 2.
void BM_EncodeThroughFiles(benchmark::State& state) {
  Dos dos = make_dos();
  for (auto _ : state) {
    FileChannel& in = dos.open(1, "BIG.TXT", FileMode::Input);
    FileChannel& out = dos.open(2, "OUT.ENC", FileMode::Output);
    out.put_text(kelvor::encoder::header_line(kKey) + "\r\n");
    kelvor::encoder::LineBatch batch(out);
    std::string_view line;
    while (in.next_line(line)) {
      kelvor::encoder::append_encoded_line(batch.text(), line, kKey);
      batch.end_line();
      batch.line_done();
    }
    batch.flush();
    dos.close_all();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * big_text().size()));
}

// The decoder's loop without the screen.
void BM_DecodeThroughFiles(benchmark::State& state) {
  Dos dos = make_dos();
  for (auto _ : state) {
    FileChannel& in = dos.open(1, "BIG.ENC", FileMode::Input);
    FileChannel& out = dos.open(2, "OUT.TXT", FileMode::Output);
    const int16_t key = *kelvor::encoder::read_header(in.read_line());
    kelvor::encoder::LineBatch batch(out);
    std::string_view packed;
    while (in.next_line(packed)) {
      std::string& text = batch.text();
      kelvor::encoder::append_decoded_line(text, packed, key, text.size() + kelvor::encoder::LineBatch::kSize,
                                           [&] { batch.flush(); });
      batch.end_line();
      batch.line_done();
    }
    batch.flush();
    dos.close_all();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * big_text().size()));
}

// Reading the file line by line through a channel and nothing else: the
// floor under both loops above.
void BM_ReadLinesThroughChannel(benchmark::State& state) {
  Dos dos = make_dos();
  for (auto _ : state) {
    FileChannel& in = dos.open(1, "BIG.TXT", FileMode::Input);
    std::size_t bytes = 0;
    while (!in.at_end()) bytes += in.read_line().size();
    benchmark::DoNotOptimize(bytes);
    dos.close_all();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * big_text().size()));
}

// The same as the loops above read it: each line a view into the channel's
// buffer.
void BM_LineViewsThroughChannel(benchmark::State& state) {
  Dos dos = make_dos();
  for (auto _ : state) {
    FileChannel& in = dos.open(1, "BIG.TXT", FileMode::Input);
    std::size_t bytes = 0;
    std::string_view line;
    while (in.next_line(line)) bytes += line.size();
    benchmark::DoNotOptimize(bytes);
    dos.close_all();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * big_text().size()));
}

// The yardstick: the same file through cat.
void BM_Cat(benchmark::State& state) {
  const std::string command = "cat '" + (folder().path / "BIG.TXT").string() + "' > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("cat failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * big_text().size()));
}

// Wall-clock time throughout: cat's work happens in a child process.
// The same with the copy written to a file, as the loops above write theirs.
void BM_CatToFile(benchmark::State& state) {
  const std::string command =
      "cat '" + (folder().path / "BIG.TXT").string() + "' > '" + (folder().path / "CAT.OUT").string() + "'";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("cat failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * big_text().size()));
}

BENCHMARK(BM_EncodeInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncodeThroughFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeThroughFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadLinesThroughChannel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LineViewsThroughChannel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Cat)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CatToFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
