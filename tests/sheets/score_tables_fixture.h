#pragma once
// Matches for the score-table tests and window grabs: a team Swiss of 12 teams after three
// rounds and a knockout of 8 teams, with scores set directly and totals computed.
#include <string>

#include "scoring/entry_totals.h"
#include "tests/scoring/score_match.h"

namespace score_tables_test {
// Swiss: 12 teams, rounds 1..3 (one session each), VP scores, two members each.
// Knockout: 8 teams, round 1 (quarter-finals) and round 2 (semi-finals), two sessions each.


inline const char* const kTeams[12] = {"Lions", "Tigers", "Bears", "Wolves", "Foxes", "Eagles",
                                "Hawks", "Sharks", "Owls", "Bulls", "Rams", "Stags"};

inline void Compute(const MatchLock& held, ScoreMatch& m) {
  for (const auto& group : m.field->Groups()) GroupOne_Calc_Totals(held, *group, 0, 0, -1);
  FieldOne_Calc_Ranking(held, *m.field, false);
}

inline void BuildSwiss12(ScoreMatch& m) {
  const MatchLock held(m.root);
  m.field->Set_FieldName(held, "Open");
  for (int n = 1; n <= 12; ++n) {
    SignupOne_kk* e = m.Entry(held, n);
    e->Set_Name(held, kTeams[n - 1]);
    e->Set_Members(held, {"P" + std::to_string(n) + "a", "P" + std::to_string(n) + "b"});
  }
  // Round r: table t seats (2t-1+shift, 2t+shift) with VP scores that vary by round.
  const int pairs[3][6][2] = {{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}},
                              {{1, 3}, {2, 4}, {5, 7}, {6, 8}, {9, 11}, {10, 12}},
                              {{1, 4}, {2, 3}, {5, 8}, {6, 7}, {9, 12}, {10, 11}}};
  const int home_vp[3][6] = {{1500, 1200, 1000, 800, 1710, 950},
                             {1320, 1100, 640, 1800, 1000, 1250},
                             {1188, 600, 1420, 1005, 1530, 770}};
  for (int r = 0; r < 3; ++r) {
    SessionOne_kk* s = m.Session(held, r + 1, 0);
    for (int t = 0; t < 6; ++t)
      m.ScoredTable(held, s, t + 1, pairs[r][t][0], pairs[r][t][1], home_vp[r][t], 2000 - home_vp[r][t]);
  }
  Compute(held, m);
}

inline void BuildKnockout8(ScoreMatch& m) {
  m.field->Set_FieldName(MatchLock(m.root), "Open");
  const MatchLock held(m.root);
  for (int n = 1; n <= 8; ++n) m.Entry(held, n)->Set_Name(held, kTeams[n - 1]);
  for (int s = 0; s < 2; ++s) {
    SessionOne_kk* session = m.Session(held, 1, s);
    for (int t = 0; t < 4; ++t)
      m.ScoredTable(held, session, t + 1, t + 1, 8 - t, 2400 + 300 * t + 100 * s, 2100 + 500 * s,
                    2400 + 300 * t + 100 * s, 2100 + 500 * s);
  }
  for (int s = 0; s < 2; ++s) {
    SessionOne_kk* session = m.Session(held, 2, s);
    m.ScoredTable(held, session, 1, 1, 3, 3100 + 200 * s, 2900, 3100 + 200 * s, 2900);
    m.ScoredTable(held, session, 2, 2, 4, 2700, 3300 - 100 * s, 2700, 3300 - 100 * s);
  }
  m.Entry(held, 5)->Set_EliminatedRound(held, 1);
  m.Entry(held, 6)->Set_EliminatedRound(held, 1);
  m.Entry(held, 7)->Set_EliminatedRound(held, 1);
  m.Entry(held, 8)->Set_EliminatedRound(held, 1);
  Compute(held, m);
}

}  // namespace score_tables_test
