#pragma once
// One writer per match file: the program that opens or creates a match file holds an
// exclusive lock on "<match file>.writer_lock" beside it until it closes the match or ends.
// The match file itself cannot carry the lock, since every save replaces it by a new file.
#include <string>

// The lock file of a match file.
std::string MatchFile_LockPath(const std::string& match_path);

class MatchFile_Lock {
 public:
  MatchFile_Lock() = default;
  ~MatchFile_Lock() { Release(); }
  MatchFile_Lock(const MatchFile_Lock&) = delete;
  MatchFile_Lock& operator=(const MatchFile_Lock&) = delete;

  // Takes the lock of the match file without waiting (a lock held for another file is
  // released first). "" when held; the bilingual refusal when another program holds it or
  // the lock file cannot be made.
  [[nodiscard]] std::string Acquire(const std::string& match_path);
  // Removes the lock file and drops the lock. A holder that dies leaves the file, unlocked.
  void Release();
  bool Held() const { return fd_ >= 0; }
  const std::string& Path() const { return match_path_; }

 private:
  int fd_ = -1;
  std::string match_path_;
};
