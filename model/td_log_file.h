#pragma once
// The director's log on disk: ".TD_log1" beside the match file and its copy ".TD_log1_back",
// one line per entry (the entry's record, a tab and the CRC-32 of the record in hexadecimal),
// so a line cut short, changed or lost from the end is seen when the log is opened. Entries
// are appended as they come, by whoever flushes the journal after freeing the match mutex;
// only a dropped session or a repair writes the files whole (temporary file, fsync, rename).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/guarded.h"
#include "core/text_file.h"
#include "model/td_log.h"

class FieldList_kk;
class File_Staged;

// A failed write of the log: "%1" the file, "%2" the system's reason, then what to do.
inline constexpr const char* kText_TDLogWriteFailed =
    "裁判操作日志写入失败: %1 %2. 请在该磁盘上腾出空间, 或检查磁盘(驱动器)是否正常.||"
    "The director's log could not be written: %1 %2. Free some space on that disk, or check that the drive "
    "works.||<其它>";

// kText_TDLogWriteFailed filled with the file and the system's reason for `error`.
std::string TDLog_WriteFailure(const std::string& path, int error);
// Two bilingual notices as one, each language's on lines of their own (either may be "").
std::string TDLog_JoinNotices(const std::string& first, const std::string& second);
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
// An empty read once `stop` is raised.
TDLog_FileRead TDLog_ReadText(const std::string& text, const TDLog_FileRead* like = nullptr,
                              const std::atomic<bool>* stop = nullptr);
// How many threads read a file of that many lines: one up to 20,000, one more for each
// 20,000 after, at most four and no more than the machine has.
std::size_t TDLog_ReadThreads(std::size_t lines);
// The whole lines of a read, each followed by "\n": what the files hold when the log is whole.
std::string TDLog_LinesText(const std::vector<std::string>& lines);

// The usual log read without keeping its lines apart: when every line of `bytes` is whole (and
// the file is not of the old format), its entries go to `log` in file order, a part at a time,
// and true. False, `log` emptied, for anything else (the lines are then read and mended one by
// one: TDLog_ReadText, TDLog_Mend) or once `stop` is raised.
bool TDLog_ReadWholeLines(const std::string& bytes, Log_TD_list& log, const std::atomic<bool>* stop = nullptr);
// Whether a line (without its "\n") carries its own check, and it holds.
bool TDLog_LineChecks(const std::string& line);
// The lines of the first `size` bytes of a file, one at a time, read a part at a time.
class TDLog_PrefixLines {
 public:
  TDLog_PrefixLines(const std::string& path, std::size_t size);
  bool Open() const { return static_cast<bool>(in_); }
  // The next line without its "\n" (`ended` false for a last line without one); false at the end.
  bool Next(std::string& line, bool& ended);

 private:
  std::ifstream in_;
  std::size_t left_;
  std::string buffer_;
  std::size_t at_ = 0;
};

// How the first `size` bytes of a copy stand to its log's bytes, read a part at a time: the same,
// a beginning of them ending with a line, or anything else.
enum class TDLog_CopyIs { Same, Beginning, Other };
TDLog_CopyIs TDLog_CompareCopy(const std::string& copy_path, std::size_t size, const std::string& log_bytes);

// The usual repair read a line of each file at a time, without keeping the lines apart: a log
// and its copy (their first `log_size` and `copy_size` bytes) of as many lines, each line whole
// in one of them at least and the same where both hold it whole. The whole lines go to `log`
// and, each with its "\n", to `text` (what both files are to hold), and `read`; which file held
// a damaged line. Not `read`, `log` and `text` emptied, for anything else (TDLog_Mend then
// mends them) or once `stop` is raised.
struct TDLog_PairRead {
  bool read = false;
  bool log_damaged = false;
  bool copy_damaged = false;
  // The copy's last line cut short, a beginning of the log's whole line (an append cut short):
  // behind, not damaged.
  bool copy_behind = false;
};
TDLog_PairRead TDLog_ReadPair(const std::string& log_path, std::size_t log_size, const std::string& copy_path,
                              std::size_t copy_size, Log_TD_list& log, std::string& text,
                              const std::atomic<bool>* stop = nullptr);

