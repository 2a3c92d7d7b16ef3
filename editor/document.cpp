/*
 * Keeps the lines in a fixed array indexed by line number and builds inserting, deleting, pasting,
 * splitting, joining and paragraph filling on a few primitives. Most changes of length go through
 * shift_lines, which moves texts between entries, sets the count and empties what lies above it.
 * The line count says where the document ends, while the high-water mark bounds the entries that
 * may hold text. Limits are checked before lines move, so a document that would grow too long is
 * left in order. Filling collects a paragraph in a buffer, cuts lines off its front and finally
 * writes them over the old ones.
 */
#include "editor/document.h"

#include <algorithm>
#include <cstddef>

#include "editor/blanks.h"
#include "platform/failure.h"

namespace kelvor::editor {

namespace {
// line() returns a reference, so numbers out of range need an object that outlives the call.
const std::string kEmpty;

[[noreturn]] void out_of_range() { throw platform::Failure(platform::ErrorNumber::SubscriptOutOfRange); }
}  // namespace

// All 1501 entries exist from the start, so a line number is its own index and the vector never
// reallocates.
Document::Document(TextStore& store) : store_(store) {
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
  // Raised only after the assignment, so a text that does not fit leaves the mark alone. Empty
  // texts do not raise it.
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
  // Must come before the move, which empties the entry tested here. The mark is never lowered in
  // this function, so it may lie above the last non-empty line.
  if (!lines_[from].empty()) high_water_ = std::max(high_water_, to);
  lines_[to] = std::move(lines_[from]);
}

void Document::empty_lines_from(int first) {
  for (int i = std::max(first, 1); i <= high_water_; ++i) lines_[i].clear();
  // With the mark at 8, first = 5 empties entries 5 to 8 and lowers the mark to 4. The loop needs
  // the old mark, so this comes after it.
  if (first <= high_water_) high_water_ = std::max(first - 1, 0);
}

// When `first` is the count + 1 no line moves, but the count still changes; fill_store relies on
// this at the end of the document.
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

// In a document of 10 lines, at = 5 gives 11 and at = 12 gives 12.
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
  // Columns count from 1 and both ends belong to the block: columns 3 to 5 give start 2 and width
  // 3, so "abcd" yields "cd".
  const std::size_t start = static_cast<std::size_t>(first_column - 1);
  const std::size_t width = static_cast<std::size_t>(last_column - first_column + 1);
  for (int i = first_line; i <= last_line; ++i) {
    const std::string& line = document.line(i);
    // std::string::substr throws when the start lies beyond the end, hence the test for short
    // lines.
    copy.push_back(start < line.size() ? line.substr(start, width) : std::string());
  }
  return copy;
}

void paste_lines(Document& document, int at, int column, const std::vector<std::string>& copy, PasteManner manner) {
  const int k = static_cast<int>(copy.size());
  const int last = at + k - 1;
  // Beyond the last line there is nothing to push down, so an insert there writes like an overlay.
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
    // At column 5 with a longest copy line of 3, start is 4 and the line is padded to 8, one blank
    // more than the copy needs. The padding also guarantees that `start` lies within the line for
    // replace().
    if (line.size() < start + 1 + widest) line.resize(start + 1 + widest, ' ');
    line.replace(start, copy[i].size(), copy[i]);
    document.set_line(at + i, line);
  }
}

void drop_last_lines(Document& document, int count) {
  // A count larger than the document keeps 0 lines.
  const int kept = std::max(document.line_count() - count, 0);
  document.empty_lines_from(kept + 1);
  document.set_line_count(kept);
}

void split_line(Document& document, int line, std::string_view row, int column) {
  // Checked here as well as in insert_line, whose own check would come only after `line` had been
  // cut.
  if (line < 1 || count_after_insert(document, line + 1) > Document::kLineLimit) out_of_range();
  // Column 5 of "abcdefg" cuts after 4 characters, into "abcd" and "efg". A column behind the
  // row's end opens an empty line.
  const std::size_t cut = std::min(static_cast<std::size_t>(std::max(column - 1, 0)), row.size());
  // `row` is read again after this, so it must not be a view of this line's own text.
  document.set_line(line, row.substr(0, cut));
  insert_line(document, line + 1, row.substr(cut));
}

JoinOutcome join_to_line_above(Document& document, int line, int line_length) {
  // Copies, because set_line replaces the texts while both are still needed.
  const std::string above = document.line(line - 1);
  const std::string current = document.line(line);
  const int a = static_cast<int>(above.size());
  const int b = static_cast<int>(current.size());
  if (a + b < line_length) {
    document.set_line(line - 1, above + current);
    delete_lines(document, line, 1);
    return JoinOutcome::Joined;
  }
  // The last blank within the room left behind the line above ends the
  // piece that moves.
  int q = 0;
  // With a line length of 60 and 55 characters above, 5 columns are free. In "the quick brown" the
  // search goes back from position 5 to the blank at 4, so "the " moves up and "quick brown"
  // stays. With no room, or no blank within it, q stays 0.
  for (int at = std::min(line_length - a, b); at >= 1 && q == 0; --at)
    if (current[at - 1] == ' ') q = at;
  if (q == 0) return JoinOutcome::NothingMoved;
  document.set_line(line - 1, above + current.substr(0, q));
  document.set_line(line, current.substr(q));
  return JoinOutcome::WordsMoved;
}

