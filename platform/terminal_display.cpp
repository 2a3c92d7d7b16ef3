#include "platform/terminal_display.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/terminal_keys.h"
#include "platform/video/chafa_presenter.h"
#include "platform/video/palette.h"

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

namespace kelvor::platform {

namespace {

constexpr int kRows = 25, kCols = 80, kCells = kRows * kCols;
// xterm's "meta sends escape": Alt+key arrives as Esc and the key.
constexpr char kMetaEscOn[] = "\x1b[?1036h";
constexpr char kMetaEscOff[] = "\x1b[?1036l";
// Long enough for a key's sequence to arrive whole, short enough that Esc
// feels immediate.
constexpr int kEscDelayMs = 40;
// xterm's window-size request for 25 rows of 80 columns, which many
// terminals honour, and how long a terminal gets to follow it.
constexpr char kResizeRequest[] = "\x1b[8;25;80t";
constexpr int kResizeWaitMs = 500;
constexpr int kResizePollMs = 20;
constexpr wint_t kCtrlC = 3;
// Ctrl-\, the PC's Ctrl-Break here: it ends the program wherever it is.
constexpr wint_t kCtrlBackslash = 0x1C;

// The terminal is one per process, and the exit and signal handlers must be
// able to give it back: this is the one piece of process state here.
volatile std::sig_atomic_t g_live = 0;  // curses owns the terminal
int g_out_fd = -1;
bool g_in_use = false;
// SIGABRT too: an exception nobody caught ends there; and the faults and
// limits that end a process (SIGXFSZ only where it is not ignored, as the
// programs ignore it).
constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGABRT, SIGXFSZ, SIGXCPU, SIGSEGV, SIGBUS, SIGFPE};
struct sigaction g_previous[std::size(kFatalSignals)];
bool g_installed[std::size(kFatalSignals)] = {};

void write_all(int fd, const char* s) {
  size_t n = std::strlen(s);
  while (n > 0) {
    ssize_t w = ::write(fd, s, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    s += w;
    n -= static_cast<size_t>(w);
  }
}

void give_back_terminal() {
  if (!g_live) return;
  g_live = 0;
  endwin();
  write_all(g_out_fd, kMetaEscOff);
}

void on_fatal_signal(int sig) {
  give_back_terminal();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// Only where nobody else has a say: a program started with a signal ignored
// (nohup) keeps it ignored.
void install_signal_handlers() {
  for (size_t i = 0; i < std::size(kFatalSignals); ++i) {
    struct sigaction old {};
    if (sigaction(kFatalSignals[i], nullptr, &old) != 0) continue;
    if ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) continue;
    struct sigaction act {};
    act.sa_handler = on_fatal_signal;
    sigemptyset(&act.sa_mask);
    g_installed[i] = sigaction(kFatalSignals[i], &act, &g_previous[i]) == 0;
  }
}

void remove_signal_handlers() {
  for (size_t i = 0; i < std::size(kFatalSignals); ++i) {
    if (g_installed[i]) sigaction(kFatalSignals[i], &g_previous[i], nullptr);
    g_installed[i] = false;
  }
}

TerminfoAccess curses_terminfo() {
  return TerminfoAccess{[](const char* name) {
                          char* s = tigetstr(name);
                          if (s == nullptr || s == reinterpret_cast<char*>(-1)) return std::string();
                          return std::string(s);
                        },
                        [](const std::string& seq) { return key_defined(seq.c_str()); },
                        [](const std::string& seq, int code) { define_key(seq.c_str(), code); }};
}

// PC colours are BGR (1 blue, 4 red), curses colours RGB (1 red, 4 blue).
short curses_colour(int pc) { return static_cast<short>(((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2) | (pc & 8)); }

// A PC colour in curses' 0-1000 scale, rounded up so that it comes back as
// the same byte (55h is 334, as 333 would give 54h).
void cga_rgb(int pc, short& r, short& g, short& b) {
  const Rgb c = pc_colour(pc);
  auto scale = [](uint8_t v) { return static_cast<short>((v * 1000 + 254) / 255); };
  r = scale(c.r);
  g = scale(c.g);
  b = scale(c.b);
}

// The terminal's cell size in pixels where it tells (xterm does), else a
// common one of the same 1:2 shape.
CellSize terminal_cell_size(int fd) {
  struct winsize ws {};
  if (ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0 && ws.ws_xpixel >= ws.ws_col &&
      ws.ws_ypixel >= ws.ws_row)
    return {ws.ws_xpixel / ws.ws_col, ws.ws_ypixel / ws.ws_row};
  return {};
}

// A terminal that cannot place the cursor, or prints on paper, would show
// the screens as a stream of text.
bool can_drive_terminal() {
  const char* cup = tigetstr("cup");
  return cup != nullptr && cup != reinterpret_cast<char*>(-1) && tigetflag("hc") <= 0;
}

class TerminalDisplay final : public Display {
 public:
  TerminalDisplay(std::FILE* out, std::FILE* in, const char* term, bool monochrome, PixelOutput pixels);
  ~TerminalDisplay() override;

  void present(const TextView& view) override;
  void pump_keys(const std::function<bool(Key)>& deliver, bool block) override;
  void on_end(const TextView& view) override { present(view); }
  void suspend() override;
  void resume() override;
  void discard_typed_ahead() override;

 private:
  struct Style {
    attr_t attr = A_NORMAL;
    short pair = 0;
    bool blank = false;  // a colour pair we could not have: fg and bg equal, so draw a blank
  };

  void set_up_colours();
  void set_up_mono_styles();
  void ask_for_full_size();
  bool fits() const { return LINES >= kRows && COLS >= kCols; }
  void refresh_screen();
  void draw_cells();
  void show_size_message();
  void after_resize();
  void check_input_alive();
  // Graphics screens, through the presenter.
  void present_graphics(const GraphicsScreen& graphics);
  void draw_graphics();
  void leave_graphics();
  PixelOutput detect_pixel_output();
  ChafaPresenter& presenter();

  SCREEN* screen_ = nullptr;
  bool monochrome_ = false;
  PixelOutput pixels_ = PixelOutput::Auto;  // as the settings ask; Auto until first needed
  SymbolColours symbol_colours_ = SymbolColours::None;
  std::unique_ptr<ChafaPresenter> presenter_;  // made for the first graphics screen
  const GraphicsScreen* graphics_ = nullptr;   // shown instead of the cells while set
  PicturePlace place_;
  int out_fd_ = -1;
  int in_fd_ = -1;
  std::array<Style, 256> styles_{};
  std::array<uint8_t, kCells * 2> wanted_{};  // the last view presented
  std::array<uint8_t, kCells * 2> drawn_{};   // what the terminal shows
  bool drawn_valid_ = false;
  bool screen_current_ = false;  // the terminal shows wanted_ (or the size message)
  int want_row_ = 1, want_col_ = 1;
  bool want_cursor_ = false;
  int cursor_visibility_ = -1;  // as last set with curs_set; -1 unknown
  bool suspended_ = false;
  int eof_reads_ = 0;
  TerminalKeyDecoder decoder_;
  std::deque<Key> queue_;  // decoded, not yet taken by the keyboard buffer
};

TerminalDisplay::TerminalDisplay(std::FILE* out, std::FILE* in, const char* term, bool monochrome, PixelOutput pixels)
    : monochrome_(monochrome), pixels_(pixels) {
  if (g_in_use) throw std::runtime_error("the terminal display is already in use");
  std::setlocale(LC_ALL, "");
  // Glyphs need a UTF-8 locale; a C or Latin-1 locale would lose them.
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");

  install_signal_handlers();
  static bool exit_hook = false;
  if (!exit_hook) exit_hook = std::atexit(give_back_terminal) == 0;

  // The window size from the terminal, even with LINES and COLUMNS exported
  // (they would go stale on a resize); elsewhere (a file) those two decide.
  if (isatty(fileno(out))) use_tioctl(TRUE);
  screen_ = newterm(term, out, in);
  const std::string name = term ? "\"" + std::string(term) + "\"" : std::string("(TERM is not set)");
  if (screen_ == nullptr) {
    remove_signal_handlers();
    throw TerminalUnusable("KELVOR cannot use the terminal type " + name +
                           ": it is not in the terminal database; set TERM to your terminal's type");
  }
  set_term(screen_);
  if (!can_drive_terminal()) {
    endwin();  // newterm has already taken the line modes
    delscreen(screen_);
    remove_signal_handlers();
    throw TerminalUnusable("KELVOR cannot draw its screens on the terminal type " + name +
                           ": it needs one that can place the cursor, such as xterm-256color");
  }
  g_in_use = true;
  out_fd_ = fileno(out);
  in_fd_ = fileno(in);
  g_out_fd = out_fd_;
  g_live = 1;

  raw();  // Ctrl+C and Ctrl+Z are keys, as on the PC
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  idlok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  set_escdelay(kEscDelayMs);
  if (monochrome_) {
    set_up_mono_styles();
  } else {
    set_up_colours();
  }
  decoder_ = TerminalKeyDecoder(build_key_table(curses_terminfo()));
  write_all(out_fd_, kMetaEscOn);
  if (!fits()) ask_for_full_size();
}

// Anything typed while the terminal thinks it over is dropped, as it is
// while the size message stands.
void TerminalDisplay::ask_for_full_size() {
  write_all(out_fd_, kResizeRequest);
  wtimeout(stdscr, kResizePollMs);
  for (int waited = 0; waited < kResizeWaitMs && !fits(); waited += kResizePollMs) {
    wint_t wch = 0;
    wget_wch(stdscr, &wch);  // a resize comes in here as KEY_RESIZE and sets LINES and COLS
  }
}

// In the terminal's own colours, with the attributes a monochrome adapter
// shows.
void TerminalDisplay::set_up_mono_styles() {
  for (int a = 0; a < 256; ++a) {
    const MonoLook look = mono_look(static_cast<uint8_t>(a));
    Style& s = styles_[a];
    s.blank = look.invisible;
    if (look.intense) s.attr |= A_BOLD;
    if (look.underline) s.attr |= A_UNDERLINE;
    if (look.reverse) s.attr |= A_REVERSE;
    if (look.blink) s.attr |= A_BLINK;
  }
}

TerminalDisplay::~TerminalDisplay() {
  give_back_terminal();
  delscreen(screen_);
  remove_signal_handlers();
  g_in_use = false;
}

void TerminalDisplay::set_up_colours() {
  enum class Mode { Mono, Colour8, Colour16 } mode = Mode::Mono;
  if (has_colors() && start_color() == OK) {
    // Pair 0 (the size message, cells beyond the 80x25) in the terminal's
    // own colours; this also spares each refresh setting white on black
    // after its closing attribute reset.
    use_default_colors();
    if (COLORS >= 16 && COLOR_PAIRS > 16 * 8)
      mode = Mode::Colour16;
    else if (COLORS >= 8 && COLOR_PAIRS >= 8 * 8)
      mode = Mode::Colour8;
  }
  if (mode != Mode::Mono && can_change_color()) {
    short r, g, b;
    for (int pc = 0; pc < std::min(COLORS, 16); ++pc) {
      cga_rgb(pc, r, g, b);
      init_color(curses_colour(pc), r, g, b);
    }
  }
  symbol_colours_ = mode == Mode::Colour16  ? SymbolColours::Sixteen
                    : mode == Mode::Colour8 ? SymbolColours::Eight
                                            : SymbolColours::None;
  if (mode == Mode::Colour16) {
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 16; ++fg)
        init_pair(static_cast<short>(1 + bg * 16 + fg), curses_colour(fg), curses_colour(bg));
  } else if (mode == Mode::Colour8) {
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 8; ++fg)
        if (1 + bg * 8 + fg < COLOR_PAIRS)
          init_pair(static_cast<short>(1 + bg * 8 + fg), curses_colour(fg), curses_colour(bg));
  }

  for (int a = 0; a < 256; ++a) {
    const int fg = a & 0x0F, bg = (a >> 4) & 0x07;
    Style& s = styles_[a];
    switch (mode) {
      case Mode::Colour16: s.pair = static_cast<short>(1 + bg * 16 + fg); break;
      case Mode::Colour8: {
        int pair = 1 + bg * 8 + (fg & 7);
        // 64 pairs leave out one: white on white, which shows as a blank.
        if (pair >= COLOR_PAIRS) {
          pair = 1 + bg * 8;
          s.blank = true;
        }
        s.pair = static_cast<short>(pair);
        if (fg & 8) s.attr |= A_BOLD;
        break;
      }
      case Mode::Mono:
        if (bg != 0) s.attr |= A_REVERSE;
        if (fg & 8) s.attr |= A_BOLD;
        break;
    }
    if (a & 0x80) s.attr |= A_BLINK;
  }
}

void TerminalDisplay::present(const TextView& view) {
  if (view.graphics) {
    present_graphics(*view.graphics);
    return;
  }
  if (graphics_) leave_graphics();
  if (view.cells == nullptr) return;
  const int row = std::clamp(view.cursor_row, 1, kRows);
  const int col = std::clamp(view.cursor_col, 1, kCols);
  if (screen_current_ && row == want_row_ && col == want_col_ && view.cursor_shown == want_cursor_ &&
      std::memcmp(wanted_.data(), view.cells, wanted_.size()) == 0)
    return;
  std::memcpy(wanted_.data(), view.cells, wanted_.size());
  want_row_ = row;
  want_col_ = col;
  want_cursor_ = view.cursor_shown;
  screen_current_ = false;
  if (!suspended_) refresh_screen();
}

void TerminalDisplay::refresh_screen() {
  if (fits())
    draw_cells();
  else
    show_size_message();
  screen_current_ = true;
}

void TerminalDisplay::draw_cells() {
  cchar_t cc;
  wchar_t text[2] = {L' ', L'\0'};
  for (int i = 0; i < kCells; ++i) {
    const uint8_t ch = wanted_[2 * i], attr = wanted_[2 * i + 1];
    if (drawn_valid_ && drawn_[2 * i] == ch && drawn_[2 * i + 1] == attr) continue;
    const Style& s = styles_[attr];
    text[0] = s.blank ? L' ' : static_cast<wchar_t>(cp437_to_unicode(ch));
    setcchar(&cc, text, s.attr, s.pair, nullptr);
    // At the bottom-right corner the add cannot move the cursor on and says
    // so; the cell is written all the same and nothing scrolls.
    mvwadd_wch(stdscr, i / kCols, i % kCols, &cc);
  }
  drawn_ = wanted_;
  drawn_valid_ = true;
  const int visibility = want_cursor_ ? 1 : 0;
  if (visibility != cursor_visibility_) {
    curs_set(visibility);
    cursor_visibility_ = visibility;
  }
  wmove(stdscr, want_row_ - 1, want_col_ - 1);
  wrefresh(stdscr);
}

void TerminalDisplay::show_size_message() {
  werase(stdscr);
  drawn_valid_ = false;
  std::string text =
      "KELVOR needs a terminal of at least 80x25; this one is " + std::to_string(COLS) + "x" + std::to_string(LINES);
  mvwaddstr(stdscr, 0, 0, text.c_str());
  mvwaddstr(stdscr, getcury(stdscr) + 1, 0, "Resize the window to 80x25 or more, or press Ctrl-C to leave");
  if (cursor_visibility_ != 0) {
    curs_set(0);
    cursor_visibility_ = 0;
  }
  wrefresh(stdscr);
}

void TerminalDisplay::after_resize() {
  werase(stdscr);
  clearok(curscr, TRUE);
  drawn_valid_ = false;
  if (graphics_) {
    draw_graphics();
    return;
  }
  refresh_screen();
}

// Sixel when the terminal's answer to the device-attributes query lists it
// (4), else symbols; kitty terminals were told apart by their settings.
// Bytes that are no part of the answer (keys typed meanwhile) go back to
// the input.
PixelOutput TerminalDisplay::detect_pixel_output() {
  if (!isatty(out_fd_) || !isatty(in_fd_)) return PixelOutput::Symbols;
  write_all(out_fd_, "\x1b[c");
  std::string got;
  constexpr int kAnswerWaitMs = 300;
  size_t answer = std::string::npos;
  for (int waited = 0; waited < kAnswerWaitMs;) {
    struct pollfd p {
      in_fd_, POLLIN, 0
    };
    if (::poll(&p, 1, 20) <= 0) {
      waited += 20;
      continue;
    }
    char c;
    if (::read(in_fd_, &c, 1) != 1) break;
    got += c;
    answer = got.find("\x1b[?");
    if (answer != std::string::npos && c == 'c') break;
  }
  std::string params;
  if (answer != std::string::npos && !got.empty() && got.back() == 'c') {
    params = ";" + got.substr(answer + 3, got.size() - answer - 4) + ";";
    got.erase(answer);
  }
  for (auto it = got.rbegin(); it != got.rend(); ++it) ungetch(static_cast<unsigned char>(*it));
  return params.find(";4;") != std::string::npos ? PixelOutput::Sixel : PixelOutput::Symbols;
}

ChafaPresenter& TerminalDisplay::presenter() {
  if (!presenter_) {
    const PixelOutput protocol = pixels_ == PixelOutput::Auto ? detect_pixel_output() : pixels_;
    // Symbols are laid out on cells of the terminal's shape, at 8 pixels a
    // column, the grain of chafa's symbols.
    CellSize cell = terminal_cell_size(out_fd_);
    if (protocol == PixelOutput::Symbols) cell = {8, 8 * cell.height / cell.width};
    presenter_ = std::make_unique<ChafaPresenter>(protocol, cell, symbol_colours_);
  }
  return *presenter_;
}

void TerminalDisplay::present_graphics(const GraphicsScreen& graphics) {
  if (graphics_ == nullptr) {
    // From the text screen: the cells go, the picture is drawn whole.
    graphics_ = &graphics;
    presenter().invalidate();
    werase(stdscr);
    drawn_valid_ = false;
    screen_current_ = false;
    if (cursor_visibility_ != 0) {
      curs_set(0);
      cursor_visibility_ = 0;
    }
  }
  graphics_ = &graphics;
  if (!suspended_) draw_graphics();
}

void TerminalDisplay::draw_graphics() {
  ChafaPresenter& p = presenter();
  // Sixel and kitty images must end above the last row, where the cursor
  // after them would scroll the terminal.
  const int rows = p.protocol() == PixelOutput::Symbols ? LINES : LINES - 1;
  const PicturePlace place = place_picture(COLS, rows, p.cell());
  if (!(place == place_)) {
    place_ = place;
    p.invalidate();
    werase(stdscr);
  }
  cchar_t cc;
  wchar_t text[2] = {L' ', L'\0'};
  const std::string bytes = p.update(*graphics_, place, [&](int row, int col, const SymbolCell& cell) {
    // The symbols' colours are ANSI numbers, which the PC's swap of red and
    // blue turns into the PC colours of the text screen's pairs.
    const int attribute = (curses_colour(cell.bg) << 4) | curses_colour(cell.fg);
    const Style& s = styles_[attribute & 0x7F];
    text[0] = static_cast<wchar_t>(cell.ch);
    setcchar(&cc, text, s.attr, s.pair, nullptr);
    mvwadd_wch(stdscr, row, col, &cc);
  });
  wrefresh(stdscr);
  if (!bytes.empty()) write_all(out_fd_, bytes.c_str());
}

// Back to the text screen: images removed and every cell drawn again, so
// that the terminal shows exactly the cells.
void TerminalDisplay::leave_graphics() {
  graphics_ = nullptr;
  place_ = {};
  if (presenter_) {
    const std::string erase = presenter_->erase_sequence();
    if (!erase.empty()) write_all(out_fd_, erase.c_str());
  }
  werase(stdscr);
  clearok(curscr, TRUE);
  drawn_valid_ = false;
  screen_current_ = false;
  cursor_visibility_ = -1;
}

void TerminalDisplay::suspend() {
  if (suspended_) return;
  suspended_ = true;
  give_back_terminal();
}

void TerminalDisplay::discard_typed_ahead() {
  queue_.clear();
  std::vector<Key> dropped;
  decoder_.flush(dropped);  // half a key sequence
  if (g_live) flushinp();
  ::tcflush(in_fd_, TCIFLUSH);
}

void TerminalDisplay::resume() {
  if (!suspended_) return;
  suspended_ = false;
  write_all(out_fd_, kMetaEscOn);
  g_live = 1;
  clearok(curscr, TRUE);
  wrefresh(stdscr);  // back into the program's terminal modes, the last screen repainted
  cursor_visibility_ = -1;
  if (graphics_) {
    presenter().invalidate();
    draw_graphics();
    return;
  }
  refresh_screen();
}

// get_wch gave nothing while told to wait: a signal, or the input is gone.
// Gone input would otherwise be a busy loop.
void TerminalDisplay::check_input_alive() {
  struct pollfd p {
    in_fd_, POLLIN, 0
  };
  if (::poll(&p, 1, 0) <= 0) return;
  if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) || ++eof_reads_ > 2)
    throw std::runtime_error("the terminal's input has closed");
}

