#include "app/core/match_window_core.h"

#include <algorithm>
#include <cstdio>

#include "app/core/field_tree.h"
#include "app/core/match_window_texts.h"
#include "model/field.h"
#include "model/section.h"
#include "model/session.h"
#include "model/round_number.h"
#include "core/thread_priority.h"
#include "core/match_types.h"
#include "core/file_filter.h"
#include "core/data_folder.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "core/text_util.h"
#include "core/typed_number.h"
#include "devices/client_socket.h"
#include "dialogs/model/dialog_texts.h"
#include "platform/file_chooser.h"
#include "model/match_file_io.h"
#include "model/td_log_file.h"
#include "model/match_texts.h"
#include "online/online_commands.h"
#include "online/online_texts.h"
#include "platform/product_info.h"
#include "platform/prompt.h"
#include "scoring/field_recompute.h"

std::string MatchFile_DisplayName(const MatchFile_kk& match) {
  const std::string name = match.Get_MatchName();
  if (!name.empty()) return name;
  return Path_FileTitle(Wide_ToUtf8(match.Get_FilePath()));
}

std::string MatchFile_ToJsonText(const MatchLock& held, MatchFile_kk& match) {
  std::string text;
  if (!match.SaveText(held, text)) text.clear();
  return text;
}

std::string SideFile_TPrintPath(const std::string& match_path) { return match_path + ".T_Print"; }

