#include "editor/script_file.h"

#include "editor/document.h"
#include "encoder/encoded_file.h"
#include "platform/file_channel.h"

namespace kelvor::editor {

namespace {
// A decoded line is collected in pieces of this size at most, so that a
// packed line whose runs expand a thousandfold takes no more memory.
constexpr std::size_t kDecodePiece = 4096;

// What the document takes from an encoded line: its first 79 decoded
// characters, and whether anything but blanks follows them (then the cut
// is taken as it stands, else it is trimmed as a short line is).
class DecodedLine {
 public:
  std::string_view decode(std::string_view packed, int16_t key) {
    head_.clear();
    piece_.clear();
    more_ = false;
    encoder::append_decoded_line(piece_, packed, key, kDecodePiece, [this] { take_piece(); });
    take_piece();
    return more_ ? std::string_view(head_) : loaded_line(head_);
  }

 private:
  void take_piece() {
    std::string_view piece = piece_;
    const std::size_t room = kLongestLoadedLine - head_.size();
    head_.append(piece.substr(0, room));
    if (piece.size() > room && piece.find_first_not_of(' ', room) != std::string_view::npos) more_ = true;
    piece_.clear();
  }

  std::string head_;
  std::string piece_;
  bool more_ = false;
};
}  // namespace

bool ChannelScriptLines::next(std::string_view& line) { return channel_.next_line(line); }

MemoryScriptLines::MemoryScriptLines(std::string_view bytes) : lines_(encoder::text_lines(bytes)) {}

bool MemoryScriptLines::next(std::string_view& line) {
  if (next_ >= lines_.size()) return false;
  line = lines_[next_++];
  return true;
}

std::string_view loaded_line(std::string_view line) {
  const std::size_t last = line.find_last_not_of(' ');
  line = last == std::string_view::npos ? std::string_view{} : line.substr(0, last + 1);
  return line.substr(0, kLongestLoadedLine);
}

std::optional<int16_t> header_key_of(std::string_view first_line) { return encoder::read_header(first_line); }

bool append_script_lines(Document& document, ScriptLines& source, std::optional<int16_t> key) {
  DecodedLine decoded;
  std::string_view line;
  while (document.line_count() < Document::kLineLimit) {
    if (!source.next(line)) return false;
    const int at = document.line_count() + 1;
    document.set_line(at, key ? decoded.decode(line, *key) : loaded_line(line));
    document.set_line_count(at);
  }
  return true;
}

std::string script_bytes(const Document& document) {
  std::size_t size = 0;
  for (int i = 1; i <= document.line_count(); ++i) size += document.line(i).size() + 2;
  std::string bytes;
  bytes.reserve(size);
  for (int i = 1; i <= document.line_count(); ++i) {
    bytes += document.line(i);
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace kelvor::editor
