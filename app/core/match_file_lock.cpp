#include "app/core/match_file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/core/match_window_texts.h"

std::string MatchFile_LockPath(const std::string& match_path) { return match_path + ".writer_lock"; }

namespace {

// True when the descriptor still names the file at `path` (a holder that released its lock
// removes the file, so a lock taken on the removed one protects nothing).
bool SameFile(int fd, const std::string& path) {
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

std::string MatchFile_Lock::Acquire(const std::string& match_path) {
  Release();
  const std::string lock_path = MatchFile_LockPath(match_path);
  for (int attempt = 0; attempt < 8; ++attempt) {
    // O_CLOEXEC: a program started from here must not keep the match locked.
    const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return MatchWndText_LockFailed;
    int rc;
    do {
      rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
      const bool held_elsewhere = errno == EWOULDBLOCK;
      ::close(fd);
      return held_elsewhere ? MatchWndText_FileInUse : MatchWndText_LockFailed;
    }
    if (SameFile(fd, lock_path)) {
      fd_ = fd;
      match_path_ = match_path;
      return {};
    }
    ::close(fd);  // removed under us by a holder letting go: take the new one
  }
  return MatchWndText_LockFailed;
}

void MatchFile_Lock::Release() {
  if (fd_ < 0) return;
  // Removed while still held, so nobody can lock the old file and believe it current.
  ::unlink(MatchFile_LockPath(match_path_).c_str());
  ::close(fd_);  // closing drops the lock
  fd_ = -1;
  match_path_.clear();
}
