// The program's side of the keyboard: every key passes through the BIOS
// keyboard buffer, filled by the display.
#pragma once
#include <optional>

#include "platform/display.h"
#include "platform/keys.h"
#include "platform/machine.h"
#include "platform/text_screen.h"

namespace kelvor::platform {

class Keyboard {
 public:
  Keyboard(Machine& machine, TextScreen& screen, Display& display);

  // Waits for the next key (the screen is shown first).
  Key wait_key();
  // The next key if one is there (INKEY$), without waiting. A poll that
  // finds none lets 1 ms of machine time pass, so a polling loop moves the
  // clock on.
  std::optional<Key> poll_key();
  static constexpr int64_t kEmptyPollUs = 1000;
  // Puts a key into the BIOS buffer, as if typed; false when it is full.
  bool type_ahead(Key key);

 private:
  std::optional<Key> take();

  Machine& machine_;
  TextScreen& screen_;
  Display& display_;
};

}  // namespace kelvor::platform
