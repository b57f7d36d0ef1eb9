#pragma once
// The main match window without its widget: the open match and the one mutex over it, the
// threads that work on it (double-dummy worker, autosave, publishing, online backup sender),
// the file commands and side files, the recompute entry and the 1-second timer's work.
// The Qt window (app/field_wnd.h) derives from it and fills the hooks that need a screen;
// later subjects fill the hooks of the centre link, the device index and the field tree.
//
// Locks: the match mutex (an OwnerMutex), held only to read or change the tree (never
// across a dialog, box, file write or send). The file-write mutex is taken before it, never
// under it. The centre-state mutex, the pending-backup mutex and the status line's own lock
// are leaves: taken alone, or after the match mutex.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/core/autosave.h"
#include "app/core/group_save.h"
#include "app/core/match_file_lock.h"
#include "app/model/desktop_services.h"
#include "core/owner_mutex.h"
#include "dds/dds_worker.h"
#include "devices/comm_msg.h"
#include "devices/device_server.h"
#include "model/bid_use_time.h"
#include "model/match_file_io.h"
#include "model/match_root.h"
#include "model/td_log.h"
#include "model/unsaved_result.h"
#include "online/center_publishing.h"
#include "online/center_replies.h"
#include "online/self_print.h"
#include "platform/file_chooser.h"
#include "platform/prompt.h"

class FieldOne_kk;
class TableOne_kk;

// The match name, or, when it is empty, the match file's name up to its first "." (empty
// while no file is open).
std::string MatchFile_DisplayName(const MatchFile_kk& match);
// The whole match as the match file's JSON text (empty while no file is open); the caller
// holds the match mutex, which `held` proves.
std::string MatchFile_ToJsonText(const MatchLock& held, MatchFile_kk& match);
// The self-print log's side file: the match file path followed by ".T_Print".
std::string SideFile_TPrintPath(const std::string& match_path);

struct MatchWindow_Settings {
  // The autosave thread waits `autosave_delay` once, then saves every `autosave_period`.
  std::chrono::milliseconds autosave_delay{200};
  std::chrono::milliseconds autosave_period{10000};
  bool start_dds_worker = true;
  DDS_WorkerSettings dds;
  // The clock of the autosave copies, the online backup step and the file commands; null:
  // Time_Now.
  std::function<TimeValue()> clock;
  // The real-time publishing thread and the online backup sender (CenterPublishing).
  bool start_center_publishing = true;
  CenterPublishing_Options publishing;
  // The centre's addresses; none: read from the data folder's settings file.
  std::optional<CenterAddress_Settings> center_addresses;
};

class MatchWindowCore : public CTipProcBase_IOCP_bc, public DDS_WorkerHost {
 public:
  // What the director chose in the online-backup dialog.
  struct BackupChoice {
    enum Button { Cancel, Open, Delete } button = Cancel;
    std::string name;
  };
  // The publishing thread's body: runs until the stop flag (see WaitStop).
  using ThreadBody = std::function<void(MatchWindowCore&)>;
  // The online backup sender: sends the 591 message to the host and shows the reply.
  using BackupSender = std::function<void(const CommMsg_base& msg, const std::string& host)>;
  // Runs a call later on the UI thread; never blocks.
  using UiPoster = std::function<void(std::function<void()>)>;

  explicit MatchWindowCore(MatchWindow_Settings settings = {});
  // Shuts down if that was not done yet (the window does it first).
  ~MatchWindowCore() override;
  MatchWindowCore(const MatchWindowCore&) = delete;
  MatchWindowCore& operator=(const MatchWindowCore&) = delete;

  // --- the match ---
  MatchFile_kk& MatchRoot() { return match_; }
  FieldList_kk& Match() override { return match_; }
  std::atomic<bool>& StopFlag() override { return stop_; }
  // The match file path, read under the match mutex; empty while no file is open.
  std::string MatchPath();
  bool FileOpen() { return !MatchPath().empty(); }
  std::string DisplayName();

