// Lines collected for one write of many. Written one by one, a text file
// costs a system call a line, which is most of the time an encode or a
// decode takes; collected, a few per megabyte.
#pragma once
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/failure.h"
#include "platform/file_channel.h"

namespace kelvor::encoder {

class LineBatch {
 public:
  // When the collected lines are written.
  struct Writes {
    std::size_t size;  // once this much is collected
    bool whole_pages;  // only up to the last whole page of the file; the rest waits
  };
  // The decoder shows each line as it goes. Its writes come after the same
  // lines as they always did and take all that is collected, so that a disk
  // that fills up fails the write that it always failed.
  static constexpr Writes kShownLines{64 * 1024, false};
  // The encoder shows nothing line by line, and whatever its writes, the
  // first one that fails is what it reports, after the same bytes: it
  // writes all that is collected before it lets any failure through. So its
  // writes are bigger and end on whole pages of the file: the file system
  // does much more for a write that ends inside a page, and later for the
  // file it leaves, than for one that ends on a page.
  static constexpr Writes kUnshownLines{256 * 1024, true};
  static constexpr std::size_t kPageSize = 4096;

  // The buffer is made once and kept from write to write; a line longer
  // than its free room makes it grow.
  explicit LineBatch(platform::FileChannel& out, Writes writes = kShownLines)
      : out_(out), writes_(writes), bytes_(writes.size + 1024), position_(writes.whole_pages ? file_end(out) : 0) {}

  // Room for `length` bytes and a line end after what is collected, valid
  // until the next call.
  char* room(std::size_t length) {
    make_room(length + kLineEnd.size());
    return bytes_.data() + size_;
  }
  // Keeps the first `length` bytes written into the room.
  void keep(std::size_t length) { size_ += length; }
  void end_line() {
    make_room(kLineEnd.size());
    size_ += kLineEnd.copy(bytes_.data() + size_, kLineEnd.size());
  }
  // Writes once enough is collected.
  void line_done() {
    if (size_ < writes_.size) return;
    if (writes_.whole_pages) {
      write_whole_pages();
    } else {
      flush();
    }
  }
  // Writes all that is collected. A writer calls it before it lets a
  // failure through, so the file keeps every line that came before the
  // failure. Nothing is kept after a write that failed: it is not tried
  // twice, and nothing is written after it.
  void flush() {
    if (size_ == 0) return;
    const std::size_t size = size_;
    size_ = 0;
    position_ += size;
    out_.put_text(std::string_view(bytes_.data(), size));
  }

 private:
  static constexpr std::string_view kLineEnd = "\r\n";

  // Where the file ends now; only a matter of speed, so 0 when it cannot tell.
  static std::size_t file_end(platform::FileChannel& out) {
    try {
      return static_cast<std::size_t>(out.length());
    } catch (const platform::Failure&) {
      return 0;
    }
  }

  void make_room(std::size_t length) {
    if (size_ + length > bytes_.size()) bytes_.resize(size_ + length);
  }

  // Writes up to the last whole page and keeps the rest for the next write.
  void write_whole_pages() {
    const std::size_t rest = (position_ + size_) % kPageSize;
    const std::size_t whole = size_ - rest;
    size_ = 0;  // as flush: nothing kept if the write fails
    position_ += whole;
    out_.put_text(std::string_view(bytes_.data(), whole));
    std::memmove(bytes_.data(), bytes_.data() + whole, rest);
    size_ = rest;
  }

  platform::FileChannel& out_;
  Writes writes_;
  std::vector<char> bytes_;
  std::size_t size_ = 0;
  std::size_t position_;  // where the file ends after what was written
};

}  // namespace kelvor::encoder
