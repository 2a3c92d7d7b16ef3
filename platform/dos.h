// The DOS file layer: drives mapped onto host folders, DOS names looked up
// case-insensitively and never outside a drive's root, numbered file
// channels 1 to 255, file and folder services, and directory search.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_device.h"
#include "platform/dos_names.h"
#include "platform/drive_tree.h"
#include "platform/file_channel.h"

namespace kelvor::platform {

struct DosSettings {
  std::map<char, std::filesystem::path> drives;  // drive letter -> host folder (its root)
  std::uint8_t version_major = 5;                // what function 30h tells
  std::uint8_t version_minor = 0;
  // The program's environment block is built from these NAME=value
  // strings, the host's own at the start, names as the host has them.
  std::vector<std::string> environment{};
  std::string program_path = "C:\\PROGRAM.EXE";  // as the environment's last string names it
  std::string command_tail{};                    // the prefix's at 80h
};

struct DirEntry {
  std::string name;       // "FILE.TXT", "SUB", "." or ".."
  std::string base;       // "FILE"
  std::string extension;  // "TXT" (no point; empty when none)
  bool directory = false;
  std::uint64_t size = 0;     // bytes; 0 for a folder
  std::int64_t modified = 0;  // the host's time of its last change, in seconds since 1970
};

struct DirListing {
  char drive = 'C';
  std::string current_folder;     // the drive's current folder as DOS shows it: "C:\" or "C:\SUB"
  std::vector<DirEntry> entries;  // in order of name; may be empty
  std::uint64_t free_bytes = 0;   // free space of the host disk behind the folder
};

class Dos {
 public:
  static constexpr int kChannels = 255;

  explicit Dos(DosSettings settings);
  ~Dos();
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  // The default drive (C at start); a drive that is not set gives 71.
  char current_drive() const { return current_drive_; }
  void set_current_drive(char drive);
  // A drive's current folder as DOS shows it; 0 for the current drive.
  std::string current_folder(char drive = 0) const;
  // The full DOS form of a name ("c:sub/a.text" -> "C:\SUB\A.TEX"), without
  // looking at the disk. Throws 64 for a bad name, 71 for a drive not set.
  std::string full_name(std::string_view name) const;

  // Where "CON", "LPT1" to "LPT3" and "PRN" go; without one they give 68.
  void set_device_opener(std::shared_ptr<DeviceOpener> opener) { devices_ = std::move(opener); }

  // Channels. open: 52 for a number outside 1..255, 55 when the number is
  // in use or the file is open on another channel and one of the two writes
  // (two readers may share a file), then the open's own failures (53, 64,
  // 70, 75, 76, ...). Random channels take a record length of 1 to 32767 (59).
  FileChannel& open(int number, std::string_view name, FileMode mode,
                    int record_length = FileChannel::kDefaultRecordLength);
  // Output: create, or replace what is there.
  // Output that replaces a file only when it is complete: the bytes go to
  // a hidden file beside it, which takes the file's place when the channel
  // is closed, and is dropped instead when a write to it failed. A settings
  // file so never loses its earlier version to a full disk. A file that may
  // not be written is refused (70) as by a plain output open.
  FileChannel& open_replacing(int number, std::string_view name);
  FileChannel& channel(int number);  // 52 when not open
  bool is_open(int number) const;
  void close(int number);  // a channel that is not open is no error
  // Every channel; never throws (called when a program ends or restarts).
  void close_all();
  int free_channel() const;  // the lowest free number; 67 when none is left

  // Handles, as the DOS function calls give them out: 5 and up (0 to 4
  // are the standard devices), 20 to a program. A handle moves bytes at its
  // own position. Failures are thrown as for channels: 53 missing, 76 path,
  // 70 refused, 55 open elsewhere for writing, 67 no handle left, 52 for a
  // handle that is not open. Device names are refused (70).
  enum class HandleAccess { Read, Write, ReadWrite };
  static constexpr int kHandles = 20;
  int open_handle(std::string_view name, HandleAccess access);
  int create_handle(std::string_view name);  // for reading and writing; an existing file is emptied
  void close_handle(int handle);
  std::size_t read_handle(int handle, std::uint8_t* into, std::size_t count);  // fewer at the end
  // Writes at the position; a count of 0 ends the file there.
  std::size_t write_handle(int handle, const std::uint8_t* bytes, std::size_t count);
  // From the start (0), the position (1) or the end (2); the new position.
  // A position before the start is refused (63).
  std::int64_t seek_handle(int handle, std::int64_t offset, int origin);

  // Files and folders.
  void kill(std::string_view name);                         // 53 missing, 55 open
  void rename(std::string_view from, std::string_view to);  // 53 missing, 58 target exists
  bool exists(std::string_view name);                       // an ordinary file; false for any failure
  void make_folder(std::string_view name);                  // 75 when the name exists
  void remove_folder(std::string_view name);                // 76 missing, 75 not empty or current
  void change_folder(std::string_view name);                // 76 missing

  // Entries matching a pattern such as "*.OUT", "A:\SUB\A?.ZOL"; an
  // empty one, a drive alone or a folder ending in a backslash mean "*.*".
  DirListing search(std::string_view file_pattern);

  // Test hook: a disk with `bytes` left; writes beyond fail with `host_errno`.
  void inject_write_fault(std::int64_t bytes, int host_errno);
  // Test hook: resolve as on a kernel without openat2.
  void resolve_by_components() { by_components_ = true; }

 private:
  struct Resolved {
    char drive = 'C';
    std::vector<std::string> parts;  // absolute DOS parts
    bool names_folder = true;
    std::unique_ptr<DriveTree> tree;  // the drive, from a handle on its root
    HostPath folder;                  // the folder holding the last part
    HostEntry last;                   // the last part (the root itself when parts is empty)
  };

  char drive_of(const DosName& name) const;
  std::unique_ptr<DriveTree> drive_tree(char drive) const;
  Resolved resolve(std::string_view name, bool wildcards = false) const;
  bool file_is_open(const struct stat& st, bool writing) const;
  void check_number(int number) const;
  FileChannel& open_device(int number, std::string_view name, const std::string& device, FileMode mode);
  struct HandleFile {
    HostFd fd;
    bool writing = false;
    std::int64_t position = 0;
  };
  HandleFile& handle_file(int handle);
  bool handle_is_open(const struct stat& st, bool writing) const;
  int open_handle_file(std::string_view name, int flags, bool writing);

  std::map<char, std::filesystem::path> roots_;
  std::map<char, std::vector<std::string>> current_;
  char current_drive_ = 'C';
  std::array<std::unique_ptr<FileChannel>, kChannels + 1> channels_;
  std::shared_ptr<DeviceOpener> devices_;
  WriteFault fault_;
  bool by_components_ = false;
  std::array<std::unique_ptr<HandleFile>, kHandles> handles_;
};

}  // namespace kelvor::platform
