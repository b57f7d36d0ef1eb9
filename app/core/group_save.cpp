#include "app/core/group_save.h"

#include <future>
#include <string>

#include "core/owner_mutex.h"
#include "core/text_bilingual.h"

void MatchFile_GroupSave::Start() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (running_ || stop_) return;
  running_ = true;
  thread_ = std::thread([this] { Thread(); });
}

void MatchFile_GroupSave::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    running_ = false;  // from now on After saves on its caller's thread
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

namespace {

constexpr const char* kText_SaveAskedWhileHeld =
    "拒绝: 本线程持有比赛互斥锁时请求了%1(保存需要此锁)||refused: %1 was asked for while this thread holds the "
    "match mutex (the save needs it)||<其它>";

bool MaySave(const char* call) {
  if (!OwnerMutex_HeldByThisThread()) return true;
  OwnerMutex_Report(Text_FillBoth(kText_SaveAskedWhileHeld, {call}));
  return false;
}

}  // namespace

void MatchFile_GroupSave::After(ThenFn then) {
  if (!MaySave("MatchFile_GroupSave::After")) {
    if (then) then(false);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (running_) {
      queued_.push_back(std::move(then));
      wake_.notify_all();
      return;
    }
  }
  const bool saved = save_();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++saves_;
  }
  if (then) then(saved);
}

bool MatchFile_GroupSave::SaveNow() {
  if (!MaySave("MatchFile_GroupSave::SaveNow")) return false;
  std::promise<bool> done;
  std::future<bool> saved = done.get_future();
  After([&done](bool held) { done.set_value(held); });
  return saved.get();
}

int MatchFile_GroupSave::Saves() {
  std::lock_guard<std::mutex> lock(mutex_);
  return saves_;
}

void MatchFile_GroupSave::Thread() {
  for (;;) {
    std::vector<ThenFn> group;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !queued_.empty(); });
      if (queued_.empty()) return;  // stopped with nothing left
      group.swap(queued_);
    }
    const bool saved = save_();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++saves_;
    }
    for (auto& then : group)
      if (then) then(saved);
  }
}
