#include "core/text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "core/data_folder.h"
#include "core/file_staged.h"
#include "core/json_record.h"
#include "core/locale_name.h"
#include "core/text_bilingual.h"
#include "core/text_encoding.h"
#include "core/text_util.h"

namespace {

// Whole content of a regular file; false when it cannot be opened or read.
bool ReadWhole(const std::string& path, std::string& out) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  out.reserve(static_cast<size_t>(st.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      out.clear();
      return false;
    }
    if (n == 0) break;
    out.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

std::string UpToZero(std::string bytes) {
  const auto zero = bytes.find('\0');
  if (zero != std::string::npos) bytes.erase(zero);
  return bytes;
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;  // nothing written and no error: the device took no more
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::function<void(const std::string&, FileSyncOf)>& SyncHook() {
  static std::function<void(const std::string&, FileSyncOf)> hook;
  return hook;
}

void SyncStep(const std::string& path, FileSyncOf of) {
  if (SyncHook()) SyncHook()(path, of);
}

std::function<int(const std::string&, FileStep)>& StepFailure() {
  static std::function<int(const std::string&, FileStep)> fail;
  return fail;
}

// The error a test plants for this step of a whole write, 0 for none (errno set to it).
int PlantedFailure(const std::string& path, FileStep step) {
  const int error = StepFailure() ? StepFailure()(path, step) : 0;
  if (error != 0) errno = error;
  return error;
}

std::atomic<int> g_folder_sync_failure{0};
std::atomic<int> g_create_failure{0};

// A name given or taken in the folder is on disk once this returns 0; else the system's error.
int SyncFolder(const std::string& folder) {
  if (const int planted = g_folder_sync_failure.load(); planted != 0) return planted;
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;  // a folder that cannot be opened to sync is synced by its file system
  const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  ::close(fd);
  return error;
}

std::atomic<int> g_legacy_chinese{-1};
std::atomic<unsigned> g_temp_counter{0};

// This process's temporary files being written. A file named with our own process id that is
// not among them was left by an earlier process that had the same id.
std::mutex g_temps_mutex;
std::set<std::string> g_temps_in_flight;

void TempInFlight(const std::string& temp, bool in_flight) {
  std::lock_guard<std::mutex> lock(g_temps_mutex);
  if (in_flight)
    g_temps_in_flight.insert(temp);
  else
    g_temps_in_flight.erase(temp);
}

bool IsOwnTempInFlight(const std::string& temp) {
  std::lock_guard<std::mutex> lock(g_temps_mutex);
  return g_temps_in_flight.count(temp) > 0;
}

// An unlocked temporary file whose writer's process id is still in use is taken for stale
// after this long without a change: a writer holds its lock from the moment it creates the
// file, so only a reused id keeps the process alive. Without locks only age can tell.
constexpr int64_t kStaleTempSeconds_Unlocked = 60;
constexpr int64_t kStaleTempSeconds_NoLocks = 3600;

// The process id of "<name>.tmp<pid>_<n>" when `entry` is a temporary file of `name`, else 0.
pid_t TempWriterPid(const std::string& entry, const std::string& name) {
  const std::string prefix = name + ".tmp";
  if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::string rest = entry.substr(prefix.size());
  const auto bar = rest.find('_');
  if (bar == 0 || bar == std::string::npos || bar + 1 == rest.size() || bar > 9) return 0;
  if (rest.find_first_not_of("0123456789") != bar || rest.find_first_not_of("0123456789", bar + 1) != std::string::npos)
    return 0;
  return static_cast<pid_t>(std::stol(rest.substr(0, bar)));
}

bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Removes one temporary file when nothing can be writing it any more.
bool RemoveIfStale(const std::string& temp, pid_t writer) {
  if (writer == ::getpid() && IsOwnTempInFlight(temp)) return false;
  const int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool stale = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (stale) {
    const bool locked_out = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (locked_out && errno == EWOULDBLOCK) {
      stale = false;  // a writer is at work
    } else {
      const int64_t idle = static_cast<int64_t>(std::time(nullptr)) - static_cast<int64_t>(st.st_mtime);
      const bool gone = writer == ::getpid() || ProcessIsGone(writer);
      stale = gone || idle > (locked_out ? kStaleTempSeconds_NoLocks : kStaleTempSeconds_Unlocked);
    }
  }
  // The same file still under the name (not one made since under a reused name).
  struct stat now {};
  if (stale) stale = ::lstat(temp.c_str(), &now) == 0 && now.st_ino == st.st_ino && now.st_dev == st.st_dev;
  const bool removed = stale && ::unlink(temp.c_str()) == 0;
  ::close(fd);
  return removed;
}

bool LocaleIsChinese() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return Locale_NameIsChinese(value);
  }
  return false;
}

}  // namespace

