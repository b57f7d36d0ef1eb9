#pragma once
// The autosave cycle: the match text enciphered once and written over the match file, its
// back copy beside it, the rolling copy in the backup folder and, at most every 570 seconds,
// a timed copy there named after the hour and minute. Every write replaces its file whole.
#include <functional>
#include <string>
#include <vector>

#include "core/text_file.h"
#include "core/time_value.h"

// The end of the damaged-file notice: no copy, or the copies listed after it.
inline constexpr const char* kText_NoCopyFound = "没有找到它的副本.||No copy of it was found.||<其它>";
inline constexpr const char* kText_NewestCopies = "最新的副本, 请打开其中一个:||Its newest copies; open one of them:||<其它>";

// Folder under the program root that holds the rolling and timed copies.
inline constexpr const char* kBackupFolderName = "vxBackup";
// Seconds between two timed copies (a clock set back as far counts too).
inline constexpr int kTimedCopySeconds = 570;

// The program root followed by "vxBackup/".
std::string Backup_FolderPath();
// Backup folder + "vx" + the match file's name ("final.dbx" gives "vxfinal.dbx").
std::string Backup_RollingCopyName(const std::string& match_path);
// Backup folder + the file name without ".dbx" + "_vxBackup <hour>_h<minute>.dbx", hour and
// minute of `now` without leading zeros ("final_vxBackup 14_h5.dbx").
std::string Backup_TimedCopyName(const std::string& match_path, TimeValue now);

// The copies of the match that exist, newest first within each place: its back copy beside
// it, then the newest of its copies in the backup folder (rolling or timed, by the time they
// were written). Empty when neither exists.
std::vector<std::string> Backup_NewestCopies(const std::string& match_path);
// The damaged-file refusal with the path and the copies to go to, bilingual; `reason` is
// the bilingual literal of what is wrong (damaged, empty, check failed).
std::string MatchFile_DamagedNotice(const std::string& match_path, const char* reason);

// The text enciphered over the match file alone (stale temporary files removed first): ""
// or the failure.
// `reason`, when given, gets the system's text of a failure.
class MatchFile_Lock;

// `lock`, when given, writes it (MatchFile_Lock::Write); `before_rename` as File_ReplaceWhole's.
[[nodiscard]] std::string AutoSave_WriteMatchFile(const std::string& match_path, const std::string& text,
                                                  std::string* reason = nullptr, MatchFile_Lock* lock = nullptr,
                                                  const std::function<void()>& before_rename = {});

class AutoSave_Cycle {
 public:
  using Clock = std::function<TimeValue()>;
  // `clock` null: Time_Now. `lock`, when given, writes the match file and its back copy, and
  // is asked before each copy in the backup folder: one whose lock another program holds is
  // not written.
  explicit AutoSave_Cycle(Clock clock = nullptr, MatchFile_Lock* lock = nullptr);

  // Writes the text over the match file and its back copy, then Backup_WriteTimedCopy. Does
  // nothing for an empty path. "" when the match file and its back copy were written, else
  // the first failure (the backup copies do not count: the match file is what matters).
  // `match_written`, when given, runs once the match file is written (or failed).
  // `reason`, when given, gets the system's text of the failure. `before_rename` as
  // File_ReplaceWhole's, for the match file.
  [[nodiscard]] std::string Run(const std::string& match_path, const std::string& text,
                                const std::function<void()>& match_written = nullptr, std::string* reason = nullptr,
                                const std::function<void()>& before_rename = {});
  // The rolling copy every time, the timed copy when due; the folder made when missing.
  void Backup_WriteTimedCopy(const std::string& match_path, const ByteBuffer& image);

  // The time of the last timed copy; starts 87600 seconds before the first use, so the
  // first cycle always writes one.
  TimeValue LastTimedCopy() const { return last_timed_copy_; }

 private:
  TimeValue Now() const;
  Clock clock_;
  MatchFile_Lock* lock_ = nullptr;
  bool started_ = false;
  TimeValue last_timed_copy_ = 0;
};
