#include "common/field_items.h"

#include "common/number_read.h"
#include "common/rounding.h"
#include "platform/failure.h"
#include "platform/file_channel.h"

namespace kelvor::common {

namespace {

constexpr int kFileEndByte = 26;  // Ctrl-Z

bool is_file_end(int c) { return c < 0 || c == kFileEndByte; }

// An item is part of a line: one longer than the longest line a channel
// reads is refused as that line would be.
void keep_byte(std::string& text, int c) {
  if (text.size() >= platform::FileChannel::kLongestLine)
    throw platform::Failure(platform::ErrorNumber::IllegalFunctionCall);
  text += static_cast<char>(c);
}

// Value of a number item (already known to read as a number, or empty) for
// its kind; nullopt when it lies outside the kind's range.
std::optional<double> number_for_kind(std::string_view number, ItemKind kind) {
  if (number.empty()) return 0.0;
  std::optional<double> value = number_value(number, kind == ItemKind::Single);
  if (!value) return std::nullopt;
  if (kind == ItemKind::Int16 || kind == ItemKind::Int32) {
    double low = kind == ItemKind::Int16 ? -32768.0 : -2147483648.0;
    double high = kind == ItemKind::Int16 ? 32767.0 : 2147483647.0;
    double whole = round_half_even(*value) + 0.0;  // no negative zero
    if (!(whole >= low && whole <= high)) return std::nullopt;
    return whole;
  }
  return *value;
}

std::string_view strip_trailing(std::string_view text, std::string_view blanks) {
  std::size_t end = text.find_last_not_of(blanks);
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// Takes a line end when one stands next: CR LF, LF or a lone CR.
void take_line_end(ByteSource& in) {
  if (in.peek() == '\r') {
    in.get();
    if (in.peek() == '\n') in.get();
  } else if (in.peek() == '\n') {
    in.get();
  }
}

enum class TextEnd { Quote, Comma, LineEnd, FileEnd };

// Text bytes up to the closing quote (quoted) or comma (unquoted), a line
// end (CR LF, LF or a lone CR, as whole-line reads take them), or the end
// of the file; the bytes that end the text are taken.
TextEnd read_text(ByteSource& in, std::string& text, bool quoted) {
  for (;;) {
    int c = in.peek();
    if (is_file_end(c)) return TextEnd::FileEnd;
    if (c == '\r' || c == '\n') {
      take_line_end(in);
      return TextEnd::LineEnd;
    }
    in.get();
    if (quoted && c == '"') return TextEnd::Quote;
    if (!quoted && c == ',') return TextEnd::Comma;
    keep_byte(text, c);
  }
}

}  // namespace

int TextByteSource::peek() {
  if (pos_ >= text_.size()) return -1;
  int c = static_cast<unsigned char>(text_[pos_]);
  return c == kFileEndByte ? -1 : c;
}

int TextByteSource::get() {
  int c = peek();
  if (c >= 0) ++pos_;
  return c;
}

std::optional<std::vector<FieldValue>> parse_field_line(std::string_view line, std::span<const ItemKind> kinds) {
  std::vector<FieldValue> values;
  const std::size_t n = line.size();
  std::size_t pos = 0;
  for (;;) {
    while (pos < n && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\n')) ++pos;
    if (values.size() == kinds.size()) {
      // An item stands here (the first, or the one after a comma) but none is asked for.
      if (kinds.empty() && pos == n) return values;
      return std::nullopt;
    }
    ItemKind kind = kinds[values.size()];
    FieldValue value;
    if (pos < n && line[pos] == '"') {
      if (kind != ItemKind::Text) return std::nullopt;
      std::size_t close = line.find('"', pos + 1);
      if (close == std::string_view::npos) {
        value.text = line.substr(pos + 1);
        pos = n;
      } else {
        value.text = line.substr(pos + 1, close - pos - 1);
        pos = close + 1;
        while (pos < n && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        if (pos < n && line[pos] != ',') return std::nullopt;
      }
    } else {
      std::size_t end = line.find(',', pos);
      if (end == std::string_view::npos) end = n;
      std::string_view item = line.substr(pos, end - pos);
      pos = end;
      if (kind == ItemKind::Text) {
        value.text = strip_trailing(item, " ");
      } else {
        item = strip_trailing(item, " \t");
        if (scan_number(item) != item.size()) return std::nullopt;
        std::optional<double> number = number_for_kind(item, kind);
        if (!number) return std::nullopt;
        value.number = *number;
      }
    }
    values.push_back(std::move(value));
    if (pos >= n) break;
    ++pos;  // the comma
  }
  if (values.size() != kinds.size()) return std::nullopt;
  return values;
}

FieldValue read_file_item(ByteSource& in, ItemKind kind) {
  int c = in.peek();
  for (; c == ' ' || c == '\t' || c == '\r' || c == '\n'; c = in.peek()) in.get();
  if (is_file_end(c)) throw platform::Failure(platform::ErrorNumber::InputPastEnd);

  FieldValue value;
  if (kind == ItemKind::Text) {
    if (c == '"') {
      in.get();
      if (read_text(in, value.text, true) == TextEnd::Quote) {
        // Whatever stands between the closing quote and the separator is dropped.
        for (c = in.peek(); !is_file_end(c) && c != ',' && c != '\r' && c != '\n'; c = in.peek()) in.get();
        if (c == ',') {
          in.get();
        } else {
          take_line_end(in);
        }
      }
    } else {
      read_text(in, value.text, false);
      value.text = std::string(strip_trailing(value.text, " "));
    }
    return value;
  }

  std::string item;
  for (; !is_file_end(c) && c != ',' && c != ' ' && c != '\t' && c != '\r' && c != '\n'; c = in.peek()) {
    keep_byte(item, in.get());
  }
  while (in.peek() == ' ' || in.peek() == '\t') in.get();
  if (in.peek() == ',') {
    in.get();
  } else {
    take_line_end(in);
  }
  std::optional<double> number = number_for_kind(std::string_view(item).substr(0, scan_number(item)), kind);
  if (!number) throw platform::Failure(platform::ErrorNumber::Overflow);
  value.number = *number;
  return value;
}

std::string read_file_line(ByteSource& in) {
  if (is_file_end(in.peek())) throw platform::Failure(platform::ErrorNumber::InputPastEnd);
  std::string line;
  for (int c = in.peek(); !is_file_end(c) && c != '\r' && c != '\n'; c = in.peek()) keep_byte(line, in.get());
  take_line_end(in);
  return line;
}

}  // namespace kelvor::common