void ByteBuffer_Clear(ByteBuffer& buffer) {
  buffer.bytes().clear();
  buffer.bytes().shrink_to_fit();
}

void ByteBuffer_AssignText(ByteBuffer& buffer, std::string text) { buffer.bytes() = std::move(text); }

int64_t Clock_Milliseconds() {
  std::tm base{};
  base.tm_year = 100;
  base.tm_mon = 0;
  base.tm_mday = 1;
  base.tm_hour = 1;
  base.tm_min = 1;
  base.tm_sec = 1;
  base.tm_isdst = -1;
  const std::time_t start = std::mktime(&base);
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  return ms - static_cast<int64_t>(start) * 1000;
}

void File_SetFolderSyncFailure(int error) { g_folder_sync_failure.store(error); }
int File_SyncFolder(const std::string& folder) { return SyncFolder(folder); }
void File_SetCreateFailure(int error) { g_create_failure.store(error); }

void File_AppendEach(std::span<FileAppend> appends) {
  std::vector<int> fds(appends.size(), -1);
  for (std::size_t i = 0; i < appends.size(); ++i) {
    FileAppend& append = appends[i];
    append.result = FileAppendResult::Ok;
    append.error = 0;
    const int fd = ::open(append.path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | (append.expected_size == 0 ? O_CREAT : 0), 0666);
    if (fd < 0) {
      append.error = errno;
      append.result = errno == ENOENT ? FileAppendResult::Mismatch : FileAppendResult::Failed;
      continue;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || static_cast<size_t>(st.st_size) != append.expected_size) {
      ::close(fd);
      append.result = FileAppendResult::Mismatch;
      continue;
    }
    fds[i] = fd;
    if (!WriteAll(fd, append.bytes.data(), append.bytes.size())) {
      append.error = errno;
      append.result = FileAppendResult::Failed;
      continue;
    }
    // Every file's writeback begun before the first sync: that sync's commit takes them all.
    (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  }
  for (std::size_t i = 0; i < appends.size(); ++i) {
    FileAppend& append = appends[i];
    if (fds[i] < 0) continue;
    if (append.result == FileAppendResult::Ok) SyncStep(append.path, FileSyncOf::Appended);
    if (append.result == FileAppendResult::Ok && ::fdatasync(fds[i]) != 0) {
      append.error = errno;
      append.result = FileAppendResult::Failed;
    }
    // What a full disk let through is taken back: the file stays as it was, no line cut short.
    if (append.result == FileAppendResult::Failed && ::ftruncate(fds[i], static_cast<off_t>(append.expected_size)) == 0)
      (void)::fdatasync(fds[i]);
    ::close(fds[i]);
    if (append.result == FileAppendResult::Ok && append.expected_size == 0) {
      // A new file's name is on disk too, or the append is told as failed (the file stays).
      SyncStep(append.path, FileSyncOf::Appended);
      append.error = SyncFolder(Path_Folder(append.path));
      if (append.error != 0) append.result = FileAppendResult::Failed;
    }
  }
}

namespace {

// Moves the written temporary file to `path` only when no file of that name exists, in one
// step, so a file that appears meanwhile is never replaced. Where the file system has no such
// rename, a hard link does the same; where it has neither (some removable media), the name is
// looked at just before a plain rename.
bool RenameNoReplace(const std::string& temp, const std::string& path) {
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  if (::link(temp.c_str(), path.c_str()) == 0) {
    ::unlink(temp.c_str());
    return true;
  }
  if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return false;
  struct stat there {};
  if (::lstat(path.c_str(), &there) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(temp.c_str(), path.c_str()) == 0;
}

// A new temporary file beside `path`, locked, its name in `temp`; -1 (errno set) on failure.
// The name carries the process id and a counter so that two threads writing different files
// of one folder never share it. The file is locked from its creation until after the rename,
// so a cleaner of stale temporary files (File_RemoveStaleTemps, perhaps in another process)
// never takes it.
int OpenTemp(const std::string& path, std::string& temp) {
  if (const int planted = g_create_failure.load(); planted != 0) {
    errno = planted;
    return -1;
  }
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(g_temp_counter++);
    TempInFlight(temp, true);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) TempInFlight(temp, false);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);  // where the file system has no locks, age guards instead
  return fd;
}

FileWriteResult WriteWhole(const std::string& path, const char* data, size_t size, int* error_number, int* kept_fd,
                           bool replace, const std::function<void()>& before_rename) {
  if (kept_fd != nullptr) *kept_fd = -1;
  int unused = 0;
  int& error = error_number != nullptr ? *error_number : unused;
  error = 0;
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) {
    error = EISDIR;
    return FileWriteResult::CannotCreate;
  }
  if (exists && !replace) {
    error = EEXIST;
    return FileWriteResult::Exists;
  }
  File_Staged staged(path, replace, FileSyncOf::Whole);
  (void)staged.Commit(data, size, File_Staged::FolderSync::Now, before_rename);
  const FileWriteResult result = staged.Stored();
  error = staged.Error();
  // A file under its name stays locked by its writer even when the folder's sync failed.
  if (kept_fd != nullptr) *kept_fd = staged.TakeDescriptor();
  return result;
}

}  // namespace

