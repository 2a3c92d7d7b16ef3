#include "editor/document.h"

#include <algorithm>

#include "platform/failure.h"

namespace kelvor::editor {

namespace {
const std::string kEmpty;

[[noreturn]] void out_of_range() { throw platform::Failure(platform::ErrorNumber::SubscriptOutOfRange); }
}  // namespace

Document::Document(TextStore& store) {
  lines_.reserve(kLineLimit + 1);
  for (int i = 0; i <= kLineLimit; ++i) lines_.emplace_back(store);
}

void Document::check_entry(int i) {
  if (i < 1 || i > kLineLimit) out_of_range();
}

const std::string& Document::line(int i) const {
  if (i < 1 || i > kLineLimit) return kEmpty;
  return lines_[i].str();
}

void Document::set_line(int i, std::string_view text) {
  check_entry(i);
  lines_[i] = text;
  if (!text.empty()) high_water_ = std::max(high_water_, i);
}

void Document::set_line_count(int count) {
  if (count < 0 || count > kLineLimit) out_of_range();
  line_count_ = count;
}

void Document::move_line(int from, int to) {
  check_entry(from);
  check_entry(to);
  if (from == to) return;
  if (!lines_[from].empty()) high_water_ = std::max(high_water_, to);
  lines_[to] = std::move(lines_[from]);
}

void Document::empty_lines_from(int first) {
  for (int i = std::max(first, 1); i <= high_water_; ++i) lines_[i].clear();
  if (first <= high_water_) high_water_ = std::max(first - 1, 0);
}

void shift_lines(Document& document, int first, int amount) {
  const int count = document.line_count();
  const int new_count = count + amount;
  if (amount == 0) return;
  // Checked before the first move: lines first..count go to first+amount..new_count.
  if (new_count > Document::kLineLimit || first + amount < 1 || new_count < 0) out_of_range();
  if (amount < 0) {
    for (int i = first; i <= count; ++i) document.move_line(i, i + amount);
  } else {
    for (int i = count; i >= first; --i) document.move_line(i, i + amount);
  }
  document.set_line_count(new_count);
  document.empty_lines_from(new_count + 1);
}

void drop_last_lines(Document& document, int count) {
  const int kept = std::max(document.line_count() - count, 0);
  document.empty_lines_from(kept + 1);
  document.set_line_count(kept);
}

}  // namespace kelvor::editor
