// libFuzzer target: any bytes as the two files the wizard reads at its
// start, kinds.cre and CREATE.INI. Every user type read writes back as a
// kinds.cre line that reads as the same type; CREATE.INI never gives more
// than its eight key texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "authoring/create_setup_file.h"
#include "authoring/tutorial_type.h"
#include "common/field_items.h"
#include "platform/failure.h"

using namespace kelvor;

namespace {

// A description that a kinds.cre line can hold between its quotes.
bool writable(const std::string& text) {
  for (char c : text)
    if (c == '"' || c == '\r' || c == '\n' || c == 26) return false;
  return true;
}

void read_kinds(std::string_view bytes) {
  common::TextByteSource in(bytes);
  for (int entries = 0; in.peek() >= 0 && entries < authoring::kUserTypes; ++entries) {
    authoring::UserType entry;
    try {
      entry = authoring::read_user_type(in);
    } catch (const platform::Failure&) {
      return;  // the wizard's error report takes it
    }
    if (!writable(entry.description)) continue;
    const std::string line = authoring::kinds_line(entry.description, entry.type) + "\r\n";
    common::TextByteSource again(line);
    authoring::UserType back = authoring::read_user_type(again);
    if (back.description != entry.description || !(back.type == entry.type)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  read_kinds(bytes);
  common::TextByteSource in(bytes);
  authoring::CreateSetupFile file;
  authoring::read_create_setup_file(in, file);
  if (file.key_count < 0 || file.key_count > static_cast<int>(file.key_texts.size())) std::abort();
  return 0;
}
