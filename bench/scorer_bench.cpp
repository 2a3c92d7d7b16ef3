// SCORER reading a 1000-record grade file in summary mode on the screen,
// set against awk finding only the marker lines of the same file: in the
// process (headless PC), as a whole process, and the record reader alone.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "grading/grade_file.h"
#include "grading/scorer.h"
#include "platform/pc.h"
#include "platform/program_runner.h"

namespace kelvor::grading {
namespace {

constexpr int kRecords = 1000;
constexpr int kQuestions = 10;
// Grade file, summary mode, screen; Enter at the rank table's pause and at the final one.
constexpr const char* kKeys = "GGRADES.OUT{Enter}SS{Enter}{Enter}E";

std::string grade_file() {
  std::ostringstream out;
  for (int r = 1; r <= kRecords; ++r) {
    out << "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\r\n";
    out << "Test:LESSON7.ZOL Dt: 04-12-92 IDs:     1 Qst:      " << kQuestions << "\r\n";
    out << "STUDENT NUMBER " << r << "\r\n";
    int right = 0;
    for (int q = 1; q <= kQuestions; ++q) {
      int tries = (r + q) % 4;  // 0: wrong
      right += tries != 0;
      out << "Question # " << q << "  Y: " << tries << "\r\n";
    }
    out << "Right answers: " << right << "\r\n";
  }
  return out.str();
}

// A folder holding GRADES.OUT and the key script, made once and removed at exit.
struct WorkFolder {
  WorkFolder() : path(std::filesystem::temp_directory_path() / ("kelvor-scorer-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
    std::ofstream(path / "GRADES.OUT", std::ios::binary) << grade_file();
    std::ofstream(path / "keys.txt", std::ios::binary) << kKeys;
  }
  ~WorkFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

const std::filesystem::path& work_folder() {
  static const WorkFolder folder;
  return folder.path;
}

std::string shell_quote(const std::string& s) { return "'" + s + "'"; }

void BM_ScorerSummaryInProcess(benchmark::State& state) {
  platform::Settings settings;
  settings.display.headless = true;
  settings.display.key_script = kKeys;
  settings.dos.drives['C'] = work_folder();
  for (auto _ : state) {
    auto pc = platform::Pc::create(settings);
    int status = platform::run_program(*pc, "", [](platform::Pc& p, const std::string&) {
      Scorer scorer(p);
      scorer.run_scorer();
    });
    if (status != 0) state.SkipWithError("scorer did not end at its menu");
  }
}
BENCHMARK(BM_ScorerSummaryInProcess)->Unit(benchmark::kMillisecond);

void BM_ScorerSummaryProcess(benchmark::State& state) {
  const std::string scorer = (std::filesystem::canonical("/proc/self/exe").parent_path() / "scorer").string();
  const std::string command = "cd " + shell_quote(work_folder().string()) +
                              " && KELVOR_DISPLAY=headless KELVOR_KEYS=keys.txt " + shell_quote(scorer) +
                              " >/dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("scorer failed");
  }
}
BENCHMARK(BM_ScorerSummaryProcess)->Unit(benchmark::kMillisecond);

void BM_AwkMarkerLines(benchmark::State& state) {
  const std::string command =
      "awk '/@@@@@@@/ { n++ } END { print n }' " + shell_quote((work_folder() / "GRADES.OUT").string()) + " >/dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("awk failed");
  }
}
BENCHMARK(BM_AwkMarkerLines)->Unit(benchmark::kMillisecond);

// The reader alone, from memory: records per second.
void BM_ReadGradeRecords(benchmark::State& state) {
  const std::string text = grade_file();
  for (auto _ : state) {
    common::TextByteSource in(text);
    GradeRecord record;
    int n = 0;
    while (read_grade_record(in, record) == GradeRead::Record) ++n;
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadGradeRecords)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvor::grading

BENCHMARK_MAIN();
