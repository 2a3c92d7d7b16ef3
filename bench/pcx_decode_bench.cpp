// Decoding PCX files in process: the files named on the command line
// (bench/pcx_vs_peers.sh makes a 1024 x 768 256-colour and a 640 x 480
// 16-colour one and passes them), each into colour numbers and palette as
// the kits take it, and on to RGB as `convert x.pcx rgb:-` writes it.
//
//   pcx_decode_bench FILE.PCX... [benchmark options]
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kits/pcx_picture.h"

namespace {

using kelvor::platform::decode_pcx;
using kelvor::platform::PcxPicture;
using kelvor::platform::Rgb;

std::vector<uint8_t> read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<Rgb> to_rgb(const PcxPicture& pic) {
  if (pic.true_colour()) return pic.rgb;
  std::vector<Rgb> out(pic.indices.size());
  for (size_t i = 0; i < out.size(); ++i) out[i] = pic.palette[pic.indices[i]];
  return out;
}

void decode(benchmark::State& state, const std::vector<uint8_t>& file, bool rgb) {
  size_t pixels = 0;
  for (auto _ : state) {
    PcxPicture pic = decode_pcx(file);
    if (rgb) benchmark::DoNotOptimize(to_rgb(pic).data());
    benchmark::DoNotOptimize(pic.indices.data());
    pixels = static_cast<size_t>(pic.width) * static_cast<size_t>(pic.height);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pixels));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> options{argv[0]};
  std::vector<std::vector<uint8_t>> files;
  files.reserve(static_cast<size_t>(argc));  // the benchmarks hold references into it
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.starts_with("--")) {
      options.push_back(argv[i]);
      continue;
    }
    files.push_back(read_file(arg));
    const std::string name = std::filesystem::path(arg).filename().string();
    const std::vector<uint8_t>& bytes = files.back();
    benchmark::RegisterBenchmark(("BM_DecodePcx/" + name).c_str(), [&bytes](benchmark::State& s) {
      decode(s, bytes, false);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_DecodePcxToRgb/" + name).c_str(), [&bytes](benchmark::State& s) {
      decode(s, bytes, true);
    })->Unit(benchmark::kMillisecond);
  }
  if (files.empty()) {
    std::cout << "pcx_decode_bench: no PCX files named (bench/pcx_vs_peers.sh makes and passes them)\n";
    return 0;
  }
  int count = static_cast<int>(options.size());
  benchmark::Initialize(&count, options.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
