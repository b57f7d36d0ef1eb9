#pragma once
// Opening, saving and closing the match file with its side files, in the order the main
// match window needs, without any window code: the window shows the refusals and status
// texts, records the last-open path and rebuilds the device index itself.
//
// Files: the match file (enciphered stored text, "dbx"); its back copy beside it (every
// ".dbx" of the path becomes "_back.dbx"); the director's log at the match path followed by
// ".TD_log1"; the bidding times in the match file's folder, named after the match's create
// time ("2026-12-10 14:05:33" gives "2026_12_10 14_05_33.Bid_useTime"). Every write replaces
// the old file whole (temporary file, flush, rename), so a cut-short write leaves it intact.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/owner_mutex.h"
#include "core/time_value.h"
#include "model/td_log.h"

class FieldList_kk;
class ByteBuffer;
class MatchFile_kk;
class BidUseTime_list;

// "请先关闭当前文件.||Please close the current file first.(cn:请先关闭当前文件)||<其它>"
inline constexpr const char* kText_CloseCurrentFileFirst = "请先关闭当前文件.||Please close the current file first.(cn:请先关闭当前文件)||<其它>";

// Refusals of MatchFile_Open besides the damaged file of MatchFile_kk::OpenText: a file that
// holds fewer than 3 bytes of text, and one whose content fails its check but still reads.
inline constexpr const char* kText_FileEmpty =
    "比赛文件是空的, 无法读取.||The match file is empty and cannot be read.||<其它>";
inline constexpr const char* kText_FileCheckFailed =
    "比赛文件的内容与保存时的校验不符: 它在保存后被改动或损坏了.||The match file's content does not match "
    "the check written with it: it was changed or damaged after it was saved.||<其它>";

// The file name of the last match opened or created, in the data folder.
inline constexpr const char* kLastOpenFileName = "FileName_LastOpen.txt";

// The filter of the match-file dialogs: the match files, then all files, labelled in `language`.
std::string MatchFile_Filter(int language);
// The name proposed for a copy of the match: every "." of the path becomes "_bk.".
std::string MatchFile_SaveCopyName(const std::string& match_path);
// Under the mutex the match text, then written enciphered at `copy_path`; the open match
// keeps its own path. The status of File_WriteStoredText; "" when no file is open.
[[nodiscard]] std::string MatchFile_SaveCopy(MatchFile_kk& match,
                                             const std::string& copy_path);
// Writes the path, as plain text and nothing else, over the last-open file of the data
// folder (the program itself never reads it back). Failures are ignored.
void LastOpen_Save(const std::string& path);

std::string MatchFile_BackCopyPath(const std::string& match_path);
std::string SideFile_TDLogPath(const std::string& match_path);
std::string SideFile_BidUseTimePath(const std::string& match_path, TimeValue create_time);

// Reads and loads a match file and then its side files (bidding times, director's log).
// False with an empty refusal when the file is missing or unreadable; false with a bilingual
// refusal when a match is already open, or the file holds fewer than 3 bytes of text
// (kText_FileEmpty), fails its content check (kText_FileCheckFailed, unless `go_on_damaged`:
// the director chose to go on with it) or is damaged or too old: nothing of it is read and
// the file is never written. The mutex is held while the
// tree is rebuilt and the pad state of unfinished rooms restored. Temporary files that saves
// cut short left beside the match file, its back copy and its log are removed first.
// `log_notice`, when given, gets the read's report of a damaged director's log, which is then
// the caller's to tell: what would tell it again goes (TDLog_OpenRead::OnceTold); without it
// that stays, and the next open tells it.
// The log is read into a list of its own, with the match open and no mutex held; under the
// match mutex it then takes the place in front of the entries `td_log` received meanwhile (the
// pads answered), which its journal appended to the files after what they held
// (Log_TD_list::BeginLoad, TakeRead). With `log_read` the read is handed back not run: the
// caller runs it (the window, on a thread of its own: a long log takes seconds) and takes it.
class TDLog_OpenRead;
[[nodiscard]] bool MatchFile_Open(MatchFile_kk& match, const std::string& path,
                    BidUseTime_list& bid_times, Log_TD_list& td_log, std::string& refusal,
                    bool go_on_damaged = false, std::string* log_notice = nullptr,
                    std::unique_ptr<TDLog_OpenRead>* log_read = nullptr);

