// How long a program takes to start and end as a whole process: SCORER on
// an empty key script (headless: it ends with status 3 at its first wait for
// a key), set against /bin/true and against awk with nothing to do. The
// difference is what loading and starting the program costs. Beside the
// wall time, child_cpu_ms is the processor time the process itself used,
// which a busy machine disturbs less.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Ended {
  int status = -1;    // the exit status, -1 when it did not exit
  double cpu_ms = 0;  // user and system time of the process
};

double ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

// Runs the program with its output thrown away.
Ended run(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  Ended ended;
  if (posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int wstatus = 0;
    rusage usage{};
    if (wait4(pid, &wstatus, 0, &usage) == pid && WIFEXITED(wstatus)) {
      ended.status = WEXITSTATUS(wstatus);
      ended.cpu_ms = ms(usage.ru_utime) + ms(usage.ru_stime);
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return ended;
}

// The environment of this process without its KELVOR_ settings.
std::vector<std::string> inherited_environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("KELVOR_", 0) != 0) env.emplace_back(*e);
  return env;
}

void time_process(benchmark::State& state, const std::vector<std::string>& args, const std::vector<std::string>& env,
                  int expected_status) {
  double cpu_ms = 0;
  for (auto _ : state) {
    Ended ended = run(args, env);
    if (ended.status != expected_status) {
      state.SkipWithError((args[0] + " did not end as expected").c_str());
      break;
    }
    cpu_ms += ended.cpu_ms;
  }
  state.counters["child_cpu_ms"] = benchmark::Counter(cpu_ms, benchmark::Counter::kAvgIterations);
}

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
