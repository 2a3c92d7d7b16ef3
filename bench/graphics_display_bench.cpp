// Graphics screens through the terminal display: the bytes a full frame
// costs and the time to make it, and the bytes one cell painted in the
// image editor costs (its paint box, its preview pixel and the cursor plus,
// each an area of its own), as sixel images and as symbols. The terminal is
// xterm-256color of 100 x 37 cells of 10 x 20 pixels, writing into a file.
#include <benchmark/benchmark.h>

#include "bench/file_terminal.h"
#include "platform/video/turtle.h"

namespace kelvor::platform {
namespace {

// Stripes of every colour, shifted by `phase`, so that each frame differs
// from the one before in every pixel.
void draw_stripes(GraphicsScreen& screen, int phase) {
  const int colours = screen.mode().colours;
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x) screen.pset(x, y, ((x / 8 + y / 8) + phase) % colours);
}

PixelOutput protocol_of(const benchmark::State& state) {
  return state.range(1) == 0 ? PixelOutput::Sixel : PixelOutput::Symbols;
}

void BM_FullFrame(benchmark::State& state) {
  GraphicsScreen screen;
  screen.set_mode(video_mode(static_cast<int>(state.range(0)), false));
  FileTerminal term(protocol_of(state), 100, 37);
  draw_stripes(screen, 0);
  term.present(screen);
  term.take_written();
  int64_t bytes = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    draw_stripes(screen, static_cast<int>(++frames));
    state.ResumeTiming();
    term.present(screen);
    state.PauseTiming();
    bytes += term.take_written();
    state.ResumeTiming();
  }
  state.counters["bytes_per_frame"] = static_cast<double>(bytes) / static_cast<double>(frames);
}
// Modes 2 (640 x 200, two colours) and 12 (640 x 480, 16), sixel (0) and symbols (1).
BENCHMARK(BM_FullFrame)
    ->ArgNames({"mode", "symbols"})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({12, 0})
    ->Args({12, 1})
    ->Unit(benchmark::kMillisecond);

// The image editor's painting of one cell of a 40 x 30 picture in mode 1
// (10 x 10 in mode 2's 80 x 60 grid geometry): cursor off, the cell's box,
// its preview pixel, cursor on, then the screen presented.
void BM_PaintedCell(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  GraphicsScreen screen;
  screen.set_mode(video_mode(mode, false));
  const int hf = mode == 1 ? 1 : 2, vf = mode == 1 ? 2 : 1, w = mode == 1 ? 40 : 80, h = mode == 1 ? 30 : 60;
  const int x1 = (mode == 1 ? 121 : 242) - 3 * w, y1 = 92 - 3 * vf * h / 2;
  const int x0 = (mode == 1 ? 281 : 561) - w / 2, y0 = (mode == 1 ? 18 : 41) - h / 2;
  screen.box({x1 - hf, y1 - hf}, {x1 + 6 * w + 1, y1 + 3 * vf * h + 1}, 1, false);
  FileTerminal term(protocol_of(state), 100, 37);
  term.present(screen);
  const int64_t first = term.take_written();
  int64_t bytes = 0, cells = 0;
  for (auto _ : state) {
    const int x = static_cast<int>(cells % w), y = static_cast<int>(cells / w % h);
    const int cx = x1 + 3 * vf * hf * x + 3 * (vf - 1), cy = y1 + 3 * vf * y + 3 * (vf - 1);
    const int colour = static_cast<int>(1 + cells % 3);
    draw_turtle(screen, "C0U1D2U1R1L2", {cx, cy});
    screen.box({cx - vf * hf, cy - vf}, {cx + vf * hf, cy + vf}, colour, true);
    screen.pset(x0 + x, y0 + y, colour);
    draw_turtle(screen, "C3U1D2U1R1L2", {cx, cy});
    term.present(screen);
    bytes += term.take_written();
    ++cells;
  }
  state.counters["bytes_per_cell"] = static_cast<double>(bytes) / static_cast<double>(cells);
  state.counters["first_frame_bytes"] = static_cast<double>(first);
}
BENCHMARK(BM_PaintedCell)
    ->ArgNames({"mode", "symbols"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvor::platform

BENCHMARK_MAIN();
