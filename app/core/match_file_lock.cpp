#include "app/core/match_file_lock.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/core/autosave.h"
#include "app/core/match_window_texts.h"
#include "core/data_folder.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "core/text_util.h"
#include "core/time_value.h"
#include "model/match_file_io.h"

namespace {

constexpr const char* kLockSuffix = ".writer_lock";

// True when the descriptor still names the file at `path` (a holder that released its lock
// removes the file, so a lock taken on the removed one protects nothing).
bool SameFile(int fd, const std::string& path) {
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

int FlockNoWait(int fd, int operation) {
  int rc;
  do {
    rc = ::flock(fd, operation | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  return rc;
}

// Takes the lock file of `file` without waiting: its descriptor, or -1 with `held_elsewhere`
// telling a lock held by another from a lock file that cannot be made.
int TakeLockFile(const std::string& file, bool& held_elsewhere) {
  held_elsewhere = false;
  const std::string lock_path = file + kLockSuffix;
  for (int attempt = 0; attempt < 8; ++attempt) {
    // O_CLOEXEC: a program started from here must not keep the match locked.
    const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return -1;
    if (FlockNoWait(fd, LOCK_EX) != 0) {
      held_elsewhere = errno == EWOULDBLOCK;
      ::close(fd);
      return -1;
    }
    if (SameFile(fd, lock_path)) return fd;
    ::close(fd);  // removed under us by a holder letting go: take the new one
  }
  return -1;
}

// Whether a lock file exists and somebody holds it (this process's other windows included).
bool LockFileHeld(const std::string& file) {
  const int fd = ::open((file + kLockSuffix).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool held = FlockNoWait(fd, LOCK_SH) != 0 && errno == EWOULDBLOCK;
  ::close(fd);  // drops a shared lock taken just now
  return held;
}

// Locks the file itself (not its lock file) without waiting: its descriptor, or -1, with
// `held_elsewhere` when another holds it (-1 alone: the file does not exist or cannot be read).
int LockFileItself(const std::string& file, bool& held_elsewhere) {
  held_elsewhere = false;
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return -1;
    if (FlockNoWait(fd, LOCK_EX) != 0) {
      held_elsewhere = errno == EWOULDBLOCK;
      ::close(fd);
      return -1;
    }
    if (SameFile(fd, file)) return fd;
    ::close(fd);  // replaced by its holder's save meanwhile: the new one is asked
  }
  return -1;
}

// Whether somebody holds the file itself (this process's other windows included).
bool FileItselfHeld(const std::string& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool held = FlockNoWait(fd, LOCK_SH) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

std::string UserName() {
  if (const passwd* entry = ::getpwuid(::geteuid()); entry != nullptr && entry->pw_name != nullptr)
    return entry->pw_name;
  return std::to_string(::geteuid());
}

std::string HostName() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return "?";
  return name;
}

void WriteHolder(int fd, const std::string& match, const std::string& since) {
  const std::string text = "pid=" + std::to_string(::getpid()) + "\nuser=" + UserName() + "\nhost=" + HostName() +
                           "\nsince=" + since + "\nmatch=" + match + "\n";
  if (::ftruncate(fd, 0) != 0) return;  // the lock holds without its description
  (void)!::pwrite(fd, text.data(), text.size(), 0);
}

MatchFile_Holder ReadHolder(const std::string& file) {
  MatchFile_Holder holder;
  const std::string text = File_ReadText(file + kLockSuffix);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const std::string value = line.substr(eq + 1);
    if (key == "pid") holder.pid = value;
    if (key == "user") holder.user = value;
    if (key == "host") holder.host = value;
    if (key == "since") holder.since = value;
    if (key == "match") holder.match = value;
  }
  return holder;
}

// Who holds the file itself when its lock file says nothing (deleted, or made again by none):
// the process the system names for the lock (/proc/locks), on this computer.
MatchFile_Holder HolderOfFile(const std::string& file) {
  MatchFile_Holder holder;
  holder.match = file;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return holder;
  char id[64];
  std::snprintf(id, sizeof id, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  const std::string locks = File_ReadText("/proc/locks");
  size_t start = 0;
  while (start < locks.size()) {
    size_t end = locks.find('\n', start);
    if (end == std::string::npos) end = locks.size();
    const std::string line = locks.substr(start, end - start);
    start = end + 1;
    if (line.find("FLOCK") == std::string::npos || line.find("->") != std::string::npos) continue;
    std::vector<std::string> words;
    for (size_t at = 0; at < line.size();) {
      const size_t word_end = line.find(' ', at);
      const std::string word = line.substr(at, word_end == std::string::npos ? std::string::npos : word_end - at);
      if (!word.empty()) words.push_back(word);
      if (word_end == std::string::npos) break;
      at = word_end + 1;
    }
    // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"
    if (words.size() >= 6 && words[5] == id && words[4] != "-1" && words[4] != "0") {
      holder.pid = words[4];
      holder.host = HostName();
      // Its user: the owner of the process's folder in /proc.
      struct stat process {};
      if (::stat(("/proc/" + holder.pid).c_str(), &process) == 0)
        if (const passwd* entry = ::getpwuid(process.st_uid); entry != nullptr && entry->pw_name != nullptr)
          holder.user = entry->pw_name;
      break;
    }
  }
  return holder;
}

std::string BackupFolder() { return MatchFile_CanonicalPath(Backup_FolderPath()) + "/"; }

// The name that stands for every timed copy of the match ("<title>_vxBackup" in the backup
// folder): their names change with the hour and minute.
std::string TimedFamily(const std::string& match_path) {
  return BackupFolder() + Text_ReplaceAll(Path_FileName(match_path), ".dbx", "") + "_" + kBackupFolderName;
}

bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The match title of a timed copy's name ("<title>_vxBackup <hour>_h<minute>.dbx"), or nothing.
// Read by hand: g++ 12 refuses std::regex's own code under the sanitizers.
std::optional<std::string> TimedCopyTitle(const std::string& name) {
  const std::string marker = std::string("_") + kBackupFolderName + " ";
  const std::string ending = ".dbx";
  const size_t at = name.rfind(marker);
  if (at == std::string::npos) return std::nullopt;
  const std::string rest = name.substr(at + marker.size());
  const size_t h = rest.find("_h");
  if (h == std::string::npos || rest.size() < ending.size() || h + 2 > rest.size() - ending.size() ||
      rest.compare(rest.size() - ending.size(), ending.size(), ending) != 0)
    return std::nullopt;
  if (!AllDigits(rest.substr(0, h)) || !AllDigits(rest.substr(h + 2, rest.size() - ending.size() - h - 2)))
    return std::nullopt;
  return name.substr(0, at);
}

// `file` lies in a backup folder: this program's, or another's (a program of another root keeps
// its copies in a folder of the same name).
bool InABackupFolder(const std::string& file) {
  std::string folder = Path_Folder(file);
  if (folder == BackupFolder()) return true;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return Path_FileName(folder) == kBackupFolderName;
}

// The file name of the match whose copy `file` is: a back copy's match beside it, a rolling
// or timed copy's by its name; "" when `file` is no copy.
std::string MatchNameOfCopy(const std::string& file) {
  const std::string name = Path_FileName(file);
  const std::string back_ending = "_back.dbx";
  if (name.size() > back_ending.size() && name.ends_with(back_ending))
    return name.substr(0, name.size() - back_ending.size()) + ".dbx";
  if (!InABackupFolder(file)) return {};
  if (const std::optional<std::string> title = TimedCopyTitle(name)) return *title + ".dbx";
  if (name.starts_with("vx")) return name.substr(2);
  return {};
}

// The match file the process `pid` writes `file` for: a back copy's match beside it; for a
// copy in the backup folder, the file of that name it holds open; else `file` itself.
std::string MatchOfHolder(const std::string& pid, const std::string& file) {
  const std::string name = MatchNameOfCopy(file);
  if (name.empty()) return file;
  if (!InABackupFolder(file)) return Path_Folder(file) + name;
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/proc/" + pid + "/fd", ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code link_ec;
    const std::string target = std::filesystem::read_symlink(it->path(), link_ec).string();
    if (!link_ec && Path_FileName(target) == name && !InABackupFolder(target)) return target;
  }
  return {};
}

// Who really holds `file`: the process the system names for the lock on the file itself, else
// for its lock file. Its lock file's word counts only when it names that same process: a lock
// file can be copied, replaced or written by anyone.
MatchFile_Holder RealHolder(const std::string& file) {
  MatchFile_Holder real = HolderOfFile(file);
  if (real.pid.empty()) real = HolderOfFile(file + kLockSuffix);
  const MatchFile_Holder told = ReadHolder(file);
  // Where the system names nobody, the lock file's word is all there is.
  if (real.pid.empty() || (told.pid == real.pid && told.host == real.host)) return told;
  real.match = MatchOfHolder(real.pid, file);
  return real;
}

// A file whose holder also writes `path`: the rolling copy of a timed copy's match, whose
// holder writes that match's timed copies (their own lock files may be gone); "" when none.
std::string SiblingCopy(const std::string& path) {
  if (!InABackupFolder(path)) return {};
  const std::optional<std::string> title = TimedCopyTitle(Path_FileName(path));
  return title ? Path_Folder(path) + "vx" + *title + ".dbx" : std::string();
}

// The files a program that opens `path` as its match writes and must hold: the file, its
// back copy, and when the file is itself a timed copy, the family that writes it.
std::vector<std::string> NeededFiles(const std::string& path) {
  std::vector<std::string> files{path};
  const std::string back = MatchFile_BackCopyPath(path);
  if (back != path) files.push_back(back);
  if (InABackupFolder(path))
    if (const std::optional<std::string> title = TimedCopyTitle(Path_FileName(path)))
      files.push_back(Path_Folder(path) + *title + "_" + kBackupFolderName);
  return files;
}

// A held lock file in the folder of `path` that guards another name of the same file (a hard
// link), or "".
std::string HeldOtherName(const std::string& path) {
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0) return {};
  const std::string folder = Path_Folder(path);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return {};
  std::vector<std::string> guarded;
  const std::string suffix = kLockSuffix;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      guarded.push_back(folder + name.substr(0, name.size() - suffix.size()));
  }
  ::closedir(dir);
  for (const std::string& file : guarded) {
    struct stat other {};
    if (file == path || ::stat(file.c_str(), &other) != 0) continue;
    if (other.st_dev == target.st_dev && other.st_ino == target.st_ino && LockFileHeld(file)) return file;
  }
  return {};
}

}  // namespace

