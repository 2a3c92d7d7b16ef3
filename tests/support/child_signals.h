// What a child process reports of its signals, and a parent that ignores
// and blocks some while it lives, to show that none of it reaches a child.
#pragma once
#include <signal.h>

#include <cstdint>
#include <string>

namespace kelvor::test {

// A shell command that writes the signals the process running it has
// blocked and ignored, as the kernel keeps them.
inline constexpr const char* kReportSignals = "grep -E '^Sig(Blk|Ign)' /proc/self/status";

struct ChildSignals {
  std::uint64_t blocked = ~0ull;
  std::uint64_t ignored = ~0ull;
};

// The report read back. glibc's two internal signals (32 and 33) are left
// out: its posix_spawn leaves them ignored in every child, and no program
// can have them.
inline ChildSignals child_signals(const std::string& report) {
  constexpr std::uint64_t kInternal = 3ull << 31;
  ChildSignals out;
  for (const char* field : {"SigBlk:", "SigIgn:"}) {
    std::size_t at = report.find(field);
    if (at == std::string::npos) continue;
    std::uint64_t mask = std::stoull(report.substr(at + 7), nullptr, 16) & ~kInternal;
    (field[3] == 'B' ? out.blocked : out.ignored) = mask;
  }
  return out;
}

// While it lives, the process ignores SIGPIPE and SIGXFSZ (as a program of
// the suite may) and blocks SIGUSR1.
class ParentSignals {
 public:
  ParentSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &old_pipe_);
    ::sigaction(SIGXFSZ, &ignore, &old_xfsz_);
    sigset_t usr1;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    ::sigprocmask(SIG_BLOCK, &usr1, &old_mask_);
  }
  ~ParentSignals() {
    ::sigaction(SIGPIPE, &old_pipe_, nullptr);
    ::sigaction(SIGXFSZ, &old_xfsz_, nullptr);
    ::sigprocmask(SIG_SETMASK, &old_mask_, nullptr);
  }
  ParentSignals(const ParentSignals&) = delete;
  ParentSignals& operator=(const ParentSignals&) = delete;

 private:
  struct sigaction old_pipe_ {
  }, old_xfsz_{};
  sigset_t old_mask_{};
};

}  // namespace kelvor::test
