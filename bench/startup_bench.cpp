// How long a program takes to start and end as a whole process: SCORER on
// an empty key script (headless: it ends with status 3 at its first wait for
// a key), set against /bin/true and against awk with nothing to do. The
// difference is what loading and starting the program costs. Beside the
// wall time, child_cpu_ms is the processor time the process itself used,
// which a busy machine disturbs less.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/whole_process.h"

namespace {

using kelvor::bench::inherited_environment;
using kelvor::bench::time_process;

namespace fs = std::filesystem;

void BM_ScorerEmptyKeyScript(benchmark::State& state) {
  const fs::path here = fs::canonical("/proc/self/exe").parent_path();
  const fs::path folder = fs::temp_directory_path() / ("kelvor-startup-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "empty.keys").close();
  std::vector<std::string> env = inherited_environment();
  env.push_back("KELVOR_DISPLAY=headless");
  env.push_back("KELVOR_KEYS=" + (folder / "empty.keys").string());
  env.push_back("KELVOR_DRIVE_C=" + folder.string());
  time_process(state, {(here / "scorer").string()}, env, 3);
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_ScorerEmptyKeyScript)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_True(benchmark::State& state) { time_process(state, {"/bin/true"}, inherited_environment(), 0); }
BENCHMARK(BM_True)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_AwkBegin(benchmark::State& state) {
  time_process(state, {"/usr/bin/awk", "BEGIN{}"}, inherited_environment(), 0);
}
BENCHMARK(BM_AwkBegin)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