namespace {

bool FileReadable(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

}  // namespace

MatchWindowCore::MatchWindowCore(MatchWindow_Settings settings)
    : settings_(std::move(settings)), autosave_(settings_.clock, &lock_) {
  CenterAddress_Settings addresses;
  if (settings_.center_addresses)
    addresses = *settings_.center_addresses;
  else
    (void)CenterSettings_Load(addresses);  // a file that is not JSON leaves the defaults
  publishing_ = std::make_unique<CenterPublishing>(center_host_, addresses, settings_.publishing);
  publishing_->Links().SetReplyHandler(&center_replies_);
}

MatchWindowCore::~MatchWindowCore() { Shutdown(); }

TimeValue MatchWindowCore::Now() const { return settings_.clock ? settings_.clock() : Time_Now(); }

std::string MatchWindowCore::MatchPath() {
  const MatchLock lock(match_);
  return Wide_ToUtf8(match_.Get_FilePath());
}

std::string MatchWindowCore::DisplayName() {
  const MatchLock lock(match_);
  return MatchFile_DisplayName(match_);
}

void MatchWindowCore::ShowBox(const std::string& literal) {
  DirectorPrompt().ShowMessage(Text_SelectLanguage(literal, UiLanguage()));
}

void MatchWindowCore::SetNoticeSink(std::function<void(const std::string&)> recorder) {
  notice_sink_ = [recorder = std::move(recorder)](const std::string& text, std::function<void()> once_shown) {
    recorder(text);
    if (once_shown) once_shown();
  };
}

void MatchWindowCore::SetPendingNoticeThen(const std::string& text, std::function<void()> once_shown) {
  if (notice_sink_) notice_sink_(text, std::move(once_shown));
}

// --- life cycle ---

void MatchWindowCore::StartThreads() {
  if (threads_started_ || shut_down_) return;
  threads_started_ = true;
  if (settings_.start_dds_worker) {
    dds_ = std::make_unique<DDS_Worker>(*this);
    dds_->SetSettings(settings_.dds);
    dds_->Start();  // clears the stop flag, so it goes first
  }
  autosave_thread_ = std::thread([this] { AutoSaveThread(); });
  group_save_.Start();
  if (publisher_body_) publisher_thread_ = std::thread([this] { publisher_body_(*this); });
  // A thread that cannot start leaves nothing running; the window works without it.
  if (settings_.start_center_publishing) (void)publishing_->Start();
}

bool MatchWindowCore::WaitStop(std::chrono::milliseconds duration) {
  std::unique_lock<std::mutex> lock(wait_mutex_);
  return wake_.wait_for(lock, duration, [this] { return stop_.load(); });
}

void MatchWindowCore::Shutdown() {
  if (shut_down_) return;
  shut_down_ = true;
  {
    std::lock_guard<std::mutex> lock(wait_mutex_);
    stop_.store(true);
  }
  wake_.notify_all();
  // Every thread goes before what it uses: a save under way finishes its writes first.
  if (dds_ != nullptr) dds_->Stop();  // raises the solver's abort flag and joins
  if (autosave_thread_.joinable()) autosave_thread_.join();
  if (publisher_thread_.joinable()) publisher_thread_.join();
  JoinBackupSender();
  // Its own stop flag: ends a send under way, joins both threads, then drops the links.
  publishing_->Stop();
  // The server's dispatch thread takes the match mutex: stopped with no lock held.
  DeleteDeviceServer();
  group_save_.Stop();  // what still waits is saved first
  CloseFile();
  JoinReadsAside();
}

int MatchWindowCore::LiveThreads() const {
  int live = 0;
  if (dds_ != nullptr && dds_->Running()) ++live;
  for (const std::thread* t : {&autosave_thread_, &publisher_thread_, &backup_sender_thread_, &log_reader_})
    if (t->joinable()) ++live;
  live += static_cast<int>(reads_aside_.size());
  if (publishing_->Running()) live += 2;
  return live;
}

// --- autosave ---

void MatchWindowCore::AutoSaveThread() {
  if (WaitStop(settings_.autosave_delay)) return;
  while (!WaitStop(settings_.autosave_period)) AutoSaveOnce();
}

void MatchWindowCore::AutoSaveOnce() {
  std::string path;
  std::string text;
  std::string status;
  std::string reason;
  std::chrono::steady_clock::duration held{0};
  {
    std::unique_lock<std::mutex> writing(file_write_mutex_);
    std::uint64_t held_mark = 0;
    // The mutex covers the JSON only.
    MatchFile_SaveSnapshot(match_, path, text, &held, [&] { held_mark = TDLogHeldMark(); });
    {
      std::lock_guard<std::mutex> lock(wait_mutex_);
      autosave_longest_hold_ = std::max(autosave_longest_hold_, held);
    }
    if (path.empty()) return;
    // A match that cannot be written is not written while nothing changed: there is nothing
    // to lose, so no failure to tell.
    if (lock_.ReadOnly() && text == read_only_text_) return;
    // The copies need not wait: a grouped save may overtake them once the match file is in.
    status = autosave_.Run(path, text, [&writing] { writing.unlock(); }, &reason,
                           TDLogBeforeRename(nullptr, held_mark));
  }
  if (status.empty()) {
    std::lock_guard<std::mutex> lock(save_failure_mutex_);
    on_disk_text_ = text;
  }
  ReportSave(status, reason);
  {
    std::lock_guard<std::mutex> lock(wait_mutex_);
    ++autosave_count_;
  }
  wake_.notify_all();
}

bool MatchWindowCore::SaveMatchFileOnly() {
  std::string status;
  std::string reason;
  bool logged = true;
  {
    std::lock_guard<std::mutex> writing(file_write_mutex_);
    std::string path;
    std::string text;
    std::uint64_t held_mark = 0;
    MatchFile_SaveSnapshot(match_, path, text, nullptr, [&] { held_mark = TDLogHeldMark(); });
    if (path.empty()) return true;  // no file: nothing to hold
    if (lock_.ReadOnly() && text == read_only_text_) return true;  // the file holds it
    status = AutoSave_WriteMatchFile(path, text, &reason, &lock_, TDLogBeforeRename(&logged, held_mark));
    if (status.empty()) {
      std::lock_guard<std::mutex> lock(save_failure_mutex_);
      on_disk_text_ = text;
    }
  }
  ReportSave(status, reason);
  // A change whose log lines are on no disk is not told stored (the file holds it all the same;
  // the log's failure is told to the director).
  return status.empty() && logged;
}

std::uint64_t MatchWindowCore::TDLogHeldMark() const {
  const std::shared_ptr<TDLog_Journal> journal = td_log_.Journal();
  return journal != nullptr ? journal->HeldMark() : 0;
}

std::function<void()> MatchWindowCore::TDLogBeforeRename(bool* logged, std::uint64_t held_mark) {
  std::shared_ptr<TDLog_Journal> journal;
  {
    const MatchLock lock(match_);
    journal = td_log_.Journal();
  }
  // The text is taken: its changes' log lines wait in the journal (or are being written by the
  // thread that made them). They go to disk while the match file is written, and before it
  // takes its name; those held for this save only then.
  return [journal, logged, held_mark] {
    const bool written = journal == nullptr || journal->FlushBeforeSave(held_mark);
    if (logged != nullptr) *logged = written;
  };
}

void MatchWindowCore::ReportSave(const std::string& status, const std::string& reason) {
  bool first_failure = false;
  bool mended = false;
  {
    std::lock_guard<std::mutex> lock(save_failure_mutex_);
    if (status.empty()) {
      mended = save_failing_;
      save_failing_ = false;
      save_failure_reason_.clear();
      unsaved_.clear();
      last_good_save_ = Now();
    } else {
      first_failure = !save_failing_ || save_failure_reason_ != (reason.empty() ? status : reason);
      save_failing_ = true;
      save_failure_reason_ = reason.empty() ? status : reason;
    }
  }
  if (mended) {
    SetPendingNotice(Text_SelectLanguage(MatchWndText_SavedAgain, UiLanguage()));
    SetStatusText(Text_SelectLanguage(MatchWndText_SavedAgain, UiLanguage()));
    return;
  }
  if (status.empty()) return;
  {
    std::lock_guard<std::mutex> lock(save_failure_mutex_);
    SetStatusText(Text_SelectLanguage(MatchWndText_SaveFailed, UiLanguage()) +
                  Text_SelectLanguage(save_failure_reason_, UiLanguage()));
  }
  if (first_failure) PostSaveFailureNotice();
}

void MatchWindowCore::NoteResultsNotSaved(const std::vector<UnsavedResult>& results) {
  bool grew = false;
  {
    std::lock_guard<std::mutex> lock(save_failure_mutex_);
    if (!save_failing_) return;  // a later save already holds them
    for (const UnsavedResult& result : results)
      if (std::find(unsaved_.begin(), unsaved_.end(), result) == unsaved_.end()) {
        unsaved_.push_back(result);
        grew = true;
      }
  }
  if (grew) PostSaveFailureNotice();
}

std::vector<UnsavedResult> MatchWindowCore::UnsavedResults() {
  std::lock_guard<std::mutex> lock(save_failure_mutex_);
  return unsaved_;
}

std::string MatchWindowCore::SaveFailureLine() {
  std::lock_guard<std::mutex> lock(save_failure_mutex_);
  if (!save_failing_) return {};
  return Text_SelectLanguage(MatchWndText_NotSavedShort, UiLanguage()) +
         Text_SelectLanguage(save_failure_reason_, UiLanguage());
}

// The table as the director knows it: section, round and session by their names, table, and
// the room where the match type has two.
std::string MatchWindowCore::UnsavedResult_Place(const UnsavedResult& r, int language) {
  const RSnum_kk number = RSnum_kk::FromCode(r.rs_code);
  std::string section;
  std::string round = RoundSession_DisplayName(language, number, "");
  bool two_rooms = false;
  for (const auto& field : match_.Fields())
    for (const auto& group : field->Groups()) {
      if (group->Get_GroupId() != r.section_id) continue;
      section = group->Get_GroupName();
      two_rooms = MatchType_IsTeamMatch(field->Get_MatchType());
      if (const SessionOne_kk* session = group->FindSession(number)) round = session->RoundSessionText(language);
    }
  std::string place = section + " " + round + " " + Text_Fill(kText_TableNumber, language, {std::to_string(r.table)});
  if (two_rooms) place += " " + Text_SelectLanguage(r.room == Room_Open ? kText_OpenRoomName : kText_ClosedRoomName, language);
  return place;
}

std::string MatchWindowCore::SaveFailureNotice() {
  const int language = UiLanguage();
  bool failing = false;
  std::string reason;
  TimeValue since = 0;
  std::vector<UnsavedResult> unsaved;
  {
    std::lock_guard<std::mutex> lock(save_failure_mutex_);
    failing = save_failing_;
    reason = save_failure_reason_;
    since = last_good_save_;
    unsaved = unsaved_;
  }
  if (!failing) return {};
  // The notice window shows one notice: while the folder cannot be written, the reason every
  // save fails stays in it, first.
  std::string text = lock_.ReadOnly() ? Text_Fill(MatchWndText_OpenedReadOnly, language, {MatchPath()}) + "\n\n" : "";
  text += Text_SelectLanguage(MatchWndText_SaveFailedTitle, language) + "\n" +
                     Text_SelectLanguage(MatchWndText_SaveFailedReason, language) +
                     Text_SelectLanguage(reason, language) + "\n" +
                     Text_SelectLanguage(MatchWndText_SaveFailedFile, language) + MatchPath() + "\n\n";
  // The time on a line of its own: the notice window does not wrap.
  text += since != 0 ? Text_SelectLanguage(MatchWndText_NotOnDiskSince, language) + "\n  " + Time_ToDateTimeText(since)
                     : Text_SelectLanguage(MatchWndText_NotOnDiskSinceOpen, language);
  // Named one by one: what the match holds that the file does not.
  std::string on_disk;
  {
    std::lock_guard<std::mutex> lock(save_failure_mutex_);
    on_disk = on_disk_text_;
  }
  if (!on_disk.empty()) {
    std::string ignored;
    std::string now;
    MatchFile_SaveSnapshot(match_, ignored, now);
    const std::vector<std::string> lines = MatchText_Differences(on_disk, now, language);
    if (!lines.empty()) text += "\n" + Text_SelectLanguage(MatchWndText_NotOnDiskNamed, language);
    for (const std::string& line : lines) text += "\n  " + line;
  }
  {
    const MatchLock lock(match_);
    for (const UnsavedResult& r : unsaved) {
      text += "\n  " + UnsavedResult_Place(r, language);
      if (r.board != 0) text += ", " + Text_Fill(MatchWndText_UnsavedBoard, language, {std::to_string(r.board)});
      text += " " + (r.recorder != 0 ? Text_Fill(MatchWndText_PadRefused, language, {std::to_string(r.recorder)})
                                     : Text_SelectLanguage(MatchWndText_EnteredHere, language));
    }
  }
  return text + "\n\n" + Text_SelectLanguage(MatchWndText_SaveFailedTail, language);
}

void MatchWindowCore::ForgetSaveFailure() {
  std::lock_guard<std::mutex> lock(save_failure_mutex_);
  save_failing_ = false;
  save_failure_reason_.clear();
  last_good_save_ = 0;
  unsaved_.clear();
  on_disk_text_.clear();
}

void MatchWindowCore::PostSaveFailureNotice() {
  const std::string notice = SaveFailureNotice();
  if (!notice.empty()) SetPendingNotice(notice);
}

int MatchWindowCore::AutoSaveCount() {
  std::lock_guard<std::mutex> lock(wait_mutex_);
  return autosave_count_;
}

std::chrono::steady_clock::duration MatchWindowCore::AutoSaveLongestHold() {
  std::lock_guard<std::mutex> lock(wait_mutex_);
  return autosave_longest_hold_;
}

bool MatchWindowCore::WaitAutoSaveCount(int count, std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(wait_mutex_);
  return wake_.wait_for(lock, timeout, [&] { return autosave_count_ >= count; });
}

// --- file commands ---

void MatchWindowCore::CmdNewFile() {
  const int language = UiLanguage();
  if (FileOpen()) {
    ShowBox(MatchWndText_CloseFirst_New);
    return;
  }
  const std::string proposal = Text_SelectLanguage(kText_MatchName, language) + "-" + Time_ToCompactDate(Now());
  // An existing name is refused below: no "replace?" question before that refusal.
  const std::optional<std::string> chosen =
      DirectorFiles().SavePath(MatchFile_Filter(language), "dbx", proposal, false);
  if (!chosen || chosen->empty()) return;
  const std::string path = MatchFile_CanonicalPath(*chosen);
  // The name typed is quoted: the chooser is gone by the time it is refused. A new file has no
  // old name to keep.
  const auto refuse_name = [&](const std::string& takes) {
    DirectorPrompt().ShowMessage(Typed_RefusalTakes(Text_SelectLanguage(MatchWndText_NewFileName, language),
                                                    Path_FileName(path), language, takes, TypedKeeps::Nothing));
  };
  if (Utf8_ToWide(Path_FileName(path)).size() > static_cast<size_t>(kMatchFile_MaxNameChars)) {
    refuse_name(Text_Fill(MatchWndText_NewFileNameTakes, language, {std::to_string(kMatchFile_MaxNameChars)}));
    return;
  }
  if (FileReadable(path)) {
    refuse_name(Text_SelectLanguage(MatchWndText_NewFileNameFree, language));
    return;
  }
  // Locked before the field dialog, so two programs cannot both create the file.
  const std::string refusal = lock_.Acquire(path);
  if (!refusal.empty()) {
    ShowBox(refusal);
    return;
  }
  if (EditField(nullptr, Path_FileTitle(path)) == nullptr) {
    lock_.Release();
    return;
  }
  {
    const MatchLock lock(match_);
    match_.Set_CreateVersion(lock, App_VersionText());
    match_.Set_Creator(lock, ClubName());
    match_.Set_CreateTime(lock, Now());
    match_.Set_FilePath(lock, Utf8_ToWide(path));
  }
  ForgetSaveFailure();
  TDLog_KeepUntoldRoom(SideFile_TDLogPath(path));
  if (const std::string told = CopiesHeldElsewhereNotice(); !told.empty()) SetPendingNotice(told);
  ShowBox(MatchWndText_NewFileDone);
  SetStatusTextW(Utf8_ToWide(Text_SelectLanguage(MatchWndText_StatusNewFile, UiLanguage()) + path));
  RefreshFieldTree();
  LastOpen_Save(path);
}

void MatchWindowCore::CmdOpenFile(bool backup_folder) {
  const int language = UiLanguage();
  if (FileOpen()) {
    ShowBox(kText_CloseCurrentFileFirst);
    return;
  }
  const std::string initial = backup_folder ? Backup_FolderPath() : std::string();
  const std::optional<std::string> chosen = DirectorFiles().OpenPath(MatchFile_Filter(language), "dbx", initial);
  if (!chosen || chosen->empty()) return;
  (void)OpenFileAt(*chosen);
}

bool MatchWindowCore::OpenFileAt(const std::string& chosen_path) {
  if (FileOpen()) {
    ShowBox(kText_CloseCurrentFileFirst);
    return false;
  }
  if (!FileReadable(chosen_path)) return false;  // missing or unreadable: nothing happens, no message
  // The file itself, whatever link or ".." reached it: its saves must replace it, not a link.
  const std::string path = MatchFile_CanonicalPath(chosen_path);
  const std::string refusal = lock_.Acquire(path);
  if (!refusal.empty()) {
    ShowBox(refusal);
    return false;
  }
  // A log read a close left aside may still be writing this very file.
  JoinReadsAside();
  std::unique_ptr<TDLog_OpenRead> log_read;
  if (!ReadMatchFile(path, log_read)) return false;
  // A long log takes seconds: the match is in use meanwhile, the pads answered and their
  // entries appended to the log's files after what they hold.
  StartLogRead(std::move(log_read));
  ForgetSaveFailure();  // the file just read holds everything
  KeepOpenedText();
  GatherOpeningNotice(path);
  (void)SideFile_TPrint(false);
  Rebuild_RecNumIndex();
  LastOpen_Save(path);
  SetStatusTextW(Utf8_ToWide(Text_SelectLanguage(MatchWndText_StatusOpenFile, UiLanguage()) + path));
  // A short read ends here, its notice with the others; a long one tells its own when it ends.
  if (!ReadsLogAside() || WaitLogReadEnd(kLogReadOpeningWait)) {
    FinishLogRead();
  } else {
    TellOpening("");
    LogReadUnderWay();
  }
  RefreshFieldTree();
  return true;
}

bool MatchWindowCore::ReadMatchFile(const std::string& path, std::unique_ptr<TDLog_OpenRead>& log_read) {
  std::string refusal;
  bool opened = MatchFile_Open(match_, path, bid_times_, td_log_, refusal, false, nullptr, &log_read);
  if (!opened && refusal == kText_FileCheckFailed) {
    // The copies are written over only once the director chose to go on with this file.
    const std::string question = Text_SelectLanguage(MatchFile_DamagedNotice(path, kText_FileCheckFailed), UiLanguage()) +
                                 "\n\n" + Text_SelectLanguage(MatchWndText_GoOnDamaged, UiLanguage());
    if (DirectorPrompt().AskYesNo(question))
      opened = MatchFile_Open(match_, path, bid_times_, td_log_, refusal, true, nullptr, &log_read);
    else
      refusal.clear();
  }
  if (!opened) {
    lock_.Release();
    for (const char* reason : {kText_FileDamaged, kText_FileEmpty, kText_FileCheckFailed})
      if (refusal == reason) refusal = MatchFile_DamagedNotice(path, reason);
    if (!refusal.empty()) ShowBox(refusal);
  }
  return opened;
}

void MatchWindowCore::KeepOpenedText() {
  std::lock_guard<std::mutex> writing(file_write_mutex_);
  std::string ignored;
  std::string opened_text;
  MatchFile_SaveSnapshot(match_, ignored, opened_text);
  if (lock_.ReadOnly()) read_only_text_ = opened_text;
  std::lock_guard<std::mutex> lock(save_failure_mutex_);
  on_disk_text_ = std::move(opened_text);
}

// One notice for all the opening tells: a later one would replace one not read yet.
void MatchWindowCore::GatherOpeningNotice(const std::string& path) {
  std::string told = CopiesHeldElsewhereNotice();
  if (lock_.ReadOnly())
    told += (told.empty() ? "" : "\n\n") + Text_Fill(MatchWndText_OpenedReadOnly, UiLanguage(), {path});
  {
    const MatchLock lock(match_);
    const std::string checks_notice = MatchFile_DamagedChecksNotice(match_);
    if (!checks_notice.empty()) told += (told.empty() ? "" : "\n\n") + Text_SelectLanguage(checks_notice, UiLanguage());
    opening_notice_versioned_ = !checks_notice.empty();
  }
  opening_notice_ = told;
}

void MatchWindowCore::StartLogRead(std::unique_ptr<TDLog_OpenRead> read) {
  log_read_ = std::move(read);
  log_read_done_ = std::make_shared<std::atomic<bool>>(false);
  log_reader_ = std::thread([reading = log_read_.get(), done = log_read_done_] {
    // It and its helpers yield to the pads' and the window's threads whenever they wake.
    Thread_RunAsBatch();
    reading->Run();
    done->store(true);
  });
}

bool MatchWindowCore::WaitLogReadEnd(std::chrono::milliseconds longest) {
  const auto until = std::chrono::steady_clock::now() + longest;
  while (!log_read_done_->load()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

bool MatchWindowCore::LogLoading() const { return log_read_ != nullptr; }

void MatchWindowCore::PollLogRead() {
  if (log_read_ == nullptr || !log_read_done_->load()) return;
  FinishLogRead();
  Repaint();  // the tables' marks of the director's changes
}

void MatchWindowCore::WaitLogRead() {
  if (log_read_ != nullptr) FinishLogRead();
}

void MatchWindowCore::FinishLogRead() {
  if (log_read_ == nullptr) return;
  if (log_reader_.joinable()) log_reader_.join();
  const std::string log_notice = log_read_->Take(match_, td_log_);
  FlushTDLog();  // what the pads logged while the log was read, and a rewrite asked meanwhile
  // Its marks go once the notice has been shown, not when it is handed on: a kill before that
  // tells it again at the next open.
  TellOpening(log_notice.empty() ? std::string() : Text_SelectLanguage(log_notice, UiLanguage()),
              log_read_->OnceTold());
  log_read_.reset();
}

bool MatchWindowCore::StopLogRead() {
  if (log_read_ == nullptr) return false;
  if (!log_read_done_->load()) {
    log_read_->Stop();
    if (!WaitLogReadEnd(kLogReadStopWait)) {
      reads_aside_.push_back({std::move(log_reader_), std::move(log_read_), log_read_done_});
      return true;
    }
  }
  // Read to its end: its notice is told, as after any opening.
  FinishLogRead();
  return false;
}

void MatchWindowCore::JoinReadsAside() {
  const bool waits = std::any_of(reads_aside_.begin(), reads_aside_.end(),
                                 [](const ReadAside& aside) { return !aside.done->load(); });
  if (waits) SetStatusText(Text_SelectLanguage(MatchWndText_LogReadAsideWait, UiLanguage()));
  for (ReadAside& aside : reads_aside_) aside.thread.join();
  reads_aside_.clear();
}

void MatchWindowCore::TellOpening(const std::string& log_notice, std::function<void()> once_told) {
  std::string told = std::move(opening_notice_);
  opening_notice_.clear();
  if (!log_notice.empty()) told += (told.empty() ? "" : "\n\n") + log_notice;
  // A damaged file's notice names the program's version.
  if (!log_notice.empty() || opening_notice_versioned_)
    ShowNoticeWithVersion(told, std::move(once_told));
  else if (!told.empty())
    SetPendingNoticeThen(told, std::move(once_told));
  else if (once_told)
    once_told();
  opening_notice_versioned_ = false;
}

std::string MatchWindowCore::CopiesHeldElsewhereNotice() {
  const std::string other = lock_.CopiesHeldBy();
  return other.empty() ? std::string() : Text_Fill(MatchWndText_CopiesHeldElsewhere, UiLanguage(), {other});
}

void MatchWindowCore::CmdSaveCopy() {
  const std::string path = MatchPath();
  if (path.empty()) return;
  const std::optional<std::string> chosen =
      DirectorFiles().SavePath(MatchFile_Filter(UiLanguage()), "dbx", MatchFile_SaveCopyName(path));
  if (!chosen || chosen->empty()) return;
  // Never over a file another program writes (its match or one of its copies).
  if (const std::string refusal = lock_.RefusalFor(*chosen); !refusal.empty()) {
    ShowBox(refusal);
    return;
  }
  (void)MatchFile_SaveCopy(match_, *chosen);  // the result is not shown
}

void MatchWindowCore::CloseFile() {
  std::string status;
  std::string reason;
  // A log still read is stopped: its files hold every entry already, and the entries the pads
  // added meanwhile are flushed after what they hold.
  const bool read_aside = StopLogRead();
  if (FileOpen()) {
    if (!shut_down_) ForgetMatchNotices();  // the program's end takes every window with it
    std::shared_ptr<TDLog_Journal> journal;
    const std::string log_path = SideFile_TDLogPath(MatchPath());  // the close empties the match's path
    {
      const MatchLock lock(match_);
      LogPendingEntries(lock, true);
      journal = td_log_.Journal();
    }
    {
      // The last save takes every change the match holds: the log lines held for one go with it,
      // and are dropped with the changes when it fails.
      std::lock_guard<std::mutex> writing(file_write_mutex_);
      const auto log_lines = [journal] {
        if (journal != nullptr) (void)journal->FlushBeforeSave();  // a failure is told by Close
      };
      status = MatchFile_Close(match_, bid_times_, &reason, &lock_, lock_.ReadOnly() ? &read_only_text_ : nullptr,
                               log_lines);
      read_only_text_.clear();
    }
    // The log's last writes, a whole write aside included, end here: what fails is told while
    // the match is still open, or, as the program ends with no window left, at the next opening.
    if (const std::string failure = journal != nullptr ? journal->Close() : std::string(); !failure.empty()) {
      if (shut_down_)
        TDLog_KeepUntold(journal->Path(), failure);
      else
        ShowNoticeWithVersion(Text_SelectLanguage(failure, UiLanguage()));
    } else {
      // Its room for a failure at the program's end is not needed any more: rooms do not pile up
      // one per match ever opened. After a kill it stays for the next opening.
      TDLog_DropUntoldRoom(journal != nullptr ? journal->Path() : log_path);
    }
    td_log_failure_.clear();
    {
      // The lists belong to the file just closed; the pad handlers read them under the mutex.
      const MatchLock lock(match_);
      td_log_ = Log_TD_list();
      bid_times_ = BidUseTime_list();
      print_log_ = PrintLog();
    }
    lock_.Release();
  }
  if (status.empty())
    SetStatusText(Text_SelectLanguage(MatchWndText_StatusCloseFile, UiLanguage()));
  else
    SetStatusText(Text_SelectLanguage(MatchWndText_SaveFailed, UiLanguage()) +
                  Text_SelectLanguage(reason.empty() ? status : reason, UiLanguage()));
  if (read_aside && !shut_down_) SetPendingNotice(Text_SelectLanguage(MatchWndText_LogReadEndsAside, UiLanguage()));
  RefreshFieldTree();
}

// --- side files ---

std::string MatchWindowCore::SideFile_BidUseTime(bool save) { return ::SideFile_BidUseTime(match_, bid_times_, save); }

std::string MatchWindowCore::SideFile_TPrint(bool save) {
  const std::string match_path = Wide_ToUtf8(match_.Get_FilePath());
  if (match_path.empty()) return {};
  const std::string path = SideFile_TPrintPath(match_path);
  std::string text;
  if (!save) {
    text = File_ReadText(path);
    PrintLog_Serialize(print_log_, text, false);
    return {};
  }
  PrintLog_Serialize(print_log_, text, true);
  if (text.empty() && !FileReadable(path)) return {};
  if (File_ReplaceWhole(path, text.data(), text.size()) != FileWriteResult::Ok) return kFileReadOnlyText;
  return {};
}

// --- scoring ---

void MatchWindowCore::RecalcFields(const MatchLock& held, bool butler, int round_limit, TableOne_kk* table,
                                   int section_id) {
  ::RecalcFields(held, match_, butler ? 1 : 0, round_limit, table, section_id);
}

// --- timer ---

void MatchWindowCore::FlushTDLog() {
  const std::string failure = TDLog_Flush(match_, td_log_);
  // Told once when writing starts to fail, not at every tick.
  if (!failure.empty() && failure != td_log_failure_) ShowNoticeWithVersion(Text_SelectLanguage(failure, UiLanguage()));
  td_log_failure_ = failure;
}

void MatchWindowCore::OnTimerTick() {
  Repaint();
  PollLogRead();
  {
    const MatchLock lock(match_);
    LogPendingEntries(lock, false);
  }
  // What the section menu or anything else left waiting in the director's log.
  FlushTDLog();
  // A tick while the timer's own dialog runs (its event loop) only repaints.
  if (in_timer_dialog_) return;
  bool sheet = false;
  int section_id = 0;
  std::vector<std::string> names;
  {
    std::lock_guard<std::mutex> lock(center_mutex_);
    if (!pending_sheet_flag_.empty()) {
      pending_sheet_flag_.clear();
      sheet = true;
      section_id = pending_sheet_section_;
    } else if (!backup_file_list_.empty()) {
      names = std::move(backup_file_list_);
      backup_file_list_.clear();
    }
  }
  if (sheet) {
    bool found;
    {
      const MatchLock lock(match_);
      found = match_.FindGroup_byId(section_id) != nullptr;
    }
    if (found) ShowTeamList(section_id);  // a section gone since is dropped
    return;
  }
  if (!names.empty()) {
    in_timer_dialog_ = true;
    const BackupChoice choice = RunBackupDialog(std::move(names));
    in_timer_dialog_ = false;
    if (choice.button == BackupChoice::Open) {
      CenterBackupCommand(kCenterMsg_BackupDownload, choice.name);
    } else if (choice.button == BackupChoice::Delete) {
      CenterBackupCommand(kCenterMsg_BackupDelete, choice.name);
    } else {
      OnlineBackupStep();
    }
    return;
  }
  OnlineBackupStep();
}

void MatchWindowCore::CmdOnlineBackupList() {
  if (CenterAccountNow().club == PeerText()) return;
  CenterDelivery delivery;
  delivery.port = Links().Settings().upload_port;
  delivery.msg = CommMsg_kk(kCenterMsg_BackupList);
  SetCenterHeader(delivery.msg);
  delivery.what = kSentName_BackupList;
  // Only the answer on this link opens the list; the director waits for it.
  delivery.awaits_answer = true;
  delivery.before_send = [requests = &center_requests_](SocketId socket) {
    requests->NoteSent(socket, 0);
    requests->Expect(socket, kCenterMsg_BackupList);
  };
  DeliverCenter(std::move(delivery));
}

void MatchWindowCore::CenterBackupCommand(int msg_id, const std::string& name) {
  CenterDelivery delivery;
  delivery.port = Links().Settings().download_port;
  delivery.reuse_open = true;
  delivery.msg = CommMsg_kk(msg_id);
  SetCenterHeader(delivery.msg);
  delivery.msg["87"] = name;
  delivery.what = msg_id == kCenterMsg_BackupDownload ? kSentName_BackupDownload : kSentName_BackupDelete;
  // Only the answer to this download, on this link, may save a file, and only the file asked for.
  delivery.awaits_answer = msg_id == kCenterMsg_BackupDownload;
  delivery.before_send = [requests = &center_requests_, name, msg_id](SocketId socket) {
    requests->NoteSent(socket, 0);
    if (msg_id == kCenterMsg_BackupDownload) {
      CenterAsked wanted;
      wanted.detail = name;
      requests->Expect(socket, kCenterMsg_BackupDownload, wanted);
    }
  };
  DeliverCenter(std::move(delivery));
}

void MatchWindowCore::OnlineBackupStep() {
  if (!FileOpen()) return;
  const TimeValue now = Now();
  if (!backup_step_started_) {
    backup_step_started_ = true;
    last_backup_ = now;
  }
  const int64_t since = Time_Subtract(now, last_backup_);
  if (since <= kOnlineBackupQuietSeconds && since >= -kOnlineBackupQuietSeconds) return;
  last_backup_ = now;
  std::string text;
  std::string path;
  {
    const MatchLock lock(match_);
    path = Wide_ToUtf8(match_.Get_FilePath());
    if (path.empty()) return;
    text = MatchSnapshotText(lock);
  }
  const std::string host = CenterHostReached();
  if (host.empty()) return;  // no centre reached since start-up: the snapshot is dropped
  const std::string name = OnlineBackup_Name(now, path);
  if (name.empty()) return;
  CommMsg_kk msg(kCenterMsg_Backup);
  SetCenterHeader(msg);
  msg["101"] = text;
  msg["87"] = name;
  {
    std::lock_guard<std::mutex> lock(pending_backup_mutex_);
    pending_backup_msg_ = std::move(msg);
    pending_backup_host_ = host;
    pending_backup_ = true;
  }
  StartBackupSender();
}

void MatchWindowCore::JoinBackupSender() {
  if (backup_sender_thread_.joinable()) backup_sender_thread_.join();
}

void MatchWindowCore::StartBackupSender() {
  if (stop_.load()) return;
  if (!backup_sender_fn_) {
    CommMsg_base msg;
    std::string host;
    if (TakePendingBackup(msg, host)) publishing_->SendBackup(msg, host);
    return;
  }
  JoinBackupSender();  // the last one, 570 seconds ago, is long done
  backup_sender_thread_ = std::thread([this] {
    CommMsg_base msg;
    std::string host;
    if (TakePendingBackup(msg, host)) backup_sender_fn_(msg, host);
  });
}

// --- centre state ---

void MatchWindowCore::SetPendingSheet(const std::string& flag, int section_id) {
  std::lock_guard<std::mutex> lock(center_mutex_);
  pending_sheet_flag_ = flag;
  pending_sheet_section_ = section_id;
}

void MatchWindowCore::SetBackupFileList(std::vector<std::string> names) {
  std::lock_guard<std::mutex> lock(center_mutex_);
  backup_file_list_ = std::move(names);
}

void MatchWindowCore::SetCenterHostReached(const std::string& host) {
  std::lock_guard<std::mutex> lock(center_mutex_);
  center_host_reached_ = host;
}

std::string MatchWindowCore::CenterHostReached() {
  std::lock_guard<std::mutex> lock(center_mutex_);
  return center_host_reached_;
}

bool MatchWindowCore::TakePendingBackup(CommMsg_base& msg, std::string& host) {
  std::lock_guard<std::mutex> lock(pending_backup_mutex_);
  if (!pending_backup_) return false;
  pending_backup_ = false;
  msg = std::move(pending_backup_msg_);
  host = std::move(pending_backup_host_);
  return true;
}

void MatchWindowCore::SetCenterAccount(const CenterAccount& account) {
  std::lock_guard<std::mutex> lock(center_mutex_);
  center_account_ = account;
}

CenterAccount MatchWindowCore::CenterAccountNow() {
  std::lock_guard<std::mutex> lock(center_mutex_);
  return center_account_;
}

void MatchWindowCore::SetUiPoster(UiPoster poster) {
  std::lock_guard<std::mutex> lock(center_mutex_);
  ui_poster_ = std::move(poster);
}

void MatchWindowCore::CenterHost::PostDropClosedLinks() {
  UiPoster poster;
  {
    std::lock_guard<std::mutex> lock(core_.center_mutex_);
    poster = core_.ui_poster_;
  }
  // The poster's own context (the window) drops the call once the window is gone.
  if (poster) poster([&core = core_] { core.Links().DropClosedLinks(); });
}

void MatchWindowCore::CenterHost::PostToUi(std::function<void()> call) {
  UiPoster poster;
  {
    std::lock_guard<std::mutex> lock(core_.center_mutex_);
    poster = core_.ui_poster_;
  }
  if (poster) poster(std::move(call));
}

bool MatchWindowCore::CenterHost::HasSection(int section_id) {
  const MatchLock lock(core_.match_);
  return core_.match_.FindGroup_byId(section_id) != nullptr;
}

std::string MatchWindowCore::CenterHost::ImportLineUp(int section_id, const RSnum_kk& number,
                                                      const Online_LineUp_TableList& list, int language) {
  const MatchLock lock(core_.match_);
  return OnlineLineUp_Import(lock, core_.match_, section_id, number, list, language);
}

bool MatchWindowCore::CenterHost::AskBackupSavePath(const std::string& proposed, std::string& path) {
  const std::string filter = MatchFile_Filter(core_.UiLanguage());
  // The save refuses an existing file itself: no "replace?" question before that refusal.
  const std::optional<std::string> chosen = core_.DirectorFiles().SavePath(filter, "dbx", proposed, false);
  if (!chosen || chosen->empty()) return false;
  // Never a file another program writes: its match or a copy it has not written yet.
  if (const std::string refusal = core_.lock_.RefusalFor(*chosen); !refusal.empty()) {
    core_.ShowBox(refusal);
    return false;
  }
  path = *chosen;
  return true;
}

bool MatchWindowCore::CenterHost::IsCenterSocket(SocketId socket) {
  return socket != 0 && socket == core_.Links().CenterSocket();
}

void MatchWindowCore::ShowNoticeWithVersion(const std::string& text, std::function<void()> once_shown) {
  std::string notice = text;
  Text_NormalizeNewlines(notice, "\r\n", false);
  SetPendingNoticeThen(notice + " \r\n\r\n(V" + App_VersionText() + ")", std::move(once_shown));
}

// --- the centre link ---


void MatchWindowCore::SetCenterHeader(CommMsg_base& msg) {
  WndField_SetCenterHeader(msg, msg.MsgID(), CenterAccountNow(), UiLanguage(), 0);
}

void MatchWindowCore::DeliverCenter(CenterDelivery delivery) { Links().Deliver(std::move(delivery)); }
