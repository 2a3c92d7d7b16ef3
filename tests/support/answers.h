// Key scripts that read as what the user types: answers({"5", "x2", "lesson"})
// types each answer as it stands (a brace is a brace) and ends it with Enter.
// Other keys join in as key-script text: answers({"1", "t"}) + "{Esc}y".
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace kelvor::test {

inline std::string answers(std::initializer_list<std::string_view> typed) {
  std::string script;
  for (std::string_view answer : typed) {
    for (char c : answer) script += c == '{' ? std::string_view("{{") : std::string_view(&c, 1);
    script += "{Enter}";
  }
  return script;
}

// n copies of a key-script piece.
inline std::string times(int n, const std::string& piece) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

}  // namespace kelvor::test
