// Splitting typed and file lines into the items of one FieldInput statement.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvor::common {

enum class ItemKind { Int16, Int32, Single, Double, Text };

struct FieldValue {
  double number = 0;  // for the numeric kinds (whole kinds already rounded,
                      // Single already rounded to single precision)
  std::string text;   // for Text
};

// A typed line gives exactly kinds.size() items, or nullopt: the caller
// writes "Redo from start" and asks again (too many or too few items, a text
// where a number is asked for, a whole number out of its type's range, a
// number beyond its precision's range, text after a closing quote). An empty
// item is "" or 0, so an empty line answers one item. Pure: nothing is
// assigned until the caller accepts the result.
std::optional<std::vector<FieldValue>> parse_field_line(std::string_view line, std::span<const ItemKind> kinds);

// Bytes of an open text file, for item reading across lines.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual int peek() = 0;  // next byte, or -1 at the end of the file
  virtual int get() = 0;   // takes it; -1 at the end
};

// Bytes held in memory (tests, fuzzing, benchmarks); Ctrl-Z ends them as it
// ends a file.
class TextByteSource final : public ByteSource {
 public:
  explicit TextByteSource(std::string_view text) : text_(text) {}
  int peek() override;
  int get() override;
  // What has not been taken yet.
  std::string_view rest() const { return text_.substr(pos_); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Reads one item from a file: blanks, tabs and line ends before it skipped,
// the end of a line (CR LF, LF or a lone CR) also ends an item, and the comma or line
// end after the item is taken with it, so that a whole-line read goes on
// with the next line. A number item ends at a comma, blank, tab or line end
// and gives the number at its start (0 when none). Byte 26 (Ctrl-Z) ends the
// file. Throws Failure(62) "Input past end of file" when the file ends before
// an item starts, Failure(6) "Overflow" for a number out of its kind's
// range, and Failure(5) for an item longer than the longest line a file
// channel reads.
FieldValue read_file_item(ByteSource& in, ItemKind kind);

// Whole-line input from a file: everything up to the line end (CR LF, LF or
// a lone CR, which is taken and dropped); a last line without a line end is
// a line too. Failure(62) when the file has ended, Failure(5) for a line
// longer than a file channel reads.
std::string read_file_line(ByteSource& in);

}  // namespace kelvor::common
