/*
 * Implements a mutex that knows its holder, and the checks that refuse a prompt or dialog while
 * the calling thread holds one. Locking records the owner and raises a per-thread count; unlocking
 * undoes both. Broken rules go to one replaceable handler.
 */
#include "core/owner_mutex.h"

#include <cxxabi.h>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

// Counts across all mutexes of this type, so a prompt check needs no particular match.
thread_local int held_count = 0;

void DefaultViolation(const BilingualText& message) { std::cerr << Text_SelectLanguage(message, Lang_English) << '\n'; }

std::atomic<OwnerMutex_ViolationHandler> violation_handler{&DefaultViolation};

}  // namespace

bool OwnerMutex::RefuseRelock() {
  if (!HeldByThisThread()) return false;
  OwnerMutex_Report(kText_MutexRelocked);
  return true;
}

void OwnerMutex::lock() {
  if (RefuseRelock()) {
    // After lock, lock, unlock, unlock, the first unlock only takes this from 1 back to 0; the
    // second releases.
    ++refused_relocks_;
    return;
  }
  mutex_.lock();
  owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
  ever_locked_.store(true, std::memory_order_release);
  ++held_count;
}

bool OwnerMutex::try_lock() {
  // Not counted as in lock(), because a failed try has no matching unlock.
  if (RefuseRelock()) return false;
  if (!mutex_.try_lock()) return false;
  owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
  ever_locked_.store(true, std::memory_order_release);
  ++held_count;
  return true;
}

void OwnerMutex::unlock() {
  if (!HeldByThisThread()) {
    OwnerMutex_Report(kText_MutexNotHeld);
    return;
  }
  if (refused_relocks_ > 0) {
    --refused_relocks_;
    return;
  }
  --held_count;
  // Cleared before the release; afterwards it could erase the next holder's id.
  owner_.store(std::thread::id{}, std::memory_order_relaxed);
  mutex_.unlock();
}

bool OwnerMutex_HeldByThisThread() { return held_count > 0; }

bool OwnerMutex_MayAsk(const std::string& call) {
  if (held_count == 0) return true;
  OwnerMutex_Report(Text_FillBoth(kText_AskedWhileHeld, {call}));
  return false;
}

std::string OwnerMutex_DialogName(const std::type_info& dialog) {
  int status = 0;
  // The demangler allocates with malloc, hence std::free.
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(dialog.name(), nullptr, nullptr, &status),
                                                    std::free);
  return status == 0 && name ? name.get() : dialog.name();
}

bool OwnerMutex_MayOpen(const std::type_info& dialog) {
  if (held_count == 0) return true;
  return OwnerMutex_MayAsk("dialog " + OwnerMutex_DialogName(dialog));
}

OwnerMutex_ViolationHandler OwnerMutex_SetViolationHandler(OwnerMutex_ViolationHandler handler) {
  // Null becomes the default, so a report can call the handler unchecked.
  return violation_handler.exchange(handler != nullptr ? handler : &DefaultViolation);
}

void OwnerMutex_Report(const std::string& message) { violation_handler.load()(message); }
