// Table and match scores on a match tree; expected values worked by hand.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "core/match_types.h"
#include "match_builder.h"
#include "scoring/table_scores.h"

namespace {

using namespace scoring_test;

const char* const kScale = "20=100~50;15=49.99~10;10=9.99~-9.99;5=-10~-49.99;0=-50~-100";

void ExpectScores(const TableOne_kk* t, int home, int away, int home_raw, int away_raw) {
  EXPECT_EQ(t->Get_ScoreA(), home);
  EXPECT_EQ(t->Get_ScoreB(), away);
  EXPECT_EQ(t->Get_ImpsA(), home_raw);
  EXPECT_EQ(t->Get_ImpsB(), away_raw);
}

// Board 1 (none vulnerable): 4S= in the open room, 4S-1 in the closed room: +470, 10 IMPs.
// Board 2 (North-South vulnerable): 3NT= and 3NT+1: -30, 1 IMP to the away team.
void PlayTwoBoards(const MatchLock& held, TableOne_kk* t) {
  Play(held, t, 0, 1, Bid(4, kS), kNorth, 0);
  Play(held, t, 1, 1, Bid(4, kS), kNorth, -1);
  Play(held, t, 0, 2, Bid(3, kNT), kNorth, 0);
  Play(held, t, 1, 2, Bid(3, kNT), kNorth, 1);
}

TEST(PairTable, AverageWithCancelledBoardAndManualScore) {
  MatchBuilder m(31, 2);
  SessionOne_kk* s = m.Session(1, 0);
  TableOne_kk* t = m.Table(s, 1, 1, 2, "1~4");
  Play(m.held, t, 0, 1, Bid(4, kS), kNorth, 0);
  Play(m.held, t, 0, 2, Bid(4, kS), kNorth, 0);
  Special(m.held, t, 0, 3, 'F');
  const int points[3][2] = {{6000, 4000}, {7000, 3000}, {5000, 5000}};
  for (int b = 1; b <= 3; ++b) {
    t->FindHistory_byBoard(b, 0)->Set_Points0(m.held, points[b - 1][0]);
    t->FindHistory_byBoard(b, 0)->Set_Points1(m.held, points[b - 1][1]);
  }
  // Board 4 has no result and does not count.
  Calc_PairTableScore(m.held, *t, 2, m.field);
  ExpectScores(t, 6000, 4000, 0, 0);

  t->Set_ModifiedScore(m.held, 0, "55");
  t->Set_ModifiedScore(m.held, 1, "45");
  Calc_PairTableScore(m.held, *t, 2, m.field);
  ExpectScores(t, 5500, 4500, 0, 0);
}

// The victory points count every open-room board of the table, played or not: 7.5 IMPs over
// the 3 boards played are 14.46; with a fourth board still to play they are a margin over 4
// boards, B = 15 x sqrt 4 = 30: 10 + 10 (1 - t^(7.5 / 30)) / (1 - t) = 13.96576 -> 13.97.
TEST(PairTable, VictoryPointsOverTheOpenRoomBoards) {
  // With board 4 given but not played, the 7.5 IMPs of the three played boards are scaled to
  // the four boards given: 7.5 x 4 / 3 = 10 IMPs over 4 boards, t^(10 / (15 x sqrt 4)) = 0.618,
  // 10 + 10 x (1 - 0.618) / (1 - 0.236) = 15.00 VPs (it was 13.97 for 7.5 IMPs over 4).
  for (const auto& [boards, home, away, raw] :
       {std::tuple{"1~3", 1446, 554, 750}, std::tuple{"1~4", 1500, 500, 1000}}) {
    MatchBuilder m(31, 17);
    SessionOne_kk* s = m.Session(1, 0);
    TableOne_kk* t = m.Table(s, 1, 1, 2, boards);
    const int imps[3] = {550, 300, -100};
    for (int b = 1; b <= 3; ++b) {
      Play(m.held, t, 0, b, Bid(1, kNT), kNorth, 0);
      t->FindHistory_byBoard(b, 0)->Set_Points0(m.held, imps[b - 1]);
      t->FindHistory_byBoard(b, 0)->Set_Points1(m.held, -imps[b - 1]);
    }
    Calc_PairTableScore(m.held, *t, 17, m.field);  // 7.5 IMPs
    SCOPED_TRACE(boards);
    ExpectScores(t, home, away, raw, -raw);
  }
}

TEST(TeamTable, RoomAgainstRoomByMethod) {
  struct Case {
    int method;
    bool flat_second_board;  // 3NT= in both rooms instead of 3NT= against 3NT+1
    int home, away, home_raw, away_raw, points_lost, boards_lost;
  } cases[] = {
      {31, false, 1000, 100, 0, 0, 30, 1},
      {33, true, 1646, 354, 1000, 0, 0, 0},       // 10 IMPs over 2 boards: 16.46 to 3.54
      {34, false, 1000, 1000, 1000, 100, 30, 1},  // margins +9 and -9 are both in the 10 band
      {35, false, 200, 200, 0, 0, 30, 1},         // one board won each
  };
  for (const auto& c : cases) {
    MatchBuilder m(53, c.method);
    m.field.Set_PointsScale(MatchLock(m.field), kScale);
    SessionOne_kk* s = m.Session(1, 0);
    TableOne_kk* t = m.Table(s, 1, 1, 2, "1~2");
    PlayTwoBoards(m.held, t);
    if (c.flat_second_board) Play(m.held, t, 1, 2, Bid(3, kNT), kNorth, 0);
    m.Calculate();
    ExpectScores(t, c.home, c.away, c.home_raw, c.away_raw);
    EXPECT_EQ(t->Get_SessionCounter0(), 470) << c.method;
    EXPECT_EQ(t->Get_SessionCounter1(), c.points_lost) << c.method;
    EXPECT_EQ(t->Get_SessionCounter2(), 1) << c.method;
    EXPECT_EQ(t->Get_SessionCounter3(), c.boards_lost) << c.method;
    EXPECT_EQ(t->FindHistory_byBoard(1, 0)->Get_RoomDiff(), 470);
    EXPECT_EQ(t->MiddleData().Value(IMP_calc_MiddleData::kTotalPointsA), 470);
  }
}

TEST(TeamTable, BoardAMatchSamePointsDifferentContracts) {
  MatchBuilder m(53, 35);
  SessionOne_kk* s = m.Session(1, 0);
  TableOne_kk* t = m.Table(s, 1, 1, 2, "1");
  Play(m.held, t, 0, 1, Bid(4, kS), kNorth, 0);  // 420
  Play(m.held, t, 1, 1, Bid(4, kH), kNorth, 0);  // 420
  m.Calculate();
  ExpectScores(t, 100, 100, 0, 0);
}

TEST(TeamTable, TrickPointsCountTricksAtEveryLevel) {
  MatchBuilder m(53, 39);
  SessionOne_kk* s = m.Session(1, 0);
  TableOne_kk* t = m.Table(s, 1, 1, 2, "1~2");
  // Board 1: 4S= (10 tricks) against 2S+1 (9 tricks): home took one trick more, 3 to 1.
  Play(m.held, t, 0, 1, Bid(4, kS), kNorth, 0);
  Play(m.held, t, 1, 1, Bid(2, kS), kNorth, 1);
  // Board 2: 3NT by East making (North-South 4) against 1NT+2 by West (North-South 4): 2 to 2.
  Play(m.held, t, 0, 2, Bid(3, kNT), kEast, 0);
  Play(m.held, t, 1, 2, Bid(1, kNT), kWest, 2);
  m.Calculate();
  ExpectScores(t, 500, 300, 0, 0);
  EXPECT_EQ(t->FindHistory_byBoard(1, 0)->Get_Points0(), 300);
  EXPECT_EQ(t->FindHistory_byBoard(2, 0)->Get_Points1(), 200);
}

// Trick points are scored as never vulnerable, and so are the total points of the match.
// Board 3 (East-West vulnerable): 4S by East made in the open room (North-South 3 tricks,
// -420 not vulnerable, not -620) and one down in the closed room (4 tricks, +50, not +100):
// home one trick fewer, 1 to 3; the board is lost by 420 + 50 = 470 points.
TEST(TeamTable, TrickPointsCountTotalPointsNotVulnerable) {
  MatchBuilder m(53, 39);
  SessionOne_kk* s = m.Session(1, 0);
  TableOne_kk* t = m.Table(s, 1, 1, 2, "3");
  Play(m.held, t, 0, 3, Bid(4, kS), kEast, 0);
  Play(m.held, t, 1, 3, Bid(4, kS), kEast, -1);
  m.Calculate();
  ExpectScores(t, 100, 300, 0, 0);
  EXPECT_EQ(t->FindHistory_byBoard(3, 0)->Get_DupScore(), -420);
  EXPECT_EQ(t->FindHistory_byBoard(3, 1)->Get_DupScore(), 50);
  EXPECT_EQ(t->Get_SessionCounter0(), 0);    // points won
  EXPECT_EQ(t->Get_SessionCounter1(), 470);  // points lost
  EXPECT_EQ(t->Get_SessionCounter3(), 1);    // boards lost
}

// A field ranked across the field scores every section's matches, even when one is named.
TEST(TeamMatchRounds, AcrossTheFieldScoresEverySection) {
  for (bool across : {false, true}) {
    MatchBuilder m(51, 31);
    m.field.Set_AcrossField(MatchLock(m.field), across);
    GroupOne_kk* b = m.AddSection(2, "B");
    TableOne_kk* ta = m.Table(m.Session(1, 0), 1, 1, 2, "1~2");
    TableOne_kk* tb = m.Table(m.Session(1, 0, b), 1, 1, 2, "1~2");
    PlayTwoBoards(m.held, ta);
    PlayTwoBoards(m.held, tb);
    m.Calculate(nullptr, 2);  // only section B named
    ExpectScores(tb, 1000, 100, 0, 0);
    if (across)
      ExpectScores(ta, 1000, 100, 0, 0);
    else
      ExpectScores(ta, 0, 0, 0, 0);
  }
}

TEST(TeamTable, AdjustmentsOfBothRoomsAndTheirTexts) {
  MatchBuilder m(53, 31);
  SessionOne_kk* s = m.Session(1, 0);
  TableOne_kk* t = m.Table(s, 1, 1, 2, "1");
  Play(m.held, t, 0, 1, Bid(4, kS), kNorth, 0)->Set_Adjust(m.held, 0, "1.5");
  Play(m.held, t, 1, 1, Bid(4, kS), kNorth, -1)->Set_Adjust(m.held, 0, "-2");
  m.Calculate();
  const HistoryOne_newkk* r = t->FindHistory_byBoard(1, 0);
  EXPECT_EQ(r->Get_Points0(), 1150);  // 10 IMPs + 1.5
  EXPECT_EQ(r->Get_Points1(), -200);  // the closed room's North-South is the away team
  EXPECT_EQ(r->Get_SideText0(), "10(+1.5)");
  EXPECT_EQ(r->Get_SideText1(), "(-2)");
  ExpectScores(t, 1150, -200, 0, 0);

  // A 0 given to a side is shown as the side's adjustment; the side given nothing shows none.
  Play(m.held, t, 0, 1, Bid(4, kS), kNorth, 0)->Set_Adjust(m.held, 1, "0");
  t->FindHistory_byBoard(1, 1)->Set_Adjust(m.held, 0, "");
  m.Calculate();
  EXPECT_EQ(r->Get_SideText0(), "10");
  EXPECT_EQ(r->Get_SideText1(), "(0)");
  ExpectScores(t, 1000, 0, 0, 0);
}

TEST(TeamTable, BoardsPlayedInOneRoomOnlyAreLeftOut) {
  MatchBuilder m(53, 31);
  SessionOne_kk* s = m.Session(1, 0);
  TableOne_kk* t = m.Table(s, 1, 1, 2, "1~2");
  Play(m.held, t, 0, 1, Bid(4, kS), kNorth, 0);
  Play(m.held, t, 0, 2, Bid(4, kS), kNorth, 0);
  Special(m.held, t, 1, 2, 'G');
  m.Calculate();
  ExpectScores(t, 0, 0, 0, 0);
  EXPECT_EQ(t->Get_SessionCounter0(), 0);
}

TEST(TeamMatchRounds, SessionsWithTeamsChangingSeatsAddUpOnTheRightSide) {
  MatchBuilder m(53, 31);
  SessionOne_kk* s1 = m.Session(1, 1);
  TableOne_kk* first = m.Table(s1, 1, 1, 2, "1~2");
  PlayTwoBoards(m.held, first);  // team 1 home: 10 to 1
  SessionOne_kk* s2 = m.Session(1, 2);
  TableOne_kk* second = m.Table(s2, 1, 2, 1, "3");
  // Board 3 (East-West vulnerable): 4H= by North against 4H-2: +520, 11 IMPs to team 2.
  Play(m.held, second, 0, 3, Bid(4, kH), kNorth, 0);
  Play(m.held, second, 1, 3, Bid(4, kH), kNorth, -2);
  m.Calculate();
  ExpectScores(first, 1000, 100, 0, 0);
  // Team 2 at home now: 1 + 11 = 12 against 10.
  ExpectScores(second, 1200, 1000, 0, 0);
  EXPECT_EQ(second->Get_SessionResultA(), 1100);
  EXPECT_EQ(second->Get_SessionResultB(), 0);
  const IMP_calc_MiddleData& run = second->MiddleData();
  EXPECT_EQ(run.Value(0), 2);
  EXPECT_EQ(run.Value(1), 1);
  EXPECT_EQ(run.Value(2), 3);
  EXPECT_EQ(run.Value(IMP_calc_MiddleData::kTotalPointsA), 550);
  EXPECT_EQ(run.Value(IMP_calc_MiddleData::kTotalPointsB), 470);
  EXPECT_EQ(run.Value(IMP_calc_MiddleData::kBoardsWonA), 2);
  EXPECT_EQ(run.Value(IMP_calc_MiddleData::kBoardsWonB), 1);

  // A recompute for the one table reaches the same figures.
  second->Set_ScoreA(m.held, 0);
  m.Calculate(second);
  ExpectScores(second, 1200, 1000, 0, 0);
}

TEST(TeamMatchRounds, ATableRecomputesOnlyItsOwnPairing) {
  MatchBuilder m(51, 31);
  SessionOne_kk* s1 = m.Session(1, 0);
  TableOne_kk* mine = m.Table(s1, 1, 1, 2, "1~2");
  TableOne_kk* other = m.Table(s1, 2, 3, 4, "1~2");
  SessionOne_kk* s2 = m.Session(2, 0);
  TableOne_kk* later = m.Table(s2, 1, 1, 3, "1~2");
  PlayTwoBoards(m.held, mine);
  PlayTwoBoards(m.held, other);
  PlayTwoBoards(m.held, later);
  other->Set_ScoreA(m.held, 777);
  later->Set_ScoreA(m.held, 777);
  m.Calculate(mine);
  ExpectScores(mine, 1000, 100, 0, 0);
  EXPECT_EQ(other->Get_ScoreA(), 777);
  EXPECT_EQ(later->Get_ScoreA(), 777);
  m.Calculate();
  EXPECT_EQ(other->Get_ScoreA(), 1000);
  EXPECT_EQ(later->Get_ScoreA(), 1000);
}

TEST(TeamMatchRounds, LatestSessionWithoutResultsScoresNothing) {
  MatchBuilder m(53, 33);
  SessionOne_kk* s1 = m.Session(1, 0);
  TableOne_kk* played = m.Table(s1, 1, 1, 2, "1~2");
  PlayTwoBoards(m.held, played);
  SessionOne_kk* s2 = m.Session(2, 0);
  TableOne_kk* next = m.Table(s2, 1, 1, 3, "1~2");
  m.Calculate();
  ExpectScores(next, 0, 0, 0, 0);  // not the 10 to 10 of a drawn match
  EXPECT_GT(played->Get_ScoreA(), 1000);

  Play(m.held, next, 0, 1, Bid(4, kS), kNorth, 0);
  m.Calculate();
  ExpectScores(next, 1000, 1000, 0, 0);  // one board entered: a drawn match so far
}

TEST(TeamMatchRounds, KnockoutCarryOverAndPenalty) {
  MatchBuilder m(55, 31);
  SessionOne_kk* s1 = m.Session(1, 1);
  TableOne_kk* t1 = m.Table(s1, 1, 1, 2, "1~2");
  t1->Set_Carry(m.held, 550, 0);
  t1->Set_Penalty(m.held, 0, 300);
  m.Calculate();
  ExpectScores(t1, 550, -300, 0, 0);  // shown before any result

  PlayTwoBoards(m.held, t1);
  SessionOne_kk* s2 = m.Session(1, 2);
  TableOne_kk* t2 = m.Table(s2, 1, 2, 1, "3");
  t2->Set_Penalty(m.held, -100, 0);  // stored sign does not matter
  m.Calculate();
  ExpectScores(t1, 1550, -200, 0, 0);
  // Session 2, team 2 at home: 1 IMP - 3 - 1 penalty; team 1: 10 + 5.5 carry-over.
  ExpectScores(t2, -300, 1550, 0, 0);
  // A carry-over stored with a minus sign still raises the score by its size.
  t1->Set_Carry(m.held, -550, 0);
  m.Calculate();
  ExpectScores(t1, 1550, -200, 0, 0);
  ExpectScores(t2, -300, 1550, 0, 0);
}

TEST(TeamMatchRounds, ManualScoreAndByeTable) {
  MatchBuilder m(51, 33);
  SessionOne_kk* s = m.Session(1, 0);
  TableOne_kk* t = m.Table(s, 1, 1, 2, "1~2");
  PlayTwoBoards(m.held, t);
  t->Set_ModifiedScore(m.held, 0, "18");
  t->Set_ModifiedScore(m.held, 1, "2");
  TableOne_kk* bye = m.Table(s, 2, 3, 0, "1~2");
  Play(m.held, bye, 0, 1, Bid(4, kS), kNorth, 0);
  m.Calculate();
  ExpectScores(t, 1800, 200, 0, 0);
  ExpectScores(bye, 0, 0, 0, 0);
}

TEST(TeamMatchRounds, SectionPointsOfTheTwoMargins) {
  MatchBuilder m(53, 34);
  m.field.Set_PointsScale(MatchLock(m.field), kScale);
  SessionOne_kk* s = m.Session(1, 0);
  TableOne_kk* t = m.Table(s, 1, 1, 2, "1~3");
  PlayTwoBoards(m.held, t);
  // Board 3 (East-West vulnerable): 2S+1 by North against 2S-1: +190, 5 IMPs, 15 to 1;
  // the scale gives 15 for +14 and 5 for -14.
  Play(m.held, t, 0, 3, Bid(2, kS), kNorth, 1);
  Play(m.held, t, 1, 3, Bid(2, kS), kNorth, -1);
  m.Calculate();
  ExpectScores(t, 1500, 500, 1500, 100);
}

TEST(TeamType59, TableAgainstItsPartnerTable) {
  MatchBuilder m(59, 31);
  SessionOne_kk* s = m.Session(1, 0);
  TableOne_kk* t1 = m.Table(s, 1, 3, 5, "1~2");
  TableOne_kk* t4 = m.Table(s, 4, 5, 3, "1~2");
  TableOne_kk* lonely = m.Table(s, 2, 6, 7, "1");
  lonely->Set_ScoreA(m.held, 777);
  Play(m.held, t1, 0, 1, Bid(4, kS), kNorth, 0);
  Play(m.held, t4, 0, 1, Bid(4, kS), kNorth, -1);
  Play(m.held, t1, 0, 2, Bid(3, kNT), kNorth, 0);
  Play(m.held, t4, 0, 2, Bid(3, kNT), kNorth, 1);
  t4->Set_ScoreA(m.held, 555);
  m.Calculate();
  ExpectScores(t1, 1000, 100, 0, 0);
  ExpectScores(t4, 0, 0, 0, 0);
  EXPECT_EQ(lonely->Get_ScoreA(), 777);  // no partner: left unchanged
}

// Where the field's scale is read: the same evening scored with two scales that differ only in
// the top award (2 or 3 section points) changes the totals exactly where
// MatchType_UsesPointsScale says the movement uses it, so the field dialog can refuse a scale
// that would change nothing. Pairs: tables 1 (1 v 2) and 2 (3 v 4) on boards 1~2, 4S N = +420
// against 4S N +1 +450 (-1 IMP for pair 1) and 3NT N = +600 against 3NT N -1 -100 (+12): pair
// 1 11 IMPs, above 5, so 2 or 3 points where the scale is read and 11 where the boards are
// summed (a fixed movement). Teams (34): 4S N = in the open room, one down in the closed room,
// +470 = 10 IMPs for home, 2 or 3 points.
TEST(PointsScale, IsReadExactlyWhereTheMovementUsesIt) {
  const struct {
    int type;
    int method;
    int total_a, total_b;  // pair or team 1 with the top award 2, then 3; hundredths
  } cases[] = {
      {MatchType_PairSwiss, ScoringMethod_IMPSection, 200, 300},
      {MatchType_MitchellSameBoards, ScoringMethod_IMPSection, 200, 300},
      {MatchType_HowellSameBoards, ScoringMethod_IMPSection, 200, 300},
      {MatchType_Mitchell, ScoringMethod_IMPSection, 1100, 1100},
      {MatchType_CompleteHowell, ScoringMethod_IMPSection, 1100, 1100},
      {MatchType_PairCommunication, ScoringMethod_IMPSection, 1100, 1100},
      {MatchType_TeamSwiss, ScoringMethod_TeamSection, 200, 300},
      {MatchType_TeamRoundRobin, ScoringMethod_TeamSection, 200, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.method));
    int totals[2] = {0, 0};
    const char* scales[2] = {"2=5~1000;1=4.99~-4.99;0=-5~-1000", "3=5~1000;1=4.99~-4.99;0=-5~-1000"};
    for (int i = 0; i < 2; ++i) {
      MatchBuilder m(c.type, c.method);
      m.field.Set_PointsScale(m.held, scales[i]);
      for (int n = 1; n <= 4; ++n) m.group->SignupList(m.held).AddEntry(m.held, n);
      SessionOne_kk* s = m.Session(1, 0);
      TableOne_kk* t1 = m.Table(s, 1, 1, 2, "1~2");
      if (MatchType_IsTeam(c.type)) {
        Play(m.held, t1, 0, 1, Bid(4, kS), kNorth, 0);
        Play(m.held, t1, 1, 1, Bid(4, kS), kNorth, -1);
        Play(m.held, t1, 0, 2, Bid(3, kNT), kNorth, 0);
        Play(m.held, t1, 1, 2, Bid(3, kNT), kNorth, 0);
      } else {
        TableOne_kk* t2 = m.Table(s, 2, 3, 4, "1~2");
        Play(m.held, t1, 0, 1, Bid(4, kS), kNorth, 0);
        Play(m.held, t2, 0, 1, Bid(4, kS), kNorth, 1);
        Play(m.held, t1, 0, 2, Bid(3, kNT), kNorth, 0);
        Play(m.held, t2, 0, 2, Bid(3, kNT), kNorth, -1);
      }
      m.Calculate();
      totals[i] = m.group->SignupList().FindEntry(1)->Get_Total();
    }
    EXPECT_EQ(totals[0], c.total_a);
    EXPECT_EQ(totals[1], c.total_b);
    EXPECT_EQ(MatchType_UsesPointsScale(c.type, c.method), totals[0] != totals[1]);
  }
}

}  // namespace
