// Entry totals over the rounds of a section: team sums and quotients, byes, the round limit
// and the board averages of fixed movements.
#include <gtest/gtest.h>

#include <vector>

#include "core/bridge_auction.h"
#include "core/match_types.h"
#include "scoring/entry_totals.h"
#include "score_match.h"

namespace {

void Totals(const MatchLock& held, ScoreMatch& m, int round_limit = 0) {
  GroupOne_Calc_Totals(held, *m.group, m.field->Get_ByeScore(), m.field->Get_ByeImpScore(), round_limit);
}

TEST(EntryTotals, HundredthsDivisionAndIMPQuotient) {
  EXPECT_EQ(Hundredths_Divide(17000, 3), 5667);
  EXPECT_EQ(Hundredths_Divide(-500, 3), -167);
  EXPECT_EQ(Hundredths_Divide(100, 0), 0);
  EXPECT_EQ(IMP_Quotient(4500, 0), 34500);  // nothing against: for + 300
  EXPECT_EQ(IMP_Quotient(4500, 3000), 150);
  EXPECT_EQ(IMP_Quotient(0, 0), 0);
  EXPECT_EQ(IMP_Quotient(0, 4500), 0);
  // 0.01 is above the single-precision threshold, which lies just below it.
  EXPECT_EQ(IMP_Quotient(1, 0), 30001);
  // So 0.01 against is a divisor: 1.00 / 0.01 = 100.00 (a double 0.01 would give 1 + 300).
  EXPECT_EQ(IMP_Quotient(100, 1), 10000);
  EXPECT_EQ(IMP_Quotient(0, 1), 0);  // 0 / 0.01
  // Nothing for and nothing against: the IMPs against (0) are kept; a loss of IMPs for too.
  EXPECT_EQ(IMP_Quotient(-300, 0), 0);
}

TEST(EntryTotals, TeamSwissSumsScoresOutcomesAndQuotients) {
  ScoreMatch m(51, 33);
  const MatchLock held(m.root);
  for (int n = 1; n <= 4; ++n) m.Entry(held, n);
  SessionOne_kk* r1 = m.Session(held, 1, 0);
  m.ScoredTable(held, r1, 1, 1, 2, 1500, 500, 4500, 0);
  m.ScoredTable(held, r1, 2, 3, 4, 1000, 1000, 1000, 1000);
  SessionOne_kk* r2 = m.Session(held, 2, 0);
  m.ScoredTable(held, r2, 1, 3, 1, 800, 1200, 2000, 3000);
  m.ScoredTable(held, r2, 2, 2, 4, 1000, 1000, 0, 0);
  Totals(held, m);

  struct Expect {
    int number, total, second, third, won, tied, lost;
  };
  for (const Expect& e : {Expect{1, 2700, 7500, 375, 2, 0, 0}, Expect{2, 1500, 0, 0, 0, 1, 1},
                          Expect{3, 1800, 3000, 75, 0, 1, 1}, Expect{4, 2000, 1000, 100, 0, 2, 0}}) {
    const SignupOne_kk* entry = m.Entry(held, e.number);
    SCOPED_TRACE(e.number);
    EXPECT_EQ(entry->Get_Total(), e.total);
    EXPECT_EQ(entry->Get_SecondTotal(), e.second);
    EXPECT_EQ(entry->Get_ThirdValue(), e.third);
    EXPECT_EQ(entry->Get_MatchesWon(), e.won);
    EXPECT_EQ(entry->Get_MatchesTied(), e.tied);
    EXPECT_EQ(entry->Get_MatchesLost(), e.lost);
    EXPECT_EQ(entry->Get_MatchesPlayed(), 2);
    EXPECT_EQ(entry->Get_BoardsCounted(), 0);
  }
}

TEST(EntryTotals, TotalPointsComeFromBothRooms) {
  ScoreMatch m(51, 31);
  const MatchLock held(m.root);
  m.Entry(held, 1);
  m.Entry(held, 2);
  TableOne_kk* t = m.Session(held, 1, 0)->AddTable(held, 1, 1, 2, 0, 0, "1~2", 51);
  t->FindHistory_byBoard(1, 0)->Set_DupScore(held, 620);
  t->FindHistory_byBoard(2, 0)->Set_DupScore(held, -100);
  t->FindHistory_byBoard(1, 1)->Set_DupScore(held, -620);
  t->FindHistory_byBoard(2, 1)->Set_DupScore(held, 200);
  Totals(held, m);
  EXPECT_EQ(m.Entry(held, 1)->Get_PointsFor(), 1240);
  EXPECT_EQ(m.Entry(held, 1)->Get_PointsAgainst(), 300);
  EXPECT_EQ(m.Entry(held, 2)->Get_PointsFor(), 300);
  EXPECT_EQ(m.Entry(held, 2)->Get_PointsAgainst(), 1240);
}

// Every value the totals sum starts again from 0, and the ranking group goes back to 0 with
// them: an entry without a table keeps nothing of an earlier recompute.
TEST(EntryTotals, RecomputeStartsEveryEntryFromNothing) {
  ScoreMatch m(51, 33);
  const MatchLock held(m.root);
  SignupOne_kk* idle = m.Entry(held, 7);
  idle->Set_Total(held, 1500);
  idle->Set_SecondTotal(held, 300);
  idle->Set_ThirdValue(held, 200);
  idle->Set_MatchesWon(held, 2);
  idle->Set_PointsFor(held, 620);
  idle->Set_RankGroup(held, 3);
  Totals(held, m);
  EXPECT_EQ(idle->Get_Total(), 0);
  EXPECT_EQ(idle->Get_SecondTotal(), 0);
  EXPECT_EQ(idle->Get_ThirdValue(), 0);
  EXPECT_EQ(idle->Get_MatchesWon(), 0);
  EXPECT_EQ(idle->Get_PointsFor(), 0);
  EXPECT_EQ(idle->Get_RankGroup(), 0);
}

// Team American Whist: the match of teams 3 and 5 is carried by the table with the lower
// home number; the partner table (5 against 3) adds its total points but no second match.
TEST(EntryTotals, AmericanWhistPartnerTableAddsNoSecondMatch) {
  ScoreMatch m(59, 33);
  const MatchLock held(m.root);
  m.Entry(held, 3);
  m.Entry(held, 5);
  SessionOne_kk* s = m.Session(held, 1, 0);
  TableOne_kk* t = s->AddTable(held, 1, 3, 5, 0, 0, "1", 59);
  TableOne_kk* p = s->AddTable(held, 2, 5, 3, 0, 0, "1", 59);
  t->Set_ScoreA(held, 1500);
  t->Set_ScoreB(held, 500);
  t->Set_ImpsA(held, 3000);
  t->Set_ImpsB(held, 1000);
  t->FindHistory_byBoard(1, 0)->Set_DupScore(held, 420);  // team 3 North-South
  p->FindHistory_byBoard(1, 0)->Set_DupScore(held, 100);  // team 5 North-South
  Totals(held, m);
  struct Expect {
    int number, total, second, third, won, lost, points_for, points_against;
  };
  for (const Expect& e : {Expect{3, 1500, 3000, 300, 1, 0, 420, 100}, Expect{5, 500, 1000, 33, 0, 1, 100, 420}}) {
    SCOPED_TRACE(e.number);
    const SignupOne_kk* entry = m.Entry(held, e.number);
    EXPECT_EQ(entry->Get_Total(), e.total);
    EXPECT_EQ(entry->Get_SecondTotal(), e.second);
    EXPECT_EQ(entry->Get_ThirdValue(), e.third);  // 30 / 10 and 10 / 30 IMPs
    EXPECT_EQ(entry->Get_MatchesWon(), e.won);
    EXPECT_EQ(entry->Get_MatchesTied(), 0);
    EXPECT_EQ(entry->Get_MatchesLost(), e.lost);
    EXPECT_EQ(entry->Get_MatchesPlayed(), 1);
    EXPECT_EQ(entry->Get_PointsFor(), e.points_for);
    EXPECT_EQ(entry->Get_PointsAgainst(), e.points_against);
  }
}

// Round 1 of entries 1..3 with a bye score of 12.00: 1 against 2 at table 1, 3 alone at table
// 2; returns the bye table.
TableOne_kk* ByeRound(const MatchLock& held, ScoreMatch& m) {
  m.field->Set_ByeScore(held, 1200);
  for (int n = 1; n <= 3; ++n) m.Entry(held, n);
  SessionOne_kk* r1 = m.Session(held, 1, 0);
  m.ScoredTable(held, r1, 1, 1, 2, 1500, 500);
  return m.ScoredTable(held, r1, 2, 3, 0, 0, 0);
}

TEST(EntryTotals, ByeTableScoresTheFixedByeScoreAsAWin) {
  ScoreMatch m(51, 33);
  const MatchLock held(m.root);
  TableOne_kk* bye = ByeRound(held, m);
  Totals(held, m);
  EXPECT_EQ(bye->Get_ScoreA(), 1200);
  EXPECT_EQ(m.Entry(held, 3)->Get_Total(), 1200);
  EXPECT_EQ(m.Entry(held, 3)->Get_MatchesWon(), 1);
  EXPECT_EQ(m.Entry(held, 3)->Get_MatchesPlayed(), 1);

  // A typed score stays as the director gave it.
  bye->Set_ScoreA(held, 700);
  bye->Set_ModifiedScore(held, 0, "7");
  Totals(held, m);
  EXPECT_EQ(m.Entry(held, 3)->Get_Total(), 700);

  // Without a bye score the bye table is not counted at all.
  bye->Set_ModifiedScore(held, 0, "");
  bye->Set_ScoreA(held, 0);
  m.field->Set_ByeScore(held, ByeScore_None);
  Totals(held, m);
  EXPECT_EQ(m.Entry(held, 3)->Get_Total(), 0);
  EXPECT_EQ(m.Entry(held, 3)->Get_MatchesPlayed(), 0);
}

// A score the director typed on a sit-out table counts as typed whatever the field's bye rule:
// none, the entry's average of its other rounds, or a fixed bye score.
TEST(EntryTotals, AScoreTypedOnASitOutTableCountsAsTypedWhateverTheByeRule) {
  for (const int rule : {static_cast<int>(ByeScore_None), static_cast<int>(ByeScore_Average), 1200}) {
    SCOPED_TRACE(rule);
    ScoreMatch m(51, 33);
    const MatchLock held(m.root);
    TableOne_kk* bye = ByeRound(held, m);
    m.field->Set_ByeScore(held, rule);
    bye->Set_ScoreA(held, 700);
    bye->Set_ModifiedScore(held, 0, "7");
    Totals(held, m);
    EXPECT_EQ(bye->Get_ScoreA(), 700);
    EXPECT_EQ(m.Entry(held, 3)->Get_Total(), 700);
    EXPECT_EQ(m.Entry(held, 3)->Get_MatchesPlayed(), 1);
  }
}

// Knockout and American Whist events give no bye score, whatever the field's bye setting.
TEST(EntryTotals, KnockoutAndAmericanWhistByeTablesScoreNothing) {
  for (int match_type : {55, 59}) {
    ScoreMatch m(match_type, 31);
    const MatchLock held(m.root);
    TableOne_kk* bye = ByeRound(held, m);
    Totals(held, m);
    EXPECT_EQ(bye->Get_ScoreA(), 0) << match_type;
    EXPECT_EQ(m.Entry(held, 3)->Get_Total(), 0) << match_type;
    EXPECT_EQ(m.Entry(held, 3)->Get_MatchesWon(), 0) << match_type;
  }
}

TEST(EntryTotals, ByeAverageTakesTheEntrysOtherRoundsAndIsStable) {
  ScoreMatch m(51, 33);
  const MatchLock held(m.root);
  m.field->Set_ByeScore(held, ByeScore_Average);
  m.Entry(held, 5);
  m.Entry(held, 6);
  m.ScoredTable(held, m.Session(held, 1, 0), 1, 5, 6, 1500, 500, 3000, 1000);
  m.ScoredTable(held, m.Session(held, 2, 0), 1, 0, 5, 0, 0);  // entry 5 away at the bye
  m.ScoredTable(held, m.Session(held, 3, 0), 1, 6, 5, 1000, 1000, 2000, 2000);
  // A split round: only its latest session counts for the average.
  m.ScoredTable(held, m.Session(held, 3, 1), 1, 6, 5, 900, 1100, 2000, 2500);
  EXPECT_EQ(GroupOne_Average_OtherRounds(*m.group, 5, 51, 0), 1300);
  EXPECT_EQ(GroupOne_Average_OtherRounds(*m.group, 5, 51, 1), 2750);
  Totals(held, m);
  EXPECT_EQ(m.Entry(held, 5)->Get_Total(), 1500 + 1300 + 1100);
  EXPECT_EQ(m.Entry(held, 5)->Get_SecondTotal(), 3000 + 2750 + 2500);  // VP method: the raw average too
  Totals(held, m);
  EXPECT_EQ(m.Entry(held, 5)->Get_Total(), 3900);
  EXPECT_EQ(m.Entry(held, 6)->Get_Total(), 500 + 900);
}

TEST(EntryTotals, RoundLimitTakesTheLatestSessionOfEachRoundWithinIt) {
  ScoreMatch m(51, 31);
  const MatchLock held(m.root);
  m.Entry(held, 1);
  m.Entry(held, 2);
  const int running[][3] = {{1, 0, 300}, {1, 1, 1100}, {2, 0, 200}, {2, 1, 900}, {2, 2, 1700}};
  for (const auto& r : running) m.ScoredTable(held, m.Session(held, r[0], r[1]), 1, 1, 2, r[2], 0);
  const int cases[][2] = {{0, 2800}, {-1, 2800}, {21, 2000}, {10, 300}, {19, 1100}, {30, 2800}};
  for (const auto& c : cases) {
    Totals(held, m, c[0]);
    EXPECT_EQ(m.Entry(held, 1)->Get_Total(), c[1]) << "limit " << c[0];
  }
}

TEST(EntryTotals, FixedMovementAveragesTheCountedBoards) {
  ScoreMatch m(11, 2);
  const MatchLock held(m.root);
  for (int n : {1, 2, 3, -1, -2}) m.Entry(held, n);
  auto board = [&held](TableOne_kk* t, int number, int ns, int ew, int code) {
    HistoryOne_newkk* r = t->FindHistory_byBoard(number, 0);
    if (code) {
      EXPECT_TRUE(r->Set_Result(held, code, 0, -1, kResult_None));
    }
    r->Set_Points0(held, ns);
    r->Set_Points1(held, ew);
  };
  SessionOne_kk* s1 = m.Session(held, 1, 0);
  TableOne_kk* t1 = s1->AddTable(held, 1, 1, -1, 0, 0, "1~2", 11);
  board(t1, 1, 7000, 3000, Call_Pass);
  board(t1, 2, 5000, 5000, Call_Pass);
  TableOne_kk* t2 = s1->AddTable(held, 2, 2, -2, 0, 0, "1~2", 11);
  board(t2, 1, 3000, 7000, Call_Pass);
  board(t2, 2, 4000, 6000, Call_Cancelled);  // a cancelled board counts with its adjustment
  TableOne_kk* t3 = s1->AddTable(held, 3, 3, 0, 0, 0, "1~2", 11);
  board(t3, 1, 6000, 0, Call_Pass);
  SessionOne_kk* s2 = m.Session(held, 2, 0);
  TableOne_kk* t4 = s2->AddTable(held, 1, 1, -2, 0, 0, "3~4", 11);
  board(t4, 3, 6000, 4000, Call_Pass);
  board(t4, 4, 9000, 1000, 0);  // not played yet
  Totals(held, m);

  EXPECT_EQ(m.Entry(held, 1)->Get_Total(), 6000);
  EXPECT_EQ(m.Entry(held, 1)->Get_BoardsCounted(), 3);
  EXPECT_EQ(m.Entry(held, 1)->Get_MatchesPlayed(), 2);
  EXPECT_EQ(m.Entry(held, -1)->Get_Total(), 4000);
  EXPECT_EQ(m.Entry(held, 2)->Get_Total(), 3500);
  EXPECT_EQ(m.Entry(held, -2)->Get_Total(), 5667);
  EXPECT_EQ(m.Entry(held, -2)->Get_MatchesWon() + m.Entry(held, -2)->Get_MatchesLost(), 0);
  // The incomplete table counts a round but no board without a bye score.
  EXPECT_EQ(m.Entry(held, 3)->Get_Total(), 0);
  EXPECT_EQ(m.Entry(held, 3)->Get_MatchesPlayed(), 1);
}

TEST(EntryTotals, RoundByRoundMatchPointsAverageOverRounds) {
  ScoreMatch m(31, 2);
  const MatchLock held(m.root);
  m.Entry(held, 1);
  m.Entry(held, 2);
  m.ScoredTable(held, m.Session(held, 1, 0), 1, 1, 2, 6000, 4000);
  m.ScoredTable(held, m.Session(held, 2, 0), 1, 2, 1, 5000, 5000);
  Totals(held, m);
  EXPECT_EQ(m.Entry(held, 1)->Get_Total(), 5500);
  EXPECT_EQ(m.Entry(held, 2)->Get_Total(), 4500);
}

TEST(EntryTotals, SectionPointsMethodAveragesTheRawScorePerRound) {
  ScoreMatch m(31, 3);
  const MatchLock held(m.root);
  m.Entry(held, 1);
  m.Entry(held, 2);
  m.ScoredTable(held, m.Session(held, 1, 0), 1, 1, 2, 200, 0, 6000, 4000);
  m.ScoredTable(held, m.Session(held, 2, 0), 1, 2, 1, 100, 100, 5000, 5000);
  Totals(held, m);
  EXPECT_EQ(m.Entry(held, 1)->Get_Total(), 300);
  EXPECT_EQ(m.Entry(held, 1)->Get_SecondTotal(), 5500);
  EXPECT_EQ(m.Entry(held, 2)->Get_SecondTotal(), 4500);
}

}  // namespace

