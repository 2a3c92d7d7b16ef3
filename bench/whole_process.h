// Benchmarks that time programs as whole processes: the program started
// with its output thrown away, waited for, and its exit status and the
// processor time it used taken.
#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

extern char** environ;

namespace kelvor::bench {

struct Ended {
  int status = -1;    // the exit status, -1 when it did not exit
  double cpu_ms = 0;  // user and system time of the process
};

inline double ms(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// Runs the program with its output thrown away.
inline Ended run_process(const std::vector<std::string>& args, const std::vector<std::string>& env) {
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
inline std::vector<std::string> inherited_environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("KELVOR_", 0) != 0) env.emplace_back(*e);
  return env;
}

// Each iteration one run, which must end with `expected_status`; the
// processor time the process used is the counter child_cpu_ms.
inline void time_process(benchmark::State& state, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, int expected_status) {
  double cpu_ms = 0;
  for (auto _ : state) {
    Ended ended = run_process(args, env);
    if (ended.status != expected_status) {
      state.SkipWithError((args[0] + " did not end as expected").c_str());
      break;
    }
    cpu_ms += ended.cpu_ms;
  }
  state.counters["child_cpu_ms"] = benchmark::Counter(cpu_ms, benchmark::Counter::kAvgIterations);
}

}  // namespace kelvor::bench
