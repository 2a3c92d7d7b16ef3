/*
 * Carries out DOS file and folder requests on the host folders that stand in for drives. Most
 * requests take one path: a device name is sorted out first, resolve turns the rest into a drive,
 * the folder parts from its root and the host entry found there, and the kind of that entry picks
 * the DOS error before a host call is made relative to an opened folder. Opens fill numbered
 * channel slots, which close and close_all empty again; file_is_open looks through them so that no
 * request disturbs a file in use. Errors leave as Failure with a DOS error number.
 */
#include "platform/dos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/failure.h"

namespace kelvor::platform {

namespace fs = std::filesystem;

namespace {

// The limit holds for random files only; the other modes ignore the length passed to open.
constexpr int kMaxRecordLength = 32767;

// NUL: what is written goes nowhere, and reading it finds the file's end.
class DiscardingSink final : public ByteSink {
 public:
  void write(std::string_view) override {}
};
class EmptySupply final : public ByteSupply {
 public:
  std::string read() override { return {}; }
};

DirEntry make_entry(const std::string& name, bool directory, std::uint64_t size) {
  DirEntry e;
  e.name = name;
  // Splitting ".." at its first dot would give an empty base and the extension ".", so the two dot
  // entries keep their whole name as base. Other names split at the first dot: READ.ME becomes
  // READ and ME.
  std::size_t dot = name == "." || name == ".." ? std::string::npos : name.find('.');
  e.base = name.substr(0, dot);
  e.extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  e.directory = directory;
  e.size = size;
  return e;
}

}  // namespace

// Letters outside A to Z are skipped. Letters are put in upper case first, so c and C are one
// drive and the later root wins.
Dos::Dos(DosSettings settings) {
  for (auto& [letter, root] : settings.drives) {
    char d = dos_upper(std::string_view(&letter, 1))[0];
    if (d < 'A' || d > 'Z') continue;
    roots_[d] = root;
    // An empty list of parts is the root. Each letter gets an entry here as well as in roots_,
    // which lets resolve use current_.at once drive_tree has found the drive.
    current_[d] = {};
  }
}

Dos::~Dos() { close_all(); }

char Dos::drive_of(const DosName& name) const { return name.drive.value_or(current_drive_); }

// A letter without a root fails here, so calling this is also the check that a drive exists.
std::unique_ptr<DriveTree> Dos::drive_tree(char drive) const {
  auto it = roots_.find(drive);
  if (it == roots_.end()) throw Failure(ErrorNumber::DiskNotReady);
  return std::make_unique<DriveTree>(it->second, by_components_);
}

void Dos::set_current_drive(char drive) {
  char d = dos_upper(std::string_view(&drive, 1))[0];
  // Called only for its exception: an unknown drive must fail before current_drive_ changes.
  drive_tree(d);
  current_drive_ = d;
}

// A drive of 0 stands for the current one.
std::string Dos::current_folder(char drive) const {
  char d = drive ? dos_upper(std::string_view(&drive, 1))[0] : current_drive_;
  auto it = current_.find(d);
  if (it == current_.end()) throw Failure(ErrorNumber::DiskNotReady);
  return dos_path_text(d, it->second);
}

// Works from the name and the current folder alone and asks no DriveTree, so what is named need
// not exist. A device is given back without drive or folder.
std::string Dos::full_name(std::string_view name) const {
  if (auto dev = device_name(name)) return *dev;
  DosName dn = parse_dos_name(name);
  char d = drive_of(dn);
  auto it = current_.find(d);
  if (it == current_.end()) throw Failure(ErrorNumber::DiskNotReady);
  return dos_path_text(d, walk_dos_folders(it->second, dn));
}

// Splits a name into what must exist and what may not: every folder but the last part is walked,
// while the last part is only looked up and may come back as Missing, which is what creating a
// file or folder needs.
Dos::Resolved Dos::resolve(std::string_view name, bool wildcards) const {
  DosName dn = parse_dos_name(name, wildcards);
  Resolved r;
  r.drive = drive_of(dn);
  r.tree = drive_tree(r.drive);
  r.parts = walk_dos_folders(current_.at(r.drive), dn);
  // Set for the root too, however it was written, so callers that need a file can refuse on this
  // one flag.
  r.names_folder = dn.names_folder || r.parts.empty();
  // The root has no last part: parts.size() - 1 would wrap around and parts.back() would be
  // undefined. It is answered as a folder, with r.folder and r.last.path left unset, so callers
  // must rule it out before they use those.
  if (r.parts.empty()) {
    r.last.kind = EntryKind::Folder;
    return r;
  }
  r.folder = r.tree->walk(r.parts, r.parts.size() - 1);
  r.last = r.tree->find(r.folder, r.parts.back());
  return r;
}

// Files are compared by host device and inode, so two names for one file count as the same. A
// writer clashes with every channel on the file, a reader only with channels that are not Input:
// two Input channels may share a file, but Output beside either of them is refused.
bool Dos::file_is_open(const struct stat& st, bool writing) const {
  for (const auto& ch : channels_) {
    if (ch && ch->same_file(static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)) &&
        (writing || ch->mode() != FileMode::Input)) {
      return true;
    }
  }
  return handle_is_open(st, writing);
}