namespace {

// A fixed movement scored by the average bye: entry 3 plays boards 1-2 against -3 (60 and 41 of
// 100), then sits out boards 3-4 at the bye table handed back.
TableOne_kk* PlayedThenSitOut(const MatchLock& held, ScoreMatch& m) {
  m.field->Set_ByeScore(held, ByeScore_Average);
  m.Entry(held, 3);
  m.Entry(held, -3);
  TableOne_kk* played = m.Session(held, 1, 0)->AddTable(held, 1, 3, -3, 0, 0, "1~2", 11);
  for (int board : {1, 2}) {
    HistoryOne_newkk* r = played->FindHistory_byBoard(board, 0);
    EXPECT_TRUE(r->Set_Result(held, Call_Pass, 0, -1, kResult_None));
    r->Set_Points0(held, board == 1 ? 6000 : 4100);
    r->Set_Points1(held, 10000 - r->Get_Points0());
  }
  return m.Session(held, 2, 0)->AddTable(held, 1, 3, 0, 0, 0, "3~4", 11);
}

TEST(EntryTotals, FixedMovementByeBoardsScoreTheEntrysAverage) {
  ScoreMatch m(11, 2);
  const MatchLock held(m.root);
  TableOne_kk* bye = PlayedThenSitOut(held, m);
  Totals(held, m);
  EXPECT_EQ(bye->FindHistory_byBoard(3, 0)->Get_Points0(), 5050);
  EXPECT_EQ(bye->FindHistory_byBoard(4, 0)->Get_Points0(), 5050);
  EXPECT_EQ(m.Entry(held, 3)->Get_Total(), 5050);
  EXPECT_EQ(m.Entry(held, 3)->Get_BoardsCounted(), 4);
  EXPECT_EQ(m.Entry(held, -3)->Get_Total(), 4950);
}

// In a fixed movement too, a sit-out table whose score the director typed counts as typed: its
// boards keep the points they hold and are not replaced by the entry's average of other rounds.
TEST(EntryTotals, FixedMovementSitOutScoreTypedCountsAsTyped) {
  ScoreMatch m(11, 2);
  const MatchLock held(m.root);
  TableOne_kk* bye = PlayedThenSitOut(held, m);
  bye->Set_ModifiedScore(held, 0, "70");
  for (int board : {3, 4}) bye->FindHistory_byBoard(board, 0)->Set_Points0(held, 7000);
  Totals(held, m);
  EXPECT_EQ(bye->FindHistory_byBoard(3, 0)->Get_Points0(), 7000);
  EXPECT_EQ(bye->FindHistory_byBoard(4, 0)->Get_Points0(), 7000);
  EXPECT_EQ(m.Entry(held, 3)->Get_Total(), 6025);  // (60 + 41 + 70 + 70) / 4, not the average's 50.50
  EXPECT_EQ(m.Entry(held, 3)->Get_BoardsCounted(), 4);
}

// An individual fixed movement with an empty seat: each of the three players scores the bye
// value written for their own seat, not their partner's.
TEST(EntryTotals, IndividualByeTableScoresEachSeatsOwnValue) {
  ScoreMatch m(71, 2);
  const MatchLock held(m.root);
  m.field->Set_ByeScore(held, 6000);
  for (int n = 1; n <= 3; ++n) m.Entry(held, n);
  // Seat "a" empty: 1 sits at "b", 2 at "c", 3 at "d".
  TableOne_kk* bye = m.Session(held, 1, 0)->AddTable(held, 1, 0, 1, 2, 3, "1~2", 71);
  Totals(held, m);
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(m.Entry(held, n)->Get_Total(), 6000);  // 2 boards of 60.00, averaged
    EXPECT_EQ(m.Entry(held, n)->Get_BoardsCounted(), 2);
  }
  EXPECT_EQ(bye->FindHistory_byBoard(1, 0)->Get_PointsC(), 6000);
}

}  // namespace