std::string MatchFile_CanonicalPath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(std::filesystem::path(path), ec);
  return ec || canonical.empty() ? path : canonical.string();
}

std::string MatchFile_LockPath(const std::string& path) { return MatchFile_CanonicalPath(path) + kLockSuffix; }

std::string MatchFile_InUseRefusal(const MatchFile_Holder& holder) {
  auto or_unknown = [](const std::string& value) { return value.empty() ? std::string("?") : value; };
  const std::initializer_list<std::string> values{or_unknown(holder.match), or_unknown(holder.pid),
                                                  or_unknown(holder.user), or_unknown(holder.host),
                                                  or_unknown(holder.since)};
  return Text_Bilingual(Text_Fill(MatchWndText_FileInUse, Lang_Chinese, values),
                        Text_Fill(MatchWndText_FileInUse, Lang_English, values));
}

std::string MatchFile_Lock::RefusalFor(const std::string& path) const {
  const std::string canonical = MatchFile_CanonicalPath(path);
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> files = NeededFiles(canonical);
  if (const std::string sibling = SiblingCopy(canonical); !sibling.empty()) files.push_back(sibling);
  for (const std::string& file : files) {
    if (FindKey(file) >= 0) continue;
    // Its lock file gone, the file itself still tells.
    if (LockFileHeld(file) || FileItselfHeld(file)) return MatchFile_InUseRefusal(RealHolder(file));
  }
  const std::string other = HeldOtherName(canonical);
  if (!other.empty() && FindKey(other) < 0) return MatchFile_InUseRefusal(RealHolder(other));
  return {};
}

