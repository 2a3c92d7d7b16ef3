// ZOLPAD on a headless PC in a scratch folder that is drive C, with the
// command interpreter replaced by a list of the command lines it was given.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/start_up.h"
#include "tests/support/files.h"
#include "tests/support/headless_run.h"

namespace kelvor::test {

struct ZolpadRun {
  explicit ZolpadRun(const std::string& name) : dir("zolpad-" + name) {}

  void add(const std::string& file, const std::string& bytes) const { write_file(dir.path() / file, bytes); }

  // Runs the editor with the keys; `prepare` may set up the editor's state
  // before the start (a document, ALT-key assignments).
  HeadlessRun run(const std::string& keys, std::function<void(editor::Editor&)> prepare = {},
                  const std::string& tail = "") {
    commands.clear();
    return run_headless(dir.settings(), keys, tail, [&](platform::Pc& pc, const std::string& command_tail) {
      editor::Editor editor(pc);
      editor.run_command = [this](std::string_view line) { commands.emplace_back(line); };
      if (prepare) prepare(editor);
      editor::start_up(editor, command_tail);
    });
  }

  ScratchDir dir;
  std::vector<std::string> commands;
};

// A document of `count` lines "line 1", "line 2", ...
inline std::function<void(editor::Editor&)> numbered_lines(int count) {
  return [count](editor::Editor& e) {
    for (int i = 1; i <= count; ++i) e.document.set_line(i, "line " + std::to_string(i));
    e.document.set_line_count(count);
  };
}

// The cursor of dump i as its last line gives it: row and column.
inline std::pair<int, int> cursor_of(const HeadlessRun& run, int i = -1) {
  const auto& dumps = run.dumps();
  const std::string& dump = dumps.at(i < 0 ? dumps.size() - 1 : static_cast<size_t>(i));
  const std::size_t at = dump.rfind("cursor ");
  int row = 0, col = 0;
  std::sscanf(dump.c_str() + at, "cursor %d %d", &row, &col);
  return {row, col};
}

}  // namespace kelvor::test
