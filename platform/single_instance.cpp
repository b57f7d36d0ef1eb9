/*
 * Takes a per-user lock file with a non-blocking flock. The object owns the descriptor, and the
 * lock lasts as long as that descriptor stays open.
 */
#include "platform/single_instance.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

std::string SingleInstance_LockPath(const std::string& flag_name) {
  const char* dir = std::getenv("XDG_RUNTIME_DIR");
  // An empty variable counts as unset, since it would otherwise put the file in the root folder.
  if (dir != nullptr && dir[0] != '\0') return std::string(dir) + "/" + flag_name;
  return "/tmp/" + flag_name + "-" + std::to_string(getuid());
}

SingleInstanceLock::~SingleInstanceLock() {
  if (fd_ >= 0) close(fd_);  // closing the descriptor drops the lock
}

SingleInstanceLock::Result SingleInstanceLock::Acquire(const std::string& flag_name) {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
    held_ = false;
  }
  const std::string path = SingleInstance_LockPath(flag_name);
  // O_CLOEXEC: a program this process starts must not inherit the lock.
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) return Result::Failed;
  int rc;
  // An interrupted flock is retried, so a passing signal is not reported as Failed.
  do {
    rc = flock(fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    held_ = true;
    return Result::Acquired;
  }
  return errno == EWOULDBLOCK ? Result::AlreadyHeld : Result::Failed;
}