FileWriteResult File_ReplaceWhole(const std::string& path, const char* data, size_t size, int* error_number,
                                  int* kept_fd, const std::function<void()>& before_rename) {
  return WriteWhole(path, data, size, error_number, kept_fd, true, before_rename);
}

FileWriteResult File_CreateWhole(const std::string& path, const char* data, size_t size, int* error_number) {
  return WriteWhole(path, data, size, error_number, nullptr, false, {});
}

void File_SetSyncHook(std::function<void(const std::string& path, FileSyncOf of)> hook) {
  SyncHook() = std::move(hook);
}

void File_SetStepFailure(std::function<int(const std::string& path, FileStep step)> fail) {
  StepFailure() = std::move(fail);
}

File_Staged::File_Staged(std::string path, bool replace, FileSyncOf of)
    : path_(std::move(path)), replace_(replace), of_(of) {}

File_Staged::~File_Staged() {
  if (fd_ >= 0) ::close(fd_);
  if (committed_)
    (void)SyncFolder();
  else if (made_)
    ::unlink(temp_.c_str());
  if (made_) TempInFlight(temp_, false);
}

bool File_Staged::Open() {
  if (fd_ >= 0 || made_ || error_ != 0) return error_ == 0 && fd_ >= 0;
  fd_ = OpenTemp(path_, temp_);
  if (fd_ < 0) error_ = errno;
  made_ = fd_ >= 0;
  return made_;
}

std::string File_Staged::TempPath() { return Open() ? temp_ : std::string(); }

bool File_Staged::Write(const char* data, size_t size) {
  if (!Open()) return false;
  if (size > 0) synced_ = false;
  if (PlantedFailure(path_, FileStep::Data) != 0 || !WriteAll(fd_, data, size)) error_ = errno;
  return error_ == 0;
}

bool File_Staged::Sync() {
  if (!Open()) return false;
  SyncStep(path_, of_);
  if (PlantedFailure(path_, FileStep::FileSync) != 0 || ::fdatasync(fd_) != 0) error_ = errno;
  synced_ = error_ == 0;
  return error_ == 0;
}

bool File_Staged::WriteBack() {
  if (!Open()) return false;
  constexpr unsigned kWaitAndWrite = SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;
  if (::sync_file_range(fd_, 0, 0, kWaitAndWrite) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != ESPIPE && errno != EOPNOTSUPP) {
    error_ = errno;
    return false;
  }
  return Sync();
}

bool File_Staged::Commit(const char* data, size_t size, FolderSync folder, const std::function<void()>& before_rename) {
  if (committed_ || !Write(data, size)) return false;
  struct stat old {};
  struct stat own {};
  if (::stat(path_.c_str(), &old) == 0) {
    // A file that was read-only is replaced by a writable one with its other permissions kept.
    const mode_t wanted = (old.st_mode & 07777) | S_IWUSR;
    if (::fstat(fd_, &own) != 0 || (own.st_mode & 07777) != wanted) {
      if (::fchmod(fd_, wanted) != 0) error_ = errno;
      synced_ = false;
    }
  }
  if (error_ == 0 && !synced_) {
    SyncStep(path_, of_);
    if (PlantedFailure(path_, FileStep::FileSync) != 0 || ::fsync(fd_) != 0) error_ = errno;
  }
  if (error_ == 0 && before_rename) before_rename();
  if (error_ == 0 && (PlantedFailure(path_, FileStep::Name) != 0 ||
                      !(replace_ ? ::rename(temp_.c_str(), path_.c_str()) == 0 : RenameNoReplace(temp_, path_))))
    error_ = errno;
  if (error_ != 0) return false;
  committed_ = true;
  return folder == FolderSync::Later || SyncFolder() == 0;
}

