#include "platform/console_device.h"

#include <string>

namespace kelvor::platform {

namespace {

// DOS's buffered keyboard input holds 127 characters and the CR.
constexpr std::size_t kLineLength = 127;
constexpr char kFileEnd = 26;  // Ctrl-Z

class ConsoleOutput final : public ByteSink {
 public:
  explicit ConsoleOutput(TextScreen& screen) : screen_(screen) {}
  // CR goes back to the start of the row and LF down one, so that a
  // channel's CR LF is one new line as the print model makes it.
  void write(std::string_view bytes) override {
    for (char c : bytes) {
      if (c == '\r') {
        screen_.locate(screen_.row(), 1);
      } else if (c == '\n') {
        screen_.new_line();
      } else {
        screen_.write(std::string_view(&c, 1));
      }
    }
  }

 private:
  TextScreen& screen_;
};

class ConsoleInput final : public ByteSupply {
 public:
  ConsoleInput(Keyboard& keyboard, TextScreen& screen) : keyboard_(keyboard), screen_(screen) {}
  std::string read() override {
    std::string line;
    const bool was_shown = screen_.cursor_shown();
    screen_.show_cursor(true);
    for (;;) {
      const Key key = keyboard_.wait_key();
      if (key.extended()) continue;
      if (key.ch == control::kCarriageReturn) break;
      if (key.ch == control::kBackspace) {
        if (!line.empty()) {
          line.pop_back();
          screen_.erase_back();
        }
      } else if (line.size() < kLineLength &&
                 (key.ch >= control::kFirstPrintable || key.ch == control::kTab || key.ch == kFileEnd)) {
        line += static_cast<char>(key.ch);
        // Ctrl-Z shows as ^Z, as DOS echoed it.
        if (key.ch == kFileEnd) {
          screen_.write("^Z");
        } else {
          screen_.put_glyph(key.ch);
        }
      }
    }
    screen_.show_cursor(was_shown);
    screen_.new_line();
    return line + "\r\n";
  }

 private:
  Keyboard& keyboard_;
  TextScreen& screen_;
};

}  // namespace

std::unique_ptr<ByteSink> console_output(TextScreen& screen) { return std::make_unique<ConsoleOutput>(screen); }

std::unique_ptr<ByteSupply> console_input(Keyboard& keyboard, TextScreen& screen) {
  return std::make_unique<ConsoleInput>(keyboard, screen);
}

}  // namespace kelvor::platform
