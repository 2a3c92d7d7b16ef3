// A text's leading and trailing blanks, which the editor's rows and lines
// gain and lose: a row read from the screen always has 79 columns.
#pragma once
#include <string>
#include <string_view>

namespace kelvor::editor {

// A text without its trailing blanks.
inline std::string right_trimmed(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

// A text without its leading and trailing blanks.
inline std::string trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string() : right_trimmed(text.substr(start));
}

// A row's text length: its length without trailing blanks.
inline int text_length(std::string_view row) { return static_cast<int>(right_trimmed(row).size()); }

}  // namespace kelvor::editor
