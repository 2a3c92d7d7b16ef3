// What ZOLPAD costs on a real terminal: the bytes the terminal display
// writes for a typed character and for a cursor move (each with its status
// refresh), and the time and bytes of a full redraw of the 22 text rows.
// The editor runs on its own key loop; each benchmark iteration is one key,
// handled and presented. The terminal is xterm-256color writing into a file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "editor/editor.h"
#include "editor/start_up.h"
#include "platform/pc.h"
#include "platform/terminal_display.h"

namespace kelvor::editor {
namespace {

using platform::Key;

// A key of the repeated cycle and whether the bytes it causes are counted.
struct CycleKey {
  Key key;
  bool counted = true;
};

// The real terminal display for the screen, the benchmark's loop for the
// keys: every wait for a key is the start of the next iteration.
class BenchTerminal final : public platform::Display {
 public:
  BenchTerminal(platform::Clock& clock, benchmark::State& state, std::vector<Key> setup, std::vector<CycleKey> cycle)
      : state_(state), setup_(std::move(setup)), cycle_(std::move(cycle)) {
    out_ = std::tmpfile();
    in_ = std::fopen("/dev/null", "r");
    terminal_ = platform::make_terminal_display(clock, out_, in_, "xterm-256color");
  }
  ~BenchTerminal() override {
    terminal_.reset();
    std::fclose(out_);
    std::fclose(in_);
  }

  void present(const platform::TextView& view) override { terminal_->present(view); }

  void pump_keys(const std::function<bool(Key)>& deliver, bool block) override {
    if (!block) return;
    if (next_setup_ < setup_.size()) {
      deliver(setup_[next_setup_++]);
      return;
    }
    // What the last key made the display write.
    const int64_t bytes = take_written();
    if (last_ != nullptr && last_->counted) {
      counted_bytes_ += bytes;
      ++counted_keys_;
    }
    if (!state_.KeepRunning()) throw platform::KeysExhausted();
    last_ = &cycle_[next_++ % cycle_.size()];
    deliver(last_->key);
  }

  double bytes_per_counted_key() const {
    return counted_keys_ ? static_cast<double>(counted_bytes_) / static_cast<double>(counted_keys_) : 0;
  }

 private:
  int64_t take_written() {
    std::fflush(out_);
    const off_t n = ::lseek(fileno(out_), 0, SEEK_CUR);
    ::lseek(fileno(out_), 0, SEEK_SET);
    return n;
  }

  benchmark::State& state_;
  std::vector<Key> setup_;
  std::vector<CycleKey> cycle_;
  std::size_t next_setup_ = 0;
  std::size_t next_ = 0;
  const CycleKey* last_ = nullptr;
  int64_t counted_bytes_ = 0;
  int64_t counted_keys_ = 0;
  std::FILE* out_;
  std::FILE* in_;
  std::unique_ptr<platform::Display> terminal_;
};

// Runs the editor on `document` for the whole benchmark and gives the bytes
// per counted key.
double run_editor(benchmark::State& state, const std::vector<std::string>& document, std::vector<Key> setup,
                  std::vector<CycleKey> cycle) {
  // Not a tty: the size and the locale come from here.
  setenv("LINES", "25", 1);
  setenv("COLUMNS", "80", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  platform::Settings settings;
  BenchTerminal* terminal = nullptr;
  platform::Pc pc(std::make_unique<platform::VirtualClock>(), settings, [&](platform::Clock& clock) {
    auto made = std::make_unique<BenchTerminal>(clock, state, std::move(setup), std::move(cycle));
    terminal = made.get();
    return made;
  });
  Editor editor(pc);
  editor.run_command = [](std::string_view) {};
  for (std::size_t i = 0; i < document.size(); ++i) editor.document.set_line(static_cast<int>(i) + 1, document[i]);
  editor.document.set_line_count(static_cast<int>(document.size()));
  try {
    start_up(editor, "");
  } catch (const platform::KeysExhausted&) {
  }
  return terminal->bytes_per_counted_key();
}

Key character(char c) { return Key::character(static_cast<uint8_t>(c)); }
Key ctrl(char letter) { return Key::character(static_cast<uint8_t>(letter - 'A' + 1)); }
Key extended(uint8_t scan) { return Key::extended_key(scan); }

// A line of 70 characters typed on the first row, then Ctrl-Y clears it
// for the next round; only the typed characters are counted.
void BM_ZolpadTypedCharacter(benchmark::State& state) {
  std::vector<CycleKey> cycle;
  for (char c : std::string("The quick brown fox jumps over the lazy dog while the cat sleeps inside"))
    cycle.push_back({character(c)});
  cycle.push_back({ctrl('Y'), false});
  state.counters["bytes_per_key"] = run_editor(state, {}, {}, cycle);
}
BENCHMARK(BM_ZolpadTypedCharacter);

// Right 60 times along a line of text, then Left 60 times.
void BM_ZolpadCursorMove(benchmark::State& state) {
  std::vector<CycleKey> cycle;
  for (int i = 0; i < 60; ++i) cycle.push_back({extended(platform::scan::kRight)});
  for (int i = 0; i < 60; ++i) cycle.push_back({extended(platform::scan::kLeft)});
  const std::string line = "The quick brown fox jumps over the lazy dog while the cat sleeps inside";
  state.counters["bytes_per_key"] = run_editor(state, {line, line}, {platform::function_key(3)}, cycle);
}
BENCHMARK(BM_ZolpadCursorMove);

// F4 and F3 in turn over 60 full lines, no two alike: each key redraws the
// 22 text rows with lines the screen did not show (38 to 60, then 1 to 22),
// so that the terminal display finds nothing to keep or scroll.
void BM_ZolpadFullRedraw(benchmark::State& state) {
  std::vector<std::string> document;
  for (int i = 1; i <= 60; ++i) {
    std::string line = "line " + std::to_string(i) + " ";
    while (line.size() < 79) line += static_cast<char>('a' + (line.size() * 7 + static_cast<std::size_t>(i) * 3) % 26);
    document.push_back(line);
  }
  state.counters["bytes_per_key"] =
      run_editor(state, document, {}, {{platform::function_key(4)}, {platform::function_key(3)}});
}
BENCHMARK(BM_ZolpadFullRedraw);

}  // namespace
}  // namespace kelvor::editor

BENCHMARK_MAIN();
