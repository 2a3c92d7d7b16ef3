// A script on the disk as plain lines: what the document takes from a line
// that is read (trailing blanks dropped, cut to 79 characters, decoded first
// when the script is an EncodedFile) and the bytes a document is written as
// (every line, whole, followed by CR LF). The loads, the saves and the
// player's BufferFile all go through here.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvor::platform {
class FileChannel;
}

namespace kelvor::editor {

class Document;

inline constexpr std::size_t kLongestLoadedLine = 79;

// Where a script's lines come from, as a file channel splits them: CR LF, a
// lone CR or a lone LF ends a line, a last line without one is a line too,
// and Ctrl-Z ends the file.
class ScriptLines {
 public:
  virtual ~ScriptLines() = default;
  // false at the end; else the next line, valid until the next call.
  virtual bool next(std::string_view& line) = 0;
};

// The rest of an open input channel.
class ChannelScriptLines final : public ScriptLines {
 public:
  explicit ChannelScriptLines(platform::FileChannel& channel) : channel_(channel) {}
  bool next(std::string_view& line) override;

 private:
  platform::FileChannel& channel_;
};

// The lines of bytes held in memory (tests, fuzzing, benchmarks).
class MemoryScriptLines final : public ScriptLines {
 public:
  explicit MemoryScriptLines(std::string_view bytes);
  bool next(std::string_view& line) override;

 private:
  std::vector<std::string_view> lines_;
  std::size_t next_ = 0;
};

// A line as the document takes it: trailing blanks dropped, then its first
// 79 characters.
std::string_view loaded_line(std::string_view line);

// The key an EncodedFile's header line carries; nullopt for the first line
// of a plain script. Failure(6) for a number that does not fit 16 bits.
std::optional<int16_t> header_key_of(std::string_view first_line);

// Appends lines behind the document's line count until the source ends or
// the document holds 1500 lines, each decoded with `key` first when one is
// given. Gives true when the limit stopped it (also at once, for a full
// document). A line that cannot be decoded is Failure(5) and one that no
// longer fits the text store Failure(14); the lines before it stay.
bool append_script_lines(Document& document, ScriptLines& source, std::optional<int16_t> key);

// Document lines 1 to the line count, each followed by CR LF; an empty
// document gives no bytes.
std::string script_bytes(const Document& document);

}  // namespace kelvor::editor
