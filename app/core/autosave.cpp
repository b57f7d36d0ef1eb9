/*
 * Writes one enciphered image of the match text to the match file and its copies, and finds those
 * copies again when the file turns out damaged. AutoSave_Cycle::Run writes the match file and back
 * copy first and reports only their outcome, then passes the same image on for the backup folder.
 * The cycle remembers just the time of its last timed copy. The writing and the finding side rely
 * on the same file names, so a change to a name must be made in both.
 */
#include "app/core/autosave.h"

#include <filesystem>
#include <system_error>

#include "app/core/match_file_lock.h"
#include "core/cipher.h"
#include "core/data_folder.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "model/match_root.h"
#include "model/match_file_io.h"

std::string Backup_FolderPath() { return ProgramRoot_Path() + kBackupFolderName + "/"; }

std::string Backup_RollingCopyName(const std::string& match_path) {
  return Backup_FolderPath() + "vx" + Path_FileName(match_path);
}

// The name holds no date, so a copy made at 14:05 replaces the one from 14:05 on an earlier day,
// and a match has at most 1440 timed copies.
std::string Backup_TimedCopyName(const std::string& match_path, TimeValue now) {
  TimeFields fields;
  Time_ToFields(now, fields);
  return Backup_FolderPath() + Text_ReplaceAll(Path_FileName(match_path), ".dbx", "") + "_" + kBackupFolderName +
         " " + std::to_string(fields.hour) + "_h" + std::to_string(fields.minute) + ".dbx";
}

std::vector<std::string> Backup_NewestCopies(const std::string& match_path) {
  namespace fs = std::filesystem;
  std::vector<std::string> copies;
  std::error_code ec;
  const std::string back = MatchFile_BackCopyPath(match_path);
  // A back copy path equal to the match path is skipped, or the damaged file would be offered as
  // its own copy.
  if (back != match_path && fs::is_regular_file(back, ec)) copies.push_back(back);
  // This match's copies only: the rolling one and the timed ones named after its title.
  const std::string rolling = Path_FileName(Backup_RollingCopyName(match_path));
  // Must match the start of Backup_TimedCopyName's result; "final.dbx" gives "final_vxBackup ",
  // which the copies of "final2.dbx" do not begin with.
  const std::string timed_prefix =
      Text_ReplaceAll(Path_FileName(match_path), ".dbx", "") + "_" + kBackupFolderName + " ";
  std::string newest;
  fs::file_time_type newest_time{};
  // The error_code forms keep this from throwing: a missing folder simply ends the loop with
  // nothing found.
  for (fs::directory_iterator it(Backup_FolderPath(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name != rolling && name.rfind(timed_prefix, 0) != 0) continue;
    std::error_code time_ec;
    const fs::file_time_type written = fs::last_write_time(it->path(), time_ec);
    // A file whose time cannot be read is passed over alone; the search goes on.
    if (time_ec || !it->is_regular_file(time_ec)) continue;
    if (newest.empty() || written > newest_time) {
      newest = it->path().string();
      newest_time = written;
    }
  }
  if (!newest.empty()) copies.push_back(newest);
  return copies;
}

std::string MatchFile_DamagedNotice(const std::string& match_path, const char* reason) {
  const std::vector<std::string> copies = Backup_NewestCopies(match_path);
  // Indexed by the language constants, which therefore have to be 0 and 1.
  std::string halves[2];
  for (const int language : {Lang_Chinese, Lang_English}) {
    std::string& half = halves[language];
    half = Text_SelectLanguage(reason, language) + "\n" + match_path + "\n" +
           Text_SelectLanguage(copies.empty() ? kText_NoCopyFound : kText_NewestCopies, language);
    for (const std::string& copy : copies) half += "\n" + copy;
  }
  return Text_Bilingual(halves[Lang_Chinese], halves[Lang_English]);
}

AutoSave_Cycle::AutoSave_Cycle(Clock clock, MatchFile_Lock* lock) : clock_(std::move(clock)), lock_(lock) {}

TimeValue AutoSave_Cycle::Now() const { return clock_ ? clock_() : Time_Now(); }

std::string AutoSave_WriteMatchFile(const std::string& match_path, const std::string& text, std::string* reason,
                                    MatchFile_Lock* lock, const std::function<void()>& before_rename) {
  if (reason != nullptr) reason->clear();
  // Empty text gives "" as a success does, and leaves the file on disk as it is.
  if (match_path.empty() || text.empty()) return {};
  File_RemoveStaleTemps(match_path);
  ByteBuffer image;
  Text_EncryptToCheckedBuffer(text, image);
  return MatchFile_WriteImage(lock, match_path, image, reason, before_rename);
}

std::string AutoSave_Cycle::Run(const std::string& match_path, const std::string& text,
                                const std::function<void()>& match_written, std::string* reason,
                                const std::function<void()>& before_rename) {
  if (reason != nullptr) reason->clear();
  if (match_path.empty() || text.empty()) {
    // Called even with nothing to write, so a caller waiting for it is not left waiting.
    if (match_written) match_written();
    return {};
  }
  ByteBuffer image;
  const std::string status = MatchFile_WriteCopies(match_path, text, match_written, &image, reason, lock_, before_rename);
  // Runs whatever `status` says: a failed match file does not hold back the backup copies, and
  // their failures do not reach the caller.
  Backup_WriteTimedCopy(match_path, image);
  return status;
}

void AutoSave_Cycle::Backup_WriteTimedCopy(const std::string& match_path, const ByteBuffer& image) {
  const TimeValue now = Now();
  if (!started_) {
    started_ = true;
    last_timed_copy_ = Time_SubtractSpan(now, 87600);
  }
  const std::string folder = Backup_FolderPath();
  // Leaves `last_timed_copy_` alone, so a timed copy that was due stays due until the folder can
  // be made.
  if (!Folder_Exists(folder) && !Folder_CreatePath(folder)) return;
  // Copies are a second line of defence: a failure here is tried again next cycle.
  // Through the lock: the copy it writes stays locked, so no other program opens it meanwhile.
  if (lock_ == nullptr || lock_->HoldsRollingCopy(match_path))
    (void)MatchFile_WriteImage(lock_, Backup_RollingCopyName(match_path), image, nullptr);
  const int64_t since = Time_Subtract(now, last_timed_copy_);
  // With the last copy at 14:00:00, 14:09:29 gives 569 and waits, while 14:09:30 gives 570 and
  // writes. A clock set back an hour gives about -3600 and writes too, instead of waiting for the
  // old time to come round.
  if (since < kTimedCopySeconds && since > -kTimedCopySeconds) return;
  // Counts from the attempt: a timed copy that fails, or whose lock is not held, waits for the
  // next interval, while the rolling copy is tried on each run.
  last_timed_copy_ = now;
  if (lock_ == nullptr || lock_->HoldsTimedCopies(match_path))
    (void)MatchFile_WriteImage(lock_, Backup_TimedCopyName(match_path, now), image, nullptr);
}
