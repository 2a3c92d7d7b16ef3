// Runs a check without the rights of root, so that file permissions apply
// when the tests run as root (as they do in CI).
#pragma once
#include <cstdio>
#include <functional>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/failure_of.h"

namespace kelvor::test {

// What without_root gives when the rights of root cannot be given up.
inline constexpr int kRootKept = 255;

// The value (0 to 254) `check` gives: in this process when it is not root's,
// else in a child process that first becomes the user nobody. Folders and
// files the check uses must be open to everyone. -1 when the child dies.
inline int without_root(const std::function<int()>& check) {
  if (::geteuid() != 0) return check();
  const passwd* nobody = ::getpwnam("nobody");
  const uid_t uid = nobody ? nobody->pw_uid : 65534;
  const gid_t gid = nobody ? nobody->pw_gid : 65534;
  std::fflush(nullptr);  // nothing buffered is written twice
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(kRootKept);
    int value = check();
    std::fflush(nullptr);
    ::_exit(value);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The error number `action` fails with when run without the rights of root,
// or 0.
inline int failure_without_root(const std::function<void()>& action) {
  return without_root([&] { return failure_of(action); });
}

}  // namespace kelvor::test