// Callers index channels_ with the number straight after this, so it has to come first.
void Dos::check_number(int number) const {
  if (number < 1 || number > kChannels) throw Failure(ErrorNumber::BadFileNameOrNumber);
}

FileChannel& Dos::open(int number, std::string_view name, FileMode mode, int record_length) {
  check_number(number);
  if (channels_[number]) throw Failure(ErrorNumber::FileAlreadyOpen);
  if (mode == FileMode::Random && (record_length < 1 || record_length > kMaxRecordLength)) {
    throw Failure(ErrorNumber::BadRecordLength);
  }

  // Must come before resolve, which would look for a host file of that name.
  if (auto dev = device_name(name)) return open_device(number, name, *dev, mode);

  Resolved r = resolve(name);
  if (r.names_folder) throw Failure(ErrorNumber::BadFileName);
  bool writing = mode != FileMode::Input;
  // A Refused entry looks like a missing file to a reader, but a writer is told it has no
  // permission. A Missing one is fine for a writer, as each writing mode below creates the file.
  switch (r.last.kind) {
    case EntryKind::Folder: throw Failure(ErrorNumber::PathFileAccessError);
    case EntryKind::Refused: throw Failure(writing ? ErrorNumber::PermissionDenied : ErrorNumber::FileNotFound);
    case EntryKind::Missing:
      if (!writing) throw Failure(ErrorNumber::FileNotFound);
      break;
    case EntryKind::File:
      if (file_is_open(r.last.st, writing)) throw Failure(ErrorNumber::FileAlreadyOpen);
      break;
  }

  // The last step is never a link: links were followed (inside the drive)
  // above, so one appearing now is not ours to follow.
  int flags = O_NOCTTY | O_NONBLOCK;
  // Output empties the file in the open itself, which is why the file_is_open check has to come
  // before it. Append and Random keep what is there.
  switch (mode) {
    case FileMode::Input: flags |= O_RDONLY; break;
    case FileMode::Output: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case FileMode::Append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    case FileMode::Random: flags |= O_RDWR | O_CREAT; break;
  }
  HostFd fd = r.tree->open(r.last.real, flags, 0666);
  if (!fd) {
    int err = errno;
    // Writing modes would have created the file, so for them ENOENT means that its folder is gone;
    // for Input it is the file.
    if (err == ENOENT) throw Failure(writing ? ErrorNumber::PathNotFound : ErrorNumber::FileNotFound);
    fail_for_errno(err);
  }
  struct stat st {};
  // Asks the opened descriptor, not the earlier lookup, since the entry may have changed in
  // between. O_NONBLOCK kept the open from hanging on a FIFO; only a regular file gets past here,
  // and the flag is then taken off again.
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) throw Failure(ErrorNumber::PathFileAccessError);
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  // release hands the descriptor to the channel, which from here on has to close it.
  channels_[number] = std::make_unique<FileChannel>(
      number, mode, dos_path_text(r.drive, r.parts), fd.release(),
      mode == FileMode::Random ? record_length : FileChannel::kDefaultRecordLength, &fault_);
  return *channels_[number];
}