namespace {

// A bye scored as the entry's average of its other rounds, in a method that sums: the bye's
// boards add that average times their number, unrounded, and the total is rounded once. A
// complete Howell (21): pairs 1 (North-South) and 2 meet in round 1 on boards 1~3, and each sits
// out round 2 (a table of three boards with nobody against it). By hand, per method:
//   3 (percents summed): pair 1 100 + 0 + 0 = 100, average 33.333.., bye 3 x 33.333.. = 100,
//     total 200.00; pair 2 0 + 100 + 100 = 200, bye 200, total 400.00. Adding the rounded
//     33.33 and 66.67 a board gave 199.99 and 400.01.
//   9 (trick-difference points): 4 + 0 + 0 = 4, bye 4, total 8.00 (not 7.99); 0 + 4 + 4 = 8,
//     bye 8, total 16.00 (not 16.01).
//   12 (cross-IMPs): 1 + 0 + 0 = 1, bye 1, total 2.00 (not 1.99); -1 + 0 + 0, total -2.00.
// Each bye board still shows the rounded average (33.33, 1.33, 0.33): the figure of the board.
TEST(EntryTotals, AveragedByeBoardsAddUpRoundedOnce) {
  const struct {
    int method;
    int ns[3];
    int ew[3];
    int total_1, total_2, board_1;
  } cases[] = {
      {ScoringMethod_MatchPointsSection, {10000, 0, 0}, {0, 10000, 10000}, 20000, 40000, 3333},
      {ScoringMethod_TrickDifference, {400, 0, 0}, {0, 400, 400}, 800, 1600, 133},
      {ScoringMethod_CrossIMP, {100, 0, 0}, {-100, 0, 0}, 200, -200, 33},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    ScoreMatch m(MatchType_CompleteHowell, c.method);
    const MatchLock held(m.root);
    m.field->Set_ByeScore(held, ByeScore_Average);
    m.Entry(held, 1);
    m.Entry(held, 2);
    TableOne_kk* played = m.Session(held, 1, 0)->AddTable(held, 1, 1, 2, 0, 0, "1~3", MatchType_CompleteHowell);
    for (int board = 1; board <= 3; ++board) {
      HistoryOne_newkk* r = played->FindHistory_byBoard(board, 0);
      EXPECT_TRUE(r->Set_Result(held, Call_Pass, 0, -1, kResult_None));
      r->Set_Points0(held, c.ns[board - 1]);
      r->Set_Points1(held, c.ew[board - 1]);
    }
    SessionOne_kk* round2 = m.Session(held, 2, 0);
    TableOne_kk* bye_1 = round2->AddTable(held, 1, 1, 0, 0, 0, "4~6", MatchType_CompleteHowell);
    round2->AddTable(held, 2, 0, 2, 0, 0, "7~9", MatchType_CompleteHowell);
    Totals(held, m);
    EXPECT_EQ(m.Entry(held, 1)->Get_Total(), c.total_1);
    EXPECT_EQ(m.Entry(held, 2)->Get_Total(), c.total_2);
    EXPECT_EQ(m.Entry(held, 1)->Get_BoardsCounted(), 6);
    EXPECT_FALSE(m.Entry(held, 1)->Get_TotalScaled());
    EXPECT_EQ(bye_1->FindHistory_byBoard(4, 0)->Get_Points0(), c.board_1);
  }
}

// The same in a pair Swiss (31) by cross-IMPs (12), where a bye is one match: pair 1 scores
// 5, 0 and 0 IMPs in rounds 1 to 3 and sits out rounds 4 to 6. Average 5 / 3 = 1.666..; three
// byes add 5 (not 3 x 1.67 = 5.01): total 10.00. Each bye table shows 1.67.
TEST(EntryTotals, AveragedByeMatchesAddUpRoundedOnce) {
  ScoreMatch m(MatchType_PairSwiss, ScoringMethod_CrossIMP);
  const MatchLock held(m.root);
  m.field->Set_ByeScore(held, ByeScore_Average);
  for (int n = 1; n <= 4; ++n) m.Entry(held, n);
  m.ScoredTable(held, m.Session(held, 1, 0), 1, 1, 2, 500, -500);
  m.ScoredTable(held, m.Session(held, 2, 0), 1, 3, 1, 0, 0);
  m.ScoredTable(held, m.Session(held, 3, 0), 1, 1, 4, 0, 0);
  std::vector<TableOne_kk*> byes;
  for (int round = 4; round <= 6; ++round) byes.push_back(m.ScoredTable(held, m.Session(held, round, 0), 1, 1, 0, 0, 0));
  Totals(held, m);
  EXPECT_EQ(m.Entry(held, 1)->Get_Total(), 1000);
  EXPECT_EQ(m.Entry(held, 1)->Get_MatchesPlayed(), 6);
  for (const TableOne_kk* bye : byes) EXPECT_EQ(bye->Get_ScoreA(), 167);
}

}  // namespace
