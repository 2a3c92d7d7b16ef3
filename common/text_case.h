// Letter case as the PC's upper-casing did it: only the letters a to z.
#pragma once
#include <string>
#include <string_view>

namespace kelvor::common {

inline std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace kelvor::common
