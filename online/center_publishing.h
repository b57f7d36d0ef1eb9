#pragma once
// The centre traffic that runs without the director, and the owner of the director's links:
// the real-time publishing thread (one due section per pass, message 530) and the one sender
// of online backups (message 591). The main match window keeps one CenterPublishing,
// starts it when it is created and stops it before it goes; both threads are joinable, end on
// an atomic stop flag and never wait with the match mutex held.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "core/owner_mutex.h"
#include "core/time_value.h"
#include "devices/comm_msg.h"
#include "devices/one_shot_link.h"
#include "online/center_header.h"
#include "online/center_links.h"
#include "online/center_sync.h"

class FieldList_kk;

// What the threads need of the main match window, on top of what the links need. Every call
// may come from any thread. Lock order: the match mutex before the window's small mutexes
// (HostReached is read while the match mutex is held).
class CenterPublishing_Host : public CenterLinks_Host {
 public:
  // Guards every read and change of Match().
  virtual FieldList_kk& Match() = 0;
  // The online account of the logon settings.
  virtual CenterAccount Account() = 0;
  // Host reached: empty until the centre link has connected once in this run.
  virtual std::string HostReached() = 0;
  // The status line with the version suffix (WndField_vx::SetStatusText).
  virtual void SetStatusText(const std::string& text) = 0;
};

struct CenterPublishing_Options {
  std::chrono::milliseconds start_delay{200};
  // One real-time pass per interval.
  std::chrono::milliseconds pass_interval{2000};
  // Before the backup sender copies the pending message.
  std::chrono::milliseconds backup_delay{200};
  // A port of 0: the upload port of the address settings, read at each send.
  CenterSync_Options sync{.port = 0};
  // The real-time pass's clock; Time_Now when empty.
  std::function<TimeValue()> clock;
};

// Figures for the benchmark and the tests; read while stopped or after a pass returned.
struct CenterPublishing_Stats {
  int passes = 0;
  int realtime_sent = 0;
  int backups_sent = 0;
  std::chrono::nanoseconds longest_match_hold{0};
  std::size_t last_realtime_bytes = 0;  // frame of the last 530 built
};

// "2026-12-13 Final" for "/m/Final.2026.dbx" on that day; empty when the title is empty. A "#"
// of the title, which the centre's list of backups joins at, is sent as "_".
std::string OnlineBackup_Name(TimeValue now, const std::string& match_path);

class CenterPublishing {
 public:
  // The host outlives this object.
  CenterPublishing(CenterPublishing_Host& host, CenterAddress_Settings settings,
                   CenterPublishing_Options options = {});
  // Stop.
  ~CenterPublishing();
  CenterPublishing(const CenterPublishing&) = delete;
  CenterPublishing& operator=(const CenterPublishing&) = delete;

  // The director's centre and relay links (owner's thread).
  CenterLinks& Links() { return links_; }

  // Starts both threads, once; false when a thread could not be started (nothing is left
  // running), when already started or after Stop.
  [[nodiscard]] bool Start();
  // Raises the stop flag, ends a send under way, wakes and joins both threads, then drops the
  // links. Not from one of its own threads; safe to call twice.
  void Stop();
  bool Running() const { return realtime_thread_.joinable(); }

  // WndField_vx::OnlineBackup_Step's hand-over: replaces the pending backup and its host and
  // wakes the sender, which sends its own copy with the tag "File Online back".
  void SendBackup(const CommMsg_base& msg, const std::string& host);

  // One pass of the real-time thread: pick, recompute, build and copy the host in one hold of
  // the match mutex, then the send outside it, its text on the status line.
  void RealtimePass();

  CenterPublishing_Stats Stats() const;

 private:
  // The thread bodies.
  void Realtime_PublishThread();
  void OnlineBackup_Thread();
  CenterSync_Options SyncOptions() const;
  // False once the stop flag is raised; `woken` ends the wait early too.
  bool Wait(std::chrono::milliseconds duration, const std::function<bool()>& woken = {});
  bool Stopping() const { return stop_.load(); }

  CenterPublishing_Host& host_;
  const CenterPublishing_Options options_;
  CenterLinks links_;

  // Guards the waits, the pending backup and the figures.
  mutable std::mutex mu_;
  std::condition_variable wake_;
  CommMsg_base pending_backup_;
  std::string pending_host_;
  std::uint64_t pending_serial_ = 0;  // one more each hand-over
  std::uint64_t sent_serial_ = 0;     // the hand-over the sender took last
  CenterPublishing_Stats stats_;

  // Its own flag, not the window's shared one: the double-dummy worker's Start and Stop clear
  // and raise that, and a solver restart must not end the publishing for good.
  std::atomic<bool> stop_{false};
  // Each thread's send is ended through its own stop.
  OneShotLink_Stop realtime_stop_;
  OneShotLink_Stop backup_stop_;
  std::thread realtime_thread_;
  std::thread backup_thread_;
};
