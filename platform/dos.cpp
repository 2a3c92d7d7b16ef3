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

constexpr int kMaxRecordLength = 32767;

[[noreturn]] void fail_host(int err) { throw Failure(failure_for_errno(err)); }

// Two host names that DOS sees as one: the one already in upper case wins,
// else the first in byte order, so every lookup and listing picks the same.
bool preferred(const std::string& candidate, const std::string& chosen, const std::string& upper) {
  if (chosen.empty()) return true;
  if (chosen == upper) return false;
  return candidate == upper || candidate < chosen;
}

bool inside(const fs::path& path, const fs::path& root) {
  fs::path rel = path.lexically_relative(root);
  return !rel.empty() && *rel.begin() != "..";
}

DirEntry make_entry(const std::string& name, bool directory, std::uint64_t size) {
  DirEntry e;
  e.name = name;
  std::size_t dot = name == "." || name == ".." ? std::string::npos : name.find('.');
  e.base = name.substr(0, dot);
  e.extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  e.directory = directory;
  e.size = size;
  return e;
}

}  // namespace

Dos::Dos(DosSettings settings) {
  for (auto& [letter, root] : settings.drives) {
    char d = dos_upper(std::string_view(&letter, 1))[0];
    if (d < 'A' || d > 'Z') continue;
    roots_[d] = root;
    current_[d] = {};
  }
}

Dos::~Dos() { close_all(); }

char Dos::drive_of(const DosName& name) const { return name.drive.value_or(current_drive_); }

fs::path Dos::drive_root(char drive) const {
  auto it = roots_.find(drive);
  if (it == roots_.end()) throw Failure(ErrorNumber::DiskNotReady);
  std::error_code ec;
  fs::path root = fs::canonical(it->second, ec);
  if (ec || !fs::is_directory(root, ec)) throw Failure(ErrorNumber::DiskNotReady);
  return root;
}

void Dos::set_current_drive(char drive) {
  char d = dos_upper(std::string_view(&drive, 1))[0];
  drive_root(d);
  current_drive_ = d;
}

std::string Dos::current_folder(char drive) const {
  char d = drive ? dos_upper(std::string_view(&drive, 1))[0] : current_drive_;
  auto it = current_.find(d);
  if (it == current_.end()) throw Failure(ErrorNumber::DiskNotReady);
  return dos_path_text(d, it->second);
}

std::string Dos::full_name(std::string_view name) const {
  if (auto dev = device_name(name)) return *dev;
  DosName dn = parse_dos_name(name);
  char d = drive_of(dn);
  auto it = current_.find(d);
  if (it == current_.end()) throw Failure(ErrorNumber::DiskNotReady);
  return dos_path_text(d, walk_dos_folders(it->second, dn));
}

Dos::Entry Dos::classify(const fs::path& path, const fs::path& root) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {Kind::Missing, path, path};
    fail_host(errno);
  }
  fs::path real = path;
  if (S_ISLNK(st.st_mode)) {
    // A link is followed only while it stays on the drive.
    std::error_code ec;
    real = fs::canonical(path, ec);
    if (ec || !inside(real, root) || ::stat(real.c_str(), &st) != 0) return {Kind::Refused, path, path};
  }
  if (S_ISREG(st.st_mode)) return {Kind::File, path, real};
  if (S_ISDIR(st.st_mode)) return {Kind::Folder, path, real};
  return {Kind::Refused, path, real};  // devices, pipes and sockets are no DOS files
}

std::string Dos::host_entry_name(const fs::path& folder, const std::string& part) {
  struct stat st {};
  if (::lstat((folder / part).c_str(), &st) == 0) return part;
  if (errno != ENOENT) fail_host(errno);
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) fail_host(ec.value());
  std::string chosen;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) fail_host(ec.value());
    std::string name = it->path().filename().string();
    if (!is_dos_host_name(name) || dos_upper(name) != part) continue;
    if (preferred(name, chosen, part)) chosen = name;
  }
  if (ec) fail_host(ec.value());
  return chosen;
}

