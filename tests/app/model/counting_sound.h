#pragma once
// An alert sound that counts its plays, so a test can wait for the n-th one (bounded).
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "app/model/desktop_services.h"

class CountingSound : public AlertSound {
 public:
  void PlayOnce() override {
    {
      std::lock_guard lock(mutex);
      ++plays;
    }
    changed.notify_all();
  }
  bool WaitFor(int count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [&] { return plays >= count; });
  }
  std::mutex mutex;
  std::condition_variable changed;
  int plays = 0;
};
