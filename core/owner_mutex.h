#pragma once
// The match mutex's type: a std::mutex that records which thread holds it, so that the prompt
// and dialog layer can refuse to ask anything while the calling thread holds the match, the
// shared operations can check that their caller holds the mutex of the very match they change,
// and a thread that locks it a second time is reported instead of waiting for itself for ever.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <typeinfo>

#include "core/text_bilingual.h"

class OwnerMutex {
 public:
  OwnerMutex() = default;
  OwnerMutex(const OwnerMutex&) = delete;
  OwnerMutex& operator=(const OwnerMutex&) = delete;

  // A lock by the thread that already holds the mutex is a fault (it would wait for itself):
  // it is reported through the violation handler at once and refused, which means it does not
  // wait, the outer holder keeps the mutex, and the matching unlock leaves it held.
  void lock();
  // False when another thread holds it; a try by the holder itself is reported and false.
  bool try_lock();
  void unlock();
  bool HeldByThisThread() const { return owner_.load(std::memory_order_relaxed) == std::this_thread::get_id(); }
  // True once any thread has locked it: from then on its match may be reached by other threads.
  bool EverLocked() const { return ever_locked_.load(std::memory_order_acquire); }

 private:
  bool RefuseRelock();
  std::mutex mutex_;
  std::atomic<bool> ever_locked_{false};
  std::atomic<std::thread::id> owner_{};
  int refused_relocks_ = 0;  // only the holder touches it
};

// True when the calling thread holds any match mutex (the prompt layer refuses then).
bool OwnerMutex_HeldByThisThread();

// The guard at every entry point of the prompt and dialog layer, scripted answers included.
// True when the calling thread holds no match mutex; otherwise the violation handler is told
// the name of the call and the caller refuses (gives its Cancel answer) instead of running an
// event loop that would deadlock on the mutex.
bool OwnerMutex_MayAsk(const std::string& call);
// The same for a dialog, named by its presenter's class.
bool OwnerMutex_MayOpen(const std::type_info& dialog);
// A dialog presenter's class as the code spells it: names the dialog in reports and its window.
std::string OwnerMutex_DialogName(const std::type_info& dialog);
// Runs a dialog through its runner hook (the window's, or a test's script) after the same check,
// so a scripted answer is refused under the lock exactly as the window would be.
template <class Runner, class Dialog>
bool OwnerMutex_RunDialog(const Runner& run, Dialog& dialog) {
  return OwnerMutex_MayOpen(typeid(Dialog)) && run(dialog);
}

// The rules of the match mutex (and of the match tree beside them) that the code checks at run
// time in every build: a question under the lock, a re-lock, a change of a match whose mutex
// the caller does not hold, a broken tree link, a save asked for under the lock. Each broken
// rule reaches the violation handler as one whole sentence in each language ("中文||English||
// <其它>"). The program's handler logs it and shows it to the director as a notice in the
// director's language; the tests install one that fails the running test. Returns the previous
// handler; nullptr restores the default (the English half on standard error).
using OwnerMutex_ViolationHandler = void (*)(const BilingualText& message);
OwnerMutex_ViolationHandler OwnerMutex_SetViolationHandler(OwnerMutex_ViolationHandler handler);
void OwnerMutex_Report(const BilingualText& message);

inline constexpr const char* kText_MutexRelocked =
    "拒绝: 本线程再次锁定了它已持有的比赛互斥锁(会等待自己)||refused: this thread locked the match mutex it "
    "already holds (it would wait for itself)||<其它>";
inline constexpr const char* kText_MutexNotHeld =
    "拒绝: 本线程解锁了它并未持有的比赛互斥锁||refused: this thread unlocked a match mutex it does not hold||<其它>";
inline constexpr const char* kText_AskedWhileHeld =
    "拒绝: 本线程持有比赛互斥锁时请求了%1||refused: %1 was asked for while this thread holds the match mutex||<其它>";