Dos::Entry Dos::find_entry(const fs::path& folder, const std::string& part, const fs::path& root) {
  std::string host = host_entry_name(folder, part);
  if (host.empty()) return {Kind::Missing, folder / part, folder / part};
  return classify(folder / host, root);
}

fs::path Dos::walk(const fs::path& root, const std::vector<std::string>& parts, std::size_t count) {
  fs::path folder = root;
  for (std::size_t i = 0; i < count; ++i) {
    Entry e = find_entry(folder, parts[i], root);
    if (e.kind != Kind::Folder) throw Failure(ErrorNumber::PathNotFound);
    folder = e.real;
  }
  return folder;
}

Dos::Resolved Dos::resolve(std::string_view name, bool wildcards) const {
  DosName dn = parse_dos_name(name, wildcards);
  Resolved r;
  r.drive = drive_of(dn);
  r.root = drive_root(r.drive);
  r.parts = walk_dos_folders(current_.at(r.drive), dn);
  r.names_folder = dn.names_folder || r.parts.empty();
  if (r.parts.empty()) {
    r.folder = r.root;
    r.last = {Kind::Folder, r.root, r.root};
    return r;
  }
  r.folder = walk(r.root, r.parts, r.parts.size() - 1);
  r.last = find_entry(r.folder, r.parts.back(), r.root);
  return r;
}

bool Dos::file_is_open(const fs::path& path, bool writing) const {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  for (const auto& ch : channels_) {
    if (ch && ch->same_file(static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)) &&
        (writing || ch->mode() != FileMode::Input)) {
      return true;
    }
  }
  return false;
}

void Dos::check_number(int number) const {
  if (number < 1 || number > kChannels) throw Failure(ErrorNumber::BadFileNameOrNumber);
}