std::string MatchFile_Lock::Acquire(const std::string& match_path) {
  Release();
  const std::string canonical = MatchFile_CanonicalPath(match_path);
  // A second name of a held file is refused before any lock file is made for it.
  if (const std::string other = HeldOtherName(canonical); !other.empty())
    return MatchFile_InUseRefusal(RealHolder(other));
  // A timed copy whose match's holder writes it, though its own lock files are gone.
  if (const std::string sibling = SiblingCopy(canonical); !sibling.empty() && FileItselfHeld(sibling))
    return MatchFile_InUseRefusal(RealHolder(sibling));
  std::lock_guard<std::mutex> lock(mutex_);
  since_ = Time_ToDateTimeText(Time_Now());
  read_only_ = false;
  taken_away_.clear();
  taken_away_path_.clear();
  for (const std::string& file : NeededFiles(canonical)) {
    bool held_elsewhere = false;
    const int fd = TakeLockFile(file, held_elsewhere);
    const int lock_error = errno;
    if (fd < 0 && held_elsewhere) {
      const std::string refusal = MatchFile_InUseRefusal(RealHolder(file));
      ReleaseLocked();
      return refusal;
    }
    // The file itself: its holder keeps it locked whatever became of the lock file.
    bool file_held_elsewhere = false;
    const int file_fd = LockFileItself(file, file_held_elsewhere);
    if (file_held_elsewhere) {
      if (fd >= 0) {
        ::unlink((file + kLockSuffix).c_str());
        ::close(fd);
      }
      ReleaseLocked();
      return MatchFile_InUseRefusal(RealHolder(file));
    }
    if (fd < 0) {
      // A folder that refuses the lock file: the match opens for reading, held by the file.
      const bool refused = lock_error == EACCES || lock_error == EROFS || lock_error == EPERM;
      const bool readable_match = file == canonical && file_fd >= 0;
      if (!(refused && (readable_match || read_only_))) {
        if (file_fd >= 0) ::close(file_fd);
        ReleaseLocked();
        return MatchWndText_LockFailed;
      }
      read_only_ = true;
    } else {
      WriteHolder(fd, canonical, since_);
    }
    Key key{file, fd, file_fd, {}};
    if (file_fd >= 0) {
      struct stat st {};
      if (::fstat(file_fd, &st) == 0) key.mark = {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    }
    keys_.push_back(key);
  }
  match_path_ = canonical;
  // The copies in the backup folder when they are free now; else the autosave asks again.
  for (const CopyKind kind : {Rolling, Timed}) (void)TakeCopyLocked(kind);
  return {};
}

bool MatchFile_Lock::ReadOnly() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return read_only_;
}

