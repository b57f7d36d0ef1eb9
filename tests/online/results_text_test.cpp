// The board results of a section as the text of a communication event.
#include <gtest/gtest.h>

#include <string>

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "online/results_text.h"
#include "tests/scoring/score_match.h"

namespace {

// A bid is the first bid plus five for each level above 1 plus the strain, so 3NT adds 2 * 5 and,
// below, 4H adds 3 * 5 and 2S adds 1 * 5.
constexpr char k3NT = Call_FirstBid + 2 * 5 + Suit_NoTrump;
constexpr char k4H = Call_FirstBid + 3 * 5 + Suit_Hearts;
constexpr char k2S = Call_FirstBid + 1 * 5 + Suit_Spades;

struct Pairs {
  ScoreMatch m{MatchType_Mitchell, ScoringMethod_MatchPoints};
  // Placed after m so that the lock is released before the match is destroyed.
  const MatchLock held{m.root};  // the tests enter results as the match's one thread
  // The two zeros are the third and fourth seats, which a pair table leaves empty; b is 0 for a
  // bye.
  TableOne_kk* Table(int round, int number, int a, int b, const std::string& boards) {
    return m.Session(held, round, 0)->AddTable(held, number, a, b, 0, 0, boards, MatchType_Mitchell);
  }
};

TEST(ResultsText, ThreeTablesOfOneBoard) {
  Pairs p;
  ASSERT_TRUE(p.Table(1, 1, 1, 2, "5")->FindHistory_byBoard(5, Room_Open)->Set_Result(p.held, k3NT, 0, Seat_South, 0));
  ASSERT_TRUE(p.Table(1, 2, 3, 4, "5")->FindHistory_byBoard(5, Room_Open)->Set_Result(p.held, Call_Pass, 0, Seat_None, 0));
  // No result is entered for this table, so its cell can come from the two adjustments alone: side
  // 0 is North-South and is written first, side 1 is East-West.
  HistoryOne_newkk* adjusted = p.Table(1, 3, 5, 6, "5")->FindHistory_byBoard(5, Room_Open);
  adjusted->Set_Adjust(p.held, 0, "60");
  adjusted->Set_Adjust(p.held, 1, "40");
  EXPECT_EQ(Group_ExportResultsText(*p.m.group, Lang_English).text, "5:\tS3NT=|AllPass|60%40%");
}

TEST(ResultsText, Cells) {
  struct Case {
    char code;
    char doubled;
    int declarer;
    int result;
    const char* ns;
    const char* ew;
    const char* cell;
  };
  // A played cell is declarer, bid, X or XX, then "=" or the signed number of tricks over or
  // under: West's 3NT with a result of 2 gives "W3NT+2". A contract without a trick result gives
  // an empty cell, and so does a cancelled board without adjustments. If just one side of a
  // cancelled board is adjusted, the other is written as 0%. In the last case the played result
  // wins over the adjustment.
  for (const Case c : {Case{k4H, Call_Double, Seat_North, -1, "", "", "N4HX-1"},
                       Case{k2S, Call_Redouble, Seat_East, 0, "", "", "E2SXX="},
                       Case{k3NT, 0, Seat_West, 2, "", "", "W3NT+2"},
                       Case{k3NT, 0, Seat_West, kResult_None, "", "", ""},
                       Case{Call_Cancelled, 0, Seat_None, 0, "", "", ""},
                       Case{Call_Cancelled, 0, Seat_None, 0, "", "40", "0%40%"},
                       Case{Call_CancelledByTD, 0, Seat_None, 0, "55", "", "55%0%"},
                       Case{0, 0, Seat_None, kResult_None, "60", "40", "60%40%"},
                       Case{k3NT, 0, Seat_West, 0, "", "40", "W3NT="}}) {
    // A fresh match for each case keeps the text down to one board with one cell.
    Pairs p;
    HistoryOne_newkk* r = p.Table(1, 1, 1, 2, "1")->FindHistory_byBoard(1, Room_Open);
    // Code 0 stands for a board where nothing was entered, so Set_Result is skipped and the
    // adjustments stand alone.
    if (c.code != 0) {
      ASSERT_TRUE(r->Set_Result(p.held, c.code, c.doubled, c.declarer, c.result));
    }
    r->Set_Adjust(p.held, 0, c.ns);
    r->Set_Adjust(p.held, 1, c.ew);
    // Even with an empty cell the board's line is written, as "1:" and a tab.
    EXPECT_EQ(Group_ExportResultsText(*p.m.group, Lang_English).text, std::string("1:\t") + c.cell) << c.cell;
  }
}

// A cell holds a played result or an artificial score: a result played and adjusted as well (a
// penalty, a score added to it) keeps its result, and the adjustment the text cannot carry is
// named for the director, in the language asked for.
TEST(ResultsText, APlayedResultIsKeptAndItsAdjustmentNamed) {
  constexpr char k4S = Call_FirstBid + 3 * 5 + Suit_Spades;
  Pairs p;
  HistoryOne_newkk* penalty = p.Table(1, 1, 1, 2, "4")->FindHistory_byBoard(4, Room_Open);
  ASSERT_TRUE(penalty->Set_Result(p.held, k4S, 0, Seat_North, 0));
  penalty->Set_Adjust(p.held, 0, "-1.5");
  HistoryOne_newkk* added = p.Table(1, 2, 3, 4, "4")->FindHistory_byBoard(4, Room_Open);
  ASSERT_TRUE(added->Set_Result(p.held, Call_Pass, 0, Seat_None, 0));
  added->Set_Adjust(p.held, 1, "60");
  HistoryOne_newkk* artificial = p.Table(1, 3, 5, 6, "4")->FindHistory_byBoard(4, Room_Open);
  // On a cancelled board there is no played result to keep, so both adjustments fit in the cell
  // and this table is not named in the list.
  ASSERT_TRUE(artificial->Set_Result(p.held, Call_Cancelled, 0, Seat_None, 0));
  artificial->Set_Adjust(p.held, 0, "60");
  artificial->Set_Adjust(p.held, 1, "40");
  const ResultsText english = Group_ExportResultsText(*p.m.group, Lang_English);
  EXPECT_EQ(english.text, "4:\tN4S=|AllPass|60%40%");
  // The brackets hold the North-South and East-West adjustments in that order, and a side without
  // one stays blank: "(-1.5,)" against "(,60)".
  EXPECT_EQ(english.adjustments_left,
            (std::vector<std::string>{"Board 4: A Round 1, table 1 (-1.5,)", "Board 4: A Round 1, table 2 (,60)"}));
  const ResultsText chinese = Group_ExportResultsText(*p.m.group, Lang_Chinese);
  // The language affects the list for the director but not the event text.
  EXPECT_EQ(chinese.text, english.text);
  EXPECT_EQ(chinese.adjustments_left, (std::vector<std::string>{"第4副牌: A 第1轮 1桌 (-1.5,)", "第4副牌: A 第1轮 2桌 (,60)"}));
}

// An empty cell keeps its place; a bye adds neither a cell nor a separator.
TEST(ResultsText, EmptyCellAndBye) {
  Pairs p;
  ASSERT_TRUE(p.Table(1, 1, 1, 2, "1")->FindHistory_byBoard(1, Room_Open)->Set_Result(p.held, k3NT, 0, Seat_South, 0));
  HistoryOne_newkk* no_tricks = p.Table(1, 2, 3, 4, "1")->FindHistory_byBoard(1, Room_Open);
  // A contract is entered but no trick result, so the table takes part with an empty cell.
  ASSERT_TRUE(no_tricks->Set_Result(p.held, k3NT, 0, Seat_South, kResult_None));
  // The bye has a complete result on purpose: it is the missing opponent that keeps it out, not a
  // missing score.
  ASSERT_TRUE(p.Table(1, 3, 7, 0, "1")->FindHistory_byBoard(1, Room_Open)->Set_Result(p.held, k3NT, 0, Seat_South, 1));
  ASSERT_TRUE(p.Table(1, 4, 5, 6, "1")->FindHistory_byBoard(1, Room_Open)->Set_Result(p.held, k4H, 0, Seat_East, 0));
  // Three tables take part, so there are two separators, with the empty cell of table 2 between
  // them.
  EXPECT_EQ(Group_ExportResultsText(*p.m.group, Lang_English).text, "1:\tS3NT=||E4H=");
}

// Boards ascending, sessions by key, tables by number; "\r\n" between lines, none at the end.
TEST(ResultsText, Order) {
  Pairs p;
  // The tables are created in the reverse of the expected order, so text written in order of
  // creation would fail. Board 2 is assigned here but never played.
  ASSERT_TRUE(p.Table(2, 1, 1, 2, "2~3")->FindHistory_byBoard(3, Room_Open)->Set_Result(p.held, k3NT, 0, Seat_North, 0));
  ASSERT_TRUE(p.Table(1, 2, 3, 4, "3")->FindHistory_byBoard(3, Room_Open)->Set_Result(p.held, k3NT, 0, Seat_East, 0));
  ASSERT_TRUE(p.Table(1, 1, 1, 2, "3")->FindHistory_byBoard(3, Room_Open)->Set_Result(p.held, k3NT, 0, Seat_South, 0));
  // On board 3 the cells run round 1 table 1, round 1 table 2, round 2 table 1, which is South,
  // East, North. Board 2 keeps its line with an empty cell.
  EXPECT_EQ(Group_ExportResultsText(*p.m.group, Lang_English).text, "2:\t\r\n3:\tS3NT=|E3NT=|N3NT=");
}

TEST(ResultsText, NoResultGivesEmptyText) {
  Pairs p;
  EXPECT_EQ(Group_ExportResultsText(*p.m.group, Lang_English).text, "");
  // A session without tables brings no boards, so there is not even an empty line.
  p.m.Session(p.held, 1, 0);
  EXPECT_EQ(Group_ExportResultsText(*p.m.group, Lang_English).text, "");
}

// The individual types also need the third and fourth seats.
TEST(ResultsText, IndividualNeedsAllSeats) {
  ScoreMatch m(MatchType_IndividualSwiss, ScoringMethod_MatchPoints);
  const MatchLock held(m.root);
  SessionOne_kk* s = m.Session(held, 1, 0);
  // The fourth seat is 0, so the table is left out like a bye, with no cell and no separator,
  // although its result is complete.
  ASSERT_TRUE(s->AddTable(held, 1, 1, 2, 3, 0, "1", MatchType_IndividualSwiss)
                  ->FindHistory_byBoard(1, Room_Open)
                  ->Set_Result(held, k3NT, 0, Seat_South, 0));
  ASSERT_TRUE(s->AddTable(held, 2, 5, 6, 7, 8, "1", MatchType_IndividualSwiss)
                  ->FindHistory_byBoard(1, Room_Open)
                  ->Set_Result(held, k4H, 0, Seat_East, 0));
  EXPECT_EQ(Group_ExportResultsText(*m.group, Lang_English).text, "1:\tE4H=");
}

}  // namespace
