#pragma once
// A small match tree for the scoring tests: one field, one or more sections, sessions and
// tables, and results entered by contract.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/board_result.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "scoring/field_recompute.h"
#include "tests/model/model_helpers.h"

namespace scoring_test {

// Contract codes: 32 + (level - 1) x 5 + strain (0 clubs .. 3 spades, 4 no trump).
constexpr int Bid(int level, int strain) { return 32 + (level - 1) * 5 + strain; }
constexpr int kC = 0, kD = 1, kH = 2, kS = 3, kNT = 4;
constexpr int kNorth = 0, kEast = 1, kSouth = 2, kWest = 3;

struct MatchBuilder {
  FieldOne_kk field;
  // The field is filed in no match: nobody else reaches it, and this proof covers it.
  const MatchLock held{field};
  BridgeScoreSetting_kk settings;
  GroupOne_kk* group = nullptr;

  MatchBuilder(int match_type, int method) {
    field.Set_MatchType(held, match_type);
    field.Set_ScoringMethod(held, method);
    group = AddSection(1, "A");
  }

  GroupOne_kk* AddSection(int id, const std::string& name) { return field.AddGroup(held, id, name, "", "", ""); }

  SessionOne_kk* Session(int round, int session, GroupOne_kk* in = nullptr) {
    return FileNewSession(held, in ? *in : *group, RSnum_kk(round, session));
  }

  TableOne_kk* Table(SessionOne_kk* session, int number, int home, int away, const std::string& boards) {
    return session->AddTable(held, number, home, away, 0, 0, boards, field.Get_MatchType());
  }

  void Calculate(TableOne_kk* table = nullptr, int group_id = 0) {
    FieldOne_Calculate(held, field, settings, -1, table, group_id);
  }
};

// Enters a result; returns it for adjustments.
inline HistoryOne_newkk* Play(const MatchLock& held, TableOne_kk* table, int room, int board, int contract, int declarer, int result,
                              int doubling = 0) {
  MATCH_CHECK_OR(held, *table, nullptr);
  HistoryOne_newkk* r = table->FindHistory_byBoard(board, room);
  if (r) {
    EXPECT_TRUE(r->Set_Result(held, contract, doubling, declarer, result));
  }
  return r;
}

inline HistoryOne_newkk* Special(const MatchLock& held, TableOne_kk* table, int room, int board, char code) {
  MATCH_CHECK_OR(held, *table, nullptr);
  HistoryOne_newkk* r = table->FindHistory_byBoard(board, room);
  if (r) {
    EXPECT_TRUE(r->Set_Result(held, code, 0, -1, 7));
  }
  return r;
}

}  // namespace scoring_test
