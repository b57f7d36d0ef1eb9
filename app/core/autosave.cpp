#include "app/core/autosave.h"

#include "core/cipher.h"
#include "core/data_folder.h"
#include "core/text_util.h"
#include "model/match_file_io.h"

std::string Backup_FolderPath() { return ProgramRoot_Path() + kBackupFolderName + "/"; }

std::string Backup_RollingCopyName(const std::string& match_path) {
  return Backup_FolderPath() + "vx" + Path_FileName(match_path);
}

std::string Backup_TimedCopyName(const std::string& match_path, TimeValue now) {
  TimeFields fields;
  Time_ToFields(now, fields);
  return Backup_FolderPath() + Text_ReplaceAll(Path_FileName(match_path), ".dbx", "") + "_" + kBackupFolderName +
         " " + std::to_string(fields.hour) + "_h" + std::to_string(fields.minute) + ".dbx";
}

AutoSave_Cycle::AutoSave_Cycle(Clock clock) : clock_(std::move(clock)) {}

TimeValue AutoSave_Cycle::Now() const { return clock_ ? clock_() : Time_Now(); }

std::string AutoSave_Cycle::Run(const std::string& match_path, const std::string& text) {
  if (match_path.empty() || text.empty()) return {};
  File_RemoveStaleTemps(match_path);
  ByteBuffer image;
  Text_EncryptToBuffer(text, image);
  std::string status = File_WriteBytes(match_path, image);
  const std::string back = MatchFile_BackCopyPath(match_path);
  if (back != match_path) {
    File_RemoveStaleTemps(back);
    const std::string back_status = File_WriteBytes(back, image);
    if (status.empty()) status = back_status;
  }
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
  if (!Folder_Exists(folder) && !Folder_CreatePath(folder)) return;
  // Copies are a second line of defence: a failure here is tried again next cycle.
  (void)File_WriteBytes(Backup_RollingCopyName(match_path), image);
  const int64_t since = Time_Subtract(now, last_timed_copy_);
  if (since < kTimedCopySeconds && since > -kTimedCopySeconds) return;
  last_timed_copy_ = now;
  (void)File_WriteBytes(Backup_TimedCopyName(match_path, now), image);
}