// The read of an opened match's director's log.
class TDLog_OpenRead {
 public:
  explicit TDLog_OpenRead(std::shared_ptr<TDLog_Journal> journal);
  // Any thread, no lock held: the files read and mended (written, where they must be, through
  // the journal, which the pads' entries share meanwhile).
  void Run();
  // Any thread: Run ends at its next step, leaving the files as they stand (every entry in
  // them, a repair cut short taken up at the next open) and the log unread.
  void Stop() { stop_.store(true); }
  // After Run: under the match mutex the log read takes its place in `td_log`. The notice of
  // a damaged log (kText_TDLogDamaged) or "". Nothing after a stopped Run.
  [[nodiscard]] std::string Take(const FieldList_kk& match, Log_TD_list& td_log);
  // What to run once Take's notice has been shown to the director: what would tell it again at
  // the next open (a finished repair's mark, a failure kept from the program's end) goes. It
  // holds the files' names alone, not the read, so it may run after the read is gone; a notice
  // never shown (replaced, its match closed, a kill) leaves them, and the next open tells it.
  [[nodiscard]] std::function<void()> OnceTold();

 private:
  const std::shared_ptr<TDLog_Journal> journal_;
  std::atomic<bool> stop_{false};
  bool read_ = false;
  Log_TD_list log_;
  std::string notice_;
  std::vector<std::string> kept_until_told_;
};

// Told after an opening when a table's record held a value of its rooms' checks (confirmed at
// the pads, verified by the director) that the program does not write: "%1" the tables, one a
// line. Their checks were read from their results.
inline constexpr const char* kText_ChecksDamaged =
    "比赛文件中以下桌的核对/验证标志已损坏, 已按成绩读入, 请在这些桌的桌菜单中查看\"核对已完成\":\n%1||The match "
    "file held a damaged check or verification flag for these tables; their checks were read from their results. "
    "Look at \"Verification completed\" in each table's menu:\n%1||<其它>";
// Under the mutex: the notice of the tables whose checks were damaged (kText_ChecksDamaged), ""
// when none was.
std::string MatchFile_DamagedChecksNotice(const FieldList_kk& match);

// What a match text holds that the text on disk does not, one line each in `language`: a room's
// check (the players' confirmation or the director's verification), a board's result or
// adjustments, a table added or taken away; "other changes" for anything else (names,
// settings). Empty when the texts hold the same match. Both texts are read into matches of
// their own, so no match mutex is held meanwhile.
std::vector<std::string> MatchText_Differences(const std::string& on_disk, const std::string& now, int language);
inline constexpr const char* kText_UnsavedCheck = "%1: 核对/验证||%1: its check or verification||<其它>";
inline constexpr const char* kText_UnsavedBoard = "%1: 第%2副牌的成绩||%1: the result of board %2||<其它>";
inline constexpr const char* kText_UnsavedTableAdded = "%1: 新加的桌||%1: the table added||<其它>";
inline constexpr const char* kText_UnsavedTableRemoved = "%1: 删除的桌||%1: the table taken away||<其它>";
inline constexpr const char* kText_UnsavedOther = "其它改动 (名字, 设置等)||other changes (names, settings)||<其它>";

// What writes the match file and its back copy: by default File_WriteBytes; the window's lock
// (app/core/match_file_lock.h) checks first that the file is still the one it holds.
class MatchFile_Writer {
 public:
  virtual ~MatchFile_Writer() = default;
  // The image over `path`: "" or the failure, `reason` (when given) the system's text of it;
  // `before_rename` as File_ReplaceWhole's.
  [[nodiscard]] virtual std::string Write(const std::string& path, const ByteBuffer& image, std::string* reason,
                                          const std::function<void()>& before_rename) = 0;
};

// Under the mutex: the match file's path and the match text; both empty when no file is open.
// `held`, when given, gets how long the mutex was held (lock taken to text built). `with_text`,
// when given, runs in the same hold (what the log holds back for the changes the text holds).
void MatchFile_SaveSnapshot(MatchFile_kk& match, std::string& path, std::string& text,
                            std::chrono::steady_clock::duration* held = nullptr,
                            const std::function<void()>& with_text = {});
// Writes the text enciphered, with its content check, over the match file and its back copy, removing first the
// temporary files that earlier saves cut short left. "" on success (nothing written for an
// empty path or text), else the first failure (core/text_file.h messages). `match_written`,
// when given, runs once the match file is written (or failed), before the back copy;
// `image_out`, when given, gets the enciphered bytes for further copies.
// `reason`, when given, gets the system's text of the first failure. `writer`, when given,
// writes both files. `before_rename`, when given, runs as the match file is about to take its
// name (File_ReplaceWhole).
[[nodiscard]] std::string MatchFile_WriteCopies(const std::string& path, const std::string& text,
                                                const std::function<void()>& match_written = nullptr,
                                                ByteBuffer* image_out = nullptr, std::string* reason = nullptr,
                                                MatchFile_Writer* writer = nullptr,
                                                const std::function<void()>& before_rename = {});