int File_Staged::SyncFolder() {
  if (!committed_ || folder_synced_) return folder_sync_error_;
  folder_synced_ = true;
  SyncStep(path_, of_);
  folder_sync_error_ = PlantedFailure(path_, FileStep::FolderSync);
  if (folder_sync_error_ == 0) folder_sync_error_ = ::SyncFolder(Path_Folder(path_));
  if (error_ == 0) error_ = folder_sync_error_;
  return folder_sync_error_;
}

FileWriteResult File_Staged::Stored() {
  if (!committed_) {
    if (!made_) return FileWriteResult::CannotCreate;
    if (error_ == 0) error_ = EIO;  // never given its name: not stored, whatever the reason
    return !replace_ && error_ == EEXIST ? FileWriteResult::Exists : FileWriteResult::WriteFailed;
  }
  return SyncFolder() == 0 ? FileWriteResult::Ok : FileWriteResult::NameNotSynced;
}

int File_Staged::TakeDescriptor() {
  if (!committed_) return -1;
  return std::exchange(fd_, -1);
}

bool File_ReadPrefix(const std::string& path, size_t size, std::string& bytes, const std::atomic<bool>* stop) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bytes.resize(size);
  size_t got = 0;
  bool failed = false;
  constexpr size_t kChunk = 1 << 20;
  while (got < size && (stop == nullptr || !stop->load())) {
    const ssize_t n = ::read(fd, bytes.data() + got, std::min(kChunk, size - got));
    if (n < 0 && errno == EINTR) continue;
    failed = n < 0;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  failed = failed || (stop != nullptr && stop->load());
  bytes.resize(failed ? 0 : got);
  if (failed) bytes.shrink_to_fit();
  return !failed;
}

int File_RemoveStaleTemps(const std::string& path) {
  const std::string folder = Path_Folder(path);
  const std::string name = path.substr(folder.size());
  if (name.empty()) return 0;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return 0;
  std::vector<std::pair<std::string, pid_t>> temps;
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t writer = TempWriterPid(entry->d_name, name);
    if (writer > 0) temps.emplace_back(folder + entry->d_name, writer);
  }
  ::closedir(dir);
  int removed = 0;
  for (const auto& [temp, writer] : temps)
    if (RemoveIfStale(temp, writer)) ++removed;
  return removed;
}

bool File_ReadBytes(const std::string& path, ByteBuffer& buffer) {
  std::string bytes;
  const bool ok = ReadWhole(path, bytes);
  ByteBuffer_AssignText(buffer, std::move(bytes));
  return ok;
}

std::string File_ReadText(const std::string& path) {
  std::string bytes;
  if (!ReadWhole(path, bytes)) return {};
  return UpToZero(std::move(bytes));
}

std::string File_WriteText(const std::string& path, const std::string& text, int language) {
  if (text.empty()) return kDataLenZero;
  if (File_ReplaceWhole(path, text.data(), text.size()) != FileWriteResult::Ok)
    return Text_SelectLanguage(kFileReadOnlyText, language);
  return {};
}

std::string File_WriteBytes(const std::string& path, const ByteBuffer& buffer, std::string* reason, int* kept_fd,
                            const std::function<void()>& before_rename) {
  if (kept_fd != nullptr) *kept_fd = -1;
  if (buffer.empty()) return kDataError;
  int error = 0;
  const FileWriteResult result =
      File_ReplaceWhole(path, buffer.data(), static_cast<size_t>(buffer.size()), &error, kept_fd, before_rename);
  if (reason != nullptr) *reason = result == FileWriteResult::Ok ? std::string() : File_ErrorText(error);
  switch (result) {
    case FileWriteResult::Ok:
      return {};
    case FileWriteResult::CannotCreate:
    case FileWriteResult::Exists:
      return kCannotCreateFile;
    case FileWriteResult::WriteFailed:
    case FileWriteResult::NameNotSynced:
      break;
  }
  return kFileOperationException;
}