// The log mended from a log file and its copy, line by line (TDLog_MergeWalk): every whole line
// of either, in their order, a line damaged in one file taken from the line the other holds
// against it, and how many damaged lines had no whole line against them and so were left out.
// Each entry comes back as often as the file holding it most often has it (lines swapped or
// moved within one file come back once). `more`: files of an interrupted repair, mended in the
// same way after the two. Whether each file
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

// `text` written to a staged file a part at a time, each part sent to the disk
// (File_Staged::WriteBack; the caller syncs or commits); false when a write failed or `stop`
// was raised. A part is small enough that a pad's sync meanwhile waits behind one part only.
inline constexpr std::size_t kTDLog_WritePart = std::size_t{1} << 20;
bool TDLog_WriteSynced(File_Staged& staged, const std::string& text, const std::atomic<bool>* stop = nullptr);
// A whole write of a log of this many bytes or more runs on a thread of the journal's own.
inline constexpr std::size_t kTDLog_RewriteAsideBytes = std::size_t{1} << 20;
// Tests: called when a flush begins to write both files whole, without the journal's lock;
// whole writes from `aside_from_bytes` on run on the journal's thread.
void TDLog_SetRewriteStepHook(std::function<void()> hook, std::size_t aside_from_bytes = kTDLog_RewriteAsideBytes);

// What one log file and its copy should hold, and how much of it they do. The one writer of
// both files from the opening of their match to its closing: the read of a match's log, its
// repair and every entry added go through it. Its lock is held for a file's length, an append
// and a rename only: reading the files, mending them and writing them whole run without it, so
// a flush (a pad's reply, the window's tick) never waits for them.
class TDLog_Journal {
 public:
  // `reading`: the files are being read (their match just opened). What they hold is not known
  // yet, so a line added meanwhile is appended after whatever they hold, never written over
  // it, until EndRead.
  explicit TDLog_Journal(std::string path, bool reading = false);
  // Waits for a whole write under way.
  ~TDLog_Journal();
  TDLog_Journal(const TDLog_Journal&) = delete;
  TDLog_Journal& operator=(const TDLog_Journal&) = delete;

  const std::string& Path() const { return path_; }
  // Under the match mutex; the lines wait for the next Flush, or, while held for a save
  // (TDLog_HeldForSave), for the save that stores their change.
  void Append(const std::string& line);
  // Under the match mutex: the lines appended from now on until `false` log a change that is
  // stored only by a save of the match file; they wait for it (FlushBeforeSave) and never reach
  // the files through another flush, so the log never holds a line of a change the file lacks.
  void HoldForSave(bool hold);
  // Under the match mutex, in the hold that takes the text a save writes: how far the held
  // lines go that the text holds the changes of.
  std::uint64_t HeldMark();
  // Under the match mutex: a line (a drop, TDLog_Dropped) appended to the files as they stand
  // at the next Flush, before any whole write replaces them.
  void AppendBeforeWhole(const std::string& line);
  // How many lines were queued (Append, AppendBeforeWhole) since it was made: whoever queued
  // some knows their flush is to be waited for.
  std::uint64_t Queued() const { return queued_.load(); }
  // The files are to hold this text; `on_disk`: they hold it already. Not while reading.
  void Replace(std::string text, bool on_disk);
  // Without the match mutex: writes what waits, the new lines added to both files, or both
  // files written whole after a Replace, a failed write or a file that is not as it was
  // left. "" or the failure (bilingual, with the system's reason). Nothing waiting, no lock.
  // A whole write runs without the lock, under other names (a long log's on a thread of the
  // journal's own, its failure told by the next flush); a flush meanwhile appends its lines to
  // the old files and returns, and the new files take them and their names in one short step.
  [[nodiscard]] std::string Flush();
  // Without the match mutex, as a save is about to give the match file its name: a flush under
  // way has ended and the lines waiting are written, so the file never holds a change its log
  // lines are not on disk for (a long whole write still runs aside). A failure waits for the
  // next Flush to tell.
  // The lines held for a save up to `held_mark` (HeldMark of the text saved; all by default) go
  // with them. False when a line could not be written: a change it logs is not to be told stored.
  [[nodiscard]] bool FlushBeforeSave(std::uint64_t held_mark = UINT64_MAX);
  // The match closes: a whole write under way is waited for, then what waits is written here,
  // a whole write too, so nothing is left for a flush that will not come. Lines still held for
  // a save are dropped: no save stored their changes. "" or every failure not told yet (the
  // whole write's aside included).
  [[nodiscard]] std::string Close();

