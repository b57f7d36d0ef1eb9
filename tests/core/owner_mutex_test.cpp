// The match mutex reports a lock by the thread that already holds it at once, instead of
// waiting for itself for ever, and keeps the mutex held by its outer holder.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/owner_mutex.h"
#include "recorded_violations.h"

namespace {

const std::string kRelock = "refused: this thread locked the match mutex it already holds (it would wait for itself)";

// Asked from another thread, since the holder itself may not probe its own mutex.
bool FreeElsewhere(OwnerMutex& mutex) {
  bool free = false;
  std::thread([&] {
    free = mutex.try_lock();
    if (free) mutex.unlock();
  }).join();
  return free;
}

}  // namespace

TEST(OwnerMutexRelock, ASecondLockOnTheSameThreadIsReportedAndDoesNotWait) {
  RecordedViolations violations;
  OwnerMutex mutex;
  {
    const std::lock_guard outer(mutex);
    {
      const std::lock_guard inner(mutex);  // would block for ever on a plain mutex
      EXPECT_TRUE(mutex.HeldByThisThread());
    }
    EXPECT_EQ(violations.Taken(), std::vector<std::string>{kRelock});
    // The inner unlock left the mutex with its outer holder.
    EXPECT_TRUE(mutex.HeldByThisThread());
    EXPECT_FALSE(FreeElsewhere(mutex));
    EXPECT_FALSE(mutex.try_lock());  // the holder's try is a re-lock too
    EXPECT_EQ(violations.Taken(), std::vector<std::string>{kRelock});
  }
  EXPECT_FALSE(mutex.HeldByThisThread());
  EXPECT_FALSE(OwnerMutex_HeldByThisThread());
  EXPECT_TRUE(FreeElsewhere(mutex));
  EXPECT_TRUE(violations.Taken().empty());
}

TEST(OwnerMutexRelock, TwoMutexesAndOtherThreadsAreNoRelock) {
  RecordedViolations violations;
  OwnerMutex a;
  OwnerMutex b;
  {
    const std::lock_guard lock_a(a);
    const std::lock_guard lock_b(b);
    std::thread([&] {
      // Waits its turn like any other thread; no report.
      EXPECT_FALSE(a.try_lock());
    }).join();
  }
  std::thread([&] { const std::lock_guard lock(a); }).join();
  EXPECT_TRUE(violations.Taken().empty());
}
