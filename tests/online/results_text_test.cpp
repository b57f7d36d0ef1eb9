// The board results of a section as the text of a communication event.
#include <gtest/gtest.h>

#include <string>

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "online/results_text.h"
#include "tests/scoring/score_match.h"

namespace {

constexpr char k3NT = Call_FirstBid + 2 * 5 + Suit_NoTrump;
constexpr char k4H = Call_FirstBid + 3 * 5 + Suit_Hearts;
constexpr char k2S = Call_FirstBid + 1 * 5 + Suit_Spades;

struct Pairs {
  ScoreMatch m{MatchType_Mitchell, ScoringMethod_MatchPoints};
  const MatchLock held{m.root};  // the tests enter results as the match's one thread
  TableOne_kk* Table(int round, int number, int a, int b, const std::string& boards) {
    return m.Session(held, round, 0)->AddTable(held, number, a, b, 0, 0, boards, MatchType_Mitchell);
  }
};

TEST(ResultsText, ThreeTablesOfOneBoard) {
  Pairs p;
  ASSERT_TRUE(p.Table(1, 1, 1, 2, "5")->FindHistory_byBoard(5, Room_Open)->Set_Result(p.held, k3NT, 0, Seat_South, 0));
  ASSERT_TRUE(p.Table(1, 2, 3, 4, "5")->FindHistory_byBoard(5, Room_Open)->Set_Result(p.held, Call_Pass, 0, Seat_None, 0));
  HistoryOne_newkk* adjusted = p.Table(1, 3, 5, 6, "5")->FindHistory_byBoard(5, Room_Open);
  adjusted->Set_Adjust(p.held, 0, "60");
  adjusted->Set_Adjust(p.held, 1, "40");
  EXPECT_EQ(Group_ExportResultsText(*p.m.group), "5:\tS3NT=|AllPass|60%40%");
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
  for (const Case c : {Case{k4H, Call_Double, Seat_North, -1, "", "", "N4HX-1"},
                       Case{k2S, Call_Redouble, Seat_East, 0, "", "", "E2SXX="},
                       Case{k3NT, 0, Seat_West, 2, "", "", "W3NT+2"},
                       Case{k3NT, 0, Seat_West, kResult_None, "", "", ""},
                       Case{Call_Cancelled, 0, Seat_None, 0, "", "", ""},
                       Case{k3NT, 0, Seat_West, 0, "", "40", "0%40%"},
                       Case{k3NT, 0, Seat_West, 0, "55", "", "55%0%"}}) {
    Pairs p;
    HistoryOne_newkk* r = p.Table(1, 1, 1, 2, "1")->FindHistory_byBoard(1, Room_Open);
    ASSERT_TRUE(r->Set_Result(p.held, c.code, c.doubled, c.declarer, c.result));
    r->Set_Adjust(p.held, 0, c.ns);
    r->Set_Adjust(p.held, 1, c.ew);
    EXPECT_EQ(Group_ExportResultsText(*p.m.group), std::string("1:\t") + c.cell) << c.cell;
  }
}

// An empty cell keeps its place; a bye adds neither a cell nor a separator.
TEST(ResultsText, EmptyCellAndBye) {
  Pairs p;
  ASSERT_TRUE(p.Table(1, 1, 1, 2, "1")->FindHistory_byBoard(1, Room_Open)->Set_Result(p.held, k3NT, 0, Seat_South, 0));
  HistoryOne_newkk* no_tricks = p.Table(1, 2, 3, 4, "1")->FindHistory_byBoard(1, Room_Open);
  ASSERT_TRUE(no_tricks->Set_Result(p.held, k3NT, 0, Seat_South, kResult_None));
  ASSERT_TRUE(p.Table(1, 3, 7, 0, "1")->FindHistory_byBoard(1, Room_Open)->Set_Result(p.held, k3NT, 0, Seat_South, 1));
  ASSERT_TRUE(p.Table(1, 4, 5, 6, "1")->FindHistory_byBoard(1, Room_Open)->Set_Result(p.held, k4H, 0, Seat_East, 0));
  EXPECT_EQ(Group_ExportResultsText(*p.m.group), "1:\tS3NT=||E4H=");
}

// Boards ascending, sessions by key, tables by number; "\r\n" between lines, none at the end.
TEST(ResultsText, Order) {
  Pairs p;
  ASSERT_TRUE(p.Table(2, 1, 1, 2, "2~3")->FindHistory_byBoard(3, Room_Open)->Set_Result(p.held, k3NT, 0, Seat_North, 0));
  ASSERT_TRUE(p.Table(1, 2, 3, 4, "3")->FindHistory_byBoard(3, Room_Open)->Set_Result(p.held, k3NT, 0, Seat_East, 0));
  ASSERT_TRUE(p.Table(1, 1, 1, 2, "3")->FindHistory_byBoard(3, Room_Open)->Set_Result(p.held, k3NT, 0, Seat_South, 0));
  EXPECT_EQ(Group_ExportResultsText(*p.m.group), "2:\t\r\n3:\tS3NT=|E3NT=|N3NT=");
}

TEST(ResultsText, NoResultGivesEmptyText) {
  Pairs p;
  EXPECT_EQ(Group_ExportResultsText(*p.m.group), "");
  p.m.Session(p.held, 1, 0);
  EXPECT_EQ(Group_ExportResultsText(*p.m.group), "");
}

// The individual types also need the third and fourth seats.
TEST(ResultsText, IndividualNeedsAllSeats) {
  ScoreMatch m(MatchType_IndividualSwiss, ScoringMethod_MatchPoints);
  const MatchLock held(m.root);
  SessionOne_kk* s = m.Session(held, 1, 0);
  ASSERT_TRUE(s->AddTable(held, 1, 1, 2, 3, 0, "1", MatchType_IndividualSwiss)
                  ->FindHistory_byBoard(1, Room_Open)
                  ->Set_Result(held, k3NT, 0, Seat_South, 0));
  ASSERT_TRUE(s->AddTable(held, 2, 5, 6, 7, 8, "1", MatchType_IndividualSwiss)
                  ->FindHistory_byBoard(1, Room_Open)
                  ->Set_Result(held, k4H, 0, Seat_East, 0));
  EXPECT_EQ(Group_ExportResultsText(*m.group), "1:\tE4H=");
}

}  // namespace
