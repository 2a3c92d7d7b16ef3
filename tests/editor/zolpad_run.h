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
  // before the start (a document, ALT-key assignments), `at_end` looks at
  // it when the run ends (the keys used up, or the program's end).
  HeadlessRun run(const std::string& keys, std::function<void(editor::Editor&)> prepare = {},
                  std::function<void(const editor::Editor&)> at_end = {}, const std::string& tail = "") {
    commands.clear();
    return run_headless(settings, keys, tail, [&](platform::Pc& pc, const std::string& command_tail) {
      editor::Editor editor(pc);
      editor.run_command = [this](std::string_view line) { commands.emplace_back(line); };
      if (prepare) prepare(editor);
      try {
        editor::start_up(editor, command_tail);
      } catch (...) {
        if (at_end) at_end(editor);
        throw;
      }
    });
  }

  ScratchDir dir;
  platform::Settings settings = dir.settings();  // a test may add a sound log
  std::vector<std::string> commands;
};

// A text padded with blanks to a whole screen row.
inline std::string padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

inline const std::string kHelp1 = "Esc-End F1-Help 2-Del 3-Top 4-Bot 5-Files 6-Cen 7-Exit/Save 8-Clr 9-Mark 10-Copy";

// A document of `count` lines "line 1", "line 2", ...
inline std::function<void(editor::Editor&)> numbered_lines(int count) {
  return [count](editor::Editor& e) {
    for (int i = 1; i <= count; ++i) e.document.set_line(i, "line " + std::to_string(i));
    e.document.set_line_count(count);
  };
}

using Lines = std::vector<std::string>;

// The document's lines 1 to the line count.
inline Lines lines_of(const editor::Editor& e) {
  Lines lines;
  for (int i = 1; i <= e.document.line_count(); ++i) lines.push_back(e.document.line(i));
  return lines;
}

// A document of the given lines.
inline std::function<void(editor::Editor&)> document_of(const std::vector<std::string>& lines) {
  return [lines](editor::Editor& e) {
    for (std::size_t i = 0; i < lines.size(); ++i) e.document.set_line(static_cast<int>(i) + 1, lines[i]);
    e.document.set_line_count(static_cast<int>(lines.size()));
  };
}

// The title row: the mode text, the line-length marker, the status
// figures from column 12, "<UNTITLED>" and the status text from column 64.
struct TitleRow {
  std::string figures;  // as written from column 12
  bool insert_mode = true;
  int line_length = 79;
  std::string status_text{};

  std::string text() const {
    std::string row(80, ' ');
    row.replace(0, 10, insert_mode ? "Insert    " : "F1 is Help");
    row[line_length - 1] = '|';
    row.replace(11, figures.size(), figures);
    row.replace(34, 10, "<UNTITLED>");
    row.replace(63, status_text.size(), status_text);
    return row;
  }
};

// A whole screen as joined_screen gives it: the title row, the text rows
// from row 2 (a row ending in "\x1B" shows the end marker in column 80)
// and the help rows of the first start.
inline std::string expected_screen(const TitleRow& title, const std::vector<std::string>& text_rows) {
  std::string out = title.text();
  out.erase(out.find_last_not_of(' ') + 1);
  out += "\n";
  for (std::size_t i = 0; i < 22; ++i) {
    std::string row = i < text_rows.size() ? text_rows[i] : "";
    if (!row.empty() && row.back() == '\x1B') {
      row.pop_back();
      row.resize(79, ' ');
      row += "\xE2\x86\x90";  // code 27 as the dumps show it
    }
    out += row + "\n";
  }
  out += "To change menu, press CTRL-K    KELVOR ZOLPAD script editor, version 2.10\n";
  out += kHelp1 + "\n";
  return out;
}

// The attributes of columns 1 to `last` of a row, one letter each: h for
// the highlight colours (0 on 7), n for the normal ones (7 on 0).
inline std::string colours_of(const HeadlessRun& run, int row, int last) {
  std::string out;
  for (int c = 1; c <= last; ++c) {
    const uint8_t attr = run.pc->screen().attr_at(row, c);
    out += attr == 0x70 ? 'h' : attr == 0x07 ? 'n' : '?';
  }
  return out;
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
