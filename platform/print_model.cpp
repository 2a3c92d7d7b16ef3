#include "platform/print_model.h"

#include <string>

namespace kelvor::platform {

void PrintTarget::print_item(std::string_view text) {
  int col = column();
  if (col > 1 && col - 1 + static_cast<int>(text.size()) > width()) end_line();
  put_text(text);
}

void PrintTarget::print_line(std::string_view text) {
  if (!text.empty()) print_item(text);
  end_line();
}

void PrintTarget::next_zone() {
  int col = column();
  int next = ((col - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  // A zone is used only while the whole of it still fits in the line.
  if (next + kZoneWidth - 1 > width()) {
    end_line();
    return;
  }
  put_text(std::string(next - col, ' '));
}

void PrintTarget::move_to_column(int n) {
  if (n < 1) n = 1;
  if (column() > n) end_line();
  int col = column();
  if (n > col) put_text(std::string(n - col, ' '));
}

}  // namespace kelvor::platform
