#pragma once
// One writer per match file and per copy of it: the program that opens or creates a match
// holds an exclusive lock on "<file>.writer_lock" beside each file it writes: the match file
// and its back copy (both needed to open it), and in the backup folder the rolling copy and
// the family of timed copies (each held when free; a copy whose lock another program holds is
// not written). A file is named by its canonical path (links and ".." resolved), and a second
// name of the same file in the folder is found by its device and inode, so every path that
// reaches a held file is refused.
// The files themselves cannot carry the lock, since every save replaces them by new files.
// The lock is advisory (flock): it ends with the process that holds it, kill -9 included, and
// a second window of the same process is refused as another program is.
#include <mutex>
#include <string>
#include <vector>

// The path with links, "." and ".." resolved (the folder's, when the file does not exist yet).
std::string MatchFile_CanonicalPath(const std::string& path);
// The lock file of a file the program writes (match file or copy).
std::string MatchFile_LockPath(const std::string& path);

// Who holds a lock, as its lock file says.
struct MatchFile_Holder {
  std::string pid;
  std::string user;
  std::string host;
  std::string since;  // when it took the match
  std::string match;  // the match file it writes
};

// The refusal of a file that another program (or window) holds, naming it and what to do.
std::string MatchFile_InUseRefusal(const MatchFile_Holder& holder);

class MatchFile_Lock {
 public:
  MatchFile_Lock() = default;
  ~MatchFile_Lock() { Release(); }
  MatchFile_Lock(const MatchFile_Lock&) = delete;
  MatchFile_Lock& operator=(const MatchFile_Lock&) = delete;

  // Takes the locks of the match at `match_path` without waiting (those held for another
  // match are released first). "" when held; otherwise the bilingual refusal (nothing is
  // held then): another program holds the file, its back copy, or the file is one of the
  // copies it keeps; or a lock file cannot be made.
  [[nodiscard]] std::string Acquire(const std::string& match_path);
  // Removes the lock files and drops the locks. A holder that dies leaves the files, unlocked.
  void Release();
  // Whether the copies in the backup folder of the match at `match_path` may be written:
  // their locks are held by this one (taken now when they became free). False when another
  // match is held.
  bool HoldsRollingCopy(const std::string& match_path);
  bool HoldsTimedCopies(const std::string& match_path);
  // The match file of another program (or window) that holds a copy in the backup folder
  // this one would write; "" when none does.
  std::string CopiesHeldBy() const;
  // The refusal when another program (or window) holds `path` or a file it would write as a
  // match; "" when the file is free or held by this one.
  std::string RefusalFor(const std::string& path) const;

 private:
  struct Key {
    std::string file;  // canonical path of the file it guards
    int fd = -1;
  };
  enum CopyKind { Rolling, Timed };
  bool HoldsCopy(const std::string& match_path, CopyKind kind);
  // The caller holds mutex_ and a match.
  bool TakeCopyLocked(CopyKind kind);
  std::string CopyFile(CopyKind kind) const;
  void ReleaseLocked();
  int FindKey(const std::string& file) const;

  mutable std::mutex mutex_;  // leaf: the autosave thread asks for the copies
  std::vector<Key> keys_;
  std::string match_path_;
  std::string since_;
};
