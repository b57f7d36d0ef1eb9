#include "core/file_reserve.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/data_folder.h"
#include "core/text_file.h"

namespace {

bool Named(int fd, const std::string& path) {
  struct stat named {};
  struct stat held {};
  return ::stat(path.c_str(), &named) == 0 && ::fstat(fd, &held) == 0 && named.st_dev == held.st_dev &&
         named.st_ino == held.st_ino;
}

// The reserve opened with `flags` and locked, or -1. A use renames it under its lock, a make may
// remove an empty one and a drop removes it: the file locked is taken only while it still bears
// the name.
int OpenLocked(const std::string& path, int flags, bool wait) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    int locked = 0;
    do {
      locked = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    } while (locked != 0 && errno == EINTR);
    // Where the file system has no locks, the name alone guards.
    if (locked != 0 && errno == EWOULDBLOCK) {
      ::close(fd);
      return -1;
    }
    if (Named(fd, path)) return fd;
    ::close(fd);
  }
  return -1;
}

}  // namespace

bool File_ReserveMake(const std::string& path, std::size_t size) {
  const int fd = OpenLocked(path, O_RDWR | O_CREAT, false);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  const auto wanted = static_cast<off_t>(size);
  const bool whole = ok && st.st_size >= wanted && static_cast<off_t>(st.st_blocks) * 512 >= wanted;
  if (ok && !whole) ok = ::posix_fallocate(fd, 0, wanted) == 0 && ::fsync(fd) == 0;
  // Nothing allocated (a full disk): no empty file is left behind for nothing.
  if (!ok && ::fstat(fd, &st) == 0 && st.st_size == 0) ::unlink(path.c_str());
  ::close(fd);
  return ok && (whole || File_SyncFolder(Path_Folder(path)) == 0);
}

bool File_ReserveUse(const std::string& reserve, const std::string& path, std::string_view text) {
  const int fd = OpenLocked(reserve, O_WRONLY, true);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && static_cast<off_t>(text.size()) <= st.st_size;
  for (std::size_t done = 0; ok && done < text.size();) {
    const ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  // The blocks after the text go back to the disk; a reader stops at their first zero anyway.
  if (ok) (void)::ftruncate(fd, static_cast<off_t>(text.size()));
  ok = ok && ::fdatasync(fd) == 0 && ::rename(reserve.c_str(), path.c_str()) == 0;
  ::close(fd);
  // Kept only once its new name is on disk too.
  return ok && File_SyncFolder(Path_Folder(path)) == 0;
}

void File_ReserveDrop(const std::string& path) {
  const int fd = OpenLocked(path, O_RDONLY, true);
  if (fd < 0) return;
  (void)::unlink(path.c_str());
  ::close(fd);
}
