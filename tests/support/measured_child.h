// Runs a real executable in a child process, in a folder and with settings
// of the test's choosing, and keeps its exit status and the most memory it
// held resident: memory bounds are checked on the whole process, as the
// system measures them, not on a guess from inside.
#pragma once
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace kelvor::test {

struct MeasuredChild {
  int status = -1;  // exit status; 128 + the signal that ended it
  // The child begins as a copy of the test process, which counts here too:
  // compare runs with one another, not with a fixed figure.
  long peak_resident_kib = 0;
};

inline MeasuredChild run_measured(const std::string& program, const std::filesystem::path& folder,
                                  const std::vector<std::pair<std::string, std::string>>& settings) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    for (const auto& [name, value] : settings) ::setenv(name.c_str(), value.c_str(), 1);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  MeasuredChild child;
  int status = 0;
  struct rusage usage {};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return child;
  child.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  child.peak_resident_kib = usage.ru_maxrss;  // kilobytes on Linux
  return child;
}

}  // namespace kelvor::test
