/*
 * Builds one in-memory match whose sections, results and names are fixed, so tests can state exact
 * texts and counts. Build takes a single lock and hands it down to Section and Fill, which change
 * the match under it. The caller gets ownership of the finished match, and the lock is released on
 * return.
 */
#pragma once
// A match for the field tree: field "Open Pairs" (id 1, type 15) with sections A and B, and
// field "Teams" (id 2, type 51) with section T; boards complete, doubled, missing, passed out,
// unseated tables and a second room. Field 2 is current.
#include <memory>

#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "model/table.h"
#include "tests/model/model_helpers.h"

namespace field_tree_fixture {

constexpr char k3NT = 46, k4S = 50;

inline GroupOne_kk* Section(const MatchLock& held, FieldOne_kk* field, int id, const std::string& name, int entries) {
  GroupOne_kk* group = field->AddGroup(held, id, name, "", "", "");
  for (int entry = 1; entry <= entries; ++entry) group->SignupList(held).AddEntry(held, entry);
  return group;
}

// Board b of the room: complete (1), doubled and made (2), passed out (3) or left missing.
inline void Fill(const MatchLock& held, TableOne_kk* table, int room, int board, int kind) {
  MATCH_CHECK(held, *table);
  HistoryOne_newkk* r = table->FindHistory_byBoard(board, room);
  // A board or room the table has no record for is skipped silently. Kind 0 finds the record but
  // writes nothing, which is how a board stays missing.
  if (r == nullptr) return;
  if (kind == 1) (void)r->Set_Result(held, k3NT, 0, 1, 0);
  if (kind == 2) (void)r->Set_Result(held, k4S, 'D', 2, 1);
  if (kind == 3) (void)r->Toggle_Contract(held, 'C');
}

inline std::unique_ptr<MatchFile_kk> Build() {
  auto match = std::make_unique<MatchFile_kk>();
  const MatchLock building(*match);
  match->Set_MatchName(building, "Spring Open 2026");
  auto pairs = std::make_unique<FieldOne_kk>();
  pairs->Set_FieldId(building, 1);
  pairs->Set_FieldName(building, "Open Pairs");
  pairs->Set_MatchType(building, 15);
  pairs->Set_ScoringMethod(building, 1);
  FieldOne_kk* p = match->AddField(building, std::move(pairs));
  for (int s = 0; s < 2; ++s) {
    // Both sections sign up 20 entries. Section A seats them all at 10 tables; section B has 7
    // tables, so entries 15 to 20 sit nowhere.
    GroupOne_kk* group = Section(building, p, 1 + s, s == 0 ? "A" : "B", 20);
    for (int round = 1; round <= 2; ++round) {
      SessionOne_kk* session = FileNewSession(building, *group, RSnum_kk(round, 0));
      for (int t = 1; t <= (s == 0 ? 10 : 7); ++t) {
        const int first = (round - 1) * 3 + 1;
        TableOne_kk* table = session->AddTable(building, t, 2 * t - 1, 2 * t, 0, 0,
                                               std::to_string(first) + "~" + std::to_string(first + 2), 15);
        // In round 1 each table gets one board of each kind: table 1 gives kinds 2, 3 and 1. In
        // round 2 tables 3, 6 and 9 are filled like that, tables 1, 4, 7 and 10 have just their
        // first board, and the rest have none.
        if (round == 1 || t % 3 == 0) {
          for (int b = 0; b < 3; ++b) Fill(building, table, 0, first + b, 1 + (t + b) % 3);
        } else if (t % 3 == 1) {
          Fill(building, table, 0, first, 1);
        }
      }
    }
  }
  auto teams = std::make_unique<FieldOne_kk>();
  teams->Set_FieldId(building, 2);
  teams->Set_FieldName(building, "Teams");
  teams->Set_MatchType(building, 51);
  teams->Set_ScoringMethod(building, 31);
  FieldOne_kk* f = match->AddField(building, std::move(teams));
  GroupOne_kk* group = Section(building, f, 3, "T", 10);
  group->SignupList().FindEntry(3)->Set_Name(building, "Lions");
  group->SignupList().FindEntry(7)->Set_Name(building, "Tigers");
  SessionOne_kk* session = FileNewSession(building, *group, RSnum_kk(1, 0));
  const int homes[5] = {1, 2, 4, 5, 3};
  const int aways[5] = {6, 8, 9, 10, 7};
  for (int t = 1; t <= 5; ++t) {
    TableOne_kk* table = session->AddTable(building, t, homes[t - 1], aways[t - 1], 0, 0, "1~8", 51);
    // Room 0 is full at tables 1 to 3 and has boards 1 to 3 at tables 4 and 5. Room 1 is full at
    // tables 1 and 2 and empty elsewhere.
    for (int b = 1; b <= 8; ++b) {
      Fill(building, table, 0, b, t <= 3 ? 1 + b % 3 : (b < 4 ? 1 : 0));
      Fill(building, table, 1, b, t <= 2 ? 1 + b % 2 : 0);
    }
  }
  // This is table 5, where the named entries 3 and 7 meet. The names carry an entry number and one
  // a "(c)", so tests can check that both are stripped for display. Seat 4 belongs to the second
  // room.
  TableOne_kk* t1 = session->GetTable(5);
  t1->Set_PlayerName(building, 0, "3.Zhang San(c)");
  t1->Set_PlayerName(building, 1, "7.Li Si");
  t1->Set_PlayerName(building, 2, "3.Wang Wu");
  t1->Set_PlayerName(building, 3, "7.Zhao Liu");
  t1->Set_PlayerName(building, 4, "3.Sun Qi");
  match->Set_CurFieldIndex(building, 1);
  return match;
}

}  // namespace field_tree_fixture
