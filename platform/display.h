// Where the virtual PC's screen is shown and its keys come from: a real
// terminal, or a headless display that plays a key script and keeps dumps.
#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "platform/keys.h"

namespace kelvor::platform {

class GraphicsScreen;

// How a terminal shows graphics screens: chosen for the terminal (`Auto`), or
// named.
enum class PixelOutput { Auto, Sixel, Kitty, Symbols };

// What a display reads to draw the screen.
struct TextView {
  const uint8_t* cells = nullptr;  // 80x25 pairs of character and attribute
  int cursor_row = 1;              // 1-based
  int cursor_col = 1;
  bool cursor_shown = false;
  // In a graphics mode, the screen to show instead of the cells.
  const GraphicsScreen* graphics = nullptr;
};

// The headless display throws this when a program waits for a key after the
// key script is used up.
class KeysExhausted : public std::runtime_error {
 public:
  KeysExhausted() : std::runtime_error("keys exhausted") {}
};

// The user left the program at once from the terminal (Ctrl-\ anywhere, the
// PC's Ctrl-Break; Ctrl-C at the size message): its files are closed and
// the process ends with status 130, as after an interrupt.
struct ProgramInterrupted {};

// A terminal that the display cannot drive (TERM=dumb, an unknown type):
// the program refuses to start.
class TerminalUnusable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class HeadlessDisplay;

class Display {
 public:
  virtual ~Display() = default;

  // Brings what the user sees up to the text screen.
  virtual void present(const TextView& view) = 0;

  // Hands available keys to `deliver`, which puts them into the BIOS
  // keyboard buffer and returns false when it is full. With `block`, waits
  // until at least one key has been handed over.
  virtual void pump_keys(const std::function<bool(Key)>& deliver, bool block) = 0;

  // Called each time the program waits for a key (before pump_keys).
  virtual void on_wait_for_key(const TextView&) {}
  // Called when a timed wait begins: a pause, a sound the program waits for.
  virtual void on_timed_wait(const TextView&) {}
  // Called when a poll of the keyboard found no key, before the millisecond
  // that such a poll costs passes.
  virtual void on_empty_poll(const TextView&) {}

  // The program ends (or stops for good): a last look at the screen.
  virtual void on_end(const TextView&) {}

  // The program has ended and the command interpreter has taken the
  // command line left typed ahead: keys still waiting in the terminal are
  // dropped, as DOS lost keys that did not fit its buffer, so that none
  // reaches the host's shell.
  virtual void discard_typed_ahead() {}

  // Gives the terminal back to the shell (a child program, or the end).
  virtual void suspend() {}
  virtual void resume() {}

  // The display of a headless run (whose key script and dumps a program
  // hands on to one it starts), or nullptr.
  virtual HeadlessDisplay* headless() { return nullptr; }
};

}  // namespace kelvor::platform
