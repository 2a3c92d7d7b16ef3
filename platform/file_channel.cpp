/*
 * Reads and writes numbered channels over a host file descriptor, an output device or a supply of
 * input bytes. Text input goes through one buffer that fill replaces as a whole, so a read that
 * needs more than it holds has to take its bytes out first. File output goes through write_out,
 * which remembers a failure; close looks at that before it lets a temporary file take the target's
 * place. Host errors are turned into Failure exceptions.
 */
#include "platform/file_channel.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/failure.h"

namespace kelvor::platform {

namespace {
constexpr std::size_t kReadChunk = 64 * 1024;

// The first line end (LF or CR) or Ctrl-Z in [begin, end), or end. Text
// bytes lie above all three, so one comparison passes most of them.
const char* find_line_stop(const char* begin, const char* end) {
  for (const char* p = begin; p < end; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c <= FileChannel::kFileEnd && (c == '\n' || c == '\r' || c == FileChannel::kFileEnd)) return p;
  }
  return end;
}

}  // namespace

ErrorNumber failure_for_errno(int err) {
  using E = ErrorNumber;
  switch (err) {
    case ENOENT: return E::FileNotFound;
    case ENOTDIR:
    case ELOOP: return E::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return E::PermissionDenied;
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST:
    case EBUSY:
    case EINVAL: return E::PathFileAccessError;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return E::DiskFull;
    case EMFILE:
    case ENFILE: return E::TooManyFiles;
    case ENAMETOOLONG: return E::BadFileName;
    case EXDEV: return E::RenameAcrossDisks;
    default: return E::DeviceIoError;  // EIO and anything the disk gives that DOS had no name for
  }
}

void fail_for_errno(int err) { throw Failure(failure_for_errno(err)); }

FileChannel::FileChannel(int number, FileMode mode, std::string name, int fd, int record_length, WriteFault* fault)
    : number_(number), mode_(mode), name_(std::move(name)), fd_(fd), record_length_(record_length), fault_(fault) {
  struct stat st {};
  if (::fstat(fd_, &st) == 0) {
    dev_ = static_cast<std::uint64_t>(st.st_dev);
    ino_ = static_cast<std::uint64_t>(st.st_ino);
  }
}

FileChannel::FileChannel(int number, std::string name, std::unique_ptr<ByteSink> device)
    : number_(number), mode_(FileMode::Output), name_(std::move(name)), device_(std::move(device)) {}

FileChannel::FileChannel(int number, std::string name, std::unique_ptr<ByteSupply> supply)
    : number_(number), mode_(FileMode::Input), name_(std::move(name)), supply_(std::move(supply)) {}

FileChannel::~FileChannel() {
  // close sets fd_ to -1 and empties device_, so nothing is closed twice. The rename of a
  // replacement happens only in close; a channel merely destroyed leaves the target as it was.
  if (fd_ >= 0) ::close(fd_);
  if (device_) {
    try {
      device_->close();
    } catch (...) {
      // A device that fails while everything is being closed has nobody left to tell.
    }
  }
}

void FileChannel::need(bool ok) const {
  if (!ok) throw Failure(ErrorNumber::BadFileMode);
}

// Overwrites the buffer, so it is called only once buffer_pos_ has reached its end. False means no
// more bytes; for a supply that is an empty string.
bool FileChannel::fill() {
  buffer_pos_ = 0;
  if (supply_) {
    std::string bytes = supply_->read();
    buffer_.assign(bytes.begin(), bytes.end());
    return !buffer_.empty();
  }
  buffer_.resize(kReadChunk);
  for (;;) {
    ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved before the buffer is cleared, so no call in between can change it. The buffer was
      // resized for the read and would otherwise offer bytes that never came from the file.
      int err = errno;
      buffer_.clear();
      throw Failure(failure_for_errno(err));
    }
    buffer_.resize(static_cast<std::size_t>(n));
    return n > 0;
  }
}

int FileChannel::peek() {
  need(reads());
  if (buffer_pos_ >= buffer_.size() && !fill()) return -1;
  // The unsigned cast keeps byte FFh at 255, apart from the -1 for the end. Ctrl-Z is not
  // consumed, so each later read stops at it again.
  int c = static_cast<unsigned char>(buffer_[buffer_pos_]);
  return c == kFileEnd ? -1 : c;
}

int FileChannel::get() {
  int c = peek();
  if (c >= 0) ++buffer_pos_;
  return c;
}

bool FileChannel::at_end() { return peek() < 0; }

std::string FileChannel::read_line() {
  std::string line;
  read_line_into(line);
  return line;
}

