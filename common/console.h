// The program's side of the text screen and the keyboard: ordinary print
// output with print positions, whole-line input and FieldInput.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/field_items.h"
#include "platform/pc.h"
#include "platform/print_model.h"

namespace kelvor::common {

// The screen as a print target: items wrap at the last column (80, or 40 on
// a 40-column graphics screen) and scroll at the last row.
class ScreenTarget final : public platform::PrintTarget {
 public:
  explicit ScreenTarget(platform::TextScreen& screen) : screen_(screen) {}
  int column() const override { return screen_.col(); }
  int width() const override { return screen_.cols(); }
  void put_text(std::string_view text) override { screen_.write(text); }
  void end_line() override { screen_.new_line(); }

 private:
  platform::TextScreen& screen_;
};

struct LineInputOptions {
  bool echo = true;           // false for passwords: nothing typed is shown
  bool stay_on_line = false;  // true: the cursor stays behind the text at Enter
};

class Console {
 public:
  // Longest line the keyboard input takes, as the PC's line input did.
  static constexpr size_t kMaxInputLine = 255;

  explicit Console(platform::Pc& pc);

  platform::Pc& pc() { return pc_; }
  platform::TextScreen& screen() { return pc_.screen(); }
  platform::PrintTarget& target() { return target_; }

  // Ordinary print output.
  void print(std::string_view text) { target_.print_item(text); }
  void print_line(std::string_view text = {}) { target_.print_line(text); }
  void print_int(int64_t value);  // in print form: " 3 ", "-1 "
  void next_zone() { target_.next_zone(); }
  void move_to_column(int col) { target_.move_to_column(col); }

  void locate(int row, int col) { screen().locate(row, col); }
  void colour(int foreground, int background) { screen().colour(foreground, background); }
  void cls() { screen().cls(); }
  void show_cursor(bool shown) { screen().show_cursor(shown); }
  // A title on a row, at column (80 - length) / 2 rounded half to even.
  void centre(int row, std::string_view text);

  // Whole-line input: everything typed up to Enter, no prompt of its own.
  std::string input_line(LineInputOptions options = {});
  // FieldInput at the keyboard: "? " behind what was written, "Redo from
  // start" until a line gives exactly the items asked for.
  std::vector<FieldValue> input_items(std::span<const ItemKind> kinds);
  int16_t input_int16();
  std::string input_text();

  platform::Key wait_key() { return pc_.keyboard().wait_key(); }
  std::optional<platform::Key> inkey() { return pc_.keyboard().poll_key(); }

 private:
  platform::Pc& pc_;
  ScreenTarget target_;
};

// Column at which a text of this length stands centred in 80 columns.
int centred_column(size_t length);

}  // namespace kelvor::common
