// What a shell command writes to its standard output, for tests that run
// real peers (ImageMagick, netpbm, tmux).
#pragma once
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kelvor::test {

inline std::string shell_output(const std::string& command) {
  std::string out;
  if (std::FILE* p = ::popen(command.c_str(), "r")) {
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    ::pclose(p);
  }
  return out;
}

// Whether every one of the blank-separated commands is on the PATH.
inline bool commands_available(const std::string& names) {
  return std::system(("for c in " + names + "; do command -v $c >/dev/null 2>&1 || exit 1; done").c_str()) == 0;
}

}  // namespace kelvor::test