  // --- life cycle (UI thread) ---
  // Before StartThreads.
  void SetPublisher(ThreadBody body) { publisher_body_ = std::move(body); }
  // Replaces the hand-over to the centre publishing's sender (tests).
  void SetBackupSender(BackupSender sender) { backup_sender_fn_ = std::move(sender); }
  // How a link's receive thread gets its closed link dropped on the UI thread; none leaves
  // the drop to the next connect or the shutdown.
  void SetUiPoster(UiPoster poster);
  // Where the notices go (any thread): the text, and what runs on the UI thread once the
  // director has it shown (null for most); a notice replaced or dropped before it is shown
  // takes its call with it unrun.
  using NoticeSink = std::function<void(const std::string& text, std::function<void()> once_shown)>;
  void SetNoticeSink(NoticeSink sink) { notice_sink_ = std::move(sink); }
  // A sink that only records (no desktop): a notice recorded counts as shown.
  void SetNoticeSink(std::function<void(const std::string&)> recorder);
  // The status line shown; none: one of its own.
  void SetStatusLine(MainStatusLine* line) { status_line_ = line != nullptr ? line : &own_status_; }
  // The window's creation: double-dummy worker, autosave, publisher, centre publishing. Once.
  void StartThreads();
  // The window's destruction: stop flag; every thread joined (the solver aborted); centre
  // and relay links deleted; the device server stopped with no lock held; the bidding times
  // and the match saved a last time and the match closed. Once; later calls do nothing.
  void Shutdown();
  bool IsShutDown() const { return shut_down_; }
  // Number of threads started here that are not joined yet.
  int LiveThreads() const;
  // Waits for the stop flag up to `duration` (threads use it instead of sleeping); true once
  // the flag is set.
  bool WaitStop(std::chrono::milliseconds duration);

  // --- autosave ---
  // One cycle: the snapshot under the mutex, then the copies with no lock held. A failed
  // write of the match file shows on the status line; the next cycle tries again.
  void AutoSaveOnce();
  // Cycles that wrote a file since start (tests wait on it).
  int AutoSaveCount();
  bool WaitAutoSaveCount(int count, std::chrono::milliseconds timeout);
  // The longest any autosave snapshot has held the match mutex since start (zero before the
  // first); the pads and the score windows wait that long at worst.
  std::chrono::steady_clock::duration AutoSaveLongestHold();
  AutoSave_Cycle& AutoSave() { return autosave_; }

  // --- saves before acknowledging (any thread, match mutex free) ---
  // `then` runs once a save meant to hold every change made before this call is done (a
  // save of the match file alone, grouped with the other calls waiting; the copies stay with
  // the autosave), told whether the file now holds them. A pad's reply to a stored result
  // goes out this way.
  void AfterMatchSaved(std::function<void(bool saved)> then) { group_save_.After(std::move(then)); }
  // Returns once such a save is done (the entry window); whether it held.
  bool SaveMatchNow() { return group_save_.SaveNow(); }
  int GroupSaveCount() { return group_save_.Saves(); }

  // --- saves that fail (any thread, match mutex free) ---
  // While saves of the match file fail the director is told in the notice window: why (the
  // system's text), and what the file does not hold yet; again whenever that list grows, and
  // once more when a save works again. The status line says it too.
  // Results the file does not hold: the pads refused after them, boards entered at the desk.
  void NoteResultsNotSaved(const std::vector<UnsavedResult>& results);
  std::vector<UnsavedResult> UnsavedResults();
  // "Not saved to disk: " and the reason while saves fail, in the UI language; empty while
  // they work (the entry window's title bar).
  std::string SaveFailureLine();
  // The notice of a failing save as the notice window shows it (UI language).
  std::string SaveFailureNotice();

  // --- file commands (UI thread) ---
  void CmdNewFile();
  void CmdOpenFile(bool backup_folder);
  [[nodiscard]] bool OpenFileAt(const std::string& path);
  void CmdSaveCopy();
  void CloseFile();
  // The director's log of the match just opened is read on a thread of its own, the match in
  // use meanwhile. Whether it is still read (UI thread).
  bool LogLoading() const;
  // Puts the log read in place once its thread is done (the window's poll and timer).
  void PollLogRead();
  // Waits for the log read and puts it in place (what needs the whole log).
  void WaitLogRead();
  // How long an opening waits for the log before it goes on without it.
  static constexpr std::chrono::milliseconds kLogReadOpeningWait{150};
  // How long a close waits for a stopped log read before it leaves it to end aside.
  static constexpr std::chrono::milliseconds kLogReadStopWait{200};
  // Log reads stopped by a close and still ending aside.
  std::size_t LogReadsEndingAside() const { return reads_aside_.size(); }

