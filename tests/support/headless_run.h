// Runs a program on a headless PC in the test's own process and keeps what
// it showed.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless_display.h"
#include "platform/pc.h"
#include "platform/program_runner.h"
#include "tests/support/answers.h"
#include "tests/support/files.h"

namespace kelvor::test {

struct HeadlessRun {
  std::unique_ptr<platform::Pc> pc;
  int status = -1;

  const std::vector<std::string>& dumps() const {
    return static_cast<platform::HeadlessDisplay&>(pc->display()).kept_dumps();
  }
  // The text rows of the last screen, or of dump i.
  std::vector<std::string> rows(int i = -1) const {
    const auto& d = dumps();
    const std::string& dump = d.at(i < 0 ? d.size() - 1 : static_cast<size_t>(i));
    std::vector<std::string> out;
    size_t start = 0;
    for (int r = 0; r < 25; ++r) {
      size_t end = dump.find('\n', start);
      out.push_back(dump.substr(start, end - start));
      start = end + 1;
    }
    return out;
  }
  // Row r (1-based) of the live screen, bytes as stored.
  std::string screen_row(int r) const {
    std::string s;
    for (int c = 1; c <= 80; ++c) s += static_cast<char>(pc->screen().char_at(r, c));
    return s;
  }
};

// Screen i of a run (the last for -1): rows without their trailing blanks,
// each ended by a line end.
inline std::string joined_screen(const HeadlessRun& run, int i = -1) {
  std::string out;
  for (std::string row : run.rows(i)) {
    row.erase(row.find_last_not_of(' ') + 1);
    out += row + "\n";
  }
  return out;
}

// Whether any screen of the run showed the text (rows compared as above).
inline bool screen_shows(const HeadlessRun& run, const std::string& text) {
  for (size_t i = 0; i < run.dumps().size(); ++i)
    if (joined_screen(run, static_cast<int>(i)).find(text) != std::string::npos) return true;
  return false;
}

inline HeadlessRun run_headless(const std::string& keys, const std::string& tail,
                                const std::function<void(platform::Pc&, const std::string&)>& program) {
  HeadlessRun run;
  run.pc = platform::Pc::headless(keys);
  run.status = platform::run_program(*run.pc, tail, program);
  return run;
}

// A fresh empty folder for a test, made the current directory (drive C of
// the PCs built meanwhile) while it lives.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& name)
      : dir_("kelvor-" + name), old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path());
  }
  ~ScratchDir() { std::filesystem::current_path(old_); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
  std::filesystem::path old_;
};

}  // namespace kelvor::test
