#pragma once
// Work that many wait for, done once for all of them, the way databases commit: whoever needs
// it done before going on (a pad's reply waiting for the disk) queues a waiter; one thread takes
// every waiter queued so far, does the work once and tells them. Waiters that arrive while it
// works share the next round, so a hundred messages a second cost a few rounds, not a hundred.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

template <class Waiter>
class Group_Commit {
 public:
  // One round for every waiter queued before it began; it tells them itself.
  using CommitFn = std::function<void(std::vector<Waiter>& group)>;
  explicit Group_Commit(CommitFn commit) : commit_(std::move(commit)) {}
  ~Group_Commit() { Stop(); }
  Group_Commit(const Group_Commit&) = delete;
  Group_Commit& operator=(const Group_Commit&) = delete;

  // The thread; once.
  void Start() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (running_ || stop_) return;
    running_ = true;
    thread_ = std::thread([this] { Thread(); });
  }
  // The waiters still queued are committed first; later ones commit on their caller's thread.
  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
      running_ = false;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  // `waiter` is told by a round that began after this call; while no thread runs, by one here.
  void Add(Waiter waiter) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (running_) {
        queued_.push_back(std::move(waiter));
        wake_.notify_all();
        return;
      }
    }
    std::vector<Waiter> alone;
    alone.push_back(std::move(waiter));
    Commit(alone);
  }
  // Rounds done since the start (tests and benchmarks).
  int Rounds() {
    std::lock_guard<std::mutex> lock(mutex_);
    return rounds_;
  }

 private:
  void Commit(std::vector<Waiter>& group) {
    commit_(group);
    std::lock_guard<std::mutex> lock(mutex_);
    ++rounds_;
  }
  void Thread() {
    for (;;) {
      std::vector<Waiter> group;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stop_ || !queued_.empty(); });
        if (queued_.empty()) return;  // stopped with nothing left
        group.swap(queued_);
      }
      Commit(group);
    }
  }

  CommitFn commit_;
  std::mutex mutex_;  // leaf
  std::condition_variable wake_;
  std::vector<Waiter> queued_;
  bool running_ = false;
  bool stop_ = false;
  int rounds_ = 0;
  std::thread thread_;
};
