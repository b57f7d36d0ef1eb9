#pragma once
// Results are entered with the match mutex held, as the program's pads, entry window and menus
// enter them (the model checks it in debug and lock-checking builds). A fixture building a match
// that no other thread sees yet holds one of these while it enters the results; a test whose
// match a server or window shares locks that match's own mutex instead.
#include "core/owner_mutex.h"

class MatchHeld {
 public:
  MatchHeld() { mutex_.lock(); }
  ~MatchHeld() { mutex_.unlock(); }
  MatchHeld(const MatchHeld&) = delete;
  MatchHeld& operator=(const MatchHeld&) = delete;

 private:
  OwnerMutex mutex_;
};