void MatchFile_Lock::RemakeLockFile(Key& key) {
  if (key.fd < 0 || SameFile(key.fd, key.file + kLockSuffix)) return;
  // Deleted or replaced: made again. One another program locked meanwhile stays theirs; the
  // file itself, locked by this one, still guards the match, and only the file tells whether
  // the match was taken.
  bool held_elsewhere = false;
  const int fd = TakeLockFile(key.file, held_elsewhere);
  if (fd < 0) return;
  ::close(key.fd);
  key.fd = fd;
  WriteHolder(fd, match_path_, since_);
}

bool MatchFile_Lock::StillHeld(Key& key) {
  RemakeLockFile(key);
  struct stat now {};
  // Removed, or no file at all now (a folder in its place): written anew, or refused by the
  // system as any failed save is; nothing of another's is lost.
  if (::stat(key.file.c_str(), &now) != 0 || !S_ISREG(now.st_mode)) return true;
  if (!key.mark.exists) return false;                     // made by another since
  return now.st_dev == key.mark.dev && now.st_ino == key.mark.ino && now.st_size == key.mark.size &&
         now.st_mtim.tv_sec == key.mark.mtime.tv_sec && now.st_mtim.tv_nsec == key.mark.mtime.tv_nsec;
}

std::string MatchFile_TakenAwayPath(const std::string& match_path, TimeValue now) {
  // The time as file names carry it elsewhere: no ":" (refused by Windows) nor "-".
  std::string stamp = Time_ToDateTimeText(now);
  for (char& c : stamp)
    if (c == '-' || c == ':') c = '_';
  return Path_Folder(match_path) + Path_FileTitle(match_path) + "_kept " + stamp + ".dbx";
}

std::string MatchFile_Lock::Write(const std::string& path, const ByteBuffer& image, std::string* reason,
                                  const std::function<void()>& before_rename) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string canonical = MatchFile_CanonicalPath(path);
  const int index = FindKey(canonical);
  if (index < 0) {
    if (!keys_.empty() && SiblingCopy(canonical) == CopyFile(Rolling) && FindKey(CopyFile(Timed)) >= 0)
      return WriteTimedCopy(canonical, image, reason);
    return File_WriteBytes(path, image, reason, nullptr, before_rename);
  }
  Key& key = keys_[static_cast<size_t>(index)];
  if (key.copy) return WriteCopy(key, image, reason);
  if (taken_away_.empty() && !StillHeld(key)) {
    taken_away_path_ = MatchFile_TakenAwayPath(match_path_, Time_Now());
    taken_away_ = Text_FillBoth(MatchWndText_TakenAway, {match_path_, taken_away_path_});
  }
  if (!taken_away_.empty()) {
    // What this program holds goes beside it, never over the other's file.
    if (key.file == match_path_) (void)File_WriteBytes(taken_away_path_, image);
    if (reason != nullptr) *reason = taken_away_;
    return taken_away_;
  }
  int kept_fd = -1;
  const std::string status = File_WriteBytes(path, image, reason, &kept_fd, before_rename);
  if (kept_fd >= 0) {
    // The new file is locked before the old one is let go.
    if (key.file_fd >= 0) ::close(key.file_fd);
    key.file_fd = kept_fd;
    struct stat st {};
    if (::fstat(kept_fd, &st) == 0) key.mark = {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim};
  }
  return status;
}

