#pragma once
// Everything shown on the big screens passes through one pool: one entry per content (the
// pages of a result window, a picture or a countdown) with one job per message, and a queue
// of screens waiting to be cleared. The UI thread fills it, the sender thread empties it.
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/time_value.h"
#include "screens/screen_job.h"

// A window that rebuilds its content for the screens in real time; the pool only remembers it.
class ScreenContent_Source {
 public:
  virtual ~ScreenContent_Source() = default;
  // Rebuilds the content from the match and publishes it again to the screens; called on the
  // UI thread without the pool's mutex, since publishing takes it.
  virtual void RefreshRealtime(const std::vector<std::string>& /*addresses*/) {}
};

// A real-time entry is rebuilt this many seconds per job after it was put into the pool.
inline constexpr int kScreenPool_RefreshSecondsPerJob = 10;

// Labels of entries longer than this are cut to it and " ...".
inline constexpr std::size_t kScreenPool_LabelBytes = 15;
inline constexpr const char* kScreenPool_KeySeparator = "#";

namespace BigScreen_vx {

class PoolOne_screen {
 public:
  ScreenContent_Source* source = nullptr;  // not owned
  TimeValue time_stamp = 0;
  std::vector<ScreenJob_one> jobs;  // in sending order
  std::string key;                  // the target screens joined with "#"

  void SetKey(const std::vector<std::string>& addresses);
  std::vector<std::string> KeyParts() const;
  std::string Label() const;
  // A new job with default settings for the address, with the clear flag and a copy of the
  // picture of its own (none for none).
  void AddJob(const std::string& address, const ScreenPicture_Ptr& picture, bool clear);
};

class PoolList_screen {
 public:
  // Guards entries, their jobs and the clear queue.
  std::mutex mu;
  std::vector<std::unique_ptr<PoolOne_screen>> entries;  // oldest first
  std::deque<std::string> clear_queue;

  // Puts a copy of the prepared entry last, after taking its screens from every older entry
  // and dropping an older entry with the same key. The caller holds `mu` and keeps `prepared`.
  void AddPool(const PoolOne_screen& prepared, ScreenContent_Source* source);
  // Deletes every job for one of the addresses, then every entry left without jobs. The
  // caller holds `mu`.
  void DropScreens(const std::vector<std::string>& addresses);
  // Deletes every entry. The caller holds `mu`.
  void Clear();
  // Entries of a window that goes away turn static. Takes `mu`.
  void ForgetSource(const ScreenContent_Source* source);
  // The oldest real-time entry whose age (seconds, either way) reached 10 per job turns
  // static and its window is asked, after `mu` is released, to republish to the entry's
  // screens. At most one per call; true when a window was asked. Takes `mu`.
  bool RefreshDue();
};

}  // namespace BigScreen_vx
