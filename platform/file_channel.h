// One numbered file channel: a host file opened for input, output, append
// or record access, or a device opened for output. Output channels are
// print targets; writes go straight to the host so that a failing write
// fails at that write and leaves what came before it on the disk.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_device.h"
#include "platform/failure.h"
#include "platform/host_fd.h"
#include "platform/print_model.h"

namespace kelvor::platform {

enum class FileMode { Input, Output, Append, Random };

// A disk that fills up, for tests: after `bytes_left` more bytes written to
// files, writes fail with host error `error` (a partial write first, as a
// real full disk does). Negative: no fault.
struct WriteFault {
  std::int64_t bytes_left = -1;
  int error = 0;
};

// The system's error number for a host errno (ENOSPC 61, EACCES 70, ...).
ErrorNumber failure_for_errno(int err);
// Throws that Failure.
[[noreturn]] void fail_for_errno(int err);

class FileChannel final : public PrintTarget {
 public:
  static constexpr int kDefaultRecordLength = 128;
  static constexpr int kFileWidth = 255;   // files are not wrapped
  static constexpr int kDeviceWidth = 80;  // the printer is
  static constexpr int kFileEnd = 26;      // Ctrl-Z
  // Far above any text file's line and far below the machine's memory: a
  // file with a longer line is not a text file a program can read.
  static constexpr std::size_t kLongestLine = 1 << 20;

  // A host file already opened as `fd` (the channel owns it).
  FileChannel(int number, FileMode mode, std::string name, int fd, int record_length, WriteFault* fault);
  // A device opened for output.
  FileChannel(int number, std::string name, std::unique_ptr<ByteSink> device);
  // A device opened for input.
  FileChannel(int number, std::string name, std::unique_ptr<ByteSupply> supply);
  ~FileChannel() override;
  FileChannel(const FileChannel&) = delete;
  FileChannel& operator=(const FileChannel&) = delete;

  int number() const { return number_; }
  FileMode mode() const { return mode_; }
  const std::string& name() const { return name_; }  // "C:\SUB\FILE.TXT" or "LPT1"
  bool is_device() const { return device_ != nullptr || supply_ != nullptr; }
  // Host identity of the file, to tell when two names mean one file.
  bool same_file(std::uint64_t dev, std::uint64_t ino) const { return fd_ >= 0 && dev == dev_ && ino == ino_; }

  // Sequential input (54 "Bad file mode" on any other channel). The file
  // ends at its physical end or at a Ctrl-Z byte.
  int peek();  // the next byte, -1 at the end
  int get();   // takes it; -1 at the end
  bool at_end();
  // A whole line up to CR LF, LF or CR (the line end is taken and dropped);
  // a last line without a line end is a line too. 62 at the end, 5 for a
  // line longer than kLongestLine.
  std::string read_line();
  // The same into a string whose storage is reused from line to line.
  void read_line_into(std::string& line);
  // at_end and read_line in one: false at the end, else the next line. The
  // view points into the channel (no copy for a line that lies whole in its
  // buffer) and lasts until the next read from the channel.
  bool next_line(std::string_view& line);
  // `count` bytes as they stand, line ends included; 62 when the file ends first.
  std::string read_bytes(int count);

  // Output and append: print positions, raw bytes through put_text, CR LF
  // through end_line. 54 on input and record channels.
  int column() const override { return column_; }
  int width() const override { return device_ ? kDeviceWidth : kFileWidth; }
  void put_text(std::string_view text) override;
  void end_line() override;

  // Record access: records numbered from 1 (63 below that). A record past
  // the end reads as NUL bytes; a record shorter than the record length is
  // padded with blanks, a longer one is 50.
  int record_length() const { return record_length_; }
  std::string get_record(std::int64_t record);
  void put_record(std::int64_t record, std::string_view data);

  // The file's length in bytes (0 for a device).
  std::int64_t length() const;

  // Closes the file or ends the device's output; a device may fail here, and
  // so may a replacement that cannot take its file's place (the earlier
  // file then stays as it was).
  void close();

  // The channel writes to `temp`, which takes the place of `target` (both
  // in `folder`) at close unless a write failed.
  void replace_at_close(HostFd folder, std::string temp, std::string target);

 private:
  void need(bool ok) const;
  bool reads() const { return mode_ == FileMode::Input && (fd_ >= 0 || supply_); }
  bool fill();
  void write_out(std::string_view bytes, std::int64_t offset);
  void write_all(std::string_view bytes, std::int64_t offset);
  void advance_column(std::string_view written);

  int number_;
  FileMode mode_;
  std::string name_;
  int fd_ = -1;
  std::uint64_t dev_ = 0, ino_ = 0;
  std::unique_ptr<ByteSink> device_;
  std::unique_ptr<ByteSupply> supply_;
  int record_length_ = kDefaultRecordLength;
  WriteFault* fault_ = nullptr;
  int column_ = 1;
  std::vector<char> buffer_;
  std::size_t buffer_pos_ = 0;
  std::string spill_;  // next_line's copy of a line that crosses the buffer's end
  bool write_failed_ = false;
  HostFd replace_folder_;
  std::string replace_temp_, replace_target_;
};

}  // namespace kelvor::platform
