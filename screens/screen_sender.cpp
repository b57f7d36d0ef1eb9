/*
 * Moves the pool's contents to the screens, one message per round of the thread. A clear or a job
 * is taken under the pool's mutex, then encoded and sent with the mutex released, so a slow screen
 * does not block publishing. A job counts as sent once taken, whatever becomes of the transfer.
 * Stopping needs three signals: a flag for the loop, one for the link and a wake-up for the pause.
 */
#include "screens/screen_sender.h"

#include <system_error>


ScreenSender_Taken ScreenSender_Take(BigScreen_vx::PoolList_screen& pool,
                                     const std::atomic<bool>& stop) {
  ScreenSender_Taken taken;
  if (stop) return taken;
  std::lock_guard lock(pool.mu);
  if (!pool.clear_queue.empty()) {
    taken.address = std::move(pool.clear_queue.front());
    pool.clear_queue.pop_front();
    return taken;
  }
  for (auto& entry : pool.entries) {
    for (ScreenJob_one& job : entry->jobs) {
      if (job.sent) continue;
      job.sent = true;
      // Clamped before the copy, so the pool and the message hold the same placement.
      if (job.countdown) job.ClampPlacement();
      taken.address = job.screen_address;
      taken.job = job;  // the picture is shared, not copied: it never changes
      return taken;
    }
  }
  return taken;
}

void ScreenSender_BuildMessage(ScreenSender_Taken& taken, CommMsg_base& msg, int language,
                               ScreenJpeg_Encoder& encoder) {
  // An empty ScreenSender_Taken has no job either and would become a clear, so the address must be
  // checked first, as ScreenSender_NextMessage does.
  if (!taken.job) {
    msg.Reset(kScreenMsg_Clear);
    return;
  }
  ScreenJob_ToMsg(*taken.job, msg, language, encoder);
}

std::string ScreenSender_NextMessage(BigScreen_vx::PoolList_screen& pool, CommMsg_base& msg,
                                     int language, ScreenJpeg_Encoder& encoder,
                                     const std::atomic<bool>& stop) {
  ScreenSender_Taken taken = ScreenSender_Take(pool, stop);
  if (taken.address.empty()) return {};
  ScreenSender_BuildMessage(taken, msg, language, encoder);
  return taken.address;
}

ScreenSender::ScreenSender(BigScreen_vx::PoolList_screen& pool, ScreenJpeg_Encoder& encoder,
                           ScreenStatus_Sink& sink, ScreenSender_Options options)
    : pool_(pool), encoder_(encoder), sink_(sink), options_(options) {}

ScreenSender::~ScreenSender() { Stop(); }

bool ScreenSender::Start() {
  // The joinable check keeps a second call from assigning over a running thread, which would
  // terminate the program.
  if (stop_ || thread_.joinable()) return false;
  try {
    thread_ = std::thread([this] { ScreenSender_Thread(*this); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void ScreenSender::Stop() {
  {
    // Setting the flag under the wait's mutex keeps it from falling between the predicate check
    // and the sleep, where the notification would be missed.
    std::lock_guard lock(wake_mu_);
    stop_ = true;
  }
  link_stop_.Stop();
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ScreenSender_Thread(ScreenSender& sender) {
  while (!sender.stop_) {
    CommMsg_kk msg(0);
    const int language = sender.sink_.LanguageIndex();
    const std::string address =
        ScreenSender_NextMessage(sender.pool_, msg, language, sender.encoder_, sender.stop_);
    if (!address.empty() && !sender.stop_) {
      const std::string failed =
          Screen_SendOne(msg, address, language, sender.options_.link, &sender.link_stop_);
      // Stopping can itself break off a transfer, so a failure at that point is not reported.
      if (!failed.empty() && !sender.stop_) sender.sink_.ShowStatusRaw(failed + " " + address);
    }
    std::unique_lock lock(sender.wake_mu_);
    // The pause follows a successful send too: at 10 ms, 100 waiting jobs spend about a second in
    // pauses.
    sender.wake_.wait_for(lock, sender.options_.pause, [&] { return sender.stop_.load(); });
  }
}
