#pragma once
// The one background thread that delivers the pool to the screens: clears first, then every
// job not yet sent, one message per connection. Failures go to the status line, once each,
// and are not retried.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "screens/screen_pool.h"
#include "screens/screen_transport.h"

// What the sender needs of the desktop: its language and its status line.
class ScreenStatus_Sink {
 public:
  virtual ~ScreenStatus_Sink() = default;
  // 0 Chinese, 1 English, 2 other.
  virtual int LanguageIndex() = 0;
  // Shown as it is, without the version suffix; called from the sender thread.
  virtual void ShowStatusRaw(const std::string& text) = 0;
};

inline constexpr int kScreenSender_PauseMs = 10;

struct ScreenSender_Options {
  ScreenLink_Options link;
  std::chrono::milliseconds pause{kScreenSender_PauseMs};  // between rounds of the loop
};

// What was taken from the pool for one message: a clear (no job) or a copy of a job.
struct ScreenSender_Taken {
  std::string address;  // empty: nothing to send
  std::optional<ScreenJob_one> job;
};

// Under the pool's mutex, taken here and held only for the copy: the first queued clear, else
// the first unsent job from the oldest entry, marked sent (a countdown's placement clamped in
// the pool too). Nothing, without touching the mutex, once `stop` is set.
ScreenSender_Taken ScreenSender_Take(BigScreen_vx::PoolList_screen& pool,
                                     const std::atomic<bool>& stop);
// Outside the mutex: the message of what was taken (301, or the job's 303 or 305 with its
// JPEG).
void ScreenSender_BuildMessage(ScreenSender_Taken& taken, CommMsg_base& msg, int language,
                               ScreenJpeg_Encoder& encoder);
// Both; returns the target address, empty when nothing is waiting.
std::string ScreenSender_NextMessage(BigScreen_vx::PoolList_screen& pool, CommMsg_base& msg,
                                     int language, ScreenJpeg_Encoder& encoder,
                                     const std::atomic<bool>& stop);

// Owned beside the pool by the window that shows the pool; that owner stops it (or destroys
// it) before the pool goes. Start once; Stop ends a send under way and joins.
class ScreenSender {
 public:
  ScreenSender(BigScreen_vx::PoolList_screen& pool, ScreenJpeg_Encoder& encoder,
               ScreenStatus_Sink& sink, ScreenSender_Options options = {});
  ~ScreenSender();
  ScreenSender(const ScreenSender&) = delete;
  ScreenSender& operator=(const ScreenSender&) = delete;

  // False when the thread could not be started or the sender was stopped.
  [[nodiscard]] bool Start();
  // Sets the stop flag (never cleared), ends a transfer under way, wakes and joins the
  // thread. Safe to call more than once; not from the sender thread.
  void Stop();

 private:
  friend void ScreenSender_Thread(ScreenSender& sender);

  BigScreen_vx::PoolList_screen& pool_;
  ScreenJpeg_Encoder& encoder_;
  ScreenStatus_Sink& sink_;
  const ScreenSender_Options options_;
  std::atomic<bool> stop_{false};
  ScreenLink_Stop link_stop_;
  std::mutex wake_mu_;
  std::condition_variable wake_;
  std::thread thread_;
};

// The thread body: one message per round until the stop flag is set.
void ScreenSender_Thread(ScreenSender& sender);
