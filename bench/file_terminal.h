// A terminal display writing into a file, for the benchmarks that count
// what it sends: xterm-256color of the given size (not a tty, so the size
// and the locale come from the environment).
#pragma once
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/terminal_display.h"
#include "platform/video/graphics_screen.h"

namespace kelvor::platform {

class FileTerminal {
 public:
  explicit FileTerminal(PixelOutput pixels = PixelOutput::Auto, int cols = 80, int rows = 25) {
    setenv("LINES", std::to_string(rows).c_str(), 1);
    setenv("COLUMNS", std::to_string(cols).c_str(), 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    out_ = std::tmpfile();
    in_ = std::fopen("/dev/null", "r");
    display_ = make_terminal_display(clock_, out_, in_, "xterm-256color", false, pixels);
  }
  ~FileTerminal() {
    display_.reset();
    std::fclose(out_);
    std::fclose(in_);
  }
  FileTerminal(const FileTerminal&) = delete;
  FileTerminal& operator=(const FileTerminal&) = delete;

  // 80x25 cells of character and attribute, the cursor shown on row 25.
  void present_cells(const uint8_t* cells) {
    TextView v;
    v.cells = cells;
    v.cursor_row = 25;
    v.cursor_col = 1;
    v.cursor_shown = true;
    display_->present(v);
  }
  void present(const GraphicsScreen& screen) {
    TextView v;
    v.graphics = &screen;
    display_->present(v);
  }
  // Bytes written since the last call.
  int64_t take_written() {
    std::fflush(out_);
    const off_t n = ::lseek(fileno(out_), 0, SEEK_CUR);
    ::lseek(fileno(out_), 0, SEEK_SET);
    return n;
  }

 private:
  RealClock clock_;
  std::FILE* out_;
  std::FILE* in_;
  std::unique_ptr<Display> display_;
};

}  // namespace kelvor::platform