// A device name opens the device whatever folder it stands in, as long as
// the folder is there. There is no serial port.
FileChannel& Dos::open_device(int number, std::string_view name, const std::string& device, FileMode mode) {
  // Drops trailing blanks and then one colon, so "LPT1: " is parsed as LPT1. A name of blanks only
  // becomes empty, as npos + 1 is 0.
  std::string_view bare = name.substr(0, name.find_last_not_of(' ') + 1);
  if (!bare.empty() && bare.back() == ':') bare.remove_suffix(1);
  DosName dn = parse_dos_name(bare);                                  // 64 for a name DOS refuses
  if (dn.drive || dn.parts.size() > 1 || dn.absolute) resolve(bare);  // the drive and the folders must be there
  if (device == "AUX" || device.rfind("COM", 0) == 0) throw Failure(ErrorNumber::DeviceUnavailable);
  if (mode == FileMode::Random) throw Failure(ErrorNumber::BadFileMode);
  const bool printer = device.rfind("LPT", 0) == 0;
  if (printer && mode == FileMode::Input) throw Failure(ErrorNumber::BadFileMode);
  // Answered before devices_ is looked at, so NUL opens even when no devices are attached.
  if (device == "NUL") {
    if (mode == FileMode::Input) {
      channels_[number] = std::make_unique<FileChannel>(number, device, std::make_unique<EmptySupply>());
    } else {
      channels_[number] = std::make_unique<FileChannel>(number, device, std::make_unique<DiscardingSink>());
    }
    return *channels_[number];
  }
  if (!devices_) throw Failure(ErrorNumber::DeviceUnavailable);
  if (mode == FileMode::Input) {
    std::unique_ptr<ByteSupply> supply = devices_->open_input(device);
    if (!supply) throw Failure(ErrorNumber::DeviceUnavailable);
    channels_[number] = std::make_unique<FileChannel>(number, device, std::move(supply));
  } else {
    std::unique_ptr<ByteSink> sink = devices_->open_output(device);
    if (!sink) throw Failure(ErrorNumber::DeviceUnavailable);
    channels_[number] = std::make_unique<FileChannel>(number, device, std::move(sink));
  }
  return *channels_[number];
}

