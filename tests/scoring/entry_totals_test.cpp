// Entry totals over the rounds of a section: team sums and quotients, byes, the round limit
// and the board averages of fixed movements.
#include <gtest/gtest.h>

#include "core/bridge_auction.h"
#include "scoring/entry_totals.h"
#include "score_match.h"

namespace {

void Totals(ScoreMatch& m, int round_limit = 0) {
  GroupOne_Calc_Totals(*m.group, m.field->Get_ByeScore(), m.field->Get_ByeImpScore(), round_limit);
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
  for (int n = 1; n <= 4; ++n) m.Entry(n);
  SessionOne_kk* r1 = m.Session(1, 0);
  m.ScoredTable(r1, 1, 1, 2, 1500, 500, 4500, 0);
  m.ScoredTable(r1, 2, 3, 4, 1000, 1000, 1000, 1000);
  SessionOne_kk* r2 = m.Session(2, 0);
  m.ScoredTable(r2, 1, 3, 1, 800, 1200, 2000, 3000);
  m.ScoredTable(r2, 2, 2, 4, 1000, 1000, 0, 0);
  Totals(m);

  struct Expect {
    int number, total, second, third, won, tied, lost;
  };
  for (const Expect& e : {Expect{1, 2700, 7500, 375, 2, 0, 0}, Expect{2, 1500, 0, 0, 0, 1, 1},
                          Expect{3, 1800, 3000, 75, 0, 1, 1}, Expect{4, 2000, 1000, 100, 0, 2, 0}}) {
    const SignupOne_kk* entry = m.Entry(e.number);
    SCOPED_TRACE(e.number);
    EXPECT_EQ(entry->total, e.total);
    EXPECT_EQ(entry->second_total, e.second);
    EXPECT_EQ(entry->third_value, e.third);
    EXPECT_EQ(entry->Get_MatchesWon(), e.won);
    EXPECT_EQ(entry->Get_MatchesTied(), e.tied);
    EXPECT_EQ(entry->Get_MatchesLost(), e.lost);
    EXPECT_EQ(entry->Get_MatchesPlayed(), 2);
    EXPECT_EQ(entry->Get_BoardsCounted(), 0);
  }
}

TEST(EntryTotals, TotalPointsComeFromBothRooms) {
  ScoreMatch m(51, 31);
  m.Entry(1);
  m.Entry(2);
  TableOne_kk* t = m.Session(1, 0)->AddTable(1, 1, 2, 0, 0, "1~2", 51);
  t->FindHistory_byBoard(1, 0)->Set_DupScore(620);
  t->FindHistory_byBoard(2, 0)->Set_DupScore(-100);
  t->FindHistory_byBoard(1, 1)->Set_DupScore(-620);
  t->FindHistory_byBoard(2, 1)->Set_DupScore(200);
  Totals(m);
  EXPECT_EQ(m.Entry(1)->Get_PointsFor(), 1240);
  EXPECT_EQ(m.Entry(1)->Get_PointsAgainst(), 300);
  EXPECT_EQ(m.Entry(2)->Get_PointsFor(), 300);
  EXPECT_EQ(m.Entry(2)->Get_PointsAgainst(), 1240);
}

// Team American Whist: the match of teams 3 and 5 is carried by the table with the lower
// home number; the partner table (5 against 3) adds its total points but no second match.
TEST(EntryTotals, AmericanWhistPartnerTableAddsNoSecondMatch) {
  ScoreMatch m(59, 33);
  m.Entry(3);
  m.Entry(5);
  SessionOne_kk* s = m.Session(1, 0);
  TableOne_kk* t = s->AddTable(1, 3, 5, 0, 0, "1", 59);
  TableOne_kk* p = s->AddTable(2, 5, 3, 0, 0, "1", 59);
  t->score_a = 1500, t->score_b = 500, t->imps_a = 3000, t->imps_b = 1000;
  t->FindHistory_byBoard(1, 0)->Set_DupScore(420);  // team 3 North-South
  p->FindHistory_byBoard(1, 0)->Set_DupScore(100);  // team 5 North-South
  Totals(m);
  struct Expect {
    int number, total, second, third, won, lost, points_for, points_against;
  };
  for (const Expect& e : {Expect{3, 1500, 3000, 300, 1, 0, 420, 100}, Expect{5, 500, 1000, 33, 0, 1, 100, 420}}) {
    SCOPED_TRACE(e.number);
    const SignupOne_kk* entry = m.Entry(e.number);
    EXPECT_EQ(entry->total, e.total);
    EXPECT_EQ(entry->second_total, e.second);
    EXPECT_EQ(entry->third_value, e.third);  // 30 / 10 and 10 / 30 IMPs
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
  for (int n = 1; n <= 3; ++n) m.Entry(n);
  SessionOne_kk* r1 = m.Session(1, 0);
  m.ScoredTable(r1, 1, 1, 2, 1500, 500);
  return m.ScoredTable(r1, 2, 3, 0, 0, 0);
}

TEST(EntryTotals, ByeTableScoresTheFixedByeScoreAsAWin) {
  ScoreMatch m(51, 33);
  const MatchLock held(m.root);
  TableOne_kk* bye = ByeRound(held, m);
  Totals(m);
  EXPECT_EQ(bye->score_a, 1200);
  EXPECT_EQ(m.Entry(3)->total, 1200);
  EXPECT_EQ(m.Entry(3)->Get_MatchesWon(), 1);
  EXPECT_EQ(m.Entry(3)->Get_MatchesPlayed(), 1);

  // A typed score stays as the director gave it.
  bye->score_a = 700;
  bye->Set_ModifiedScore(0, "7");
  Totals(m);
  EXPECT_EQ(m.Entry(3)->total, 700);

  // Without a bye score the bye table is not counted at all.
  bye->Set_ModifiedScore(0, "");
  bye->score_a = 0;
  m.field->Set_ByeScore(held, ByeScore_None);
  Totals(m);
  EXPECT_EQ(m.Entry(3)->total, 0);
  EXPECT_EQ(m.Entry(3)->Get_MatchesPlayed(), 0);
}

// Knockout and American Whist events give no bye score, whatever the field's bye setting.
TEST(EntryTotals, KnockoutAndAmericanWhistByeTablesScoreNothing) {
  for (int match_type : {55, 59}) {
    ScoreMatch m(match_type, 31);
    const MatchLock held(m.root);
    TableOne_kk* bye = ByeRound(held, m);
    Totals(m);
    EXPECT_EQ(bye->score_a, 0) << match_type;
    EXPECT_EQ(m.Entry(3)->total, 0) << match_type;
    EXPECT_EQ(m.Entry(3)->Get_MatchesWon(), 0) << match_type;
  }
}

TEST(EntryTotals, ByeAverageTakesTheEntrysOtherRoundsAndIsStable) {
  ScoreMatch m(51, 33);
  m.field->Set_ByeScore(MatchLock(*m.field), ByeScore_Average);
  m.Entry(5);
  m.Entry(6);
  m.ScoredTable(m.Session(1, 0), 1, 5, 6, 1500, 500, 3000, 1000);
  m.ScoredTable(m.Session(2, 0), 1, 0, 5, 0, 0);  // entry 5 away at the bye
  m.ScoredTable(m.Session(3, 0), 1, 6, 5, 1000, 1000, 2000, 2000);
  // A split round: only its latest session counts for the average.
  m.ScoredTable(m.Session(3, 1), 1, 6, 5, 900, 1100, 2000, 2500);
  EXPECT_EQ(GroupOne_Average_OtherRounds(*m.group, 5, 51, 0), 1300);
  EXPECT_EQ(GroupOne_Average_OtherRounds(*m.group, 5, 51, 1), 2750);
  Totals(m);
  EXPECT_EQ(m.Entry(5)->total, 1500 + 1300 + 1100);
  EXPECT_EQ(m.Entry(5)->second_total, 3000 + 2750 + 2500);  // VP method: the raw average too
  Totals(m);
  EXPECT_EQ(m.Entry(5)->total, 3900);
  EXPECT_EQ(m.Entry(6)->total, 500 + 900);
}

TEST(EntryTotals, RoundLimitTakesTheLatestSessionOfEachRoundWithinIt) {
  ScoreMatch m(51, 31);
  m.Entry(1);
  m.Entry(2);
  const int running[][3] = {{1, 0, 300}, {1, 1, 1100}, {2, 0, 200}, {2, 1, 900}, {2, 2, 1700}};
  for (const auto& r : running) m.ScoredTable(m.Session(r[0], r[1]), 1, 1, 2, r[2], 0);
  const int cases[][2] = {{0, 2800}, {-1, 2800}, {21, 2000}, {10, 300}, {19, 1100}, {30, 2800}};
  for (const auto& c : cases) {
    Totals(m, c[0]);
    EXPECT_EQ(m.Entry(1)->total, c[1]) << "limit " << c[0];
  }
}

TEST(EntryTotals, FixedMovementAveragesTheCountedBoards) {
  ScoreMatch m(11, 2);
  const MatchLock held(m.root);
  for (int n : {1, 2, 3, -1, -2}) m.Entry(n);
  auto board = [](TableOne_kk* t, int number, int ns, int ew, int code) {
    HistoryOne_newkk* r = t->FindHistory_byBoard(number, 0);
    if (code) {
      EXPECT_TRUE(r->Set_Result(code, 0, -1, kResult_None));
    }
    r->Set_Points0(ns);
    r->Set_Points1(ew);
  };
  SessionOne_kk* s1 = m.Session(1, 0);
  TableOne_kk* t1 = s1->AddTable(1, 1, -1, 0, 0, "1~2", 11);
  board(t1, 1, 7000, 3000, Call_Pass);
  board(t1, 2, 5000, 5000, Call_Pass);
  TableOne_kk* t2 = s1->AddTable(2, 2, -2, 0, 0, "1~2", 11);
  board(t2, 1, 3000, 7000, Call_Pass);
  board(t2, 2, 4000, 6000, Call_Cancelled);  // a cancelled board counts with its adjustment
  TableOne_kk* t3 = s1->AddTable(3, 3, 0, 0, 0, "1~2", 11);
  board(t3, 1, 6000, 0, Call_Pass);
  SessionOne_kk* s2 = m.Session(2, 0);
  TableOne_kk* t4 = s2->AddTable(1, 1, -2, 0, 0, "3~4", 11);
  board(t4, 3, 6000, 4000, Call_Pass);
  board(t4, 4, 9000, 1000, 0);  // not played yet
  Totals(m);

  EXPECT_EQ(m.Entry(1)->total, 6000);
  EXPECT_EQ(m.Entry(1)->Get_BoardsCounted(), 3);
  EXPECT_EQ(m.Entry(1)->Get_MatchesPlayed(), 2);
  EXPECT_EQ(m.Entry(-1)->total, 4000);
  EXPECT_EQ(m.Entry(2)->total, 3500);
  EXPECT_EQ(m.Entry(-2)->total, 5667);
  EXPECT_EQ(m.Entry(-2)->Get_MatchesWon() + m.Entry(-2)->Get_MatchesLost(), 0);
  // The incomplete table counts a round but no board without a bye score.
  EXPECT_EQ(m.Entry(3)->total, 0);
  EXPECT_EQ(m.Entry(3)->Get_MatchesPlayed(), 1);
}

TEST(EntryTotals, RoundByRoundMatchPointsAverageOverRounds) {
  ScoreMatch m(31, 2);
  m.Entry(1);
  m.Entry(2);
  m.ScoredTable(m.Session(1, 0), 1, 1, 2, 6000, 4000);
  m.ScoredTable(m.Session(2, 0), 1, 2, 1, 5000, 5000);
  Totals(m);
  EXPECT_EQ(m.Entry(1)->total, 5500);
  EXPECT_EQ(m.Entry(2)->total, 4500);
}

TEST(EntryTotals, SectionPointsMethodAveragesTheRawScorePerRound) {
  ScoreMatch m(31, 3);
  m.Entry(1);
  m.Entry(2);
  m.ScoredTable(m.Session(1, 0), 1, 1, 2, 200, 0, 6000, 4000);
  m.ScoredTable(m.Session(2, 0), 1, 2, 1, 100, 100, 5000, 5000);
  Totals(m);
  EXPECT_EQ(m.Entry(1)->total, 300);
  EXPECT_EQ(m.Entry(1)->second_total, 5500);
  EXPECT_EQ(m.Entry(2)->second_total, 4500);
}

}  // namespace

namespace {

TEST(EntryTotals, FixedMovementByeBoardsScoreTheEntrysAverage) {
  ScoreMatch m(11, 2);
  const MatchLock held(m.root);
  m.field->Set_ByeScore(held, ByeScore_Average);
  m.Entry(3);
  m.Entry(-3);
  TableOne_kk* played = m.Session(1, 0)->AddTable(1, 3, -3, 0, 0, "1~2", 11);
  for (int board : {1, 2}) {
    HistoryOne_newkk* r = played->FindHistory_byBoard(board, 0);
    EXPECT_TRUE(r->Set_Result(Call_Pass, 0, -1, kResult_None));
    r->Set_Points0(board == 1 ? 6000 : 4100);
    r->Set_Points1(10000 - r->Get_Points0());
  }
  TableOne_kk* bye = m.Session(2, 0)->AddTable(1, 3, 0, 0, 0, "3~4", 11);
  Totals(m);
  EXPECT_EQ(bye->FindHistory_byBoard(3, 0)->Get_Points0(), 5050);
  EXPECT_EQ(bye->FindHistory_byBoard(4, 0)->Get_Points0(), 5050);
  EXPECT_EQ(m.Entry(3)->total, 5050);
  EXPECT_EQ(m.Entry(3)->Get_BoardsCounted(), 4);
  EXPECT_EQ(m.Entry(-3)->total, 4950);
}

// An individual fixed movement with an empty seat: each of the three players scores the bye
// value written for their own seat, not their partner's.
TEST(EntryTotals, IndividualByeTableScoresEachSeatsOwnValue) {
  ScoreMatch m(71, 2);
  m.field->Set_ByeScore(MatchLock(*m.field), 6000);
  for (int n = 1; n <= 3; ++n) m.Entry(n);
  // Seat "a" empty: 1 sits at "b", 2 at "c", 3 at "d".
  TableOne_kk* bye = m.Session(1, 0)->AddTable(1, 0, 1, 2, 3, "1~2", 71);
  Totals(m);
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(m.Entry(n)->total, 6000);  // 2 boards of 60.00, averaged
    EXPECT_EQ(m.Entry(n)->Get_BoardsCounted(), 2);
  }
  EXPECT_EQ(bye->FindHistory_byBoard(1, 0)->Get_PointsC(), 6000);
}

}  // namespace
