// Letter case as the PC's upper-casing did it: only the letters a to z.
#pragma once
#include <string>
#include <string_view>

namespace kelvor::common {

inline char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper(c);
  return out;
}

}  // namespace kelvor::common