FileChannel& Dos::open_replacing(int number, std::string_view name) {
  check_number(number);
  if (channels_[number]) throw Failure(ErrorNumber::FileAlreadyOpen);
  if (device_name(name)) return open(number, name, FileMode::Output);
  Resolved r = resolve(name);
  if (r.names_folder) throw Failure(ErrorNumber::BadFileName);
  // A folder (the root itself, through a link) is no file to replace.
  if (r.last.kind == EntryKind::Folder) throw Failure(ErrorNumber::PathFileAccessError);
  if (r.last.kind == EntryKind::Refused) throw Failure(ErrorNumber::PermissionDenied);
  // The real path has links already followed, so the new file is made beside the file a link leads
  // to, not beside the link.
  const std::string target = r.last.real.back();
  HostFd folder = r.tree->folder(parent_of(r.last.real));
  if (r.last.kind == EntryKind::File) {
    if (file_is_open(r.last.st, true)) throw Failure(ErrorNumber::FileAlreadyOpen);
    // A file that may not be written is refused as a plain output open
    // refuses it, though the folder would let it be replaced.
    if (::faccessat(folder.get(), target.c_str(), W_OK, AT_SYMLINK_NOFOLLOW) != 0) fail_for_errno(errno);
  }
  // A leading full stop keeps the hidden file out of every DOS listing.
  const std::string temp = "." + target + ".kelvor-new";
  // Another channel still writing the same new file.
  struct stat temp_st {};
  // Without this check O_TRUNC below would empty a file that another channel is still filling. A
  // leftover that no channel holds is emptied and used again.
  if (::fstatat(folder.get(), temp.c_str(), &temp_st, AT_SYMLINK_NOFOLLOW) == 0 && file_is_open(temp_st, true)) {
    throw Failure(ErrorNumber::FileAlreadyOpen);
  }
  HostFd fd(
      ::openat(folder.get(), temp.c_str(), O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_WRONLY | O_CREAT | O_TRUNC, 0666));
  if (!fd) {
    int err = errno;
    if (err == ENOENT) throw Failure(ErrorNumber::PathNotFound);
    fail_for_errno(err);
  }
  // The new version keeps the permissions of the one it replaces.
  if (r.last.kind == EntryKind::File) ::fchmod(fd.get(), r.last.st.st_mode & 07777);
  // The channel carries the DOS name of the target, not that of the hidden file.
  channels_[number] = std::make_unique<FileChannel>(number, FileMode::Output, dos_path_text(r.drive, r.parts),
                                                    fd.release(), FileChannel::kDefaultRecordLength, &fault_);
  // The folder handle moves into the channel, so the exchange at close still acts in this folder
  // even if its path changes meanwhile.
  channels_[number]->replace_at_close(std::move(folder), temp, target);
  return *channels_[number];
}

FileChannel& Dos::channel(int number) {
  check_number(number);
  if (!channels_[number]) throw Failure(ErrorNumber::BadFileNameOrNumber);
  return *channels_[number];
}

// The range is tested before the slot is read, so a number out of range answers false and does not
// throw.
bool Dos::is_open(int number) const { return number >= 1 && number <= kChannels && channels_[number]; }

void Dos::close(int number) {
  check_number(number);
  // The slot is emptied before the channel is closed, so the number is free again even when close
  // throws. Closing a number that is not open does nothing.
  std::unique_ptr<FileChannel> ch = std::move(channels_[number]);
  if (ch) ch->close();
}

// The destructor runs this, so a failure of one channel must neither get out nor keep the rest
// open.
void Dos::close_all() {
  for (auto& handle : handles_) handle.reset();
  for (auto& slot : channels_) {
    std::unique_ptr<FileChannel> ch = std::move(slot);
    if (!ch) continue;
    try {
      ch->close();
    } catch (...) {
      // Closing everything goes on past a device that fails.
    }
  }
}

int Dos::free_channel() const {
  for (int n = 1; n <= kChannels; ++n) {
    if (!channels_[n]) return n;
  }
  throw Failure(ErrorNumber::TooManyFiles);
}

void Dos::kill(std::string_view name) {
  if (device_name(name)) throw Failure(ErrorNumber::BadFileName);
  Resolved r = resolve(name);
  if (r.names_folder) throw Failure(ErrorNumber::BadFileName);
  if (r.last.kind == EntryKind::Missing || r.last.kind == EntryKind::Refused) throw Failure(ErrorNumber::FileNotFound);
  if (r.last.kind == EntryKind::Folder) throw Failure(ErrorNumber::PathFileAccessError);
  // Passing true makes any open channel on the file count, even one that only reads it.
  if (file_is_open(r.last.st, true)) throw Failure(ErrorNumber::FileAlreadyOpen);
  HostFd folder = r.tree->folder(r.folder);
  // Uses the entry's own path, where open uses the real one: killing a link removes the link and
  // not the file behind it.
  if (::unlinkat(folder.get(), r.last.path.back().c_str(), 0) != 0) fail_for_errno(errno);
}

