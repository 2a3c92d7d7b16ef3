// The DOS layer's handles: files opened by the function calls, beside the
// numbered channels and seen by the same sharing rules.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos.h"
#include "platform/failure.h"

namespace kelvor::platform {

namespace {
// Slot 0 of the table is handle 5, so with kHandles at 20 the last number given out is 19, in slot
// 14.
constexpr int kFirstHandle = 5;
}

// Files are matched by device and inode, not by name, so two names for one file count as the same.
// A match is a clash only when one side writes.
bool Dos::handle_is_open(const struct stat& st, bool writing) const {
  for (const auto& h : handles_) {
    if (!h) continue;
    struct stat open_st {};
    if (::fstat(h->fd.get(), &open_st) == 0 && open_st.st_dev == st.st_dev && open_st.st_ino == st.st_ino &&
        (writing || h->writing)) {
      return true;
    }
  }
  return false;
}

// Numbers below 5, from 20 up or already closed all end in the same failure, so callers may use
// the result unchecked.
Dos::HandleFile& Dos::handle_file(int handle) {
  int slot = handle - kFirstHandle;
  if (slot < 0 || slot >= kHandles - kFirstHandle || !handles_[slot]) throw Failure(ErrorNumber::BadFileNameOrNumber);
  return *handles_[slot];
}

// The sharing check comes before the open because O_TRUNC empties the file as soon as the open
// succeeds. The slot is filled last, so a failure leaves the table as it was.
int Dos::open_handle_file(std::string_view name, int flags, bool writing) {
  int slot = 0;
  while (slot < kHandles && handles_[slot]) ++slot;
  if (slot >= kHandles - kFirstHandle) throw Failure(ErrorNumber::TooManyFiles);
  if (device_name(name)) throw Failure(ErrorNumber::PermissionDenied);
  Resolved r = resolve(name);
  if (r.names_folder) throw Failure(ErrorNumber::BadFileName);
  switch (r.last.kind) {
    case EntryKind::Folder:
    case EntryKind::Refused: throw Failure(ErrorNumber::PermissionDenied);
    case EntryKind::Missing:
      if (!(flags & O_CREAT)) throw Failure(ErrorNumber::FileNotFound);
      break;
    case EntryKind::File:
      if (file_is_open(r.last.st, writing)) throw Failure(ErrorNumber::FileAlreadyOpen);
      break;
  }
  // O_NONBLOCK keeps the open from waiting on a pipe without a partner; it is cleared once the
  // file is known to be a regular one.
  HostFd fd = r.tree->open(r.last.real, flags | O_NOCTTY | O_NONBLOCK, 0666);
  if (!fd) {
    int err = errno;
    throw Failure(err == ENOENT ? ErrorNumber::PathNotFound : failure_for_errno(err));
  }
  struct stat st {};
  // Asks the open descriptor itself, since the name may have come to mean something else after the
  // lookup.
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) throw Failure(ErrorNumber::PermissionDenied);
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  handles_[slot] = std::make_unique<HandleFile>();
  handles_[slot]->fd = std::move(fd);
  handles_[slot]->writing = writing;
  return slot + kFirstHandle;
}

int Dos::open_handle(std::string_view name, HandleAccess access) {
  switch (access) {
    case HandleAccess::Read: return open_handle_file(name, O_RDONLY, false);
    case HandleAccess::Write: return open_handle_file(name, O_WRONLY, true);
    case HandleAccess::ReadWrite: break;
  }
  return open_handle_file(name, O_RDWR, true);
}

int Dos::create_handle(std::string_view name) { return open_handle_file(name, O_RDWR | O_CREAT | O_TRUNC, true); }

void Dos::close_handle(int handle) {
  handle_file(handle);
  handles_[handle - kFirstHandle].reset();
}

std::size_t Dos::read_handle(int handle, std::uint8_t* into, std::size_t count) {
  HandleFile& h = handle_file(handle);
  std::size_t done = 0;
  // pread may give less than asked before the end, so only a result of 0 ends the loop early.
  while (done < count) {
    ssize_t n = ::pread(h.fd.get(), into + done, count - done, static_cast<off_t>(h.position));
    if (n < 0 && errno == EINTR) continue;
    // pread gives EBADF for a descriptor opened for writing only.
    if (n < 0) throw Failure(errno == EBADF ? ErrorNumber::PermissionDenied : failure_for_errno(errno));
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
    h.position += n;
  }
  return done;
}

std::size_t Dos::write_handle(int handle, const std::uint8_t* bytes, std::size_t count) {
  HandleFile& h = handle_file(handle);
  if (!h.writing) throw Failure(ErrorNumber::PermissionDenied);
  if (count == 0) {
    // With the position past the end, this lengthens the file with zeros instead.
    if (::ftruncate(h.fd.get(), static_cast<off_t>(h.position)) != 0) throw Failure(failure_for_errno(errno));
    return 0;
  }
  std::size_t done = 0;
  while (done < count) {
    std::size_t chunk = count - done;
    // A negative bytes_left means no fault is set. With 10 left and 25 to write, the first turn
    // writes 10, the second finds 0 and the caller gets 10.
    if (fault_.bytes_left >= 0) {
      if (fault_.bytes_left == 0) break;  // a full disk: DOS tells fewer bytes written
      chunk = std::min<std::size_t>(chunk, static_cast<std::size_t>(fault_.bytes_left));
    }
    ssize_t n = ::pwrite(h.fd.get(), bytes + done, chunk, static_cast<off_t>(h.position));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == ENOSPC) break;
    if (n < 0) throw Failure(failure_for_errno(errno));
    if (n == 0) break;
    if (fault_.bytes_left >= 0) fault_.bytes_left -= n;
    done += static_cast<std::size_t>(n);
    h.position += n;
  }
  return done;
}

std::int64_t Dos::seek_handle(int handle, std::int64_t offset, int origin) {
  HandleFile& h = handle_file(handle);
  std::int64_t base = h.position;
  if (origin == 0) base = 0;
  if (origin == 2) {
    struct stat st {};
    if (::fstat(h.fd.get(), &st) != 0) throw Failure(failure_for_errno(errno));
    base = st.st_size;
  }
  if (origin < 0 || origin > 2) throw Failure(ErrorNumber::IllegalFunctionCall);
  // Tested before the position is stored, so a refused seek changes nothing. In a file of 100
  // bytes, origin 2 with offset -10 gives 90, and -101 is refused.
  if (base + offset < 0) throw Failure(ErrorNumber::BadRecordNumber);
  h.position = base + offset;
  return h.position;
}

}  // namespace kelvor::platform
