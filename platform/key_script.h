// Key scripts for headless runs: bytes stand for themselves, names in braces
// for the other keys ({Enter}, {F1}, {A-x}, {wait N}, ...), "{{" for a brace,
// and {key HHHH} for any key word in hex (scan code, then character).
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace kelvor::platform {

struct ScriptKey {
  Key key;
  int64_t wait_us = 0;  // virtual time that passes before this key is available
};

class KeyScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Line ends in the script are ignored. Text bytes are taken as UTF-8 and
// mapped to code page 437; a byte that is not valid UTF-8 stands for itself.
std::vector<ScriptKey> parse_key_script(std::string_view script);

// The script that parse_key_script reads back as `keys`, waits included:
// how the keys a program has not used are handed to one it starts.
std::string key_script_text(const std::vector<ScriptKey>& keys);

}  // namespace kelvor::platform
