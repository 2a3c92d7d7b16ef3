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

int count_after_insert(const Document& document, int at) {
  return at <= document.line_count() ? document.line_count() + 1 : at;
}

void insert_line(Document& document, int at, std::string_view text) {
  if (count_after_insert(document, at) > Document::kLineLimit) out_of_range();
  if (at <= document.line_count()) {
    shift_lines(document, at, 1);
  } else {
    document.set_line_count(at);
  }
  document.set_line(at, text);
}

std::vector<std::string> block_copy(const Document& document, int first_line, int last_line, int first_column,
                                    int last_column) {
  std::vector<std::string> copy;
  const std::size_t start = static_cast<std::size_t>(first_column - 1);
  const std::size_t width = static_cast<std::size_t>(last_column - first_column + 1);
  for (int i = first_line; i <= last_line; ++i) {
    const std::string& line = document.line(i);
    copy.push_back(start < line.size() ? line.substr(start, width) : std::string());
  }
  return copy;
}

void paste_lines(Document& document, int at, int column, const std::vector<std::string>& copy, PasteManner manner) {
  const int k = static_cast<int>(copy.size());
  const int last = at + k - 1;
  const bool opens_lines = manner == PasteManner::Insert && at <= document.line_count();
  const int new_count = opens_lines ? document.line_count() + k : std::max(document.line_count(), last);
  if (new_count > Document::kLineLimit) out_of_range();
  if (opens_lines) shift_lines(document, at, k);
  if (last > document.line_count()) document.set_line_count(last);
  std::size_t widest = 0;
  for (const std::string& line : copy) widest = std::max(widest, line.size());
  const std::size_t start = static_cast<std::size_t>(column - 1);
  for (int i = 0; i < k; ++i) {
    std::string line = document.line(at + i);
    if (line.size() < start + 1 + widest) line.resize(start + 1 + widest, ' ');
    line.replace(start, copy[i].size(), copy[i]);
    document.set_line(at + i, line);
  }
}

void drop_last_lines(Document& document, int count) {
  const int kept = std::max(document.line_count() - count, 0);
  document.empty_lines_from(kept + 1);
  document.set_line_count(kept);
}

}  // namespace kelvor::editor
