#include <gtest/gtest.h>

#include <QApplication>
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
  std::thread worker([&] {
    for (int i = 0; i < kCalls; ++i)
      calls.Post([&ran, &ran_on, i] {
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
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) calls->Post([&ran] { ++ran; });
  });
  worker.join();
  calls.reset();
  QApplication::processEvents();
  EXPECT_EQ(ran, 0);
}

}  // namespace