  // While reading: each file's length before the first line was appended to it, taken once (by
  // the read, or by a flush that comes first). The read reads that much of each: what is
  // appended goes after it, so nothing read is ever written over.
  struct FilesLook {
    bool log_there = false;
    bool copy_there = false;
    std::size_t log_size = 0;
    std::size_t copy_size = 0;
  };
  FilesLook Look();
  // While reading: the log (`copy` false) or its copy written anew as `text` followed by the
  // lines added since the opening. It is written under another name; the lines added while
  // that ran are added to it and it takes the file's name in one step under the lock, so the
  // file holds every line at every moment. "" or the failure; "" and nothing done once `stop`
  // is raised.
  [[nodiscard]] std::string ReplaceWhileReading(bool copy, const std::string& text,
                                                const std::atomic<bool>* stop = nullptr);
  // A file beside the log (a finished repair's mark, a failure kept from the program's end)
  // that makes the next open tell the read's notice again: it goes once the notice is told.
  void KeepUntilTold(std::string path) { queue_.Lock()->kept_until_told.push_back(std::move(path)); }
  std::vector<std::string> TakeKeptUntilTold() { return std::exchange(queue_.Lock()->kept_until_told, {}); }
  // How the end of a read leaves the files: holding its text (`OnDisk`), to be written whole at
  // the next flush (`Rewrite`: a write failed), or left as they are (`Nowhere`: damaged files
  // that could not be kept aside).
  enum class ReadEnd { OnDisk, Rewrite, Nowhere };
  // Ends the read: the lines added since the opening are appended to each file that lacks
  // them, and from then on the files are to hold `text` (the log as read) followed by them.
  // "" or the failure of an append.
  [[nodiscard]] std::string EndRead(std::string text, ReadEnd end);