void Dos::rename(std::string_view from, std::string_view to) {
  if (device_name(from) || device_name(to)) throw Failure(ErrorNumber::BadFileName);
  Resolved src = resolve(from);
  Resolved dst = resolve(to);
  if (src.names_folder || dst.names_folder) throw Failure(ErrorNumber::BadFileName);
  if (src.drive != dst.drive) throw Failure(ErrorNumber::RenameAcrossDisks);
  if (src.last.kind == EntryKind::Missing || src.last.kind == EntryKind::Refused)
    throw Failure(ErrorNumber::FileNotFound);
  // Any entry at the target stops the rename, a Refused one included, and so does renaming a file
  // to its own name.
  if (dst.last.kind != EntryKind::Missing) throw Failure(ErrorNumber::FileAlreadyExists);
  // Folders may be renamed as well; only a file is checked for open channels.
  if (src.last.kind == EntryKind::File && file_is_open(src.last.st, true)) throw Failure(ErrorNumber::FileAlreadyOpen);
  HostFd src_folder = src.tree->folder(src.folder);
  // Both drives are the same by now, so the source's tree serves the target folder too.
  HostFd dst_folder = src.tree->folder(dst.folder);
  const char* src_name = src.last.path.back().c_str();
  const char* dst_name = dst.last.path.back().c_str();
  // A name that appears at the target meanwhile is not replaced.
  int rc = ::renameat2(src_folder.get(), src_name, dst_folder.get(), dst_name, RENAME_NOREPLACE);
  // A kernel without the call gives ENOSYS and a file system without the flag EINVAL; the plain
  // rename then relies on the Missing check above. Moving a folder into itself also gives EINVAL,
  // and the second call fails the same way.
  if (rc != 0 && (errno == EINVAL || errno == ENOSYS))
    rc = ::renameat(src_folder.get(), src_name, dst_folder.get(), dst_name);
  if (rc != 0) {
    if (errno == EEXIST) throw Failure(ErrorNumber::FileAlreadyExists);
    fail_for_errno(errno);
  }
}

// Only a plain file counts: folders and devices answer false, and so does any Failure, such as one
// for an unknown drive.
bool Dos::exists(std::string_view name) {
  try {
    if (device_name(name)) return false;
    Resolved r = resolve(name);
    return !r.names_folder && r.last.kind == EntryKind::File;
  } catch (const Failure&) {
    return false;
  }
}

void Dos::make_folder(std::string_view name) {
  if (device_name(name)) throw Failure(ErrorNumber::BadFileName);
  Resolved r = resolve(name);
  // The root comes back as a Folder and so stops here, before r.last.path is used.
  if (r.last.kind != EntryKind::Missing) throw Failure(ErrorNumber::PathFileAccessError);
  HostFd folder = r.tree->folder(r.folder);
  if (::mkdirat(folder.get(), r.last.path.back().c_str(), 0777) != 0) fail_for_errno(errno);
}

void Dos::remove_folder(std::string_view name) {
  if (device_name(name)) throw Failure(ErrorNumber::BadFileName);
  Resolved r = resolve(name);
  // Tested first because the root is also of kind Folder but has no last part to remove.
  if (r.parts.empty()) throw Failure(ErrorNumber::PathFileAccessError);
  if (r.last.kind != EntryKind::Folder) throw Failure(ErrorNumber::PathNotFound);
  // DOS keeps the current folder (and so every folder above it).
  const std::vector<std::string>& current = current_.at(r.drive);
  // True when r.parts begins the current path: with GAMES\CHESS current, GAMES and GAMES\CHESS are
  // refused and GAMES\GO is not. The size test must come first, since std::equal reads as many
  // parts of current as r.parts has.
  if (current.size() >= r.parts.size() && std::equal(r.parts.begin(), r.parts.end(), current.begin())) {
    throw Failure(ErrorNumber::PathFileAccessError);
  }
  HostFd folder = r.tree->folder(r.folder);
  if (::unlinkat(folder.get(), r.last.path.back().c_str(), AT_REMOVEDIR) != 0) {
    if (errno == ENOTDIR) throw Failure(ErrorNumber::PathNotFound);  // a link to a folder is no folder of its own
    fail_for_errno(errno);
  }
}

