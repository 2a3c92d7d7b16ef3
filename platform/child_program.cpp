#include "platform/child_program.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/command_interpreter.h"
#include "platform/failure.h"
#include "platform/file_channel.h"
#include "platform/handover.h"
#include "platform/headless_display.h"
#include "platform/key_script.h"
#include "platform/shared_screen.h"

namespace kelvor::platform {

namespace fs = std::filesystem;

namespace {

// A fresh folder for one hand-over, removed with its files when done.
class HandoverFolder {
 public:
  explicit HandoverFolder(const fs::path& temp_folder) {
    std::string pattern = (temp_folder / "kelvor-handover-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw Failure(ErrorNumber::PathFileAccessError);
    path_ = pattern;
  }
  ~HandoverFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  HandoverFolder(const HandoverFolder&) = delete;
  HandoverFolder& operator=(const HandoverFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Shows the screen a program left, and goes on at the time it reached.
void take_back(Pc& pc, const ScreenHandover& back) {
  show_handed_screen(pc.screen(), pc.graphics(), pc.machine().monochrome(), back);
  if (pc.clock().is_virtual() && back.clock_us > pc.clock().now_us())
    pc.clock().spend_us(back.clock_us - pc.clock().now_us());
}

// The keys a program has not used: those typed into the BIOS buffer and not
// yet read, then the rest of the script.
std::vector<ScriptKey> unused_keys(Pc& pc, HeadlessDisplay& headless) {
  std::vector<ScriptKey> keys;
  while (auto word = pc.machine().key_buffer().pop()) keys.push_back({Key::from_word(*word), 0});
  std::vector<ScriptKey> rest = headless.take_unused_keys();
  keys.insert(keys.end(), rest.begin(), rest.end());
  return keys;
}

std::string absolute_name(const fs::path& path) {
  std::error_code ec;
  return fs::absolute(path, ec).string();
}

// Hands the screen and `tail` (and in a headless run the keys, the dumps and
// the clock) to the program `run` starts, with the environment that names
// them, and takes back what it left.
int run_with_handover(Pc& pc, bool take_terminal_back, std::string_view tail,
                      const std::function<int(const std::vector<std::string>&)>& run) {
  HandoverFolder folder(pc.command_settings().temp_folder);
  const fs::path state_file = folder.path() / "screen";
  const fs::path key_file = folder.path() / "keys";
  const fs::path own_screens = folder.path() / "screens";
  ScreenHandover left = handover_of(pc);
  left.tail = tail.substr(0, ScreenHandover::kMaxTail);
  if (!replace_file(state_file, handover_text(left))) throw Failure(ErrorNumber::PathFileAccessError);

  const DisplaySettings& display = pc.display_settings();
  std::vector<std::string> environment{"KELVOR_HANDOVER=" + absolute_name(state_file),
                                       std::string("KELVOR_DISPLAY=") + (display.headless ? "headless" : "terminal"),
                                       std::string("KELVOR_MONO=") + (display.monochrome ? "1" : "0")};
  HeadlessDisplay* headless = pc.display().headless();
  std::vector<ScriptKey> handed;
  if (headless) {
    handed = unused_keys(pc, *headless);
    if (!replace_file(key_file, key_script_text(handed))) {
      headless->set_keys(std::move(handed));
      throw Failure(ErrorNumber::PathFileAccessError);
    }
    const std::string screens = headless->screens_dir().empty() ? own_screens.string() : headless->screens_dir();
    environment.push_back("KELVOR_KEYS=" + absolute_name(key_file));
    environment.push_back("KELVOR_SCREENS=" + absolute_name(screens));
  }

  pc.display().suspend();
  const int status = run(environment);

  // A program that is not of the suite leaves the files as they were: this
  // one then goes on with its own screen and every key it handed over.
  ScreenHandover back = left;
  try {
    back = read_handover_file(state_file);
    take_back(pc, back);
  } catch (const HandoverError&) {
    back = left;
    take_back(pc, left);
  }
  if (headless) {
    try {
      headless->set_keys(parse_key_script(read_whole_file(key_file)));
    } catch (const std::exception&) {
      headless->set_keys(std::move(handed));
    }
    headless->continue_after_dumps(back.dumps, own_screens);
  }
  if (take_terminal_back) pc.display().resume();
  return status;
}

int run_line_with_handover(Pc& pc, std::string_view line, bool take_terminal_back) {
  const CommandSettings& command = pc.command_settings();
  return run_with_handover(pc, take_terminal_back, command_tail_of(line),
                           [&](const std::vector<std::string>& environment) {
                             return run_command_line(line, command.folder, command.search_path, environment);
                           });
}

// What the process keeps across an exec and the program that replaces it
// should not get: signals this one ignores or blocks, and its open files.
// Undone when the exec fails.
class ExecState {
 public:
  ExecState() {
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, &mask_);
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig) {
      ignored_[sig] = ::sigaction(sig, nullptr, &actions_[sig]) == 0 && actions_[sig].sa_handler == SIG_IGN;
      if (ignored_[sig]) ::sigaction(sig, &defaults, nullptr);
    }
    struct rlimit files {};
    const rlim_t last = ::getrlimit(RLIMIT_NOFILE, &files) == 0 ? std::min<rlim_t>(files.rlim_cur, 65536) : 1024;
    for (int fd = 3; fd < static_cast<int>(last); ++fd) {
      const int flags = ::fcntl(fd, F_GETFD);
      if (flags >= 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
  }
  ~ExecState() {
    for (int sig = 1; sig < NSIG; ++sig)
      if (ignored_[sig]) ::sigaction(sig, &actions_[sig], nullptr);
    ::sigprocmask(SIG_SETMASK, &mask_, nullptr);
  }
  ExecState(const ExecState&) = delete;
  ExecState& operator=(const ExecState&) = delete;

 private:
  sigset_t mask_{};
  std::array<struct sigaction, NSIG> actions_{};
  std::array<bool, NSIG> ignored_{};
};

// Starts `program` in `folder` in this process's place; returns the host's
// error when it cannot, in the folder it was in.
int exec_in_folder(const std::string& program, const std::string& folder) {
  const int here = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int err = 0;
  if (::chdir(folder.c_str()) != 0) {
    err = errno;
  } else {
    ExecState clean;
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    ::execv(program.c_str(), argv);
    err = errno;
  }
  if (here >= 0) {
    if (::fchdir(here) != 0) err = errno;
    ::close(here);
  }
  return err;
}

}  // namespace

void replace_program(Pc& pc, std::string_view name) {
  const CommandSettings& command = pc.command_settings();
  std::optional<fs::path> program = find_program(name, command.folder, "");
  if (!program) throw Failure(ErrorNumber::FileNotFound);
  const std::string path = absolute_name(*program);
  const std::string folder = absolute_name(command.folder);
  // The keys go with the screen to whatever started this program; they come
  // back when the exec fails.
  HeadlessDisplay* headless = pc.display().headless();
  std::vector<ScriptKey> keys;
  if (headless) keys = unused_keys(pc, *headless);
  const HandoverSettings& handover = pc.handover_settings();
  if (!handover.state_file.empty()) {
    replace_file(handover.state_file, handover_text(handover_of(pc)));
    if (headless && !handover.key_file.empty()) replace_file(handover.key_file, key_script_text(keys));
  }
  pc.display().suspend();
  std::fflush(stdout);
  std::fflush(stderr);
  const int err = exec_in_folder(path, folder);
  pc.display().resume();
  if (headless) headless->set_keys(std::move(keys));
  throw Failure(failure_for_errno(err));
}

int run_command_and_wait(Pc& pc, std::string_view line) { return run_line_with_handover(pc, line, true); }

int run_command_shell(Pc& pc) {
  const CommandSettings& command = pc.command_settings();
  return run_with_handover(pc, true, "", [&](const std::vector<std::string>& environment) {
    return run_host_program(command.shell, {}, command.folder, environment);
  });
}

int run_command_after_end(Pc& pc, std::string_view line) { return run_line_with_handover(pc, line, false); }

void hand_back(Pc& pc) {
  const HandoverSettings& handover = pc.handover_settings();
  if (handover.state_file.empty()) return;
  replace_file(handover.state_file, handover_text(handover_of(pc)));
  HeadlessDisplay* headless = pc.display().headless();
  if (headless && !handover.key_file.empty())
    replace_file(handover.key_file, key_script_text(unused_keys(pc, *headless)));
}

}  // namespace kelvor::platform
