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

using Program = std::function<void(platform::Pc&, const std::string&)>;

// The program run with `settings` on a headless PC that takes `keys`.
inline HeadlessRun run_headless(platform::Settings settings, const std::string& keys, const std::string& tail,
                                const Program& program) {
  settings.display.headless = true;
  settings.display.key_script = keys;
  HeadlessRun run;
  run.pc = platform::Pc::create(settings);
  run.status = platform::run_program(*run.pc, tail, program);
  return run;
}

// The same with default settings: no drives, no audio.
inline HeadlessRun run_headless(const std::string& keys, const std::string& tail, const Program& program) {
  return run_headless(platform::Settings{}, keys, tail, program);
}

// A fresh empty folder for a test.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& name) : dir_("kelvor-" + name) {}
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return dir_.path(); }

  // The settings of a headless program started in this folder: it is drive
  // C and the folder a typed-ahead command runs in, and the printer's spool
  // is in it.
  platform::Settings settings() const {
    platform::Settings s;
    s.display.headless = true;
    s.dos.drives['C'] = path();
    s.command.folder = path();
    s.printer.sink = (path() / platform::PrinterSettings::kDefaultSpool).string();
    s.printer.command_log = (path() / platform::PrinterSettings::kCommandLog).string();
    return s;
  }

 private:
  TempDir dir_;
};

}  // namespace kelvor::test
