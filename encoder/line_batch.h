// Lines collected for one write of many. Written one by one, a text file
// costs a system call a line, which is most of the time an encode or a
// decode takes; collected, a few per megabyte.
#pragma once
#include <string>

#include "platform/file_channel.h"

namespace kelvor::encoder {

class LineBatch {
 public:
  static constexpr std::size_t kWriteSize = 64 * 1024;

  explicit LineBatch(platform::FileChannel& out) : out_(out) {}

  // Lines go here, each with its line end.
  std::string& text() { return pending_; }
  // Writes once enough is collected.
  void line_done() {
    if (pending_.size() >= kWriteSize) flush();
  }
  // Writes what is collected. A writer calls it before it lets a failure
  // through, so the file keeps every line that came before the failure.
  // Nothing is kept after a write that failed: it is not tried twice.
  void flush() {
    if (pending_.empty()) return;
    std::string bytes;
    bytes.swap(pending_);
    pending_.reserve(kWriteSize + 512);
    out_.put_text(bytes);
  }

 private:
  platform::FileChannel& out_;
  std::string pending_;
};

}  // namespace kelvor::encoder
