// The script being edited: entries 0 to 1500, the document being lines 1 to
// the line count. Entry 0 is never written and reads as the empty line
// above line 1. Every line is a text of the editor's text store. Nothing
// here touches the screen.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "editor/text_store.h"

namespace kelvor::editor {

class Document {
 public:
  static constexpr int kLineLimit = 1500;  // the number of the last entry

  explicit Document(TextStore& store);

  // The store every line is charged to.
  TextStore& store() const { return store_; }

  // Any line number; entries beyond the limit (the view may lie there) and
  // below 1 read as empty lines.
  const std::string& line(int i) const;
  // Lines 1 to the limit; any other entry is Failure(9). A text that no
  // longer fits the store is Failure(14), the line unchanged.
  void set_line(int i, std::string_view text);

  int line_count() const { return line_count_; }
  // 0 to the limit, else Failure(9). Entries above the count are not
  // emptied here.
  void set_line_count(int count);

  // The highest entry ever written: entries above it are empty, so work on
  // "every line up to 1500" stops there.
  int high_water() const { return high_water_; }

  // Line `to` takes line `from`'s text, which becomes empty; both within
  // 1 to the limit. No store space is needed.
  void move_line(int from, int to);
  // Empties entries first to the high-water mark.
  void empty_lines_from(int first);

 private:
  static void check_entry(int i);

  TextStore& store_;
  std::vector<StoredText> lines_;
  int line_count_ = 0;
  int high_water_ = 0;
};

// Moves lines f to the line count by d (not 0): up when d is negative, down
// when positive; the line count changes by d and every entry above the new
// count is emptied. A shift that would carry a line past entry 1500 (or
// above entry 1) is Failure(9) before any line moves.
void shift_lines(Document& document, int first, int amount);

// The line count that insert_line(document, at, ...) leaves.
int count_after_insert(const Document& document, int at);
// Opens line `at` holding `text`: lines at to the line count move down by
// one and the count goes up by one; an `at` beyond the count takes the count
// to it. Failure(9) before any line moves when that passes entry 1500.
void insert_line(Document& document, int at, std::string_view text);

// The rectangle of lines first_line to last_line and columns first_column
// to last_column: one text per line, cut where the line ends (empty when it
// ends before the rectangle).
std::vector<std::string> block_copy(const Document& document, int first_line, int last_line, int first_column,
                                    int last_column);

enum class PasteManner {
  Insert,   // new lines are opened at the place first
  Overlay,  // the copy is written over the lines there
};
// Writes the copy lines from line `at`, column `column` on: each line is
// first padded with blanks to column + the longest copy line's length, then
// the copy line replaces as many of its characters from the column on. The
// count reaches the last line written. Failure(9) before any line moves
// when that passes entry 1500.
void paste_lines(Document& document, int at, int column, const std::vector<std::string>& copy, PasteManner manner);

// The out-of-memory recovery: the last `count` lines become empty and the
// line count goes down by `count`, never below 0.
void drop_last_lines(Document& document, int count);

// Enter: `line` keeps the row's characters before `column` as they stand;
// a new line after it takes the rest, blanks included (insert_line at
// line + 1). Failure(9) before any line changes when the count would pass
// 1500.
void split_line(Document& document, int line, std::string_view row, int column);

// Backspace at the margin of `line` (below line 1): when both lines fit in
// less than the line length, the line joins the end of the line above and
// is deleted; otherwise the leading whole words that fit behind the line
// above move up, each piece with the blank after it.
enum class JoinOutcome { Joined, WordsMoved, NothingMoved };
JoinOutcome join_to_line_above(Document& document, int line, int line_length);

// `count` lines from `first` are deleted: the lines below move up. A
// deletion that reaches the end of the document empties the lines from
// `first` on and leaves the count at first - 1, also when `first` lies
// beyond the end.
void delete_lines(Document& document, int first, int count);

// The paragraph from `first` (up to an empty or blank line, a line that
// begins with "." or "@", or 100 lines) is joined and cut anew at blanks to
// fit the columns from the margin to the line length (at most 78); each
// line loses its leading and trailing blanks first, also when the fill
// then fails. A paragraph whose filled form needs more than 100 lines
// ends where the 100th is full, and what is left of it becomes one more
// line.
void fill_paragraph(Document& document, int first, int line_length, int margin);

}  // namespace kelvor::editor