void delete_lines(Document& document, int first, int count) {
  if (count <= 0) return;
  const int last = document.line_count();
  if (last - first < count) {
    for (int i = first; i <= last; ++i) document.set_line(i, {});
    document.set_line_count(first - 1);
  } else {
    shift_lines(document, first + count, -count);
  }
}

namespace {
constexpr std::size_t kFillBufferSize = 255;
constexpr int kWidestFilledLine = 78;
constexpr std::size_t kFillOutputLines = 100;
constexpr int kParagraphLines = 100;

// The blank test comes first, so front() is never called on an empty line. A "." or "@" counts
// only in the first column.
bool ends_paragraph(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos || line.front() == '.' || line.front() == '@';
}

// The joined text not yet cut into lines, and the lines cut off it; both
// are texts of the store while the fill runs.
class Fill {
 public:
  // With line length 60 and margin 10 the usable width is 51 and the break column 52: the extra
  // column lets the blank behind a word that exactly fills the width serve as the cut.
  Fill(TextStore& store, int line_length, int margin)
      : store_(store),
        buffer_(store),
        line_length_(line_length),
        usable_width_(line_length - margin + 1),
        break_column_(std::min(line_length - margin + 2, kWidestFilledLine)) {}

  bool too_long() const {
    const int length = static_cast<int>(buffer_.size());
    return length > usable_width_ || length > kWidestFilledLine;
  }
  // Cuts lines off the buffer until the taken text fits behind it; false
  // when it cannot.
  bool make_room_for(std::string_view taken) {
    while (buffer_.size() + taken.size() > kFillBufferSize)
      if (!fill_break()) return false;
    return true;
  }
  void append(std::string_view taken) { buffer_ = buffer_.str() + std::string(taken); }
  void cut_while_too_long() {
    while (too_long())
      if (!fill_break()) return;
  }

  // Cuts one line off the front of the buffer, at its last blank up to the
  // break column, else after the line length; false (nothing cut) once the
  // output holds 100 lines.
  bool fill_break() {
    if (output_.size() >= kFillOutputLines || buffer_.empty()) return false;
    const std::string& text = buffer_.str();
    // Used when no blank is found, which splits a long word.
    std::size_t cut = static_cast<std::size_t>(line_length_);
    for (int b = std::min(break_column_, static_cast<int>(text.size())); b >= 1; --b) {
      if (text[b - 1] == ' ') {
        // The blank stays at the end of the line cut off, so the buffer goes on with the next
        // word.
        cut = static_cast<std::size_t>(b);
        break;
      }
    }
    cut = std::min(cut, text.size());
    // `text` refers to the buffer itself, so the line is taken out before the buffer is
    // reassigned.
    output_.emplace_back(store_, std::string_view(text).substr(0, cut));
    buffer_ = std::string_view(text).substr(cut);
    return true;
  }

  // The rest of the buffer as the last line.
  void finish() {
    if (!buffer_.empty()) output_.emplace_back(store_, buffer_.str());
  }

  // The output in place of the paragraph's lines first to end - 1.
  void fill_store(Document& document, int first, int end) const {
    const int lines = static_cast<int>(output_.size());
    if (lines != end - first) shift_lines(document, end, lines - (end - first));
    for (int j = 0; j < lines; ++j) document.set_line(first + j, output_[j]);
  }

 private:
  TextStore& store_;
  StoredText buffer_;
  std::vector<StoredText> output_;
  int line_length_;
  int usable_width_;
  int break_column_;
};
}  // namespace

// `end` is always one past the last line taken. When `first` itself ends a paragraph, nothing is
// taken and the document stays as it is.
void fill_paragraph(Document& document, int first, int line_length, int margin) {
  Fill fill(document.store(), line_length, margin);
  int end = first;
  for (; end <= document.line_count(); ++end) {
    const std::string& line = document.line(end);
    if (ends_paragraph(line) || end - first == kParagraphLines) break;
    const std::string text = trimmed(line);
    // The added blank separates the last word from the next line's first and gives fill_break a
    // place to cut.
    const std::string taken = text + " ";
    // With the output full, the paragraph ends before the line that finds
    // no room, or after the one that needs a cut.
    if (!fill.make_room_for(taken)) break;
    document.set_line(end, text);
    fill.append(taken);
    if (fill.too_long() && !fill.fill_break()) {
      // This line is already in the buffer, so it must count as part of the paragraph; otherwise
      // fill_store would leave it standing after the filled text.
      ++end;
      break;
    }
  }
  // The loop cuts at most once for each line it takes after making room, so the buffer may still
  // hold several lines' worth here.
  fill.cut_while_too_long();
  fill.finish();
  fill.fill_store(document, first, end);
}

}  // namespace kelvor::editor
