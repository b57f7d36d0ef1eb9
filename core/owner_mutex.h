#pragma once
// The match mutex's type: a std::mutex that records which thread holds it, so that the prompt
// and dialog layer can refuse to ask anything while the calling thread holds the match, and the
// shared operations can check in debug builds that their caller does.
#include <atomic>
#include <cassert>
#include <mutex>
#include <string>
#include <thread>
#include <typeinfo>

class OwnerMutex {
 public:
  OwnerMutex() = default;
  OwnerMutex(const OwnerMutex&) = delete;
  OwnerMutex& operator=(const OwnerMutex&) = delete;

  void lock();
  bool try_lock();
  void unlock();
  bool HeldByThisThread() const { return owner_.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

 private:
  std::mutex mutex_;
  std::atomic<std::thread::id> owner_{};
};

// True when the calling thread holds any match mutex (tests keep several matches at once).
bool OwnerMutex_HeldByThisThread();

// The guard at every entry point of the prompt and dialog layer. True when the calling thread
// holds no match mutex; otherwise the violation handler is told the name of the call and the
// caller refuses (gives its Cancel answer) instead of running an event loop that would
// deadlock on the mutex.
bool OwnerMutex_MayAsk(const std::string& call);
// The same for a dialog, named by its presenter's class.
bool OwnerMutex_MayOpen(const std::type_info& dialog);

// What a violation does. The program's handler writes it to standard error; the tests install
// one that fails the running test. Returns the previous handler; nullptr restores the default.
using OwnerMutex_ViolationHandler = void (*)(const std::string& call);
OwnerMutex_ViolationHandler OwnerMutex_SetViolationHandler(OwnerMutex_ViolationHandler handler);

// Debug builds: the caller of an operation that reads or changes the shared match holds the
// match mutex.
#define OWNER_MUTEX_ASSERT_HELD() assert(OwnerMutex_HeldByThisThread())
