#include "platform/print_command.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/clean_spawn.h"
#include "platform/failure.h"

extern char** environ;

namespace kelvor::platform {

namespace {

// How long a full pipe is waited on before the command is looked at again.
constexpr int kPollMs = 10;

[[noreturn]] void device_fault() { throw Failure(ErrorNumber::DeviceFault); }

}  // namespace

PrintCommand::PrintCommand(const std::string& command, const std::string& log_path) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) device_fault();
  unread_ = HostFd(fds[0]);
  input_ = HostFd(fds[1]);
  HostFd log(::open(log_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666));
  if (!log) log = HostFd(::open("/dev/null", O_WRONLY | O_CLOEXEC));

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, unread_.get(), 0);
  posix_spawn_file_actions_adddup2(&files, log.get(), 1);
  posix_spawn_file_actions_adddup2(&files, log.get(), 2);
  CleanSpawnAttributes attr;

  std::vector<std::string> args{"sh", "-c", command};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Running the configured print command is what this setting is for.
  const int rc = ::posix_spawn(&pid_, "/bin/sh", &files, attr.get(), argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) {
    pid_ = -1;
    device_fault();
  }
  ::fcntl(input_.get(), F_SETFL, ::fcntl(input_.get(), F_GETFL) | O_NONBLOCK);
}

PrintCommand::~PrintCommand() {
  try {
    finish();
  } catch (const Failure&) {
  }
}

bool PrintCommand::ended() {
  if (pid_ < 0) return true;
  int status = 0;
  pid_t got = ::waitpid(pid_, &status, WNOHANG);
  if (got == 0 || (got < 0 && errno == EINTR)) return false;
  status_ = got == pid_ ? status : -1;
  pid_ = -1;
  return true;
}

void PrintCommand::wait_for_end() {
  while (pid_ >= 0) {
    int status = 0;
    pid_t got = ::waitpid(pid_, &status, 0);
    if (got < 0 && errno == EINTR) continue;
    status_ = got == pid_ ? status : -1;
    pid_ = -1;
  }
}

void PrintCommand::write(std::string_view bytes) {
  if (!input_) device_fault();
  while (!bytes.empty()) {
    // The read end is held here, so a command that has gone away never
    // makes the write fail by itself: it is asked after.
    if (ended()) device_fault();
    ssize_t n = ::write(input_.get(), bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      struct pollfd p {
        input_.get(), POLLOUT, 0
      };
      ::poll(&p, 1, kPollMs);
    } else {
      device_fault();
    }
  }
}

void PrintCommand::finish() {
  if (!input_) return;
  input_.reset();  // the command's end of input
  wait_for_end();
  int left = 0;
  if (::ioctl(unread_.get(), FIONREAD, &left) != 0) left = 0;
  unread_.reset();
  const bool succeeded = status_ >= 0 && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
  if (!succeeded || left > 0) device_fault();
}

}  // namespace kelvor::platform