// The image over `path` through `writer`, or File_WriteBytes without one.
[[nodiscard]] std::string MatchFile_WriteImage(MatchFile_Writer* writer, const std::string& path,
                                               const ByteBuffer& image, std::string* reason,
                                               const std::function<void()>& before_rename = {});
// Saves the bidding times and the match a last time, then empties the match and its path.
// Returns the first write failure ("" when all went well or no file was open). `unchanged`,
// when given, is the text the file holds: the match is not written when its text is that one.
// `before_rename` as File_ReplaceWhole's, for the match file.
[[nodiscard]] std::string MatchFile_Close(MatchFile_kk& match, BidUseTime_list& bid_times,
                                          std::string* reason = nullptr, MatchFile_Writer* writer = nullptr,
                                          const std::string* unchanged = nullptr,
                                          const std::function<void()>& before_rename = {});

// Side files: `save` writes the record, otherwise it is read (a missing file gives an empty
// record). Nothing happens while no match file is open. The callers hold the match mutex
// where the record is shared (the pad handlers); these take no lock of their own.
// The director's log (model/td_log_file.h) and its copy are written by the log's journal only.
// Reading checks both files line by line, each line on its own check: the log is mended from
// every whole line of the log and of its copy, in their order (TDLog_Mend). A damaged file (a
// line cut or changed, a log without lines its copy holds, a copy that is not its log or a
// beginning of it) is copied aside under its own name (kTDLog_DamagedSuffix and the time)
// before anything is written (a missing one is written anew from the other without a word); a
// mark beside the log (kTDLog_RepairMarkSuffix) then names those copies while both files are
// written anew, so a repair cut short is taken up again at the next open, its copies read with
// the files and the director told; a file still holding no damage but what a copy it kept
// holds (whole lines appended since) is not copied again. A log or copy missing beside what an older repair moved
// aside is read from the newest file kept of it. The read's notice is "" or the bilingual
// notice for the director (kText_TDLogDamaged: the damaged files, where they were kept, the
// entries kept and those left out). An empty bidding-time record, or one its file holds
// already, leaves its file alone. Save returns "" or the bilingual write refusal.
inline constexpr const char* kTDLog_DamagedSuffix = ".damaged ";
inline constexpr const char* kTDLog_RepairMarkSuffix = ".repairing";
inline constexpr const char* kText_TDLogDamaged =
    "裁判操作日志或它的副本已损坏(被截断或被改动):\n%1\n损坏的文件另存为:\n%2\n日志已按行从两个文件修复: 保留了%3条记录, "
    "%4条在两个文件中都已损坏, 未能保留.||The director's log or its copy was damaged (cut short or changed after it "
    "was written):\n%1\nThe damaged files were kept as:\n%2\nThe log was mended line by line from both files: %3 "
    "entries were kept, %4 damaged in both files were left out.||<其它>";
inline constexpr const char* kText_TDLogNotKeptAside =
    "裁判操作日志已损坏, 但无法另存, 所以没有改写它:\n%1||The director's log is damaged but could not be kept aside, "
    "so it was not written over:\n%1||<其它>";
// A write of the log that failed as the program ended, when no window was left to tell it: kept
// beside the log (kTDLog_UntoldSuffix), else in the program's data folder, written into the log's
// own room kept there at the opening when the disk takes no new file, and told at the next opening. `failure`
// is bilingual.
inline constexpr const char* kTDLog_UntoldSuffix = ".unwritten";
// "%1" the failures (kText_TDLogWriteFailed), which say what failed themselves.
inline constexpr const char* kText_TDLogFailedAtEnd = "上次程序结束时:\n%1||When the program last ended:\n%1||<其它>";
void TDLog_KeepUntold(const std::string& log_path, const std::string& failure);
// The room TDLog_KeepUntold takes for the log at `log_path` on a full disk, one per log, made
// where it is missing: at each opening of its match once its log is read, and as a new match is
// made.
void TDLog_KeepUntoldRoom(const std::string& log_path);
// That room removed: its match closed with every write of its log done.
void TDLog_DropUntoldRoom(const std::string& log_path);
// Runs at each step of a log read: -1 before its files are looked at, -3 once the log's file is
// read and before its copy is, -2 once both are read and before they are mended, -4 once they
// are mended and before anything is written; in a repair 0 before the first write, then after
// each. Tests stop the program there as a kill would.
void TDLog_SetRepairStepHook(std::function<void(int step)> hook);
[[nodiscard]] std::string SideFile_BidUseTime(const MatchFile_kk& match, BidUseTime_list& bid_times, bool save);