  // --- side files (the thread that changed the list; see model/match_file_io.h) ---
  [[nodiscard]] std::string SideFile_BidUseTime(bool save);
  // Write: an emptied log empties its file, so erased prints never come back.
  [[nodiscard]] std::string SideFile_TPrint(bool save);
  Log_TD_list& TDLog() { return td_log_; }
  // Writes what waits in the director's log, with the match mutex free; a failure becomes a
  // notice (once while it lasts).
  void FlushTDLog();
  BidUseTime_list& BidUseTime() { return bid_times_; }
  PrintLog& PrintLogList() { return print_log_; }

  // --- scoring: the caller holds the match mutex ---
  // Every field, or with `section_id` above 0 only the field holding that section; the
  // Butler switch adds the players' Butler of team fields.
  void RecalcFields(const MatchLock& held, bool butler, int round_limit, TableOne_kk* table, int section_id);
  std::string MatchSnapshotText(const MatchLock& held) { return MatchFile_ToJsonText(held, match_); }

  // --- status line and notices (any thread) ---
  void SetStatusText(const std::string& text) override { status_line_->SetStatusText(text); }
  void SetStatusTextW(const std::u16string& text) { status_line_->SetStatusTextW(text); }
  std::u16string GetStatusText() { return status_line_->GetStatusText(); }
  MainStatusLine::Shown GetStatus() { return status_line_->GetStatus(); }
  void SetPendingNotice(const std::string& text) override { SetPendingNoticeThen(text, nullptr); }
  // The notice with what runs once it is shown (NoticeSink); without a sink neither goes
  // anywhere.
  virtual void SetPendingNoticeThen(const std::string& text, std::function<void()> once_shown);
  // Line ends made "\r\n", then the version lines; as the pending notice.
  void ShowNoticeWithVersion(const std::string& text, std::function<void()> once_shown = nullptr);
  int LanguageIndex() const override { return UiLanguage(); }

  // --- the File menu's online backup download (UI thread) ---
  // Asks the centre for the backup list (593) on a new link to the settings' upload port; its
  // answer is awaited on that link only. Without an online account nothing is sent (the menu
  // greys the entry then).
  void CmdOnlineBackupList();

  // --- timer (UI thread, every second) ---
  void OnTimerTick();
  void OnlineBackupStep();

  // --- what the centre link leaves for the timer (any thread) ---
  void SetPendingSheet(const std::string& flag, int section_id);
  void SetBackupFileList(std::vector<std::string> names);
  void SetCenterHostReached(const std::string& host);
  std::string CenterHostReached();
  // The message waiting for the backup sender and its host; false when none waits.
  bool TakePendingBackup(CommMsg_base& msg, std::string& host);
  // The online account the centre messages carry (the UI thread keeps it current).
  void SetCenterAccount(const CenterAccount& account);
  CenterAccount CenterAccountNow();
  // The director's centre and relay links (UI thread) and the background publishing.
  CenterLinks& Links() { return publishing_->Links(); }
  CenterPublishing& Publishing() { return *publishing_; }
  // The requests the online commands note for the replies.
  CenterRequests& CenterRequestsNoted() { return center_requests_; }

 protected:
  friend class MatchWindowCore_DeviceHost;
  // --- hooks of the window and of later subjects ---
  virtual int UiLanguage() const { return 0; }
  // The prompt of the window the core sits in: the File commands' questions and the boxes.
  virtual Prompt& DirectorPrompt() = 0;
  // The file chooser of the same window: the File commands' file dialogs.
  virtual FileChooser& DirectorFiles() = 0;
  virtual std::string ClubName() const { return {}; }
  // The Field menu's field dialog: a new field when `field` is null; the field or null.
  virtual FieldOne_kk* EditField(FieldOne_kk* /*field*/, const std::string& /*proposed_name*/) { return nullptr; }
  // The device index of recorder numbers; takes the match mutex itself.
  virtual void Rebuild_RecNumIndex() {}
  // Director's-log entries the pad handlers still hold back (the count of a table's changes
  // beyond the minute's bound): those due, or with `match_ends` every one, before the match is
  // closed, whose counts then end with it. Called with the match mutex held, by the timer and
  // by CloseFile.
  virtual void LogPendingEntries(const MatchLock& /*held*/, bool /*match_ends*/) {}
  // Field tree to the top, its layout, scroll range and a repaint.
  virtual void RefreshFieldTree() {}
  // Whether OpenFileAt returns while the log is still read (the window, which answers the
  // director meanwhile); without a window it waits for the log.
  virtual bool ReadsLogAside() const { return false; }
  // The log read goes on after the opening: the window polls PollLogRead until it ends.
  virtual void LogReadUnderWay() {}
  // The match closes: the notices about it (the read-only one, a damaged log, a failing save)
  // close with it, shown or not yet; what the close itself tells comes after.
  virtual void ForgetMatchNotices() {}
  virtual void Repaint() {}
  virtual void ShowTeamList(int /*section_id*/) {}
  // Runs the online-backup dialog with the names (moved in).
  virtual BackupChoice RunBackupDialog(std::vector<std::string> /*names*/) { return {}; }
  // The centre link: the header of a message, and the message handed to the links' worker
  // (connect to a port of the address settings or keep an open link, one send), which the
  // window never waits on.
  virtual void SetCenterHeader(CommMsg_base& msg);
  virtual void DeliverCenter(CenterDelivery delivery);

