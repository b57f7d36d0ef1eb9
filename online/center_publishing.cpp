/*
 * Runs two background threads that send the centre its realtime data and its backups. The realtime
 * thread wakes at intervals, picks a due section under the match lock and sends it once the lock
 * is released. The backup thread sleeps until SendBackup leaves a message and then sends the
 * newest one. mu_ guards the pending backup, its serials and the statistics, and wake_ ends the
 * waits of both threads.
 */
#include "online/center_publishing.h"

#include "core/data_folder.h"
#include "core/json_record.h"
#include "devices/msg_frame.h"
#include "model/match_root.h"
#include "model/peer_joiners.h"
#include "online/realtime_publish.h"

std::string OnlineBackup_Name(TimeValue now, const std::string& match_path) {
  const std::string title = Path_FileTitle(match_path);
  if (title.empty()) return {};
  // The centre lists the backups by these names joined with "##": a "##" of the file's name, or a
  // "#" at its end, would cut the list there, and the backup chosen from it would be asked for
  // by a piece of its name.
  return Time_ToDateText(now) + " " + PeerJoiners_Replaced(title, {kBackupList_Joiner});
}

CenterPublishing::CenterPublishing(CenterPublishing_Host& host, CenterAddress_Settings settings,
                                   CenterPublishing_Options options)
    : host_(host), options_(std::move(options)), links_(host, std::move(settings)) {}

CenterPublishing::~CenterPublishing() { Stop(); }

bool CenterPublishing::Start() {
  if (realtime_thread_.joinable() || backup_thread_.joinable()) return false;
  // Stop is final: once it has run, the object does not start again.
  if (Stopping()) return false;
  try {
    realtime_thread_ = std::thread(&CenterPublishing::Realtime_PublishThread, this);
    backup_thread_ = std::thread(&CenterPublishing::OnlineBackup_Thread, this);
  } catch (const std::system_error&) {
    // The first thread may already run when the second fails to start; Stop joins it.
    Stop();
    return false;
  }
  return true;
}

void CenterPublishing::Stop() {
  {
    // Under the wait mutex, so that a wait cannot miss the flag between its test and its sleep.
    std::lock_guard lock(mu_);
    stop_.store(true);
  }
  wake_.notify_all();
  // Told before the joins, because a thread may be inside Center_SendSync, where wake_ does not
  // reach it.
  realtime_stop_.Stop();
  backup_stop_.Stop();
  if (realtime_thread_.joinable()) realtime_thread_.join();
  if (backup_thread_.joinable()) backup_thread_.join();
  links_.Shutdown();
}

bool CenterPublishing::Wait(std::chrono::milliseconds duration, const std::function<bool()>& woken) {
  std::unique_lock lock(mu_);
  // The test runs with mu_ held, so `woken` must not lock it. Running out of time and being woken
  // both give true; only a stop gives false.
  wake_.wait_for(lock, duration, [&] { return Stopping() || (woken && woken()); });
  return !Stopping();
}

void CenterPublishing::SendBackup(const CommMsg_base& msg, const std::string& host) {
  {
    std::lock_guard lock(mu_);
    // A single place, not a queue: a newer backup replaces one not yet copied. With the sent
    // serial at 4, three quick calls raise the pending one to 7 and lead to one send.
    pending_backup_ = msg;
    pending_host_ = host;
    ++pending_serial_;
  }
  wake_.notify_all();
}

CenterPublishing_Stats CenterPublishing::Stats() const {
  std::lock_guard lock(mu_);
  return stats_;
}

CenterSync_Options CenterPublishing::SyncOptions() const {
  CenterSync_Options options = options_.sync;
  if (options.port == 0) options.port = links_.Settings().upload_port;
  return options;
}

void CenterPublishing::Realtime_PublishThread() {
  if (!Wait(options_.start_delay)) return;
  while (Wait(options_.pass_interval)) RealtimePass();
}

void CenterPublishing::RealtimePass() {
  if (Stopping()) return;
  // Language and account are fetched before the match lock, which keeps its hold short.
  const int language = host_.LanguageIndex();
  const CenterAccount account = host_.Account();
  CommMsg_base msg;
  std::string host;
  std::chrono::nanoseconds held{0};
  {
    const MatchLock lock(host_.Match());
    // Taken after the lock is held, so the statistic leaves out the time spent waiting for it.
    const auto since = std::chrono::steady_clock::now();
    const TimeValue now = options_.clock ? options_.clock() : Time_Now();
    host = Realtime_PickDueSection(lock, host_.Match(), host_.HostReached(), now, language, account, msg);
    held = std::chrono::steady_clock::now() - since;
  }
  const std::size_t bytes = host.empty() ? 0 : msg.ToText().size() + kMsgFrame_HeaderBytes;
  {
    std::lock_guard lock(mu_);
    ++stats_.passes;
    if (held > stats_.longest_match_hold) stats_.longest_match_hold = held;
    if (bytes > 0) stats_.last_realtime_bytes = bytes;
  }
  if (host.empty()) return;
  const std::string status =
      Center_SendSync(msg, host, language, kCenterSync_TagRealtime, SyncOptions(), &realtime_stop_);
  if (Stopping()) return;
  host_.SetStatusText(status);
  std::lock_guard lock(mu_);
  ++stats_.realtime_sent;
}

void CenterPublishing::OnlineBackup_Thread() {
  for (;;) {
    {
      std::unique_lock lock(mu_);
      wake_.wait(lock, [&] { return Stopping() || pending_serial_ != sent_serial_; });
      if (Stopping()) return;
    }
    // A step that follows at once replaces the message before it is copied.
    if (!Wait(options_.backup_delay)) return;
    CommMsg_base msg;
    std::string host;
    {
      std::lock_guard lock(mu_);
      msg = pending_backup_;
      host = pending_host_;
      // Noted before the send, so a backup that arrives during it makes the serials differ again
      // and is sent in the next round, while an unusable message is not taken up twice.
      sent_serial_ = pending_serial_;
    }
    if (msg.MsgID() <= 0 || host.empty()) continue;
    const std::string status =
        Center_SendSync(msg, host, host_.LanguageIndex(), kCenterSync_TagBackup, SyncOptions(), &backup_stop_);
    if (Stopping()) return;
    host_.SetStatusText(status);
    std::lock_guard lock(mu_);
    ++stats_.backups_sent;
  }
}