void FileChannel::read_line_into(std::string& line) {
  if (peek() < 0) throw Failure(ErrorNumber::InputPastEnd);
  line.clear();
  for (;;) {
    if (buffer_pos_ >= buffer_.size() && !fill()) return;
    // Take the run of the buffer up to the next line end or Ctrl-Z at once.
    const char* begin = buffer_.data() + buffer_pos_;
    const char* end = buffer_.data() + buffer_.size();
    const char* stop = find_line_stop(begin, end);
    line.append(begin, stop);
    buffer_pos_ += static_cast<std::size_t>(stop - begin);
    // A longer line is a count outside its range, as for the decoder a run
    // it cannot expand.
    if (line.size() > kLongestLine) throw Failure(ErrorNumber::IllegalFunctionCall);
    if (stop == end) continue;
    if (*stop == kFileEnd) return;
    ++buffer_pos_;
    // CR LF counts as one line end. *stop is tested before peek, which may refill the buffer that
    // stop points into.
    if (*stop == '\r' && peek() == '\n') ++buffer_pos_;
    return;
  }
}

// Like read_line_into, but returns false at the end instead of throwing and avoids the copy where
// it can. The view points into buffer_ or spill_, so it holds only until the next read from the
// channel.
bool FileChannel::next_line(std::string_view& line) {
  need(reads());
  if (buffer_pos_ >= buffer_.size() && !fill()) return false;
  const char* begin = buffer_.data() + buffer_pos_;
  if (*begin == kFileEnd) return false;
  const char* end = buffer_.data() + buffer_.size();
  const char* stop = find_line_stop(begin, end);
  // A line that runs on past the buffer, or whose CR may be followed by an
  // LF in the next read, is collected by read_line_into: the next fill
  // overwrites the buffer.
  if (stop == end || (*stop == '\r' && stop + 1 == end)) {
    read_line_into(spill_);
    line = spill_;
    return true;
  }
  line = std::string_view(begin, static_cast<std::size_t>(stop - begin));
  buffer_pos_ += line.size();
  if (*stop == kFileEnd) return true;  // stays in place: the file ends there
  // stop[1] lies inside the buffer, since a CR in its last place was handled above.
  buffer_pos_ += *stop == '\r' && stop[1] == '\n' ? 2 : 1;
  return true;
}

std::string FileChannel::read_bytes(int count) {
  need(reads());
  if (count < 0) throw Failure(ErrorNumber::IllegalFunctionCall);
  std::string out;
  out.reserve(static_cast<std::size_t>(count));
  while (static_cast<int>(out.size()) < count) {
    int c = get();
    // Ctrl-Z ends byte reads too, and the bytes taken before the failure stay consumed.
    if (c < 0) throw Failure(ErrorNumber::InputPastEnd);
    out += static_cast<char>(c);
  }
  return out;
}

void FileChannel::advance_column(std::string_view written) {
  // Saturates: a file may be written without a line end for ever.
  constexpr std::int64_t kLimit = 1 << 30;
  size_t last_end = written.find_last_of("\r\n");
  // Columns count from 1: "ab" CR LF "cd" leaves column 1 + 6 - 3 - 1 = 3, and "xyz" without a
  // line end moves 5 to 8.
  std::int64_t column = last_end == std::string_view::npos
                            ? std::int64_t{column_} + static_cast<std::int64_t>(written.size())
                            : 1 + static_cast<std::int64_t>(written.size() - last_end - 1);
  column_ = static_cast<int>(std::min(column, kLimit));
}

void FileChannel::write_out(std::string_view bytes, std::int64_t offset) {
  try {
    write_all(bytes, offset);
  } catch (...) {
    // close reads this flag, so a half-written temporary file never replaces the target.
    write_failed_ = true;
    throw;
  }
}

// A negative offset writes at the descriptor's own position and moves the column; otherwise the
// bytes go to that offset and the column stays.
void FileChannel::write_all(std::string_view bytes, std::int64_t offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::size_t chunk = bytes.size() - done;
    if (fault_ && fault_->bytes_left >= 0) {
      // With 10 bytes left, a text of 16 writes 10 and then fails with the given error; a negative
      // count switches this off.
      if (fault_->bytes_left == 0) throw Failure(failure_for_errno(fault_->error));
      chunk = std::min<std::size_t>(chunk, static_cast<std::size_t>(fault_->bytes_left));
    }
    ssize_t n = offset < 0 ? ::write(fd_, bytes.data() + done, chunk)
                           : ::pwrite(fd_, bytes.data() + done, chunk,
                                      static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Failure(failure_for_errno(errno));
    // Without this, a write that takes nothing would loop for ever.
    if (n == 0) throw Failure(ErrorNumber::DiskFull);
    if (offset < 0) advance_column(bytes.substr(done, static_cast<std::size_t>(n)));
    if (fault_ && fault_->bytes_left >= 0) fault_->bytes_left -= n;
    done += static_cast<std::size_t>(n);
  }
}

