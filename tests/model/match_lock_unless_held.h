#pragma once
// For the small test helpers (enter a result, seat names) that both fixtures holding their
// match's lock and tests that do not call: locks the match the node is filed in unless this
// thread holds that lock already. Tests and fixtures themselves use MatchLock.
#include "core/owner_mutex.h"
#include "model/tree_node.h"

class MatchLockUnlessHeld {
 public:
  explicit MatchLockUnlessHeld(const CellBaseNode_withFatherNode& node) : mutex_(node.Top().OwnMutex()) {
    if (mutex_ != nullptr && mutex_->HeldByThisThread()) mutex_ = nullptr;
    if (mutex_ != nullptr) mutex_->lock();
  }
  ~MatchLockUnlessHeld() {
    if (mutex_ != nullptr) mutex_->unlock();
  }
  MatchLockUnlessHeld(const MatchLockUnlessHeld&) = delete;
  MatchLockUnlessHeld& operator=(const MatchLockUnlessHeld&) = delete;

 private:
  OwnerMutex* mutex_;
};
