#include <gtest/gtest.h>

#include <QApplication>
#include <atomic>
#include <chrono>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

#include "platform/qt/thread_calls.h"
#include "test_waits.h"

namespace {

void EnsureQtApplication() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "test_platform";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// Calls handed over from a worker run on the UI thread, every one, in the order given (under
// the thread sanitizer the hand-over itself is checked).
TEST(QtThreadCalls, CallsFromAnotherThreadRunOnItsThreadInOrder) {
  EnsureQtApplication();
  constexpr int kCalls = 100;
  QtThreadCalls calls;
  std::vector<int> ran;
  std::vector<std::thread::id> ran_on;
  std::thread worker([&, poster = calls.Poster()] {
    for (int i = 0; i < kCalls; ++i)
      poster.Post([&ran, &ran_on, i] {
        ran.push_back(i);
        ran_on.push_back(std::this_thread::get_id());
      });
  });
  const auto until = std::chrono::steady_clock::now() + Wait_Bound(std::chrono::seconds(10));
  while (ran.size() < kCalls && std::chrono::steady_clock::now() < until)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  worker.join();
  std::vector<int> expected(kCalls);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(ran, expected);
  for (const std::thread::id& id : ran_on) EXPECT_EQ(id, std::this_thread::get_id());
}

// The owner goes before its thread has run what was handed to it: those calls never run.
TEST(QtThreadCalls, CallsNotRunWhenItGoesAreDropped) {
  EnsureQtApplication();
  int ran = 0;
  auto calls = std::make_unique<QtThreadCalls>();
  std::thread worker([&, poster = calls->Poster()] {
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(poster.Post([&ran] { ++ran; }));
  });
  worker.join();
  calls.reset();
  QApplication::processEvents();
  EXPECT_EQ(ran, 0);
}

// A thread still holding what it posts through hands a call over after the owner has gone,
// while the owner goes and after: nothing it hands over runs, and nothing freed is touched
// (the address sanitizer build checks the last).
TEST(QtThreadCalls, CallsHandedOverAfterTheOwnerHasGoneNeverRun) {
  EnsureQtApplication();
  std::atomic<int> ran = 0;
  std::atomic<int> dropped = 0;
  for (int round = 0; round < 20; ++round) {
    auto calls = std::make_unique<QtThreadCalls>();
    std::atomic<bool> gone = false;
    std::thread worker([&, poster = calls->Poster()] {
      while (!gone)
        if (!poster.Post([&ran] { ++ran; })) ++dropped;
      for (int i = 0; i < 3; ++i)
        if (!poster.Post([&ran] { ++ran; })) ++dropped;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    calls.reset();
    gone = true;
    worker.join();
    QApplication::processEvents();
  }
  EXPECT_EQ(ran, 0);
  EXPECT_GE(dropped, 20 * 3);
}

}  // namespace
