// Must not build: a pointer to the deals that serve a section, taken while the lock is held,
// kept, and written after it is gone (the deals change only through the field's setter).
#include "model/field.h"

void Change(FieldOne_kk& field) {
  DealList_kk* kept = nullptr;
  {
    const MatchLock held(field);
    kept = field.DealList_forGroup(held, 1, 0);
  }
  kept->Add(1, "", "");
}