FileChannel& Dos::open(int number, std::string_view name, FileMode mode, int record_length) {
  check_number(number);
  if (channels_[number]) throw Failure(ErrorNumber::FileAlreadyOpen);
  if (mode == FileMode::Random && (record_length < 1 || record_length > kMaxRecordLength)) {
    throw Failure(ErrorNumber::BadRecordLength);
  }

  if (auto dev = device_name(name)) {
    if (mode == FileMode::Input || mode == FileMode::Random) throw Failure(ErrorNumber::BadFileMode);
    if (!devices_) throw Failure(ErrorNumber::DeviceUnavailable);
    std::unique_ptr<ByteSink> sink = devices_->open_output(*dev);
    if (!sink) throw Failure(ErrorNumber::DeviceUnavailable);
    channels_[number] = std::make_unique<FileChannel>(number, *dev, std::move(sink));
    return *channels_[number];
  }

  Resolved r = resolve(name);
  if (r.names_folder) throw Failure(ErrorNumber::BadFileName);
  bool writing = mode != FileMode::Input;
  switch (r.last.kind) {
    case Kind::Folder:
      throw Failure(ErrorNumber::PathFileAccessError);
    case Kind::Refused:
      throw Failure(writing ? ErrorNumber::PermissionDenied : ErrorNumber::FileNotFound);
    case Kind::Missing:
      if (!writing) throw Failure(ErrorNumber::FileNotFound);
      break;
    case Kind::File:
      if (file_is_open(r.last.real, writing)) throw Failure(ErrorNumber::FileAlreadyOpen);
      break;
  }

  // The last step is never a link: links were followed (inside the drive)
  // above, so one appearing now is not ours to follow.
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
  switch (mode) {
    case FileMode::Input: flags |= O_RDONLY; break;
    case FileMode::Output: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case FileMode::Append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    case FileMode::Random: flags |= O_RDWR | O_CREAT; break;
  }
  int fd = ::open(r.last.real.c_str(), flags, 0666);
  if (fd < 0) {
    int err = errno;
    if (err == ENOENT) throw Failure(writing ? ErrorNumber::PathNotFound : ErrorNumber::FileNotFound);
    fail_host(err);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw Failure(ErrorNumber::PathFileAccessError);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  channels_[number] = std::make_unique<FileChannel>(number, mode, dos_path_text(r.drive, r.parts), fd,
                                                    mode == FileMode::Random ? record_length : FileChannel::kDefaultRecordLength,
                                                    &fault_);
  return *channels_[number];
}

FileChannel& Dos::open_replacing(int number, std::string_view name) {
  check_number(number);
  if (channels_[number]) throw Failure(ErrorNumber::FileAlreadyOpen);
  if (device_name(name)) return open(number, name, FileMode::Output);
  Resolved r = resolve(name);
  if (r.names_folder) throw Failure(ErrorNumber::BadFileName);
  switch (r.last.kind) {
    case Kind::Folder: throw Failure(ErrorNumber::PathFileAccessError);
    case Kind::Refused: throw Failure(ErrorNumber::PermissionDenied);
    case Kind::File:
      if (file_is_open(r.last.real, true)) throw Failure(ErrorNumber::FileAlreadyOpen);
      // A file that may not be written is refused as a plain output open
      // refuses it, though the folder would let it be replaced.
      if (::access(r.last.real.c_str(), W_OK) != 0) fail_host(errno);
      break;
    case Kind::Missing: break;
  }
  fs::path target = r.last.real;
  // A leading full stop keeps the hidden file out of every DOS listing.
  fs::path temp = target.parent_path() / ("." + target.filename().string() + ".kelvor-new");
  // Another channel still writing the same new file.
  if (file_is_open(temp, true)) throw Failure(ErrorNumber::FileAlreadyOpen);
  int fd = ::open(temp.c_str(), O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) {
    int err = errno;
    if (err == ENOENT) throw Failure(ErrorNumber::PathNotFound);
    fail_host(err);
  }
  // The new version keeps the permissions of the one it replaces.
  struct stat old_st {};
  if (r.last.kind == Kind::File && ::stat(target.c_str(), &old_st) == 0) ::fchmod(fd, old_st.st_mode & 07777);
  channels_[number] = std::make_unique<FileChannel>(number, FileMode::Output, dos_path_text(r.drive, r.parts), fd,
                                                    FileChannel::kDefaultRecordLength, &fault_);
  channels_[number]->replace_at_close(temp, target);
  return *channels_[number];
}

FileChannel& Dos::channel(int number) {
  check_number(number);
  if (!channels_[number]) throw Failure(ErrorNumber::BadFileNameOrNumber);
  return *channels_[number];
}

bool Dos::is_open(int number) const { return number >= 1 && number <= kChannels && channels_[number]; }

void Dos::close(int number) {
  check_number(number);
  std::unique_ptr<FileChannel> ch = std::move(channels_[number]);
  if (ch) ch->close();
}

void Dos::close_all() {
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
  if (r.last.kind == Kind::Missing || r.last.kind == Kind::Refused) throw Failure(ErrorNumber::FileNotFound);
  if (r.last.kind == Kind::Folder) throw Failure(ErrorNumber::PathFileAccessError);
  if (file_is_open(r.last.real, true)) throw Failure(ErrorNumber::FileAlreadyOpen);
  if (::unlink(r.last.path.c_str()) != 0) fail_host(errno);
}

void Dos::rename(std::string_view from, std::string_view to) {
  if (device_name(from) || device_name(to)) throw Failure(ErrorNumber::BadFileName);
  Resolved src = resolve(from);
  Resolved dst = resolve(to);
  if (src.names_folder || dst.names_folder) throw Failure(ErrorNumber::BadFileName);
  if (src.drive != dst.drive) throw Failure(ErrorNumber::RenameAcrossDisks);
  if (src.last.kind == Kind::Missing || src.last.kind == Kind::Refused) throw Failure(ErrorNumber::FileNotFound);
  if (dst.last.kind != Kind::Missing) throw Failure(ErrorNumber::FileAlreadyExists);
  if (src.last.kind == Kind::File && file_is_open(src.last.real, true)) throw Failure(ErrorNumber::FileAlreadyOpen);
  if (::rename(src.last.path.c_str(), dst.last.path.c_str()) != 0) fail_host(errno);
}

bool Dos::exists(std::string_view name) {
  try {
    if (device_name(name)) return false;
    Resolved r = resolve(name);
    return !r.names_folder && r.last.kind == Kind::File;
  } catch (const Failure&) {
    return false;
  }
}

void Dos::make_folder(std::string_view name) {
  if (device_name(name)) throw Failure(ErrorNumber::BadFileName);
  Resolved r = resolve(name);
  if (r.last.kind != Kind::Missing) throw Failure(ErrorNumber::PathFileAccessError);
  if (::mkdir(r.last.path.c_str(), 0777) != 0) fail_host(errno);
}

void Dos::remove_folder(std::string_view name) {
  if (device_name(name)) throw Failure(ErrorNumber::BadFileName);
  Resolved r = resolve(name);
  if (r.parts.empty()) throw Failure(ErrorNumber::PathFileAccessError);
  if (r.last.kind != Kind::Folder) throw Failure(ErrorNumber::PathNotFound);
  // DOS keeps the current folder (and so every folder above it).
  const std::vector<std::string>& current = current_.at(r.drive);
  if (current.size() >= r.parts.size() && std::equal(r.parts.begin(), r.parts.end(), current.begin())) {
    throw Failure(ErrorNumber::PathFileAccessError);
  }
  if (::rmdir(r.last.path.c_str()) != 0) {
    if (errno == ENOTDIR) throw Failure(ErrorNumber::PathNotFound);  // a link to a folder is no folder of its own
    fail_host(errno);
  }
}

void Dos::change_folder(std::string_view name) {
  if (device_name(name)) throw Failure(ErrorNumber::PathNotFound);
  Resolved r = resolve(name);
  if (r.last.kind != Kind::Folder) throw Failure(ErrorNumber::PathNotFound);
  current_[r.drive] = r.parts;
}

DirListing Dos::search(std::string_view file_spec) {
  DosName dn = parse_dos_name(dos_upper(file_spec), true);
  std::string pattern = "*.*";
  if (!dn.names_folder) {
    pattern = dn.parts.back();
    dn.parts.pop_back();
  }
  DirListing out;
  out.drive = drive_of(dn);
  fs::path root = drive_root(out.drive);
  std::vector<std::string> parts = walk_dos_folders(current_.at(out.drive), dn);
  fs::path folder = walk(root, parts, parts.size());
  out.current_folder = dos_path_text(out.drive, current_.at(out.drive));

  std::map<std::string, std::string> chosen;  // DOS name -> host name
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) fail_host(ec.value());
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) fail_host(ec.value());
    std::string host = it->path().filename().string();
    if (!is_dos_host_name(host)) continue;
    std::string upper = dos_upper(host);
    if (!dos_wildcard_match(pattern, upper)) continue;
    std::string& slot = chosen[upper];
    if (preferred(host, slot, upper)) slot = host;
  }
  if (ec) fail_host(ec.value());

  for (const auto& [upper, host] : chosen) {
    Entry e = classify(folder / host, root);
    if (e.kind == Kind::File) {
      std::error_code size_ec;
      std::uintmax_t size = fs::file_size(e.real, size_ec);
      out.entries.push_back(make_entry(upper, false, size_ec ? 0 : static_cast<std::uint64_t>(size)));
    } else if (e.kind == Kind::Folder) {
      out.entries.push_back(make_entry(upper, true, 0));
    }
  }
  std::sort(out.entries.begin(), out.entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return entry_form(a.name) < entry_form(b.name); });
  // A folder below the root begins with its own two entries, as DOS keeps them.
  if (!parts.empty()) {
    for (const char* dot : {"..", "."}) {
      if (dos_wildcard_match(pattern, dot)) out.entries.insert(out.entries.begin(), make_entry(dot, true, 0));
    }
  }

  struct statvfs vfs {};
  if (::statvfs(folder.c_str(), &vfs) == 0) {
    out.free_bytes = static_cast<std::uint64_t>(vfs.f_bavail) * static_cast<std::uint64_t>(vfs.f_frsize);
  }
  return out;
}

void Dos::inject_write_fault(std::int64_t bytes, int host_errno) { fault_ = WriteFault{bytes, host_errno}; }

}  // namespace kelvor::platform
