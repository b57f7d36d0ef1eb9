// What counts for neither side stays out of everything made from it, played by contract and
// worked by hand beside each case:
// - a board the director cancelled counts for neither side in the IMP methods too, so a table's
//   sum is scaled to the boards it was given, and its entries' totals carry the "scaled" mark;
// - a sit-out pair's average of other rounds leaves out the boards it could not compare;
// - a round where one side compared nothing is no win and no loss for either side.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "model/board_result.h"
#include "sheets/score_tables.h"
#include "sheets/scorecard_builders.h"
#include "tests/scoring/played_matches.h"

namespace {

using played_match::Bid;
using played_match::kH;
using played_match::kNorth;
using played_match::kNT;
using played_match::kS;
using played_match::kSouth;
using played_match::Play;
using played_match::Played;

constexpr int kCn = 0;
constexpr int kEn = 1;
constexpr const char* kImpScale = "2=5~1000;1=4.99~-4.99;0=-5~-1000";

// A pair Swiss (31) round of two tables on boards 1~3:
//   board 1: 4S N = +420 at table 1 (1 v 2), 4S N +1 +450 at table 2 (3 v 4)
//   board 2: 3NT N = +600 at table 1, 3NT N -1 -100 at table 2
//   board 3: cancelled by the director at table 1 (no adjustment); 2H S = +110 at table 2.
// Table 1, counting boards 1 and 2 only and scaled to its three boards:
//   cross-IMPs (12, and 13 and 17 before conversion): board 1 -30 = -1, board 2 +700 = +12:
//     pair 1 11 over 2 of 3 boards -> 11 / 2 x 3 = 16.5, pair 2 -16.5;
//   Butler (11): datums (420 + 450) / 2 = 435 and (600 - 100) / 2 = 250: board 1 -15 = 0,
//     board 2 +350 = +8: pair 1 8 -> 12, pair 2 -12.
// 13 converts 16.5 and -16.5 by the scale to 2 and 0; 17 gives the victory points of 16.5
// IMPs over three boards. Counted as a 0, the cancelled board would leave 11 (8) unscaled.
TEST(CancelledBoard, CountsForNeitherSideInTheIMPMethods) {
  const struct {
    int method;
    int raw_1;  // pair 1's IMPs at table 1, hundredths
    int score_1;
    int score_2;
  } cases[] = {
      {ScoringMethod_ButlerIMP, 0, 1200, -1200},
      {ScoringMethod_CrossIMP, 0, 1650, -1650},
      {ScoringMethod_IMPSection, 1650, 200, 0},
      {ScoringMethod_PairVP, 1650, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    auto m = std::make_unique<Played>("Swiss", MatchType_PairSwiss, c.method, 1, "S");
    TableOne_kk* t1 = nullptr;
    TableOne_kk* t2 = nullptr;
    {
      const MatchLock held(m->match);
      m->field->Set_PointsScale(held, kImpScale);
      for (int n = 1; n <= 4; ++n) m->Team(held, n, "", "P" + std::to_string(n), "Q" + std::to_string(n));
      SessionOne_kk* round = m->Session(held, 1, 0);
      t1 = m->Table(held, round, 1, 1, 2, "1~3");
      t2 = m->Table(held, round, 2, 3, 4, "1~3");
      Play(held, t1, 0, 1, Bid(4, kS), kNorth, 0);
      Play(held, t2, 0, 1, Bid(4, kS), kNorth, 1);
      Play(held, t1, 0, 2, Bid(3, kNT), kNorth, 0);
      Play(held, t2, 0, 2, Bid(3, kNT), kNorth, -1);
      scoring_test::Special(held, t1, 0, 3, Call_CancelledByTD);
      Play(held, t2, 0, 3, Bid(2, kH), kSouth, 0);
    }
    m->Checked({t1, t2});
    const MatchLock held(m->match);
    const HistoryOne_newkk* cancelled = t1->FindHistory_byBoard(3, 0);
    EXPECT_TRUE(cancelled->Side_Uncompared(0));
    EXPECT_TRUE(cancelled->Side_Uncompared(1));
    EXPECT_EQ(cancelled->Score_Text(For::Page, true).Text(), "-");
    EXPECT_EQ(cancelled->Score_Text(For::Page, false).Text(), "-");
    // A peer reads the number of a side that counts for neither side.
    EXPECT_EQ(cancelled->Score_Text(For::Peer, true, true), "0");
    EXPECT_EQ(cancelled->Score_Text(For::Peer, false, true), "0");
    if (c.raw_1 != 0) {
      EXPECT_EQ(t1->Get_ImpsA(), c.raw_1);
      EXPECT_EQ(t1->Get_ImpsB(), -c.raw_1);
    }
    if (c.score_1 != -1) {
      EXPECT_EQ(t1->Get_ScoreA(), c.score_1);
      EXPECT_EQ(t1->Get_ScoreB(), c.score_2);
    }
    // A pair Swiss total scaled within its tables carries the mark on every page.
    const SignupOne_kk* one = m->section->SignupList().FindEntry(1);
    EXPECT_EQ(one->Get_Total(), t1->Get_ScoreA());
    EXPECT_TRUE(one->Get_TotalScaled());
    EXPECT_TRUE(m->section->SignupList().FindEntry(2)->Get_TotalScaled());
    EXPECT_FALSE(m->section->SignupList().FindEntry(3)->Get_TotalScaled());
    EXPECT_EQ(one->TotalMark_Text(kEn), "scaled");
    EXPECT_EQ(one->TotalMark_Text(kCn), "折算");
    const PairScorecard_Built<Reader::Page> card =
        ScoreSheetText_pairIndi(For::Page, *m->section, 1, kEn, nullptr, false, 0, false);
    EXPECT_NE(card.score_text.Text().find("(scaled: "), std::string::npos) << card.score_text.Text();
  }
}

// A Howell-like fixed movement (22, match points and trick-difference points), the sit-out
// scored by the average of the pair's other rounds:
//   round 1: table 1 pair 1 v 2 on boards 1~3, table 2 pair 3 v 4 on boards 1~2
//     board 1: 4S N = +420 at table 1, 4S N +1 +450 at table 2
//     board 2: 3NT N = +600 at both
//     board 3: 2H S = +110 at table 1 only: nothing to compare
//   round 2: pair 1 sits out at a table of boards 4~5.
// Pair 1's average leaves board 3 out:
//   match points (2): (0 + 50) / 2 = 25 on each sit-out board, not (0 + 50 + 0) / 3 = 16.67;
//     total (0 + 50 + 25 + 25) / 4 = 25.
//   trick-difference points (9): tricks 10 against 11 gives 1, 9 against 9 gives 2: average 1.5
//     on each sit-out board (not 1); total 3 over 2 of 3 boards scaled to 4.5, plus 2 x 1.5 = 7.5.
TEST(SitOutAverage, LeavesOutTheBoardsThePairCouldNotCompare) {
  const struct {
    int method;
    int bye_board;  // hundredths
    int total;
    int boards;
  } cases[] = {
      {ScoringMethod_MatchPoints, 2500, 2500, 4},
      {ScoringMethod_TrickDifference, 150, 750, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    auto m = std::make_unique<Played>("Pairs", MatchType_ShortHowell, c.method, 1, "H");
    std::vector<TableOne_kk*> tables;
    TableOne_kk* sit_out = nullptr;
    {
      const MatchLock held(m->match);
      m->field->Set_ByeScore(held, ByeScore_Average);
      for (int n = 1; n <= 4; ++n) m->Team(held, n, "", "P" + std::to_string(n), "Q" + std::to_string(n));
      SessionOne_kk* round = m->Session(held, 1, 0);
      tables = {m->Table(held, round, 1, 1, 2, "1~3"), m->Table(held, round, 2, 3, 4, "1~2")};
      Play(held, tables[0], 0, 1, Bid(4, kS), kNorth, 0);
      Play(held, tables[1], 0, 1, Bid(4, kS), kNorth, 1);
      Play(held, tables[0], 0, 2, Bid(3, kNT), kNorth, 0);
      Play(held, tables[1], 0, 2, Bid(3, kNT), kNorth, 0);
      Play(held, tables[0], 0, 3, Bid(2, kH), kSouth, 0);
      sit_out = m->Table(held, m->Session(held, 2, 0), 1, 1, 0, "4~5");
    }
    m->Checked({tables[0], tables[1]});
    const MatchLock held(m->match);
    EXPECT_TRUE(tables[0]->FindHistory_byBoard(3, 0)->Side_Uncompared(0));
    EXPECT_EQ(sit_out->FindHistory_byBoard(4, 0)->Get_Points0(), c.bye_board);
    EXPECT_EQ(sit_out->FindHistory_byBoard(5, 0)->Get_Points0(), c.bye_board);
    const SignupOne_kk* one = m->section->SignupList().FindEntry(1);
    EXPECT_EQ(one->Get_Total(), c.total);
    EXPECT_EQ(one->Get_BoardsCounted(), c.boards);
  }
}

// A pair Swiss (31) round by match points on boards 1~2 at tables 1 (1 v 2) and 2 (3 v 4) and
// board 3 at table 3 (5 v 6) only, North-South given 60 there by the director:
//   board 1: 4S N = +420 at table 1, 4S N +1 +450 at table 2: 1 0 %, 2 100 %, 3 100 %, 4 0 %
//   board 2: 3NT N -1 -100 at table 1, 3NT N = +600 at table 2: 1 0 %, 2 100 %, 3 100 %, 4 0 %
//   table 3: pair 5 60 %, pair 6 compared nothing.
// Tables 1 and 2 are won by 2 and 3 and lost by 1 and 4; table 3 is neither won nor lost, by
// either side (60 against no score would be a win for 5 and a loss for 6).
TEST(OneSideComparedNothing, TheRoundIsNoWinAndNoLoss) {
  auto m = std::make_unique<Played>("Swiss", MatchType_PairSwiss, ScoringMethod_MatchPoints, 1, "S");
  std::vector<TableOne_kk*> tables;
  {
    const MatchLock held(m->match);
    for (int n = 1; n <= 6; ++n) m->Team(held, n, "", "P" + std::to_string(n), "Q" + std::to_string(n));
    SessionOne_kk* round = m->Session(held, 1, 0);
    tables = {m->Table(held, round, 1, 1, 2, "1~2"), m->Table(held, round, 2, 3, 4, "1~2"),
              m->Table(held, round, 3, 5, 6, "3")};
    Play(held, tables[0], 0, 1, Bid(4, kS), kNorth, 0);
    Play(held, tables[1], 0, 1, Bid(4, kS), kNorth, 1);
    Play(held, tables[0], 0, 2, Bid(3, kNT), kNorth, -1);
    Play(held, tables[1], 0, 2, Bid(3, kNT), kNorth, 0);
    Play(held, tables[2], 0, 3, Bid(2, kH), kSouth, 0)->Set_Adjust(held, 0, "60");
  }
  m->Checked({tables[0], tables[1], tables[2]});
  const MatchLock held(m->match);
  const struct {
    int entry, total, won, lost;
    bool unranked;
  } expected[] = {{1, 0, 0, 1, false}, {2, 10000, 1, 0, false}, {3, 10000, 1, 0, false},
                  {4, 0, 0, 1, false}, {5, 6000, 0, 0, false},  {6, 0, 0, 0, true}};
  for (const auto& e : expected) {
    const SignupOne_kk* entry = m->section->SignupList().FindEntry(e.entry);
    EXPECT_EQ(entry->Get_Total(), e.total) << e.entry;
    EXPECT_EQ(entry->Get_MatchesWon(), e.won) << e.entry;
    EXPECT_EQ(entry->Get_MatchesLost(), e.lost) << e.entry;
    EXPECT_EQ(entry->Get_MatchesTied(), 0) << e.entry;
    EXPECT_EQ(entry->Get_Unranked(), e.unranked) << e.entry;
  }
}

}  // namespace