BilingualText File_ErrorText(int error_number) {
  switch (error_number) {
    case 0:
      return {};
    case ENOSPC:
    case EDQUOT:
      return kText_ErrNoSpace;
    case EACCES:
    case EPERM:
      return kText_ErrNoPermission;
    case EROFS:
      return kText_ErrReadOnly;
    case ENOENT:
      return kText_ErrNoFolder;
    case EFBIG:
      return kText_ErrTooLarge;
    case EIO:
      return kText_ErrIo;
    default:
      break;
  }
  const std::string system = std::error_code(error_number, std::generic_category()).message();
  return Text_Bilingual(Text_SelectLanguage(kText_ErrSystemSays, Lang_Chinese) + system,
                        Text_SelectLanguage(kText_ErrSystemSays, Lang_English) + system);
}

void LegacyCodePage_SetChinese(int chinese) { g_legacy_chinese = chinese < 0 ? -1 : (chinese ? 1 : 0); }

bool LegacyCodePage_IsChinese() {
  const int forced = g_legacy_chinese;
  return forced < 0 ? LocaleIsChinese() : forced == 1;
}

std::string Utf8_ToAnsiText(const std::string& text) {
  if (text.empty()) return {};
  TextConverter converter(LegacyCodePage_IsChinese() ? "GBK" : "WINDOWS-1252", "UTF-8");
  return converter.Replacing(text, "?", true).value_or(text);
}

int Text_GbkByteCount(const std::string& text) {
  if (text.empty()) return 0;
  // GB18030 writes every GBK character as GBK does and gives the others (Ñ, ß, emoji) the
  // bytes they really take, so no character counts as a one-byte "?".
  TextConverter converter("GB18030", "UTF-8");
  return static_cast<int>(converter.Replacing(text, "?", true).value_or(text).size());
}

namespace {

// The UTF-16 units from byte `from` on; zero units padding the end are dropped, and an odd
// last byte is ignored. A zero unit inside is no text: nothing.
std::optional<std::string> Utf16_ToUtf8(const std::string& bytes, bool big_endian, size_t from) {
  std::u16string wide;
  wide.reserve(bytes.size() / 2);
  for (size_t i = from; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    wide.push_back(static_cast<char16_t>(big_endian ? (first << 8) | second : first | (second << 8)));
  }
  while (!wide.empty() && wide.back() == 0) wide.pop_back();
  if (wide.find(u'\0') != std::u16string::npos) return std::nullopt;
  return Wide_ToUtf8(wide);
}

// UTF-16 written without a mark shows itself by its zero bytes: the high byte of every ASCII
// character (digits, commas, line ends) is zero, on the odd places in little-endian order and
// the even ones in big-endian. A few zero bytes on the other side are Chinese characters such
// as "一" (U+4E00). Empty when the zero bytes follow neither pattern (the caller has seen one).
std::optional<bool> Utf16_ByteOrderFromZeros(const std::string& bytes) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  size_t zeros[2] = {0, 0}, low[2] = {0, 0};  // by place: zero bytes, and other bytes below 0x20
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == 0) ++zeros[i % 2];
    else if (b < 0x20) ++low[i % 2];
  }
  // A text has line ends, digits and punctuation: at least one unit in four is ASCII; or it is
  // written in an alphabet below U+2000 (Hebrew, Thai, Cyrillic), whose long names leave fewer
  // ASCII units, and every high byte is below 0x20. A stray zero byte in 8-bit text is no UTF-16.
  const size_t units = bytes.size() / 2;
  for (const size_t high : {1, 0}) {
    const size_t z = zeros[high];
    if (z < 4 * zeros[1 - high]) continue;
    if (z * 4 >= units || (z >= 2 && z + low[high] == units)) return high == 0;
  }
  return std::nullopt;
}

// Zero bytes on one side only, more than a stray one: UTF-16 without a mark, whichever its
// characters, that the reader could not tell for sure.
bool Utf16_ZerosOnOneSide(const std::string& bytes) {
  size_t zeros[2] = {0, 0};
  for (size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\0') ++zeros[i % 2];
  return bytes.size() % 2 == 0 && (zeros[0] == 0) != (zeros[1] == 0) && zeros[0] + zeros[1] >= 2;
}

// A character no text file holds: a control character other than tab, CR and LF (C0, DEL and
// C1).
bool HasNonTextCharacter(const std::string& utf8) {
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F) return true;
    if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0) return true;
  }
  return false;
}

