#pragma once
// The director's log on disk: ".TD_log1" beside the match file and its copy ".TD_log1_back",
// one line per entry (the entry's record, a tab and the CRC-32 of the record in hexadecimal),
// so a line cut short, changed or lost from the end is seen when the log is opened. Entries
// are appended as they come, by whoever flushes the journal after freeing the match mutex;
// only a dropped session or a repair writes the files whole.
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "model/td_log.h"

class FieldList_kk;

// A failed write of the log: "%1" the file, "%2" the system's reason.
inline constexpr const char* kText_TDLogWriteFailed =
    "裁判操作日志写入失败: %1 %2||The director's log could not be written: %1 %2||<其它>";

// kText_TDLogWriteFailed filled with the file and the system's reason for `error`.
std::string TDLog_WriteFailure(const std::string& path, int error);
// The copy of a log file.
std::string TDLog_CopyPath(const std::string& log_path);
// One entry as its line, "\n" included.
std::string TDLog_EntryLine(const Log_TD_list::Log_TD_one& entry);
// Every entry of the log as lines, in the order they were added.
std::string TDLog_FileText(const Log_TD_list& log);

struct TDLog_FileRead {
  enum class Status { Missing, Ok, Damaged };
  // One line of the file: its text without "\n", and its entry when its own check holds.
  struct Line {
    bool whole = false;
    std::string text;
    Log_TD_list::Log_TD_one entry;
  };
  Status status = Status::Missing;
  // Every line in file order, a damaged one included (a last line without "\n" was cut short).
  std::vector<Line> lines;
  // The entries of the whole lines, in file order.
  Log_TD_list::EntryList entries;
  // One JSON array without checks, as the log was written before: read whole, written anew.
  bool old_format = false;
};
TDLog_FileRead TDLog_ReadFile(const std::string& path);
// The same read of a file's bytes already in hand (`status` Ok). A line that `like` (the read
// of the other file) holds whole in the same place is taken from it unread: a copy differs
// from its log in a line or two, and reading every line twice doubled the wait of a repair.
TDLog_FileRead TDLog_ReadText(const std::string& text, const TDLog_FileRead* like = nullptr);
// The whole lines of a read, each followed by "\n": what the files hold when the log is whole.
std::string TDLog_LinesText(const std::vector<std::string>& lines);

// The log mended from a log file and its copy, line by line: every whole line of either, in
// their order (a line damaged in one file is taken from the other), and how many lines were
// damaged in both (or in the only file that has them) and so left out. A line is kept no more
// often than the file holding it most often has it (lines swapped or moved within one file
// come back once). `more`: files of an interrupted repair, mended in the same way after the
// two. Whether each file
// needs mending: the log when it holds a damaged line or differs from the mended lines, the
// copy when it holds a damaged line or is not the mended lines or a beginning of them (a copy
// is written after its log, so a kill may leave it behind, which is not damage).
struct TDLog_Mended {
  Log_TD_list::EntryList entries;
  std::vector<std::string> lines;
  std::size_t left_out = 0;
  bool log_damaged = false;
  bool copy_damaged = false;
  bool copy_behind = false;  // whole, but without the last lines of the mended log
};
TDLog_Mended TDLog_Mend(const TDLog_FileRead& log, const TDLog_FileRead& copy,
                        const std::vector<TDLog_FileRead>& more = {});

// What one log file and its copy should hold, and how much of it they do.
class TDLog_Journal {
 public:
  explicit TDLog_Journal(std::string path);
  TDLog_Journal(const TDLog_Journal&) = delete;
  TDLog_Journal& operator=(const TDLog_Journal&) = delete;

  const std::string& Path() const { return path_; }
  // Under the match mutex; the lines wait for the next Flush.
  void Append(const std::string& line);
  // The files are to hold this text; `on_disk`: they hold it already.
  void Replace(std::string text, bool on_disk);
  // Without the match mutex: writes what waits, the new lines added to both files, or both
  // files written whole after a Replace, a failed write or a file that is not as it was
  // left. "" or the failure (bilingual, with the system's reason).
  [[nodiscard]] std::string Flush();

 private:
  const std::string path_;
  const std::string copy_path_;
  std::mutex file_mutex_;   // held while writing; taken before queue_mutex_
  std::mutex queue_mutex_;  // leaf
  std::string text_;        // queue_mutex_
  bool whole_ = true;       // queue_mutex_: the next flush writes both files whole
  std::size_t written_ = 0; // file_mutex_ and queue_mutex_: bytes of text_ both files hold
};

// Takes the log's journal under the match mutex, then writes what waits in it with the mutex
// free. "" or the bilingual failure for the director's notice.
[[nodiscard]] std::string TDLog_Flush(const FieldList_kk& match, const Log_TD_list& log);
