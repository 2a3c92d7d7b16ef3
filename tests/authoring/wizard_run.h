// Helpers for runs of the authoring wizard on a headless PC.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "tests/desk/desk_run.h"

namespace kelvor::testing {

inline std::string file_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void write_bytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// Lines joined with CR LF, each ended by one.
inline std::string crlf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// Whether any screen of the run showed the text; rows are compared without
// their trailing blanks and joined by line ends.
inline bool screen_shows(const HeadlessRun& run, const std::string& text) {
  for (size_t i = 0; i < run.dumps().size(); ++i) {
    std::string joined;
    for (std::string row : run.rows(static_cast<int>(i))) {
      row.erase(row.find_last_not_of(' ') + 1);
      joined += row + "\n";
    }
    if (joined.find(text) != std::string::npos) return true;
  }
  return false;
}

inline int screens_showing(const HeadlessRun& run, const std::string& text) {
  int n = 0;
  for (size_t i = 0; i < run.dumps().size(); ++i) {
    for (const std::string& row : run.rows(static_cast<int>(i))) {
      if (row.find(text) != std::string::npos) {
        ++n;
        break;
      }
    }
  }
  return n;
}

// The help file as the suite ships it.
inline void install_help(const std::filesystem::path& dir) {
  std::filesystem::copy_file(std::filesystem::path(KELVOR_SOURCE_DIR) / "data" / "create.hlp", dir / "create.hlp",
                             std::filesystem::copy_options::overwrite_existing);
}

// The wizard started by "/CRE": the splash's key comes first.
inline HeadlessRun run_create(const std::string& keys) { return run_zoldesk(" " + keys, "/CRE"); }

// Sets an environment variable while it lives.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// n copies of a key script piece.
inline std::string times(int n, const std::string& piece) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

}  // namespace kelvor::testing