void FileChannel::put_text(std::string_view text) {
  need(mode_ == FileMode::Output || mode_ == FileMode::Append);
  if (!device_) {
    write_out(text, -1);
    return;
  }
  // The printer goes on in the next line after its last column.
  std::string out;
  int col = column_;
  for (char c : text) {
    // The break comes before the next character, not after the last column, so a full line
    // followed by CR LF does not print an empty line.
    if (col > kDeviceWidth && c != '\r' && c != '\n') {
      out += "\r\n";
      col = 1;
    }
    out += c;
    col = (c == '\r' || c == '\n') ? 1 : col + 1;
  }
  device_->write(out);
  column_ = col;
}

void FileChannel::end_line() {
  need(mode_ == FileMode::Output || mode_ == FileMode::Append);
  if (device_) {
    device_->write("\r\n");
    column_ = 1;
  } else {
    write_out("\r\n", -1);
  }
}

std::string FileChannel::get_record(std::int64_t record) {
  need(mode_ == FileMode::Random && fd_ >= 0);
  // Records count from 1. The bound keeps the offset from overflowing 64 bits; record 3 of length
  // 128 starts at 256.
  if (record < 1 || record > std::numeric_limits<std::int64_t>::max() / record_length_)
    throw Failure(ErrorNumber::BadRecordNumber);
  std::string out(static_cast<std::size_t>(record_length_), '\0');
  std::int64_t offset = (record - 1) * record_length_;
  std::size_t done = 0;
  while (done < out.size()) {
    ssize_t n = ::pread(fd_, out.data() + done, out.size() - done,
                        static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Failure(failure_for_errno(errno));
    if (n == 0) break;  // past the end: the rest stays NUL
    done += static_cast<std::size_t>(n);
  }
  return out;
}

void FileChannel::put_record(std::int64_t record, std::string_view data) {
  need(mode_ == FileMode::Random && fd_ >= 0);
  if (record < 1 || record > std::numeric_limits<std::int64_t>::max() / record_length_)
    throw Failure(ErrorNumber::BadRecordNumber);
  if (data.size() > static_cast<std::size_t>(record_length_)) throw Failure(ErrorNumber::FieldOverflow);
  std::string out(data);
  // A short record is filled with spaces, so nothing of an earlier, longer one is left behind it.
  out.resize(static_cast<std::size_t>(record_length_), ' ');
  write_out(out, (record - 1) * record_length_);
}

std::int64_t FileChannel::length() const {
  if (fd_ < 0) return 0;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) throw Failure(failure_for_errno(errno));
  return static_cast<std::int64_t>(st.st_size);
}

// Only notes the plan: both names are taken relative to folder, and temp has to name the open
// file, since close renames it without looking.
void FileChannel::replace_at_close(HostFd folder, std::string temp, std::string target) {
  replace_folder_ = std::move(folder);
  replace_temp_ = std::move(temp);
  replace_target_ = std::move(target);
}

void FileChannel::close() {
  int close_error = 0;
  if (fd_ >= 0) {
    // A replacement goes to the disk before it takes the old file's place.
    if (!replace_temp_.empty() && !write_failed_ && ::fsync(fd_) != 0) close_error = errno;
    if (::close(fd_) != 0 && close_error == 0 && errno != EINTR) close_error = errno;
    fd_ = -1;
  }
  if (!replace_temp_.empty()) {
    std::string temp = std::move(replace_temp_);
    replace_temp_.clear();
    HostFd folder = std::move(replace_folder_);
    if (!write_failed_ && close_error == 0) {
      // The rename puts the new file in place in one step, so the target name leads to either the
      // old contents or the new.
      if (::renameat(folder.get(), temp.c_str(), folder.get(), replace_target_.c_str()) == 0) return;
      close_error = errno;
    }
    ::unlinkat(folder.get(), temp.c_str(), 0);
    // The earlier file stands; a failure that no write reported is told here.
    if (!write_failed_) throw Failure(failure_for_errno(close_error));
    return;
  }
  if (device_) {
    // Moved out first, so that when close throws, the destructor does not close the device again.
    std::unique_ptr<ByteSink> device = std::move(device_);
    device->close();
  }
}

}  // namespace kelvor::platform
