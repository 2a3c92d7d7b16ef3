// A drive's folder tree on the host, reached only from a handle on its
// root. Every entry is named by its path below the root, and every open
// goes through the kernel's confinement to that root (openat2 with
// RESOLVE_IN_ROOT), or, where the kernel has no openat2, through a walk
// that opens one component at a time and follows no link. A folder swapped
// for a link between a lookup and the step that acts on it so leads
// nowhere outside the drive.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/host_fd.h"

namespace kelvor::platform {

// Host entry names from the root down; no "." or "..", and (once looked up)
// no links: the folders a link leads to stand in its place.
using HostPath = std::vector<std::string>;

enum class EntryKind { Missing, File, Folder, Refused };

struct HostEntry {
  EntryKind kind = EntryKind::Missing;
  HostPath path;      // the entry itself (for Missing: where a new one goes)
  HostPath real;      // what it is, a link followed
  struct stat st {};  // of `real`, for a file or a folder
};

class DriveTree {
 public:
  // Throws Failure(71) "Disk not ready" when the root is no folder.
  DriveTree(const std::filesystem::path& root, bool by_components);

  // Opens a path below the root; the last component is never followed.
  // Returns an empty handle with errno set on failure.
  HostFd open(const HostPath& path, int flags, mode_t mode = 0) const;
  // A handle on a folder for the *at calls; throws the folder's failure.
  HostFd folder(const HostPath& path) const;

  // The entry of a folder whose DOS name is `dos_part` (case ignored, the
  // upper-case host name preferred), its link followed while it stays on
  // the drive. Throws for host errors other than a missing entry.
  HostEntry find(const HostPath& folder, const std::string& dos_part) const;
  // The entry of a folder under its host name.
  HostEntry classify(const HostPath& folder, const std::string& host_name) const;
  // The folders named by DOS parts from the root; Failure(76) when one is
  // missing or no folder.
  HostPath walk(const std::vector<std::string>& dos_parts, std::size_t count) const;
  // Host names in a folder (all of them, in no order).
  std::vector<std::string> names(const HostPath& folder) const;

 private:
  std::optional<HostPath> follow_link(const HostPath& folder, const std::string& name, int depth) const;
  std::optional<HostPath> resolve_target(HostPath at, const std::string& target, int depth) const;
  std::optional<HostPath> below_root(const std::filesystem::path& absolute) const;
  std::string host_name(const HostPath& folder, const std::string& dos_part) const;
  HostFd open_walking(const HostPath& path, int flags, mode_t mode) const;

  HostFd root_;
  std::filesystem::path given_;      // the root as set
  std::filesystem::path canonical_;  // and with its links resolved
  bool by_components_ = false;
};

// Of two host names that DOS sees as one (`upper`), whether `candidate` is
// the one to see rather than `chosen` (empty: none yet): the one already in
// upper case wins, else the first in byte order, so every lookup and
// listing picks the same.
bool preferred_host_name(const std::string& candidate, const std::string& chosen, const std::string& upper);

// A path's last name and the folder holding it.
inline HostPath parent_of(const HostPath& path) { return HostPath(path.begin(), path.end() - (path.empty() ? 0 : 1)); }

}  // namespace kelvor::platform
