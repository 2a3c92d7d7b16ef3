// What the terminal display writes to the terminal per present(), for a
// given number of changed cells: a redraw should cost bytes in proportion to
// the cells that changed, and nothing when none did. The terminal is
// xterm-256color writing into a file. The graphics screens' figures are in
// graphics_display_bench.cpp.
#include <benchmark/benchmark.h>

#include <array>
#include <random>

#include "bench/file_terminal.h"

namespace kelvor::platform {
namespace {

constexpr int kCells = 80 * 25;
using Cells = std::array<uint8_t, kCells * 2>;

Cells random_screen(std::mt19937& rng) {
  Cells c;
  for (auto& b : c) b = static_cast<uint8_t>(rng());
  return c;
}

// `b` differs from `a` in `changed` cells spread over the screen (never
// adjacent unless all change, so each costs a cursor move as well).
Cells changed_copy(const Cells& a, int changed) {
  Cells b = a;
  for (int k = 0; k < changed; ++k) {
    const int i = static_cast<int>(static_cast<int64_t>(k) * kCells / changed);
    b[2 * i] = static_cast<uint8_t>(a[2 * i] ^ 0x55);
    b[2 * i + 1] = static_cast<uint8_t>(a[2 * i + 1] ^ 0x2A);
  }
  return b;
}

void report(benchmark::State& state, int64_t bytes, int changed) {
  const double presents = static_cast<double>(state.iterations());
  state.counters["cells_changed"] = changed;
  state.counters["bytes_per_present"] = static_cast<double>(bytes) / presents;
  if (changed > 0) state.counters["bytes_per_cell"] = static_cast<double>(bytes) / presents / changed;
}

// Presents `a` and `b` in turn for the whole run and returns the bytes the
// terminal received.
int64_t alternate(benchmark::State& state, FileTerminal& term, const Cells& a, const Cells& b) {
  int64_t bytes = 0;
  bool flip = false;
  int64_t n = 0;
  for (auto _ : state) {
    flip = !flip;
    term.present_cells((flip ? a : b).data());
    if ((++n & 1023) == 0) bytes += term.take_written();
  }
  return bytes + term.take_written();
}

// Alternates between two screens that differ in state.range(0) cells of
// random characters and attributes.
void BM_PresentChangedCells(benchmark::State& state) {
  const int changed = static_cast<int>(state.range(0));
  std::mt19937 rng(1);
  const Cells a = random_screen(rng);
  const Cells b = changed_copy(a, changed);
  FileTerminal term;
  term.present_cells(a.data());
  term.take_written();
  const int64_t bytes = alternate(state, term, b, a);
  report(state, bytes, changed);
}
BENCHMARK(BM_PresentChangedCells)->Arg(0)->Arg(1)->Arg(10)->Arg(80)->Arg(2000);

// A full redraw of a typical screen: text in one attribute, every character
// different from the screen before.
void BM_PresentFullTextPage(benchmark::State& state) {
  Cells a, b;
  for (int i = 0; i < kCells; ++i) {
    a[2 * i] = static_cast<uint8_t>('A' + i % 26);
    b[2 * i] = static_cast<uint8_t>('a' + i % 26);
    a[2 * i + 1] = b[2 * i + 1] = 0x1F;
  }
  FileTerminal term;
  term.present_cells(a.data());
  term.take_written();
  const int64_t bytes = alternate(state, term, b, a);
  report(state, bytes, kCells);
}
BENCHMARK(BM_PresentFullTextPage);

// The main menu as the desk draws it: bright white on blue, the title
// centred on row 3, the options from row 12, "CHOOSE :" on row 22.
Cells menu_screen(const char* typed) {
  Cells c;
  for (int i = 0; i < kCells; ++i) {
    c[2 * i] = ' ';
    c[2 * i + 1] = 0x1F;
  }
  auto put = [&c](int row, int col, const char* text) {
    for (int i = (row - 1) * 80 + col - 1; *text != 0; ++i, ++text) c[2 * i] = static_cast<uint8_t>(*text);
  };
  put(3, 26, "KELVOR UTILITIES PROGRAM 2.10");
  put(12, 1, "Menu of options:");
  put(15, 1, "   (1)Begin IMAGE Program   ");
  put(16, 1, "   (2)Setup KELVOR  ");
  put(17, 1, "   (3)Setup Create   ");
  put(18, 1, "   (4)Encode / Decode a file");
  put(19, 1, "   (5)RUN CREATE - Create a tutorial");
  put(20, 1, "   (6)END");
  put(22, 1, "CHOOSE :");
  put(22, 9, typed);
  return c;
}

// The menu redrawn from nothing after an unusable answer ("abc" typed at
// "CHOOSE :"): only the three cells of the answer change on the terminal.
void BM_PresentMenuRedraw(benchmark::State& state) {
  const Cells typed = menu_screen("abc");
  const Cells clean = menu_screen("");
  FileTerminal term;
  term.present_cells(clean.data());
  const int64_t first_draw = term.take_written();
  const int64_t bytes = alternate(state, term, typed, clean);
  report(state, bytes, 3);
  state.counters["first_draw_bytes"] = static_cast<double>(first_draw);
}
BENCHMARK(BM_PresentMenuRedraw);

}  // namespace
}  // namespace kelvor::platform

BENCHMARK_MAIN();
