/*
 * Hands out keys from the BIOS buffer, showing the screen first and letting the display refill the
 * buffer through type_ahead when it is empty.
 */
#include "platform/keyboard.h"

namespace kelvor::platform {

Keyboard::Keyboard(Machine& machine, TextScreen& screen, Display& display)
    : machine_(machine), screen_(screen), display_(display) {}

bool Keyboard::type_ahead(Key key) { return machine_.key_buffer().push(key.word()); }

std::optional<Key> Keyboard::take() {
  if (auto word = machine_.key_buffer().pop()) return Key::from_word(*word);
  return std::nullopt;
}

Key Keyboard::wait_key() {
  TextView view = screen_.view();
  display_.present(view);
  display_.on_wait_for_key(view);
  // A pump may return without having queued a key; take() must find one below.
  while (machine_.key_buffer().empty()) {
    display_.pump_keys([this](Key k) { return type_ahead(k); }, true);
  }
  return *take();
}

std::optional<Key> Keyboard::poll_key() {
  TextView view = screen_.view();
  display_.present(view);
  if (machine_.key_buffer().empty()) display_.pump_keys([this](Key k) { return type_ahead(k); }, false);
  if (std::optional<Key> key = take()) return key;
  // Reported before the clock moves, with the view taken at the start of the poll.
  display_.on_empty_poll(view);
  machine_.clock().sleep_us(kEmptyPollUs);
  return std::nullopt;
}

}  // namespace kelvor::platform
