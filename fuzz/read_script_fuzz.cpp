// libFuzzer target: any bytes as a script, read as the editor's load reads
// one: the first line tested for the EncodedFile header, then every line
// (decoded with the header's key when there is one) taken into a document
// until 1500 lines or the text store's end. Every document line must be at
// most 79 characters and, when shorter, end in no blank; a decoded line must
// be what decoding it whole and trimming gives; a plain document written out
// and read again must give the same lines (trimmed once more where a cut
// left blanks at the end).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/document.h"
#include "editor/script_file.h"
#include "editor/text_store.h"
#include "encoder/encoded_file.h"
#include "platform/failure.h"

using namespace kelvor;

namespace {

void require(bool ok) {
  if (!ok) __builtin_trap();
}

// The header's key, or nothing for a plain script; false for a header that
// cannot be read (the load's "not found").
bool key_of(std::string_view bytes, std::optional<int16_t>& key) {
  editor::MemoryScriptLines lines(bytes);
  std::string_view first;
  if (!lines.next(first)) return false;
  try {
    key = editor::header_key_of(first);
  } catch (const platform::Failure&) {
    return false;
  }
  return true;
}

void check_lines(const editor::Document& document, const std::vector<std::string_view>& source,
                 std::optional<int16_t> key) {
  require(document.line_count() <= editor::Document::kLineLimit);
  for (int i = 1; i <= document.line_count(); ++i) {
    const std::string& line = document.line(i);
    require(line.size() <= editor::kLongestLoadedLine);
    require(line.size() == editor::kLongestLoadedLine || line.empty() || line.back() != ' ');
    if (key) {
      const std::string whole = encoder::text_unpack(source[static_cast<std::size_t>(i)], *key);
      require(line == editor::loaded_line(whole));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::optional<int16_t> key;
  if (!key_of(bytes, key)) return 0;
  editor::TextStore store;
  editor::Document document(store);
  editor::MemoryScriptLines lines(bytes);
  if (key) {
    std::string_view header;
    lines.next(header);
  }
  try {
    editor::append_script_lines(document, lines, key);
  } catch (const platform::Failure&) {
    // A line that cannot be decoded, or the store full: the lines before stay.
  }
  const std::vector<std::string_view> source = encoder::text_lines(bytes);
  check_lines(document, source, key);
  if (!key) {
    const std::string written = editor::script_bytes(document);
    editor::TextStore again_store;
    editor::Document again(again_store);
    editor::MemoryScriptLines written_lines(written);
    editor::append_script_lines(again, written_lines, std::nullopt);
    require(again.line_count() == document.line_count());
    for (int i = 1; i <= document.line_count(); ++i) require(again.line(i) == editor::loaded_line(document.line(i)));
  }
  return 0;
}
