#pragma once
// A match with one field and sections "A" and "B" for the entry tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

// An entry as a list should hold it after an import: every field the import and export carry.
struct WantEntry {
  int number;
  std::string name, leader, coach, phone;
  std::vector<std::string> members;
  int carry, penalty;
};

inline void ExpectEntries(SignupList_kk& list, const std::vector<WantEntry>& want) {
  ASSERT_EQ(list.Entries().size(), want.size());
  for (const WantEntry& w : want) {
    SCOPED_TRACE(w.number);
    const SignupOne_kk* e = list.FindEntry(w.number);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Get_Name(), w.name);
    EXPECT_EQ(e->Get_Leader(), w.leader);
    EXPECT_EQ(e->Get_Coach(), w.coach);
    EXPECT_EQ(e->Get_PhoneDigits(), w.phone);
    EXPECT_EQ(e->Members(), w.members);
    EXPECT_EQ(e->Get_CarryOver(), w.carry);
    EXPECT_EQ(e->Get_Penalty(), w.penalty);
  }
}
