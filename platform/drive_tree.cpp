/*
 * Finds and opens entries of a drive's host folder, starting from one handle on its root. walk
 * takes DOS parts down from the root, using find for each; find picks the host name and classify
 * says what the entry is. Links are resolved here step by step, through follow_link and
 * resolve_target calling each other, and the link-free path they give is what later opens should
 * use. The object's members are set at construction, and the const methods look at the host afresh
 * on each call, so nothing found earlier is remembered.
 */
#include "platform/drive_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/dos_names.h"
#include "platform/failure.h"
#include "platform/file_channel.h"

namespace kelvor::platform {

namespace fs = std::filesystem;

namespace {

// As the host counts links followed on one lookup.
constexpr int kMaxLinkDepth = 40;

// The empty path is the root itself and needs ".", since the kernel refuses an empty path string.
std::string joined(const HostPath& path) {
  if (path.empty()) return ".";
  std::string out;
  for (const std::string& name : path) {
    if (!out.empty()) out += '/';
    out += name;
  }
  return out;
}

long openat2_call(int dir, const char* path, int flags, mode_t mode) {
  struct open_how how {};
  how.flags = static_cast<unsigned long long>(flags);
  how.mode = (flags & (O_CREAT | O_TMPFILE)) ? mode : 0;
  // Absolute links and ".." are taken as if the given folder were the file system's root, and
  // links of the kind found under /proc are refused.
  how.resolve = RESOLVE_IN_ROOT | RESOLVE_NO_MAGICLINKS;
  return ::syscall(SYS_openat2, dir, path, &how, sizeof how);
}

}  // namespace

// With "README.TXT" as `upper`, "ReadMe.txt" beats "readme.txt" whichever is met first, because R
// sorts before r; an exact "README.TXT" would beat both.
bool preferred_host_name(const std::string& candidate, const std::string& chosen, const std::string& upper) {
  if (chosen.empty()) return true;
  if (chosen == upper) return false;
  return candidate == upper || candidate < chosen;
}

// The root may itself be a link, as it is opened without O_NOFOLLOW. Later opens start from this
// handle, so renaming the folder does not redirect them.
DriveTree::DriveTree(const fs::path& root, bool by_components)
    : root_(::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
      given_(root.lexically_normal()),
      by_components_(by_components) {
  if (!root_) throw Failure(ErrorNumber::DiskNotReady);
  std::error_code ec;
  canonical_ = fs::canonical(root, ec);
  // Without a canonical form, absolute links are compared with the given path alone.
  if (ec) canonical_ = given_;
}

HostFd DriveTree::open(const HostPath& path, int flags, mode_t mode) const {
  // Added for both ways of opening, so neither follows a link in the last place or leaks the
  // handle into a program started by exec.
  flags |= O_CLOEXEC | O_NOFOLLOW;
  if (!by_components_) {
    long fd = openat2_call(root_.get(), joined(path).c_str(), flags, mode);
    if (fd >= 0) return HostFd(static_cast<int>(fd));
    // A kernel or sandbox without openat2 says so; any other answer stands.
    if (errno != ENOSYS && errno != EPERM && errno != E2BIG) return HostFd();
  }
  return open_walking(path, flags, mode);
}

HostFd DriveTree::open_walking(const HostPath& path, int flags, mode_t mode) const {
  if (path.empty()) return HostFd(::openat(root_.get(), ".", flags, mode));
  // Holds the folder reached so far, because `at` is only a borrowed number; each must stay open
  // until the next component has been opened from it.
  HostFd step;
  int at = root_.get();
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    // A link in the middle of the path makes this fail instead of being followed, so callers must
    // pass paths whose links are already resolved.
    step = HostFd(::openat(at, path[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!step) return HostFd();
    at = step.get();
  }
  return HostFd(::openat(at, path.back().c_str(), flags, mode));
}

HostFd DriveTree::folder(const HostPath& path) const {
  HostFd fd = open(path, O_PATH | O_DIRECTORY);
  // A missing folder is reported as "not a folder", so it is not mistaken for a missing file.
  if (!fd) fail_for_errno(errno == ENOENT ? ENOTDIR : errno);
  return fd;
}

std::vector<std::string> DriveTree::names(const HostPath& path) const {
  HostFd fd = open(path, O_RDONLY | O_DIRECTORY);
  if (!fd) fail_for_errno(errno == ENOENT ? ENOTDIR : errno);
  DIR* dir = ::fdopendir(fd.get());
  if (dir == nullptr) fail_for_errno(errno);
  // Released only after fdopendir succeeds: before that the HostFd must close the descriptor,
  // afterwards closedir does, and closing it twice could hit an unrelated file.
  fd.release();  // the stream owns it now
  std::vector<std::string> out;
  // readdir returns null both at the end and on an error; only errno tells them apart, so it must
  // start at zero.
  errno = 0;
  while (const dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") out.push_back(std::move(name));
  }
  // Saved at once, since closedir may change errno.
  int err = errno;
  ::closedir(dir);
  if (err != 0) fail_for_errno(err);
  return out;
}

// An exact upper-case entry is found without listing the folder. Otherwise names that read the
// same in upper case compete through preferred_host_name, and an empty result means none was
// found.
std::string DriveTree::host_name(const HostPath& path, const std::string& dos_part) const {
  HostFd at = folder(path);
  struct stat st {};
  if (::fstatat(at.get(), dos_part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return dos_part;
  if (errno != ENOENT) fail_for_errno(errno);
  std::string chosen;
  for (const std::string& name : names(path)) {
    if (!is_dos_host_name(name) || dos_upper(name) != dos_part) continue;
    if (preferred_host_name(name, chosen, dos_part)) chosen = name;
  }
  return chosen;
}

HostEntry DriveTree::find(const HostPath& path, const std::string& dos_part) const {
  std::string host = host_name(path, dos_part);
  if (host.empty()) {
    HostPath where = path;
    where.push_back(dos_part);
    // The path ends in the DOS name, so a file created there gets an upper-case host name.
    return {EntryKind::Missing, where, where, {}};
  }
  return classify(path, host);
}

HostEntry DriveTree::classify(const HostPath& path, const std::string& name) const {
  HostEntry e;
  e.path = path;
  e.path.push_back(name);
  e.real = e.path;
  HostFd at = folder(path);
  if (::fstatat(at.get(), name.c_str(), &e.st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return e;
    fail_for_errno(errno);
  }
  if (S_ISLNK(e.st.st_mode)) {
    // A link is followed only while it stays on the drive.
    std::optional<HostPath> real = follow_link(path, name, 0);
    // Set before the link is judged, so a link that leaves the drive, goes round or leads to
    // nothing is returned as Refused, not Missing.
    e.kind = EntryKind::Refused;
    if (!real) return e;
    HostFd real_at = folder(parent_of(*real));
    // A link to the drive's root has an empty path and so no last name to look up; the folder
    // handle is then the root itself and is examined directly.
    if (real->empty() ? ::fstat(real_at.get(), &e.st) != 0
                      : ::fstatat(real_at.get(), real->back().c_str(), &e.st, AT_SYMLINK_NOFOLLOW) != 0) {
      return e;  // a link to nothing
    }
    e.real = *real;
  }
  if (S_ISREG(e.st.st_mode)) {
    e.kind = EntryKind::File;
  } else if (S_ISDIR(e.st.st_mode)) {
    e.kind = EntryKind::Folder;
  } else {
    e.kind = EntryKind::Refused;  // devices, pipes and sockets are no DOS files
  }
  return e;
}

// Where the link `name` in `path` leads, its own links followed, as a path
// with no link in it; nothing when it leaves the drive or goes round.
std::optional<HostPath> DriveTree::follow_link(const HostPath& path, const std::string& name, int depth) const {
  // This also ends loops: a link to itself comes back with depth 1, 2 and so on until it reaches
  // 40 and gives nothing.
  if (depth >= kMaxLinkDepth) return std::nullopt;
  HostFd at = folder(path);
  std::string target(PATH_MAX, '\0');
  ssize_t n = ::readlinkat(at.get(), name.c_str(), target.data(), target.size());
  // readlinkat adds no closing zero and cuts silently, so a completely full buffer may hold only
  // part of the target and is refused.
  if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;
  target.resize(static_cast<std::size_t>(n));
  if (target.front() == '/') {
    std::optional<HostPath> start = below_root(fs::path(target).lexically_normal());
    if (!start) return std::nullopt;
    // A target that is the root itself joins to ".", which yields no steps and so returns the
    // empty path.
    return resolve_target({}, joined(*start), depth);
  }
  return resolve_target(path, target, depth);
}

// A link's target taken step by step from `at`, as the host would take it,
// but never above the root; every step before the last must be a folder.
std::optional<HostPath> DriveTree::resolve_target(HostPath at, const std::string& target, int depth) const {
  std::vector<std::string> steps;
  for (std::size_t start = 0; start <= target.size();) {
    // The last piece has no slash after it, so min turns npos into the end of the text. Empty
    // pieces are dropped: "A//B/" gives A and B.
    std::size_t end = std::min(target.find('/', start), target.size());
    std::string name = target.substr(start, end - start);
    if (!name.empty() && name != ".") steps.push_back(std::move(name));
    start = end + 1;
  }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const bool last = i + 1 == steps.size();
    if (steps[i] == "..") {
      if (at.empty()) return std::nullopt;  // out of the drive
      // `at` holds no links, so dropping its last name gives the true parent. From folder A,
      // "../B/C.TXT" goes to the root, then B, then B/C.TXT.
      at.pop_back();
      continue;
    }
    HostFd fd = open(at, O_PATH | O_DIRECTORY);
    if (!fd) return std::nullopt;
    struct stat st {};
    const bool exists = ::fstatat(fd.get(), steps[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISLNK(st.st_mode)) {
      std::optional<HostPath> next = follow_link(at, steps[i], depth + 1);
      if (!next) return std::nullopt;
      // The link's own target replaces the whole path so far, and the remaining steps go on from
      // there.
      at = std::move(*next);
    } else if (last || (exists && S_ISDIR(st.st_mode))) {
      at.push_back(steps[i]);  // a last step may be missing: the caller sees a link to nothing
    } else {
      return std::nullopt;
    }
  }
  return at;
}

// An absolute host path as a path below the root, when it is one.
std::optional<HostPath> DriveTree::below_root(const fs::path& absolute) const {
  // A link may spell the root as it was set or with its links resolved, so both are tried. With
  // the root /srv/d, /srv/d/SUB/X gives SUB and X, while /srv/e gives "../e" and is passed over.
  for (const fs::path& base : {canonical_, given_}) {
    fs::path rel = absolute.lexically_relative(base);
    if (rel.empty() || *rel.begin() == "..") continue;
    HostPath out;
    for (const fs::path& part : rel)
      if (part != ".") out.push_back(part.string());
    return out;
  }
  return std::nullopt;
}

HostPath DriveTree::walk(const std::vector<std::string>& dos_parts, std::size_t count) const {
  HostPath at;
  for (std::size_t i = 0; i < count; ++i) {
    HostEntry e = find(at, dos_parts[i]);
    if (e.kind != EntryKind::Folder) throw Failure(ErrorNumber::PathNotFound);
    // Going on from `real` puts the folder a link leads to in the link's place, so the returned
    // path can be opened without following links.
    at = e.real;
  }
  return at;
}

}  // namespace kelvor::platform
