#pragma once
// One writer per match file and per copy of it: the program that opens or creates a match
// holds an exclusive lock on "<file>.writer_lock" beside each file it writes: the match file
// and its back copy (both needed to open it), and in the backup folder the rolling copy and
// the family of timed copies (each held when free; a copy whose lock another program holds is
// not written). A file is named by its canonical path (links and ".." resolved), and a second
// name of the same file in the folder is found by its device and inode, so every path that
// reaches a held file is refused.
// The match file and its back copy are locked themselves too (flock on the file): a lock file
// can be deleted or replaced (a tidy-up, a sync, a restore) while its holder runs, a file that
// is open cannot. Every save replaces the file by a new one, so the holder keeps the new file's
// descriptor from the write, locked before its rename (File_ReplaceWhole's `kept_fd`), and
// only then lets the old one go: at every moment the file under the match's name is locked.
// Before each save the holder makes a deleted lock file again (one another program put in its
// place stays theirs, and tells nothing) and checks that the file is still the one it wrote:
// not replaced by another file, not changed in place. The rolling copy and every timed copy
// it writes are locked themselves too, and a timed copy is refused while its match's rolling
// copy is held, so no copy opens elsewhere when the lock files are gone. A refusal names the
// process the system's lock table gives, and what its lock file says only when it names the
// same process.
// Otherwise the match was taken away: nothing more is written over it or its back copy, the
// match as this program holds it is saved under a name of its own beside it
// (MatchFile_TakenAwayPath), and each save fails with the reason, which the window shows.
// The locks are advisory (flock): they end with the process that holds them, kill -9 included,
// and a second window of the same process is refused as another program is.
// A match whose folder cannot be written (no lock file can be made there) is held by the lock
// on the file alone and opens for reading (ReadOnly); its saves fail as the folder refuses them.
#include <sys/types.h>

#include <ctime>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "model/match_file_io.h"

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
// Where a match taken away from this program is saved: beside it, "<title>_kept <time>.dbx".
std::string MatchFile_TakenAwayPath(const std::string& match_path, TimeValue now);

class MatchFile_Lock : public MatchFile_Writer {
 public:
  MatchFile_Lock() = default;
  ~MatchFile_Lock() override { Release(); }
  MatchFile_Lock(const MatchFile_Lock&) = delete;
  MatchFile_Lock& operator=(const MatchFile_Lock&) = delete;

  // Takes the locks of the match at `match_path` without waiting (those held for another
  // match are released first). "" when held; otherwise the bilingual refusal (nothing is
  // held then): another program holds the file, its back copy, or the file is one of the
  // copies it keeps; or a lock file cannot be made.
  [[nodiscard]] std::string Acquire(const std::string& match_path);
  // Removes the lock files and drops the locks. A holder that dies leaves the files, unlocked.
  void Release();
  // The match is held, but its folder cannot be written: it is open for reading.
  bool ReadOnly() const;
  // Writes the match file or its back copy after the checks above; a file it does not hold is
  // written as File_WriteBytes writes it. Once the match was taken away: the match file's image
  // goes to MatchFile_TakenAwayPath instead, and "" is never returned again.
  [[nodiscard]] std::string Write(const std::string& path, const ByteBuffer& image, std::string* reason,
                                  const std::function<void()>& before_rename) override;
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
  // A file as this program last locked, read or wrote it.
  struct FileMark {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
  };
  struct Key {
    std::string file;   // canonical path of the file it guards
    int fd = -1;        // its lock file; -1 where the folder cannot be written
    int file_fd = -1;   // the file itself, locked; -1 while it does not exist
    FileMark mark;
    bool copy = false;  // a copy in the backup folder: written over, never "taken away"
  };
  enum CopyKind { Rolling, Timed };
  bool HoldsCopy(const std::string& match_path, CopyKind kind);
  // The caller holds mutex_ and a match.
  bool TakeCopyLocked(CopyKind kind);
  std::string CopyFile(CopyKind kind) const;
  void ReleaseLocked();
  int FindKey(const std::string& file) const;
  // The caller holds mutex_: whether the key's lock file and file are still this program's.
  bool StillHeld(Key& key);
  // The caller holds mutex_: the key's lock file made again when it was deleted or replaced.
  void RemakeLockFile(Key& key);
  // The caller holds mutex_: a copy in the backup folder written, its new file kept locked.
  std::string WriteCopy(Key& key, const ByteBuffer& image, std::string* reason);
  std::string WriteTimedCopy(const std::string& file, const ByteBuffer& image, std::string* reason);

  mutable std::mutex mutex_;  // leaf: the autosave thread asks for the copies
  std::vector<Key> keys_;
  // The timed copies written while the match is held, each locked (their names change).
  std::vector<std::pair<std::string, int>> timed_fds_;
  std::string match_path_;
  std::string since_;
  bool read_only_ = false;
  // Once the match was taken away: the failure every save returns.
  std::string taken_away_;
  std::string taken_away_path_;
};