 private:
  TimeValue Now() const;
  void AutoSaveThread();
  // False when the match file could not be written (the notice window says why).
  bool SaveMatchFileOnly();
  // What a save of the match file runs before the file takes its name: the log's lines of what
  // its text holds written first; `logged`, when given, false when they could not be.
  std::function<void()> TDLogBeforeRename(bool* logged, std::uint64_t held_mark);
  // Under the match mutex, with the text a save writes: how far the log's lines held for a save
  // go that the text holds the changes of.
  std::uint64_t TDLogHeldMark() const;
  // After every save of the match file: "" status when it worked, else the status and the
  // system's reason.
  void ReportSave(const std::string& status, const std::string& reason);
  void PostSaveFailureNotice();
  // The caller holds the match mutex.
  std::string UnsavedResult_Place(const UnsavedResult& r, int language);
  // A file opened or made: no save has failed for it, none worked yet.
  void ForgetSaveFailure();
  // What the director is told when this match's copies in the backup folder are another's;
  // "" when they are not.
  std::string CopiesHeldElsewhereNotice();

  // The steps of OpenFileAt. The file read (with the director's leave when it is damaged);
  // false, the lock released and the refusal shown, when it is not opened.
  bool ReadMatchFile(const std::string& path, std::unique_ptr<TDLog_OpenRead>& log_read);
  // The text of the file just opened, as the saves compare against it.
  void KeepOpenedText();
  // The opening's notices gathered into one.
  void GatherOpeningNotice(const std::string& path);
  void StartLogRead(std::unique_ptr<TDLog_OpenRead> read);
  // True once the log read's thread is done, false after `longest`.
  bool WaitLogReadEnd(std::chrono::milliseconds longest);
  void FinishLogRead();
  // The close of a match whose log is still read: the read stopped, its thread left to end
  // aside when it does not end at once (a file it writes is being synced).
  // True when it is left aside.
  bool StopLogRead();
  // Waits for the reads left aside (before another opening and at the end), telling the
  // director why when one is still at work.
  void JoinReadsAside();
  // The opening's notices, the log's (in the UI language) after them; `once_told` runs once
  // they are shown (at once when there is nothing to tell).
  void TellOpening(const std::string& log_notice, std::function<void()> once_told = nullptr);

  void StartBackupSender();
  void JoinBackupSender();
  void CenterBackupCommand(int msg_id, const std::string& name);
  void ShowBox(const std::string& literal);

  // What the centre publishing and the centre's replies need of the window; it forwards to
  // the core.
  class CenterHost final : public CenterPublishing_Host, public CenterReplies_Host {
   public:
    explicit CenterHost(MatchWindowCore& core) : core_(core) {}
    int LanguageIndex() override { return core_.UiLanguage(); }
    void SetPendingNotice(const std::string& text) override { core_.SetPendingNotice(text); }
    void SetHostReached(const std::string& host) override { core_.SetCenterHostReached(host); }
    void PostDropClosedLinks() override;
    FieldList_kk& Match() override { return core_.match_; }
    CenterAccount Account() override { return core_.CenterAccountNow(); }
    std::string HostReached() override { return core_.CenterHostReached(); }
    void SetStatusText(const std::string& text) override { core_.SetStatusText(text); }
    bool IsCenterSocket(SocketId socket) override;
    void SetBackupFileList(std::vector<std::string> names) override { core_.SetBackupFileList(std::move(names)); }
    void ShowNoticeWithVersion(const std::string& text) override { core_.ShowNoticeWithVersion(text); }
    void PostToUi(std::function<void()> call) override;
    void SetPendingSheet(const std::string& text, int section_id) override { core_.SetPendingSheet(text, section_id); }
    bool HasSection(int section_id) override;
    std::string ImportLineUp(int section_id, const RSnum_kk& number, const Online_LineUp_TableList& list,
                             int language) override;
    void SetPendingNoticeText(const std::string& text) override { core_.SetPendingNotice(text); }
    int ReplyLanguage() override { return core_.UiLanguage(); }
    void ShowReplyBox(const std::string& literal) override { core_.ShowBox(literal); }
    bool AskBackupSavePath(const std::string& proposed, std::string& path) override;
    CenterRequests* Requests() override { return &core_.center_requests_; }

