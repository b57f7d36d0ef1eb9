#pragma once
// One running server per user session: a lock file held with flock for the life of the
// process, so a process that dies for any reason frees it.
#include <string>

// The flag every instance of the server tries to take.
inline constexpr const char* SingleInstance_FlagName = "SingleClientFlag-vxBridgeServer";

// The lock file of a flag in the runtime folder ($XDG_RUNTIME_DIR, else /tmp). Under the shared /tmp fallback the user id
// is added, so one user's instance never blocks another's.
std::string SingleInstance_LockPath(const std::string& flag_name);

class SingleInstanceLock {
 public:
  enum class Result { Acquired, AlreadyHeld, Failed };

  SingleInstanceLock() = default;
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // Opens (creating if needed) the flag's lock file and tries to lock it without waiting.
  // The file stays open either way, like a mutex handle kept for the life of the process.
  // Failed: the file could not be opened or locked for another reason (no question asked).
  Result Acquire(const std::string& flag_name = SingleInstance_FlagName);
  bool Held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};