std::string MatchFile_Lock::WriteCopy(Key& key, const ByteBuffer& image, std::string* reason) {
  RemakeLockFile(key);
  // A copy another program holds now (its file replaced meanwhile and opened there) is left to it.
  if (!(key.file_fd >= 0 && SameFile(key.file_fd, key.file)) && FileItselfHeld(key.file)) return {};
  int kept_fd = -1;
  const std::string status = File_WriteBytes(key.file, image, reason, &kept_fd);
  if (kept_fd >= 0) {
    if (key.file_fd >= 0) ::close(key.file_fd);
    key.file_fd = kept_fd;
  }
  return status;
}

std::string MatchFile_Lock::WriteTimedCopy(const std::string& file, const ByteBuffer& image, std::string* reason) {
  // One another program opened as its match (before this one held the copies) is left to it.
  const bool ours = std::any_of(timed_fds_.begin(), timed_fds_.end(), [&](const std::pair<std::string, int>& held) {
    return held.first == file && SameFile(held.second, file);
  });
  if (!ours && FileItselfHeld(file)) return {};
  int kept_fd = -1;
  const std::string status = File_WriteBytes(file, image, reason, &kept_fd);
  if (kept_fd < 0) return status;
  // Held locked while this program holds the match, as its other files are.
  for (auto& [name, fd] : timed_fds_)
    if (name == file) {
      ::close(fd);
      fd = kept_fd;
      return status;
    }
  timed_fds_.emplace_back(file, kept_fd);
  return status;
}

void MatchFile_Lock::Release() {
  std::lock_guard<std::mutex> lock(mutex_);
  ReleaseLocked();
}

void MatchFile_Lock::ReleaseLocked() {
  for (const Key& key : keys_) {
    if (key.fd >= 0) {
      // Removed while still held, so nobody can lock the old file and believe it current.
      ::unlink((key.file + kLockSuffix).c_str());
      ::close(key.fd);  // closing drops the lock
    }
    if (key.file_fd >= 0) ::close(key.file_fd);
  }
  keys_.clear();
  for (const auto& [name, fd] : timed_fds_) ::close(fd);
  timed_fds_.clear();
  match_path_.clear();
  read_only_ = false;
}

int MatchFile_Lock::FindKey(const std::string& file) const {
  for (size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i].file == file) return static_cast<int>(i);
  return -1;
}

bool MatchFile_Lock::HoldsRollingCopy(const std::string& match_path) { return HoldsCopy(match_path, Rolling); }

bool MatchFile_Lock::HoldsTimedCopies(const std::string& match_path) { return HoldsCopy(match_path, Timed); }

bool MatchFile_Lock::HoldsCopy(const std::string& match_path, CopyKind kind) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (keys_.empty() || MatchFile_CanonicalPath(match_path) != match_path_) return false;
  return TakeCopyLocked(kind);
}

std::string MatchFile_Lock::CopyFile(CopyKind kind) const {
  return kind == Rolling ? BackupFolder() + "vx" + Path_FileName(match_path_) : TimedFamily(match_path_);
}

std::string MatchFile_Lock::CopiesHeldBy() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (keys_.empty()) return {};
  for (const CopyKind kind : {Rolling, Timed}) {
    const std::string file = CopyFile(kind);
    if (FindKey(file) < 0 && (LockFileHeld(file) || FileItselfHeld(file))) return RealHolder(file).match;
  }
  return {};
}

bool MatchFile_Lock::TakeCopyLocked(CopyKind kind) {
  const std::string file = CopyFile(kind);
  if (FindKey(file) >= 0) return true;
  bool held_elsewhere = false;
  const int fd = TakeLockFile(file, held_elsewhere);
  if (fd < 0) return false;
  // The copy itself too: its lock file may go while another program has the copy open.
  bool file_held_elsewhere = false;
  const int file_fd = kind == Rolling ? LockFileItself(file, file_held_elsewhere) : -1;
  if (file_held_elsewhere) {
    ::unlink((file + kLockSuffix).c_str());
    ::close(fd);
    return false;
  }
  WriteHolder(fd, match_path_, since_);
  Key key{file, fd, file_fd, {}};
  key.copy = true;
  keys_.push_back(key);
  return true;
}