// Why bytes read as no text: a picture, a program or a document of another kind holds zero
// bytes or control characters; anything else is an encoding not told.
TextFileFault NotTextFault(const std::string& bytes) {
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F) return TextFileFault::NotText;
  }
  return TextFileFault::EncodingUnknown;
}

// What the reader does with 8-bit text that is not UTF-8.
enum class EightBit { Tell, Pbn };

// The bytes without the zero bytes (and a DOS end-of-file mark) padding the end, which are no
// part of the text.
std::string Unpadded(const std::string& bytes) {
  std::string raw = bytes;
  while (!raw.empty() && (raw.back() == '\0' || raw.back() == '\x1A')) raw.pop_back();
  return raw;
}

bool HasMark(const std::string& bytes, unsigned char first, unsigned char second) {
  return bytes.size() > 1 && static_cast<unsigned char>(bytes[0]) == first &&
         static_cast<unsigned char>(bytes[1]) == second;
}

// UTF-16 without a mark: the byte order its zero bytes tell, sure; or, with zero bytes on one
// side only, that side's order, not sure.
std::optional<std::pair<bool, bool>> Utf16_UnmarkedOrder(const std::string& bytes) {
  if (const std::optional<bool> big_endian = Utf16_ByteOrderFromZeros(bytes)) return std::pair{*big_endian, true};
  if (!Utf16_ZerosOnOneSide(bytes)) return std::nullopt;
  size_t even_zeros = 0;
  for (size_t i = 0; i < bytes.size(); i += 2) even_zeros += bytes[i] == '\0' ? 1 : 0;
  return std::pair{even_zeros > 0, false};
}

// The lines of the bytes, each with its "\n" (which no multi-byte character of the code pages
// holds: their second bytes are 0x40 and above).
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < bytes.size();) {
    const size_t end = std::min(bytes.find('\n', at), bytes.size() - 1) + 1;
    lines.push_back(bytes.substr(at, end - at));
    at = end;
  }
  return lines;
}

// The lines of a UTF-8 file that are not UTF-8, when the bytes are a UTF-8 file with such lines:
// it has a mark, or a line that is UTF-8 of names (what a code page's line never is).
std::vector<bool> OtherLines(const std::vector<std::string>& lines, bool marked) {
  std::vector<bool> other(lines.size(), false);
  int utf8 = 0, others = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (std::ranges::none_of(lines[i], [](char c) { return (c & 0x80) != 0; })) continue;
    other[i] = !Utf8_IsValid(lines[i]);
    if (other[i]) {
      ++others;
    } else if (const OddWords odd = Text_OddWords(lines[i]); odd.odd < odd.words) {
      ++utf8;
    }
  }
  if (others == 0 || (!marked && utf8 == 0)) return {};
  return other;
}

// The lines, those marked other read in the code page, the rest as they are (UTF-8).
std::optional<std::string> LinesReadIn(const std::vector<std::string>& lines, const std::vector<bool>& other,
                                       const std::string& encoding) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!other[i]) {
      text += lines[i];
    } else if (const std::optional<std::string> read = LegacyText_ReadIn(lines[i], encoding)) {
      text += *read;
    } else {
      return std::nullopt;
    }
  }
  return text;
}

