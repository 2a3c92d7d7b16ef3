/*
 * Finds and runs programs much as a DOS prompt does. A line is split at blanks and tabs, its first
 * word is looked up without regard to letter case, and the other words become the program's
 * arguments. run_command_line joins these steps and passes the result to run_host_program, which
 * starts a shell that changes folder, gives its place to the program and is waited for.
 * take_typed_command can supply such a line from keys typed ahead.
 */
#include "platform/command_interpreter.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/clean_spawn.h"

extern char** environ;

namespace kelvor::platform {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool is_separator(char c) { return c == ' ' || c == '\t'; }

bool runnable(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

// The entry of `folder` whose name is `wanted` in any case; the first in
// byte order when several differ only in case.
std::optional<fs::path> entry_named(const fs::path& folder, const std::string& wanted) {
  // Errors end the search instead of throwing, so an unreadable folder counts as having no match.
  // Only the entry's name is lowered here; wanted must already be in lower case.
  std::error_code ec;
  std::vector<fs::path> found;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (lower(it->path().filename().string()) == wanted && runnable(it->path())) found.push_back(it->path());
  }
  if (found.empty()) return std::nullopt;
  return *std::min_element(found.begin(), found.end());
}

// The inherited environment with `changes` (NAME=VALUE) put in place of
// the variables of the same name.
std::vector<std::string> with_variables(const std::vector<std::string>& changes) {
  auto name_of = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> out;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string_view entry(*e);
    bool replaced =
        std::any_of(changes.begin(), changes.end(), [&](const std::string& c) { return name_of(c) == name_of(entry); });
    // An inherited variable that is also in changes is dropped, since with two entries of one name
    // the program might read the old value.
    if (!replaced) out.emplace_back(entry);
  }
  out.insert(out.end(), changes.begin(), changes.end());
  return out;
}

}  // namespace

std::vector<std::string> command_words(std::string_view line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_separator(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !is_separator(line[i])) ++i;
    if (i > start) out.emplace_back(line.substr(start, i - start));
  }
  return out;
}

std::string command_tail_of(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && is_separator(line[i])) ++i;
  while (i < line.size() && !is_separator(line[i])) ++i;
  // Just one separator after the name is dropped, so further blanks stay in the tail: "PROG  A"
  // gives " A".
  if (i < line.size()) ++i;
  return std::string(line.substr(i));
}

std::optional<std::string> take_typed_command(Machine& machine) {
  std::string line;
  std::vector<uint16_t> taken;
  while (auto word = machine.key_buffer().pop()) {
    auto ch = static_cast<char>(*word & 0xFF);
    if (ch == '\r') return line;
    // Keys without a character, such as function keys, have a low byte of 0. They add nothing to
    // the line but are still put back when no Enter follows.
    if (ch != 0) line += ch;
    taken.push_back(*word);
  }
  for (uint16_t word : taken) machine.key_buffer().push(word);  // no line yet: the keys stay typed
  return std::nullopt;
}

std::optional<fs::path> find_program(std::string_view name, const fs::path& folder, std::string_view search_path) {
  if (name.empty() || name.find_first_of("\\/:") != std::string_view::npos) return std::nullopt;
  std::string base = lower(name);
  std::vector<std::string> candidates;
  size_t dot = base.find('.');
  if (dot == std::string::npos) {
    // The order is the precedence within a folder: the bare name first, then .com, .exe and .bat.
    candidates = {base, base + ".com", base + ".exe", base + ".bat"};
  } else {
    // The extension runs from the first dot, so "a.b.com" has ".b.com" and is refused.
    std::string ext = base.substr(dot);
    if (ext != ".com" && ext != ".exe" && ext != ".bat") return std::nullopt;
    candidates = {base};
  }
  std::vector<fs::path> folders{folder};
  // Empty entries are skipped and relative ones start from folder: "/a::bin" adds /a and
  // folder/bin.
  for (size_t start = 0; start <= search_path.size();) {
    size_t end = search_path.find(':', start);
    if (end == std::string_view::npos) end = search_path.size();
    if (end > start) {
      fs::path dir(search_path.substr(start, end - start));
      folders.push_back(dir.is_absolute() ? dir : folder / dir);
    }
    start = end + 1;
  }
  // Folders form the outer loop, so a .bat in an earlier folder wins over a .com in a later one.
  for (const fs::path& dir : folders) {
    for (const std::string& candidate : candidates) {
      if (auto found = entry_named(dir, candidate)) return found;
    }
  }
  return std::nullopt;
}

int run_command_line(std::string_view line, const fs::path& folder, std::string_view search_path,
                     const std::vector<std::string>& environment) {
  std::vector<std::string> args = command_words(line);
  if (args.empty()) return 0;
  std::optional<fs::path> program = find_program(args[0], folder, search_path);
  if (!program) {
    std::fflush(stdout);
    std::fputs(kBadCommand, stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
    return -1;
  }
  std::error_code ec;
  args.erase(args.begin());
  return run_host_program(fs::absolute(*program, ec), args, folder, environment);
}

int run_host_program(const fs::path& program, const std::vector<std::string>& args, const fs::path& folder,
                     const std::vector<std::string>& environment) {
  // Output still buffered here would otherwise appear after the program's own.
  std::fflush(stdout);
  std::fflush(stderr);
  // sh runs the file by its path with the words as its arguments ($0, $@),
  // so nothing typed is ever read as shell syntax.
  std::error_code ec;
  std::string dir = fs::absolute(folder, ec).string();
  // $1 is the folder; shift removes it, which leaves the program and its arguments for exec. With
  // && a failed cd keeps the program from running in the wrong folder.
  std::vector<std::string> sh_args{"sh", "-c", "cd \"$1\" && shift && exec \"$@\"", "sh", dir, program.string()};
  sh_args.insert(sh_args.end(), args.begin(), args.end());
  // The pointers lead into the strings of sh_args, which must not change or go away before the
  // spawn.
  std::vector<char*> argv;
  for (std::string& a : sh_args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = with_variables(environment);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  // Like a shell, the interpreter leaves Ctrl-C and Ctrl-\ to the program.
  struct sigaction ignore {
  }, old_int{}, old_quit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &old_int);
  ::sigaction(SIGQUIT, &ignore, &old_quit);
  // An ignored signal stays ignored in a started program, so without these attributes the child
  // would inherit the two ignores set just above.
  CleanSpawnAttributes attr;
  pid_t pid = -1;
  // Stays -1 when the shell cannot be spawned.
  int status = -1;
  if (::posix_spawn(&pid, "/bin/sh", nullptr, attr.get(), argv.data(), envp.data()) == 0) {
    int wstatus = 0;
    // A signal handler can interrupt the wait; without the retry wstatus would be read before the
    // program has ended.
    while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    // As in a shell, death by a signal is 128 plus its number: SIGINT, 2, gives 130.
    status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  }
  ::sigaction(SIGINT, &old_int, nullptr);
  ::sigaction(SIGQUIT, &old_quit, nullptr);
  return status;
}

}  // namespace kelvor::platform
