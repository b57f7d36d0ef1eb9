#pragma once
// An alert sound that counts its plays, so a test can wait for the n-th one (bounded). The
// count is shared with the player's thread, as a real sound's queue is.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "app/model/desktop_services.h"

class CountingSound : public AlertSound {
 public:
  std::function<void()> ThreadPlay() override {
    return [count = count_] {
      {
        std::lock_guard lock(count->mutex);
        ++count->plays;
      }
      count->changed.notify_all();
    };
  }
  bool WaitFor(int plays) {
    std::unique_lock lock(count_->mutex);
    return count_->changed.wait_for(lock, std::chrono::seconds(10), [&] { return count_->plays >= plays; });
  }
  int Plays() {
    std::lock_guard lock(count_->mutex);
    return count_->plays;
  }

 private:
  struct Count {
    std::mutex mutex;
    std::condition_variable changed;
    int plays = 0;
  };
  std::shared_ptr<Count> count_ = std::make_shared<Count>();
};