void Dos::change_folder(std::string_view name) {
  if (device_name(name)) throw Failure(ErrorNumber::PathNotFound);
  Resolved r = resolve(name);
  if (r.last.kind != EntryKind::Folder) throw Failure(ErrorNumber::PathNotFound);
  // Each drive keeps its own folder, so naming another drive here changes that drive's folder and
  // leaves the current drive as it is.
  current_[r.drive] = r.parts;
}

// Lists one folder in DOS form: the host names are filtered by the pattern, reduced to one per DOS
// name, classified, sorted, and headed by the dot entries.
DirListing Dos::search(std::string_view file_pattern) {
  DosName dn = parse_dos_name(dos_upper(file_pattern), true);
  std::string pattern = "*.*";
  // The last part is the pattern and is taken off, so that only folders are left to walk:
  // games\*.sav looks for *.SAV in GAMES. A name that stands for a folder lists everything in it.
  if (!dn.names_folder) {
    pattern = dn.parts.back();
    dn.parts.pop_back();
  }
  DirListing out;
  out.drive = drive_of(dn);
  std::unique_ptr<DriveTree> tree = drive_tree(out.drive);
  std::vector<std::string> parts = walk_dos_folders(current_.at(out.drive), dn);
  HostPath folder = tree->walk(parts, parts.size());
  out.current_folder = dos_path_text(out.drive, current_.at(out.drive));

  std::map<std::string, std::string> chosen;  // DOS name -> host name
  for (const std::string& host : tree->names(folder)) {
    if (!is_dos_host_name(host)) continue;
    std::string upper = dos_upper(host);
    if (!dos_wildcard_match(pattern, upper)) continue;
    // Host names that differ only in letter case, such as save.dat and SAVE.DAT, share one slot,
    // and preferred_host_name decides which of them DOS sees.
    std::string& slot = chosen[upper];
    if (preferred_host_name(host, slot, upper)) slot = host;
  }

  for (const auto& [upper, host] : chosen) {
    HostEntry e = tree->classify(folder, host);
    if (e.kind == EntryKind::File) {
      out.entries.push_back(make_entry(upper, false, static_cast<std::uint64_t>(e.st.st_size)));
    } else if (e.kind == EntryKind::Folder) {
      out.entries.push_back(make_entry(upper, true, 0));
    } else {
      // Entries that are refused, or gone since the names were read, are left out. The continue
      // also keeps back() below on the entry just added.
      continue;
    }
    out.entries.back().modified = static_cast<std::int64_t>(e.st.st_mtime);
  }
  // Sorted before the dot entries go in, so they stay at the front whatever the order of the rest.
  std::sort(out.entries.begin(), out.entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return entry_form(a.name) < entry_form(b.name); });
  // A folder below the root begins with its own two entries, as DOS keeps them.
  if (!parts.empty()) {
    // Each is put at the very front, so taking ".." first leaves "." at the head of the list.
    for (const char* dot : {"..", "."}) {
      if (dos_wildcard_match(pattern, dot)) out.entries.insert(out.entries.begin(), make_entry(dot, true, 0));
    }
  }

  struct statvfs vfs {};
  HostFd at = tree->folder(folder);
  // Free space is counted in units of f_frsize and is what an ordinary user may still fill. When
  // the host cannot tell, the listing is returned all the same.
  if (::fstatvfs(at.get(), &vfs) == 0) {
    out.free_bytes = static_cast<std::uint64_t>(vfs.f_bavail) * static_cast<std::uint64_t>(vfs.f_frsize);
  }
  return out;
}

// File channels are given the address of this one fault_ when they open, so it belongs to the
// whole Dos and not to a single channel.
void Dos::inject_write_fault(std::int64_t bytes, int host_errno) { fault_ = WriteFault{bytes, host_errno}; }

}  // namespace kelvor::platform
