#pragma once
// A match with one field and sections "A" and "B" for the entry tests.
#include <memory>

#include "model/entries.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"

// The tests read and change the match as its one thread, holding its lock for the fixture's life.
struct EntryMatch {
  MatchFile_kk root;
  const MatchLock held{root};
  FieldOne_kk* field = nullptr;
  GroupOne_kk* a = nullptr;
  GroupOne_kk* b = nullptr;

  explicit EntryMatch(int match_type, int scoring_method = 2) {
    field = root.AddField(held, std::make_unique<FieldOne_kk>());
    field->Set_MatchType(held, match_type);
    field->Set_ScoringMethod(held, scoring_method);
    a = field->AddGroup(held, 1, "A", "", "", "");
    b = field->AddGroup(held, 2, "B", "", "", "");
  }
  SignupList_kk& list() { return a->SignupList(held); }
};
