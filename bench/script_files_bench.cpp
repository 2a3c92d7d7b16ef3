// What loading and saving a script costs: a script of 1499 lines of 30
// characters (it fits the text store and loads without the 1500-line beep),
// read into the document and written out again, in memory and through the
// DOS layer's files, set against cat on the same file. As whole processes:
// zolpad started on the file and left at once, started on it and left
// through F7 with Quit (the script written again, its backup made), and cat;
// zolpad started without a script shows what the start itself costs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/whole_process.h"
#include "editor/document.h"
#include "editor/editor.h"
#include "editor/files.h"
#include "editor/script_file.h"
#include "editor/start_up.h"
#include "editor/text_store.h"
#include "platform/pc.h"

namespace kelvor::editor {
namespace {

namespace fs = std::filesystem;

constexpr int kLines = 1499;
constexpr const char* kScriptName = "LESSON.ZOL";

std::string script_bytes_of_lines() {
  std::string bytes;
  for (int i = 1; i <= kLines; ++i) {
    std::string line = "line " + std::to_string(i) + " of the lesson";
    line.resize(30, '.');
    bytes += line + "\r\n";
  }
  return bytes;
}

// A folder of its own holding the script, removed at the end.
struct Folder {
  Folder() : path(fs::temp_directory_path() / ("kelvor-script-bench-" + std::to_string(getpid()))) {
    fs::create_directories(path);
    std::ofstream(path / kScriptName, std::ios::binary) << script_bytes_of_lines();
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

void BM_ScriptLoadInMemory(benchmark::State& state) {
  const std::string bytes = script_bytes_of_lines();
  for (auto _ : state) {
    TextStore store;
    Document document(store);
    MemoryScriptLines lines(bytes);
    append_script_lines(document, lines, std::nullopt);
    benchmark::DoNotOptimize(document.line_count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ScriptLoadInMemory)->Unit(benchmark::kMicrosecond);

void BM_ScriptSaveInMemory(benchmark::State& state) {
  const std::string bytes = script_bytes_of_lines();
  TextStore store;
  Document document(store);
  MemoryScriptLines lines(bytes);
  append_script_lines(document, lines, std::nullopt);
  for (auto _ : state) benchmark::DoNotOptimize(script_bytes(document));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ScriptSaveInMemory)->Unit(benchmark::kMicrosecond);

// The editor on a headless PC whose drive C is the folder.
struct HeadlessEditor {
  explicit HeadlessEditor(const Folder& folder) {
    platform::Settings settings;
    settings.display.headless = true;
    settings.dos.drives['C'] = folder.path;
    pc = platform::Pc::create(settings);
    editor = std::make_unique<Editor>(*pc);
    // The settings and defaults of a start, without the key loop.
    read_setup_file(*editor);
    start_up_files(*editor, "");
  }
  std::unique_ptr<platform::Pc> pc;
  std::unique_ptr<Editor> editor;
};

void BM_ScriptLoadThroughFile(benchmark::State& state) {
  Folder folder;
  HeadlessEditor run(folder);
  Editor& editor = *run.editor;
  for (auto _ : state) {
    editor.document.empty_lines_from(1);
    editor.document.set_line_count(0);
    load_or_append(editor, kScriptName);
  }
  if (editor.document.line_count() != kLines) state.SkipWithError("the script did not load whole");
}
BENCHMARK(BM_ScriptLoadThroughFile)->Unit(benchmark::kMicrosecond);

void BM_ScriptSaveThroughFile(benchmark::State& state) {
  Folder folder;
  HeadlessEditor run(folder);
  Editor& editor = *run.editor;
  load_or_append(editor, kScriptName);
  for (auto _ : state) write_script(editor, "COPY.ZOL");
  if (fs::file_size(folder.path / "COPY.ZOL") != fs::file_size(folder.path / kScriptName))
    state.SkipWithError("the copy differs in size");
}
BENCHMARK(BM_ScriptSaveThroughFile)->Unit(benchmark::kMicrosecond);

// zolpad started on the script, headless, with `keys` to end it.
void time_zolpad(benchmark::State& state, const std::string& keys, bool with_script = true) {
  Folder folder;
  std::ofstream(folder.path / "end.keys") << keys;
  std::vector<std::string> env = bench::inherited_environment();
  env.push_back("KELVOR_DISPLAY=headless");
  env.push_back("KELVOR_KEYS=" + (folder.path / "end.keys").string());
  env.push_back("KELVOR_DRIVE_C=" + folder.path.string());
  const fs::path zolpad = fs::canonical("/proc/self/exe").parent_path() / "zolpad";
  std::vector<std::string> args{zolpad.string()};
  if (with_script) args.emplace_back(kScriptName);
  bench::time_process(state, args, env, 0);
}

// The start and end alone, for what the file work adds to them.
void BM_ZolpadStartAndLeave(benchmark::State& state) { time_zolpad(state, "{Esc}ny", false); }
BENCHMARK(BM_ZolpadStartAndLeave)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

void BM_ZolpadLoadAndLeave(benchmark::State& state) { time_zolpad(state, "{Esc}ny"); }
BENCHMARK(BM_ZolpadLoadAndLeave)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

void BM_ZolpadLoadSaveAndQuit(benchmark::State& state) { time_zolpad(state, "{F7}{Enter}qy"); }
BENCHMARK(BM_ZolpadLoadSaveAndQuit)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

void BM_CatScript(benchmark::State& state) {
  Folder folder;
  bench::time_process(state, {"/bin/cat", (folder.path / kScriptName).string()}, {}, 0);
}
BENCHMARK(BM_CatScript)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

}  // namespace
}  // namespace kelvor::editor

BENCHMARK_MAIN();
