#pragma once
// The main match window as the device handlers see it, for tests: a match, its mutex, the
// real status line (so the version suffix shows) and the notices recorded, each with whether
// the match mutex was free when it came.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "app/model/desktop_services.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "devices/handler/device_handler_host.h"
#include "model/match_root.h"

class RecordingHost : public DeviceHandler_Host {
 public:
  struct Notice {
    std::string text;
    bool mutex_free = false;
  };

  FieldList_kk& Match() override { return match; }
  int LanguageIndex() const override { return language; }
  // This host keeps no match file: nothing to wait for (a host that keeps one saves first).
  void AfterMatchSaved(std::function<void(bool saved)> then) override { then(true); }
  void SetStatusText(const std::string& text) override {
    status.SetStatusText(text);
    std::lock_guard lock(mu_);
    ++status_sets_;
    cv_.notify_all();
  }
  void ShowNoticeWithVersion(const std::string& text) override {
    const bool free = mutex.try_lock();
    if (free) mutex.unlock();
    std::lock_guard lock(mu_);
    notices_.push_back({text, free});
    cv_.notify_all();
  }
  void RequestRepaint() override { ++repaints; }
  bool EntryWindowVisible() const override { return entry_window_visible; }

  std::string StatusText() { return Wide_ToUtf8(status.GetStatusText()); }
  int StatusSets() {
    std::lock_guard lock(mu_);
    return status_sets_;
  }
  // The status line was set this often (bounded wait): the dispatch thread sets it after the
  // handler has replied.
  bool WaitStatusSets(int n) {
    std::unique_lock lock(mu_);
    return cv_.wait_for(lock, std::chrono::seconds(5), [&] { return status_sets_ >= n; });
  }
  std::vector<Notice> Notices() {
    std::lock_guard lock(mu_);
    return notices_;
  }

  MatchFile_kk match;
  OwnerMutex& mutex = match.Mutex();
  std::atomic<int> language{1};  // read on the dispatch thread
  bool entry_window_visible = false;
  MainStatusLine status;
  std::atomic<int> repaints{0};

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<Notice> notices_;
  int status_sets_ = 0;
};
