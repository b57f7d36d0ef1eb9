#pragma once
// A whole match (root, one field, section id 1 "A") for the table dialogs: named entries with
// members, round 1 with two tables and boards 1~2, results entered by contract.
#include <json/json.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/json_record.h"
#include "core/owner_mutex.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"
#include "movements/round/table_dialog_steps.h"
#include "tests/model/model_helpers.h"
#include "tests/scoring/match_builder.h"

namespace table_dialog_test {

// Asked from another thread, since a thread may not probe a mutex it might hold itself.
inline bool MutexIsFree(OwnerMutex& mutex) {
  bool free = false;
  std::thread probe([&] {
    free = mutex.try_lock();
    if (free) mutex.unlock();
  });
  probe.join();
  return free;
}

struct DialogMatch {
  MatchFile_kk root;
  OwnerMutex& mutex = root.Mutex();
  FieldOne_kk* field = nullptr;
  GroupOne_kk* group = nullptr;

  DialogMatch(int match_type, int scoring_method) {
    const MatchLock built = MatchLock::ForUnshared(root);
    field = root.AddField(built, std::make_unique<FieldOne_kk>());
    field->Set_FieldName(built, "Open");
    field->Set_MatchType(built, match_type);
    field->Set_ScoringMethod(built, scoring_method);
    group = field->AddGroup(built, 1, "A", "", "", "");
  }

  SignupOne_kk* Entry(int number, const std::string& name, const std::vector<std::string>& members) {
    const MatchLock held(root);
    SignupOne_kk* entry = group->SignupList().FindEntry(number);
    if (!entry) entry = group->SignupList(held).AddEntry(held, number);
    entry->Set_Name(held, name);
    entry->Set_Members(held, members);
    return entry;
  }

  SessionOne_kk* Session(int round, int session = 0) {
    if (SessionOne_kk* found = group->FindSession(RSnum_kk(round, session))) return found;
    const MatchLock held(root);
    return Session(held, round, session);
  }

  TableOne_kk* Table(int round, int number, int home, int away, const std::string& boards = "1~2") {
    const MatchLock held(root);
    return Session(held, round)->AddTable(held, number, home, away, 0, 0, boards, field->Get_MatchType());
  }

  static TableDialog_Key Key(int round, int number) { return TableDialog_Key{1, RSnum_kk(round, 0), number}; }

  // The stored match as the match file holds it.
  std::string Text() {
    Json::Value value;
    const std::string refusal = root.JsonIO(MatchLock(root), value, true);
    EXPECT_EQ(refusal, "");
    return Json_ToText(value);
  }

  SignupOne_kk* Find(int number) const { return group->SignupList().FindEntry(number); }

 private:
  SessionOne_kk* Session(const MatchLock& held, int round, int session = 0) {
    if (SessionOne_kk* found = group->FindSession(RSnum_kk(round, session))) return found;
    return FileNewSession(held, *group, RSnum_kk(round, session));
  }
};

// Team Swiss scored by VPs, round 1: team 2 beats team 1 by one IMP at table 1, team 3 beats
// team 4 by ten IMPs at table 2 (16.46 VPs, short of 18), so team 3 leads.
inline void FillTeamSwiss(DialogMatch& m) {
  using namespace scoring_test;
  m.Entry(1, "Dragons", {"Ann", "Bob", "Cid", "Dan"});
  m.Entry(2, "Eagles", {"Eve", "Fay", "Gus", "Hal"});
  m.Entry(3, "Lions", {"Ida", "Jon", "Kim", "Lea"});
  m.Entry(4, "Tigers", {"Max", "Ned", "Oli", "Pam"});
  TableOne_kk* t1 = m.Table(1, 1, 1, 2);
  TableOne_kk* t2 = m.Table(1, 2, 3, 4);
  const MatchLock held(m.root);
  // Table 1: 4S made against 4S with an overtrick, then a flat 3NT.
  Play(held, t1, 0, 1, Bid(4, kS), kNorth, 0);
  Play(held, t1, 1, 1, Bid(4, kS), kNorth, 1);
  Play(held, t1, 0, 2, Bid(3, kNT), kNorth, 0);
  Play(held, t1, 1, 2, Bid(3, kNT), kNorth, 0);
  // Table 2: 4S made against 4S down one, then a flat 3NT.
  Play(held, t2, 0, 1, Bid(4, kS), kNorth, 0);
  Play(held, t2, 1, 1, Bid(4, kS), kNorth, -1);
  Play(held, t2, 0, 2, Bid(3, kNT), kNorth, 0);
  Play(held, t2, 1, 2, Bid(3, kNT), kNorth, 0);
}

}  // namespace table_dialog_test