 private:
  // What the files are to hold: `head` then `text`. While reading `text` holds the lines added
  // since the opening; `head` is the log as read, kept apart so that it is never copied.
  struct Queue {
    std::shared_ptr<const std::string> head = std::make_shared<const std::string>();
    std::string text;
    bool whole = true;                  // the next flush writes both files whole
    std::optional<std::size_t> on_disk; // a Replace said the files hold its text (and this much more)
    std::uint64_t generation = 0;       // a new head: a whole write of the old one is stale
    bool replaced = false;              // a new head to write whole: none of `text` is on disk
    std::string before_whole;           // AppendBeforeWhole's lines not yet written
    std::string untold;  // a failure for the next flush to tell (a whole write aside's, a save's flush)
    bool holding = false;         // Append holds its lines for a save (HoldForSave)
    std::string held;             // lines waiting for the save that stores their changes
    std::uint64_t held_total = 0; // bytes ever held: `held` is the last of them
    std::vector<std::string> kept_until_told;
  };
  // What the files hold; held while appending to them.
  struct Files {
    bool reading = false;
    bool look_taken = false;
    bool there[2] = {};
    std::size_t looked[2] = {};  // reading: each file's length before anything was appended
    std::size_t size[2] = {};    // reading: each file's length
    std::size_t held[2] = {};  // reading: bytes of the queue's text each file holds at its end
    std::size_t written = 0;   // after the read: bytes of head and text both files hold
    // The head's generation whose head and text both files hold `written` bytes of from their
    // start; none when they hold something else (a drop's line, a whole write's leftovers).
    std::optional<std::uint64_t> written_of;
    bool nowhere = false;
    bool rewriting = false;    // a flush writes both files whole, without the lock
    std::size_t rewrite_from = 0;  // rewriting: the queue's text from here on came meanwhile
    std::uint64_t rewrite_generation = 0;
    // The old files end with the queue's text up to `rewrite_from`, each at its own `size`, for
    // this head's generation (a whole write failed, or a read ended with files unlike its text):
    // the next whole write's appends go on from there.
    std::optional<std::uint64_t> old_end_of;
  };
  using FilesHeld = Guarded<Files>::Held;
  // What a whole write writes: the head shared, not copied.
  struct Snapshot {
    std::shared_ptr<const std::string> head;
    std::string text;
    std::uint64_t generation = 0;
  };
  // Reading: both files' lengths, once, before anything is appended.
  void LookOnce(Files& files);
  // Appends to each file what it does not hold of `text` (the lines added so far).
  std::string FlushWhileReading(Files& files, const std::string& text);
  // Appends to each file the end of `text` it does not hold, after what it holds: "" or the
  // first failure (a file not as this journal left it too, when `unlike_fails`).
  std::string AppendLacking(Files& files, const std::string& text, bool unlike_fails);
  // Flush; `aside` false: a long whole write runs here too; `tell` false: a failure kept to tell
  // stays kept.
  std::string FlushHere(bool aside, bool tell = true);
  // `failure` kept for the next flush to tell.
  void KeepToTell(const std::string& failure);
  // After the read: the queue's new part appended to both files; true when they are to be
  // written whole instead (`failure` set when that waits for the next flush).
  bool AppendAfterRead(Files& files, std::string& failure);
  // The lines of AppendBeforeWhole appended to the files as they stand, once the whole write
  // that follows them is asked for: "" or the failure.
  std::string AppendBeforeWholeLines(Files& files);
  // Under the lock: what the whole write is to write, and the old files to append to meanwhile.
  Snapshot BeginRewrite(Files& files);
  // "" or the failure of an append to the old files (told at once: a whole write that then
  // fails leaves them without those lines).
  std::string AppendWhileRewriting(Files& files);
  // Without the lock: both files written whole; the lock taken for their names (and the lines
  // added in the last instant). `aside`: on the journal's thread, a failure kept for the next
  // flush to tell.
  std::string Rewrite(const Snapshot& snapshot, bool aside);
  // Without the lock, round after round, the lines the queue's text gained past `taken` added
  // to each staged file and synced, until a look under the lock finds none new (or the queue
  // has a new head, or a write failed: `ok` false): the lock is returned held, so the files
  // take their names under it with no sync, and a flush (a pad's reply) never waits for one.
  // After a few rounds the lines still new are handed back in `rest` for the Commit to add and
  // sync under the lock, so pads that never pause cannot hold the names back.
  FilesHeld LockCaughtUp(std::span<File_Staged* const> staged, std::uint64_t generation, std::size_t& taken,
                         std::string& rest, bool& ok);
  static void RewriteStep();
  static std::size_t RewriteAsideBytes();

  const std::string path_;
  const std::string copy_path_;
  std::atomic<bool> waiting_{false};  // something for the next flush to write
  std::atomic<std::uint64_t> queued_{0};
  Guarded<Files> files_;  // taken before queue_
  Guarded<Queue> queue_;  // leaf: taken under the match mutex
  std::thread rewriter_;  // a long whole write; started and joined under files_
};

// While it lives, the lines added to the log (under the match mutex) wait for the save that
// stores their change (TDLog_Journal::HoldForSave).
class TDLog_HeldForSave {
 public:
  explicit TDLog_HeldForSave(const Log_TD_list& log);
  ~TDLog_HeldForSave();
  TDLog_HeldForSave(const TDLog_HeldForSave&) = delete;
  TDLog_HeldForSave& operator=(const TDLog_HeldForSave&) = delete;

 private:
  std::shared_ptr<TDLog_Journal> journal_;
};

// Takes the log's journal under the match mutex, then writes what waits in it with the mutex
// free. "" or the bilingual failure for the director's notice.
[[nodiscard]] std::string TDLog_Flush(const FieldList_kk& match, const Log_TD_list& log);