void TerminalDisplay::pump_keys(const std::function<bool(Key)>& deliver, bool block) {
  if (suspended_) resume();
  bool delivered = false;
  std::vector<Key> keys;
  for (;;) {
    while (!queue_.empty()) {
      if (!deliver(queue_.front())) return;  // the buffer is full: the rest waits
      queue_.pop_front();
      delivered = true;
    }
    // After an Esc, ncurses has already waited its delay: only what is
    // there now can belong to it.
    const bool wait = block && !delivered && !decoder_.esc_pending();
    wtimeout(stdscr, wait ? -1 : 0);
    wint_t wch = 0;
    const int rc = wget_wch(stdscr, &wch);
    keys.clear();
    if (rc == ERR) {
      if (decoder_.esc_pending()) {
        decoder_.flush(keys);
      } else if (wait) {
        check_input_alive();
        continue;
      } else {
        return;
      }
    } else if (rc == KEY_CODE_YES && wch == KEY_RESIZE) {
      after_resize();
      continue;
    } else if (rc == OK && wch == kCtrlBackslash) {
      throw ProgramInterrupted{};
    } else if (!fits()) {
      // The size message stands: nothing typed reaches the program, and
      // Ctrl-C leaves it.
      if (rc == OK && wch == kCtrlC) throw ProgramInterrupted{};
      continue;
    } else {
      eof_reads_ = 0;
      decoder_.feed(rc == KEY_CODE_YES ? TermInput::code(static_cast<int>(wch))
                                       : TermInput::character(static_cast<char32_t>(wch)),
                    keys);
    }
    queue_.insert(queue_.end(), keys.begin(), keys.end());
  }
}

}  // namespace

MonoLook mono_look(uint8_t attribute) {
  const int fg = attribute & 7, bg = (attribute >> 4) & 7;
  MonoLook look;
  if (fg == 0 && bg == 0) {
    look.invisible = true;
    return look;
  }
  look.reverse = fg == 0 && bg == 7;
  look.underline = fg == 1;
  look.intense = (attribute & 0x08) != 0;
  look.blink = (attribute & 0x80) != 0;
  return look;
}

std::unique_ptr<Display> make_terminal_display(Clock& clock, std::FILE* out, std::FILE* in, const char* term,
                                               bool monochrome, PixelOutput pixels) {
  (void)clock;
  return std::make_unique<TerminalDisplay>(out, in, term, monochrome, pixels);
}

std::unique_ptr<Display> make_terminal_display(Clock& clock, const char* term, bool monochrome, PixelOutput pixels) {
  return make_terminal_display(clock, stdout, stdin, term, monochrome, pixels);
}

}  // namespace kelvor::platform
