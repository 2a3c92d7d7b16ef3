// Lines collected for one write of many. Written one by one, a text file
// costs a system call a line, which is most of the time an encode or a
// decode takes; collected, a few per megabyte.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/file_channel.h"

namespace kelvor::encoder {

class LineBatch {
 public:
  // Written once this much is collected: a quarter of a megabyte takes
  // the file system a sixth less time a megabyte than 64 KiB does.
  static constexpr std::size_t kSize = 256 * 1024;
  static constexpr std::string_view kLineEnd = "\r\n";

  explicit LineBatch(platform::FileChannel& out) : out_(out) { text_.reserve(kSize + kSize / 4); }

  // What is collected so far; a writer appends its lines to it.
  std::string& text() { return text_; }
  void end_line() { text_ += kLineEnd; }
  bool full() const { return text_.size() >= kSize; }
  // Writes once the batch is full.
  void line_done() {
    if (full()) flush();
  }
  // Writes all that is collected. A writer calls it before it lets a
  // failure through, so the file keeps every line that came before the
  // failure. Nothing is kept after a write that failed: it is not tried
  // twice, and nothing is written after it.
  void flush() {
    try {
      if (!text_.empty()) out_.put_text(text_);
    } catch (...) {
      text_.clear();
      throw;
    }
    text_.clear();
  }
  // The same for a writer that shows what it writes once it is on the file:
  // `written` is given what was collected and how many of its bytes the
  // file took (all of them unless the write failed) before it is dropped.
  using Written = std::function<void(std::string_view collected, std::size_t reached)>;
  void flush(const Written& written) {
    if (text_.empty()) return;
    const std::int64_t start = out_.length();
    try {
      out_.put_text(text_);
    } catch (...) {
      written(text_, static_cast<std::size_t>(out_.length() - start));
      text_.clear();
      throw;
    }
    written(text_, text_.size());
    text_.clear();
  }

 private:
  platform::FileChannel& out_;
  std::string text_;
};

}  // namespace kelvor::encoder
