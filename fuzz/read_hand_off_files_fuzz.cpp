// libFuzzer target: any bytes as ZOLPAD's ZOLPASS.ORV and as its
// ZOLKEYS.DAT. A PassFile read writes back as one that reads the same; an
// ALT-key line gives a key name without blanks at its ends, without "="
// and without lower-case letters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/field_items.h"
#include "editor/hand_off_files.h"
#include "platform/failure.h"

using namespace kelvor;

namespace {

// Lines that a PassFile line can hold as they are.
bool writable(const std::string& line) {
  for (char c : line)
    if (c == '\r' || c == '\n' || c == 26) return false;
  return true;
}

void read_pass(std::string_view bytes) {
  common::TextByteSource in(bytes);
  editor::PassState state;
  try {
    state = editor::read_pass_file(in);
  } catch (const platform::Failure&) {
    return;  // the start's trap reports it
  }
  if (!writable(state.file_name)) return;
  for (const std::string& line : state.copy_lines)
    if (!writable(line)) return;
  const std::string text = editor::pass_file_text(state);
  common::TextByteSource again(text);
  const editor::PassState back = editor::read_pass_file(again);
  if (back.file_name != state.file_name || back.view_offset != state.view_offset ||
      back.cursor_row != state.cursor_row || back.copy_lines != state.copy_lines)
    std::abort();
}

void read_alt_keys(std::string_view bytes) {
  common::TextByteSource in(bytes);
  for (;;) {
    std::string line;
    try {
      line = common::read_file_line(in);
    } catch (const platform::Failure&) {
      return;
    }
    const auto assignment = editor::parse_alt_keys_line(line);
    if (!assignment) continue;
    const std::string& name = assignment->key_name;
    if (name.find('=') != std::string::npos) std::abort();
    if (!name.empty() && (name.front() == ' ' || name.back() == ' ')) std::abort();
    for (char c : name)
      if (c >= 'a' && c <= 'z') std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  read_pass(bytes);
  read_alt_keys(bytes);
  return 0;
}