   private:
    MatchWindowCore& core_;
  };

  MatchWindow_Settings settings_;
  MatchFile_kk match_;
  std::atomic<bool> stop_{false};
  bool threads_started_ = false;
  bool shut_down_ = false;

  MainStatusLine own_status_;
  MainStatusLine* status_line_ = &own_status_;
  NoticeSink notice_sink_;

  MatchFile_Lock lock_;
  Log_TD_list td_log_;
  std::string td_log_failure_;  // user-interface thread
  BidUseTime_list bid_times_;
  PrintLog print_log_;

  AutoSave_Cycle autosave_;
  // Held from a save's snapshot until its match file is renamed into place, so the file on
  // disk never goes back to an older snapshot (autosave, grouped save, close).
  std::mutex file_write_mutex_;
  // file_write_mutex_: the match text as opened, while its folder cannot be written; a save
  // of the same text is not tried.
  std::string read_only_text_;
  MatchFile_GroupSave group_save_{[this] { return SaveMatchFileOnly(); }};
  // Saves that fail: whether they do, why, since when the file holds every change, and the
  // results entered since that it does not hold.
  std::mutex save_failure_mutex_;  // leaf
  bool save_failing_ = false;
  std::string save_failure_reason_;
  TimeValue last_good_save_ = 0;
  std::vector<UnsavedResult> unsaved_;
  // The match text the file holds (as opened, then as last saved), so a failing save's notice
  // can name what is not on disk yet.
  std::string on_disk_text_;
  std::mutex wait_mutex_;  // leaf: the stop wake-up and the autosave count
  std::condition_variable wake_;
  int autosave_count_ = 0;
  std::chrono::steady_clock::duration autosave_longest_hold_{0};

  std::unique_ptr<DDS_Worker> dds_;
  std::thread autosave_thread_;
  ThreadBody publisher_body_;
  std::thread publisher_thread_;
  BackupSender backup_sender_fn_;
  std::thread backup_sender_thread_;

  // The log read of the last opening (UI thread); its thread only runs it and raises the flag,
  // which the UI thread reads before it joins the thread.
  std::unique_ptr<TDLog_OpenRead> log_read_;
  std::thread log_reader_;
  std::shared_ptr<std::atomic<bool>> log_read_done_ = std::make_shared<std::atomic<bool>>(false);
  // Reads stopped by a close that had not ended yet: each ends on its own thread.
  struct ReadAside {
    std::thread thread;
    std::unique_ptr<TDLog_OpenRead> read;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::vector<ReadAside> reads_aside_;
  // What the opening tells, kept until the log read ends when it ends soon (UI thread).
  std::string opening_notice_;
  bool opening_notice_versioned_ = false;

  // Timer state (UI thread).
  bool in_timer_dialog_ = false;
  bool backup_step_started_ = false;
  TimeValue last_backup_ = 0;

  // Left by the centre's thread for the timer.
  std::mutex center_mutex_;  // leaf
  std::string pending_sheet_flag_;
  int pending_sheet_section_ = 0;
  std::vector<std::string> backup_file_list_;
  std::string center_host_reached_;
  CenterAccount center_account_;
  UiPoster ui_poster_;

  std::mutex pending_backup_mutex_;  // leaf
  bool pending_backup_ = false;
  CommMsg_base pending_backup_msg_;
  std::string pending_backup_host_;

  // The centre requests whose answers are awaited (528, 595).
  CenterRequests center_requests_;

  // Last: its threads and links go first (the shutdown stops it; the destructor would too).
  CenterHost center_host_{*this};
  CenterReplies center_replies_{center_host_};
  std::unique_ptr<CenterPublishing> publishing_;
};