// The reading of the bytes, refusal aside; no text when none reads them. `usual`: the code page
// a file without a mark is read in unless another reads it clearly better.
TextFileReading Decode(const std::string& bytes, EightBit eight_bit, const std::string& usual) {
  TextFileReading r;
  r.fault = TextFileFault::EncodingUnknown;
  if (HasMark(bytes, 0xFF, 0xFE) || HasMark(bytes, 0xFE, 0xFF)) {
    r.text = Utf16_ToUtf8(bytes, HasMark(bytes, 0xFE, 0xFF), 2);
    r.encoding = "UTF-16";
    r.fault = TextFileFault::NotText;  // a zero unit inside
    return r;
  }
  std::string raw = Unpadded(bytes);
  if (raw.find('\0') != std::string::npos) {
    // Zero bytes inside: UTF-16 without a mark, or no text.
    r.fault = TextFileFault::NotText;
    const auto order = Utf16_UnmarkedOrder(bytes);
    if (!order) return r;
    // Guessed, not marked: an unpaired surrogate (written as U+FFFD) means the guess was wrong.
    std::optional<std::string> text = Utf16_ToUtf8(bytes, order->first, 0);
    if (!text || text->find("\xEF\xBF\xBD") != std::string::npos) return r;
    r.text = std::move(text);
    r.encoding = "UTF-16";
    r.sure = order->second;
    return r;
  }
  // Linux editors write UTF-8, with or without its mark; the mark decides.
  r.encoding = "UTF-8";
  const bool marked = raw.starts_with("\xEF\xBB\xBF");
  if (marked) raw.erase(0, 3);
  if (Utf8_IsValid(raw)) {
    // GBK's characters of some rows are also UTF-8 pairs, of letters of several scripts run
    // together ("ҦƼ־" for 姚萍志): a text every word of which reads so, which a code page
    // reads clearly better, is read in that code page.
    const OddWords odd = Text_OddWords(raw);
    if (!marked && eight_bit == EightBit::Tell && odd.words > 0 && odd.odd == odd.words) {
      std::optional<LegacyChoice> choice = LegacyText_Choose(raw, usual);
      if (choice && 4 * (odd.odd - choice->read.odd) > odd.words) {
        r.text = std::move(choice->read.text);
        r.encoding = choice->read.encoding;
        r.sure = false;
        r.offered = std::move(choice->offered);
        r.offered.insert(r.offered.begin(), LegacyReading{"UTF-8", raw, odd.odd});
        return r;
      }
    }
    r.text = std::move(raw);
    return r;
  }
  // PBN is written in Latin-1 (its standard says so); the reader takes only the ASCII of its
  // tags, so the rest is read so whatever it holds. Windows-1252 is Latin-1 with letters
  // where Latin-1 has control characters.
  if (eight_bit == EightBit::Pbn) {
    TextConverter latin("UTF-8", "WINDOWS-1252");
    r.text = latin.Replacing(raw, "?", false);
    r.encoding = "Windows-1252";
    return r;
  }
  r.fault = NotTextFault(raw);
  r.sure = false;
  // A UTF-8 file with a few lines that are not (a name typed in another program, lists pasted
  // together): those lines are read in a code page and named.
  const std::vector<std::string> lines = Lines(raw);
  const std::vector<bool> other = OtherLines(lines, marked);
  std::string others;
  for (size_t i = 0; i < other.size(); ++i)
    if (other[i]) {
      others += lines[i];
      r.other_lines.push_back(static_cast<int>(i) + 1);
    }
  std::optional<LegacyChoice> choice = LegacyText_Choose(other.empty() ? raw : others, usual);
  if (!choice) {
    r.other_lines.clear();
    return r;
  }
  r.encoding = choice->read.encoding;
  r.offered = std::move(choice->offered);
  if (other.empty()) {
    r.text = std::move(choice->read.text);
    return r;
  }
  r.text = LinesReadIn(lines, other, r.encoding);
  for (LegacyReading& offered : r.offered) offered.text = LinesReadIn(lines, other, offered.encoding).value_or("");
  return r;
}

// The file's bytes; nothing when it cannot be read.
std::optional<std::string> WholeFile(const std::string& path) {
  std::string bytes;
  if (!ReadWhole(path, bytes)) return std::nullopt;
  return bytes;
}

// The reading refused or kept: a text holding a control character is no text file, an empty one
// would empty what it is read into.
TextFileReading Checked(TextFileReading r, const std::string& path, const char* undecoded) {
  if (r.text && HasNonTextCharacter(*r.text)) {
    r.text.reset();
    r.fault = TextFileFault::NotText;
  }
  if (r.text && r.text->empty()) {
    r.text.reset();
    r.fault = TextFileFault::Empty;
  }
  if (r.text) {
    r.fault = TextFileFault::None;
    return r;
  }
  r.offered.clear();
  r.other_lines.clear();
  const char* literal = r.fault == TextFileFault::CannotRead ? kText_FileCannotBeRead
                        : r.fault == TextFileFault::Empty    ? kText_TextFileEmpty
                        : r.fault == TextFileFault::NotText  ? kText_NotATextFile
                                                             : undecoded;
  r.refusal = Text_FillBoth(literal, {path, r.encoding});
  return r;
}

TextFileReading ReadBytes(const std::optional<std::string>& bytes, const std::string& path, EightBit eight_bit,
                          const std::string& usual) {
  if (!bytes) {
    TextFileReading r;
    r.fault = TextFileFault::CannotRead;
    return Checked(r, path, kText_FileCannotBeRead);
  }
  return Checked(Decode(*bytes, eight_bit, usual.empty() ? TextEncoding_Usual() : usual), path, kText_EncodingUnknown);
}

