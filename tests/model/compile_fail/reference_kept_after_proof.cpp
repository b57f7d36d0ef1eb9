// Must not build: a writable reference to the match's settings taken under a proof, kept, and
// written after the lock is gone (the settings change only through the root's setter).
#include "model/match_root.h"

void Change(FieldList_kk& match) {
  BridgeScoreSetting_kk* kept = nullptr;
  {
    const MatchLock held(match);
    kept = &match.Settings(held);
  }
  kept->Set_SwissWithPenalty(true);
}
