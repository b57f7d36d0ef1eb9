// Board scores of pair events on a match tree; expected values worked by hand.
#include <gtest/gtest.h>

#include <vector>

#include "match_builder.h"
#include "scoring/board_scores.h"

namespace {

using namespace scoring_test;

struct Expect {
  int table;
  int ns;  // hundredths
  int ew;
};

void CheckBoard(SessionOne_kk* session, int board, const std::vector<Expect>& expected) {
  for (const auto& e : expected) {
    const HistoryOne_newkk* r = session->GetTable(e.table)->FindHistory_byBoard(board, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Get_Points0(), e.ns) << "board " << board << " table " << e.table;
    EXPECT_EQ(r->Get_Points1(), e.ew) << "board " << board << " table " << e.table;
  }
}

class MitchellBoards : public ::testing::Test {
 protected:
  MitchellBoards() : m(15, 2) {
    s = m.Session(1, 0);
    for (int t = 1; t <= 5; ++t) m.Table(s, t, t, -t, "1~3");
    unseated = m.Table(s, 6, 7, 0, "4");
  }
  MatchBuilder m;
  SessionOne_kk* s;
  TableOne_kk* unseated;
  TableOne_kk* T(int n) { return s->GetTable(n); }
};

TEST_F(MitchellBoards, MatchPointsScalingCancelledAndAdjustments) {
  // Board 1, none vulnerable: 420, 450, 420, -50, 170 - a full board (N = 5).
  Play(m.held, T(1), 0, 1, Bid(4, kS), kNorth, 0);
  Play(m.held, T(2), 0, 1, Bid(4, kS), kNorth, 1);
  Play(m.held, T(3), 0, 1, Bid(4, kS), kSouth, 0)->Set_Adjust(m.held, 1, "-1.5");
  Play(m.held, T(4), 0, 1, Bid(4, kS), kNorth, -1);
  Play(m.held, T(5), 0, 1, Bid(3, kS), kNorth, 1);
  // Board 2, North-South vulnerable: 600, 630, -100 and two tables without a result:
  // n = 3 of N = 5, so m' = m + (m + 1) x 2 / 4 out of 8.
  Play(m.held, T(1), 0, 2, Bid(3, kNT), kNorth, 0);
  Play(m.held, T(2), 0, 2, Bid(3, kNT), kNorth, 1);
  Play(m.held, T(3), 0, 2, Bid(3, kNT), kNorth, -1);
  // Board 3: passed out (0) enters, the cancelled board scores only its adjustment,
  // 4H= by East vulnerable (-620), 1NT-1 by North (-50).
  Special(m.held, T(1), 0, 3, 'C');
  HistoryOne_newkk* cancelled = Special(m.held, T(2), 0, 3, 'F');
  cancelled->Set_Adjust(m.held, 0, "50");
  cancelled->Set_Adjust(m.held, 1, "50");
  Play(m.held, T(3), 0, 3, Bid(4, kH), kEast, 0);
  Play(m.held, T(4), 0, 3, Bid(1, kNT), kNorth, -1);
  // Board 4 is played only at a table without an East-West pair: left as it was.
  Play(m.held, unseated, 0, 4, Bid(4, kS), kNorth, 0)->Set_Points0(m.held, 1234);

  m.Calculate();

  CheckBoard(s, 1, {{1, 6250, 3750}, {2, 10000, 0}, {3, 6250, 3600}, {4, 0, 10000}, {5, 2500, 7500}});
  CheckBoard(s, 2, {{1, 4375, 5625}, {2, 8125, 1875}, {3, 625, 9375}, {4, 0, 0}, {5, 0, 0}});
  CheckBoard(s, 3, {{1, 8125, 1875}, {2, 5000, 5000}, {3, 625, 9375}, {4, 4375, 5625}, {5, 0, 0}});
  EXPECT_EQ(T(1)->FindHistory_byBoard(2, 0)->Get_DupScore(), 600);
  EXPECT_EQ(T(3)->FindHistory_byBoard(3, 0)->Get_DupScore(), -620);
  EXPECT_EQ(unseated->FindHistory_byBoard(4, 0)->Get_Points0(), 1234);
}

TEST(BoardScores, NeubergForTenTablesWithThreeResults) {
  MatchBuilder m(15, 2);
  SessionOne_kk* s = m.Session(1, 0);
  for (int t = 1; t <= 10; ++t) m.Table(s, t, t, -t, "1");
  Play(m.held, s->GetTable(1), 0, 1, Bid(3, kNT), kNorth, 1);   // 430
  Play(m.held, s->GetTable(2), 0, 1, Bid(3, kNT), kNorth, 0);   // 400
  Play(m.held, s->GetTable(3), 0, 1, Bid(3, kNT), kNorth, -1);  // -50
  m.Calculate();
  // m' = m x 10 / 3 + 7 / 3 out of 18.
  CheckBoard(s, 1, {{1, 8704, 1296}, {2, 5000, 5000}, {3, 1296, 8704}, {4, 0, 0}, {10, 0, 0}});
}

TEST(BoardScores, IndividualBoardMaximumCountsOnlyFullTables) {
  MatchBuilder m(73, 2);
  SessionOne_kk* s = m.Session(1, 0);
  for (int t = 1; t <= 3; ++t) s->AddTable(MatchLock(*s), t, 4 * t - 3, 4 * t - 2, 4 * t - 1, 4 * t, "1", 73);
  s->AddTable(MatchLock(*s), 4, 13, 14, 15, 0, "1", 73);        // a seat empty: its board does not raise N
  Play(m.held, s->GetTable(1), 0, 1, Bid(3, kNT), kNorth, 1);   // 430
  Play(m.held, s->GetTable(2), 0, 1, Bid(3, kNT), kNorth, 0);   // 400
  Play(m.held, s->GetTable(3), 0, 1, Bid(3, kNT), kNorth, -1);  // -50
  m.Calculate();
  // N = 3, so no scaling (with N = 4 the top would be 94.44).
  CheckBoard(s, 1, {{1, 10000, 0}, {2, 5000, 5000}, {3, 0, 10000}, {4, 0, 0}});
}

TEST(BoardScores, ButlerImpsAgainstTheDatum) {
  MatchBuilder m(15, 11);
  SessionOne_kk* s = m.Session(1, 0);
  for (int t = 1; t <= 4; ++t) m.Table(s, t, t, -t, "1");
  Play(m.held, s->GetTable(1), 0, 1, Bid(3, kNT), kNorth, 0);  // 400
  Play(m.held, s->GetTable(2), 0, 1, Bid(4, kS), kNorth, 0);   // 420
  Play(m.held, s->GetTable(3), 0, 1, Bid(4, kS), kNorth, 1);   // 450
  Play(m.held, s->GetTable(4), 0, 1, Bid(3, kNT), kNorth, 3);  // 490
  m.Calculate();
  // Datum 1760 / 4 = 440: -40, -20, +10, +50 points.
  CheckBoard(s, 1, {{1, -100, 100}, {2, -100, 100}, {3, 0, 0}, {4, 200, -200}});
}

// The per-board maximum cuts a swing; a stored maximum outside 10..24 (0 when a file has
// none) counts as 15, so a board never scores 0 IMPs for want of the setting.
TEST(BoardScores, ButlerImpsKeepToTheBoardMaximum) {
  const std::pair<int, int> cases[] = {{10, 1000}, {15, 1300}, {0, 1300}, {9, 1300}, {25, 1300}, {24, 1300}};
  for (const auto& [limit, top] : cases) {
    MatchBuilder m(15, 11);
    m.settings.Set_PairImpMaxPerBoard(limit);
    SessionOne_kk* s = m.Session(1, 0);
    for (int t = 1; t <= 4; ++t) m.Table(s, t, t, -t, "1");
    for (int t = 1; t <= 3; ++t) Play(m.held, s->GetTable(t), 0, 1, Bid(3, kNT), kNorth, 0);  // 400
    Play(m.held, s->GetTable(4), 0, 1, Bid(7, kNT), kNorth, 0);                               // 1520
    m.Calculate();
    // Datum 2720 / 4 = 680: -280 points is 7 IMPs, +840 is 13.
    CheckBoard(s, 1, {{1, -700, 700}, {2, -700, 700}, {3, -700, 700}, {4, top, -top}});
  }
}

TEST(BoardScores, TrickMethodsCountTheTricksTaken) {
  for (int method : {9, 8}) {
    MatchBuilder m(15, method);
    SessionOne_kk* s = m.Session(1, 0);
    for (int t = 1; t <= 3; ++t) m.Table(s, t, t, -t, "2");
    Play(m.held, s->GetTable(1), 0, 2, Bid(3, kNT), kNorth, 0);  // 9 tricks
    Play(m.held, s->GetTable(2), 0, 2, Bid(4, kS), kEast, -1);   // East-West 9, North-South 4
    Play(m.held, s->GetTable(3), 0, 2, Bid(1, kNT), kSouth, 2);  // 9 tricks
    m.Calculate();
    EXPECT_EQ(s->GetTable(1)->FindHistory_byBoard(2, 0)->Get_DupScore(), 9);
    EXPECT_EQ(s->GetTable(2)->FindHistory_byBoard(2, 0)->Get_DupScore(), 4);
    if (method == 9)  // 9 vs 4 and 9: (4 + 2) / 2 and (0 + 2) / 2
      CheckBoard(s, 2, {{1, 300, 100}, {2, 0, 400}, {3, 300, 100}});
    else
      CheckBoard(s, 2, {{1, 7500, 2500}, {2, 0, 10000}, {3, 7500, 2500}});
  }
}

TEST(BoardScores, AcrossTheFieldComparesAllSections) {
  for (bool across : {false, true}) {
    MatchBuilder m(15, 2);
    m.field.Set_AcrossField(MatchLock(m.field), across);
    GroupOne_kk* b = m.AddSection(2, "B");
    SessionOne_kk* sa = m.Session(1, 0);
    SessionOne_kk* sb = m.Session(1, 0, b);
    Play(m.held, m.Table(sa, 1, 1, -1, "1"), 0, 1, Bid(4, kS), kNorth, 0);  // 420
    Play(m.held, m.Table(sb, 1, 1, -1, "1"), 0, 1, Bid(3, kNT), kNorth, 0);  // 400
    m.Calculate(nullptr, 2);  // only section B asked for
    if (across) {
      CheckBoard(sa, 1, {{1, 10000, 0}});
      CheckBoard(sb, 1, {{1, 0, 10000}});
    } else {
      CheckBoard(sb, 1, {{1, 0, 0}});
    }
  }
}

TEST(BoardScores, RoundByRoundPairsCompareWithinTheSessionOnly) {
  MatchBuilder m(31, 2);
  SessionOne_kk* s1 = m.Session(1, 0);
  TableOne_kk* t1 = m.Table(s1, 1, 1, 2, "1~2");
  TableOne_kk* t2 = m.Table(s1, 2, 3, 4, "1~2");
  Play(m.held, t1, 0, 1, Bid(4, kS), kNorth, 0);   // 420
  Play(m.held, t2, 0, 1, Bid(4, kS), kNorth, 1);   // 450
  Play(m.held, t1, 0, 2, Bid(3, kNT), kNorth, 0);  // 600
  Play(m.held, t2, 0, 2, Bid(3, kNT), kSouth, 0);  // 600
  SessionOne_kk* s2 = m.Session(2, 0);
  TableOne_kk* alone = m.Table(s2, 1, 1, 3, "1");
  Play(m.held, alone, 0, 1, Bid(4, kS), kNorth, 0);
  m.Calculate();
  CheckBoard(s1, 1, {{1, 0, 10000}, {2, 10000, 0}});
  CheckBoard(s1, 2, {{1, 5000, 5000}, {2, 5000, 5000}});
  CheckBoard(s2, 1, {{1, 0, 0}});
  // Table scores: the average of the table's boards.
  EXPECT_EQ(t1->Get_ScoreA(), 2500);
  EXPECT_EQ(t1->Get_ScoreB(), 7500);
  EXPECT_EQ(t2->Get_ScoreA(), 7500);
  EXPECT_EQ(t2->Get_ScoreB(), 2500);
}

TEST(BoardScores, ResultAgainstOthersLeavesOutResultsThatDoNotCompare) {
  HistoryOne_newkk a(1), b(1), c(1);
  const MatchLock held(a);  // results filed in no match: the proof covers every one
  EXPECT_TRUE(a.Set_Result(held, Bid(4, kS), 0, kNorth, 0));
  a.Set_DupScore(held, 420);
  EXPECT_TRUE(b.Set_Result(held, Bid(4, kS), 0, kNorth, -1));
  b.Set_DupScore(held, -50);
  EXPECT_TRUE(c.Set_Result(held, 'G', 0, -1, 7));
  const std::vector<HistoryOne_newkk*> board = {&a, &b, &c};
  EXPECT_EQ(Calc_ResultAgainstOthers(a, board, 2, 2), std::make_pair(100.0, 0.0));
  EXPECT_EQ(Calc_ResultAgainstOthers(c, board, 2, 2), std::make_pair(0.0, 0.0));
}

}  // namespace