// The text alone, the refusal and fault beside.
std::optional<std::string> TextAlone(TextFileReading r, std::string& refusal, TextFileFault* fault) {
  refusal = r.refusal;
  if (fault != nullptr) *fault = r.fault;
  return std::move(r.text);
}

}  // namespace

std::string TextEncoding_Usual() { return LegacyCodePage_IsChinese() ? "GBK" : "Windows-1252"; }

TextFileReading TextBytes_Read(const std::string& bytes, const std::string& path, const std::string& usual) {
  return ReadBytes(bytes, path, EightBit::Tell, usual);
}

TextFileReading TextFile_Read(const std::string& path, std::string& bytes, const std::string& usual) {
  const std::optional<std::string> read = WholeFile(path);
  bytes = read.value_or(std::string());
  return read ? TextBytes_Read(bytes, path, usual) : ReadBytes(read, path, EightBit::Tell, usual);
}

TextFileReading TextBytes_ReadIn(const std::string& bytes, const std::string& encoding, const std::string& path) {
  TextFileReading r;
  r.encoding = encoding;
  r.fault = TextFileFault::EncodingUnknown;
  if (encoding == "UTF-16") {
    const bool marked = HasMark(bytes, 0xFF, 0xFE) || HasMark(bytes, 0xFE, 0xFF);
    const auto order = Utf16_UnmarkedOrder(bytes);
    const bool big_endian = marked ? HasMark(bytes, 0xFE, 0xFF) : order && order->first;
    r.text = Utf16_ToUtf8(bytes, big_endian, marked ? 2 : 0);
    if (r.text && bytes.size() % 2 != 0) r.text.reset();
  } else {
    std::string raw = Unpadded(bytes);
    const bool marked = raw.starts_with("\xEF\xBB\xBF");
    if (marked) raw.erase(0, 3);
    const std::vector<std::string> lines = Lines(raw);
    const std::vector<bool> other = OtherLines(lines, marked);
    if (raw.find('\0') != std::string::npos) {
      r.fault = TextFileFault::NotText;
    } else if (encoding == "UTF-8") {
      r.text = Utf8_IsValid(raw) ? std::optional(raw) : std::nullopt;
    } else if (!other.empty()) {
      // A code page picked for a UTF-8 file's other lines reads those lines.
      r.text = LinesReadIn(lines, other, encoding);
      for (size_t i = 0; i < other.size(); ++i)
        if (other[i]) r.other_lines.push_back(static_cast<int>(i) + 1);
    } else {
      r.text = LegacyText_ReadIn(raw, encoding);
    }
  }
  if (r.text && r.text->find("\xEF\xBF\xBD") != std::string::npos) r.text.reset();
  return Checked(std::move(r), path, kText_EncodingDoesNotRead);
}

std::optional<std::string> File_ReadTextAutoEncoding(const std::string& path, std::string& refusal,
                                                     TextFileFault* fault) {
  return TextAlone(ReadBytes(WholeFile(path), path, EightBit::Tell, ""), refusal, fault);
}

std::optional<std::string> File_ReadPbnText(const std::string& path, std::string& refusal, TextFileFault* fault) {
  return TextAlone(ReadBytes(WholeFile(path), path, EightBit::Pbn, ""), refusal, fault);
}

bool File_WriteUtf16Text(const std::string& path, const std::string& text) {
  const std::u16string wide = Utf8_ToWide(text);
  if (wide.empty() && !text.empty()) return false;
  std::string bytes = "\xFF\xFE";
  bytes.reserve(2 + wide.size() * 2);
  for (char16_t unit : wide) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return File_ReplaceWhole(path, bytes.data(), bytes.size()) == FileWriteResult::Ok;
}

int File_SizeKB(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat st {};
  const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return ok ? static_cast<int>(st.st_size / 1024) : 0;
}

void Image_ToJpegBytes(ByteBuffer& buffer, const std::string& jpeg) {
  ByteBuffer_Clear(buffer);
  const std::string path = DataFolder_Path() + kBigScreenImageFile;
  ::unlink(path.c_str());
  if (jpeg.empty() || File_ReplaceWhole(path, jpeg.data(), jpeg.size()) != FileWriteResult::Ok) return;
  std::string bytes;
  if (!ReadWhole(path, bytes) || bytes.empty()) return;
  bytes.append(2, '\0');
  ByteBuffer_AssignText(buffer, std::move(bytes));
}

