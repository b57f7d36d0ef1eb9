// Saves grouped like a database's commits: what arrives during a save shares the next one.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/core/group_save.h"
#include "core/owner_mutex.h"
#include "recorded_violations.h"

namespace {

// A save that blocks until the test opens the gate, counting itself.
struct GatedSave {
  std::mutex mu;
  std::condition_variable cv;
  bool open = false;
  int started = 0;
  void operator()() {
    std::unique_lock lock(mu);
    ++started;
    cv.notify_all();
    cv.wait(lock, [&] { return open; });
  }
  void Open() {
    std::lock_guard lock(mu);
    open = true;
    cv.notify_all();
  }
  bool WaitStarted(int n) {
    std::unique_lock lock(mu);
    return cv.wait_for(lock, std::chrono::seconds(5), [&] { return started >= n; });
  }
};

}  // namespace

TEST(GroupSave, SixtyCallsDuringASaveShareTheNextOne) {
  GatedSave gate;
  MatchFile_GroupSave saves([&] {
    gate();
    return true;
  });
  saves.Start();
  std::atomic<int> done{0};
  saves.After([&](bool) { ++done; });
  ASSERT_TRUE(gate.WaitStarted(1));  // the first save runs and waits at the gate
  for (int i = 0; i < 60; ++i) saves.After([&](bool) { ++done; });
  EXPECT_EQ(done.load(), 0);  // nothing is told before its save
  gate.Open();
  for (int i = 0; i < 500 && done.load() < 61; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(done.load(), 61);
  EXPECT_EQ(saves.Saves(), 2);  // the first, and one for the sixty that came during it
  saves.Stop();
}

TEST(GroupSave, SaveNowWaitsForASaveBegunAfterTheCallAndStopSavesWhatWaits) {
  std::atomic<int> saved{0};
  MatchFile_GroupSave saves([&] {
    ++saved;
    return true;
  });
  EXPECT_TRUE(saves.SaveNow());  // no thread yet: saved on the caller's thread
  EXPECT_EQ(saved.load(), 1);
  saves.Start();
  saves.SaveNow();
  EXPECT_EQ(saved.load(), 2);
  std::atomic<bool> told{false};
  saves.After([&](bool held) { told = held; });
  saves.Stop();
  EXPECT_TRUE(told.load());
  EXPECT_GE(saved.load(), 3);
  saves.After([&](bool) { told = false; });  // stopped: saved and told here
  EXPECT_FALSE(told.load());
  EXPECT_GE(saved.load(), 4);
}

TEST(GroupSave, AFailedSaveTellsEveryCallItsGroupHeld) {
  std::atomic<bool> writable{false};
  MatchFile_GroupSave saves([&] { return writable.load(); });
  saves.Start();
  std::atomic<int> refused{0};
  for (int i = 0; i < 3; ++i) saves.After([&](bool held) { refused += held ? 0 : 1; });
  EXPECT_FALSE(saves.SaveNow());  // after the three, so they are told by now
  EXPECT_EQ(refused.load(), 3);
  writable = true;
  EXPECT_TRUE(saves.SaveNow());
  saves.Stop();
}

// The save needs the match mutex: asked for by a thread that holds it, with or without the
// save thread running, it is refused at once (reported, told "not saved") instead of waiting
// for itself; the save itself never runs for it.
TEST(GroupSave, ASaveAskedForUnderTheMatchMutexIsRefused) {
  for (const bool running : {false, true}) {
    SCOPED_TRACE(running ? "save thread" : "caller's thread");
    RecordedViolations violations;
    OwnerMutex match_mutex;
    std::atomic<int> saves_run{0};
    MatchFile_GroupSave saves([&] {
      const std::lock_guard lock(match_mutex);
      ++saves_run;
      return true;
    });
    if (running) saves.Start();
    std::vector<bool> told;
    {
      const std::lock_guard held(match_mutex);
      saves.After([&](bool saved) { told.push_back(saved); });
      EXPECT_FALSE(saves.SaveNow());
    }
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_EQ(violations.Taken(),
              (std::vector<std::string>{
                  "refused: MatchFile_GroupSave::After was asked for while this thread holds the match mutex (the "
                  "save needs it)",
                  "refused: MatchFile_GroupSave::SaveNow was asked for while this thread holds the match mutex (the "
                  "save needs it)"}));
    EXPECT_EQ(saves_run.load(), 0);
    // With the mutex free the same calls save.
    EXPECT_TRUE(saves.SaveNow());
    EXPECT_EQ(saves_run.load(), 1);
    saves.Stop();
  }
}
