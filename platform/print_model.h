// Print positions, the same on the screen, the printer and a text file:
// print zones every 14 columns, a text that does not fit the rest of a line
// that is not empty begins a new line, and moves to a column.
#pragma once
#include <string_view>

namespace kelvor::platform {

class PrintTarget {
 public:
  static constexpr int kZoneWidth = 14;

  virtual ~PrintTarget() = default;

  // The column the next character goes to (1-based; width + 1 after a full line).
  virtual int column() const = 0;
  virtual int width() const { return 80; }
  // Writes characters as they stand (the device wraps as it does).
  virtual void put_text(std::string_view text) = 0;
  // Ends the line (CR LF on the printer and in files).
  virtual void end_line() = 0;

  // One print item: begins a new line first when it does not fit the rest
  // of a line that is not empty.
  void print_item(std::string_view text);
  // Ends the line after the items.
  void print_line(std::string_view text = {});
  // Moves to the next print zone; past the last zone that fits, ends the line.
  void next_zone();
  // Writes blanks up to column n, first ending the line when already beyond it.
  void move_to_column(int n);
};

}  // namespace kelvor::platform
