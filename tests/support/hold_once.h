#pragma once
// Holds the first thread that reaches it until let go; later ones go on. A test holds a slow
// step half-way with it, looks at the disk, pads and window meanwhile, then lets it go.
#include <chrono>
#include <condition_variable>
#include <mutex>

class HoldOnce {
 public:
  void Hold() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (reached_) return;
    reached_ = true;
    changed_.notify_all();
    changed_.wait_for(lock, std::chrono::seconds(60), [this] { return released_; });
  }
  bool WaitReached() {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(30), [this] { return reached_; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool reached_ = false;
  bool released_ = false;
};
