// The trick methods (8, 9) count the tricks a side took from the stored result and the
// contract: pads and the entry window store a result against its contract, so the declarer took
// level + 6 + result tricks, at whatever level the board was played. A complete Mitchell of two
// tables (1 v -1, 2 v -2), both boards played at both, at different levels:
//   board 1: 4S N = at table 1: North-South 10 tricks; 2S N +1 at table 2: 9 tricks
//   board 2: 3NT N = at table 1: 9 tricks; 1NT N +2 at table 2: 9 tricks
// Trick-difference points (9): board 1 d = 10 - 9 = 1: table 1 NS 3, EW 1; table 2 NS 1, EW 3;
// board 2 d = 0: 2 each. Totals: pair 1 3 + 2 = 5, pair 2 1 + 2 = 3, pair -1 1 + 2 = 3,
// pair -2 3 + 2 = 5: pair 1 wins North-South, pair -2 East-West.
// Trick match points (8): board 1 10 against 9: table 1 NS 100 %, EW 0 %; board 2 tied 50 %:
// pair 1 (100 + 50) / 2 = 75, pair 2 25, pair -1 25, pair -2 75.
// Read as tricks - 7 whatever the level (4S = as 7 tricks, 2S +1 as 8, 3NT = as 7, 1NT +2 as 9)
// pair 2 would win with 3 + 3.5 = 6.5 against 1 + 0.5 = 1.5 in method 9, and 100 % against 0 %
// in method 8.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/match_types.h"
#include "model/board_result.h"
#include "tests/scoring/played_matches.h"

namespace {

using played_match::Bid;
using played_match::kNorth;
using played_match::kNT;
using played_match::kS;
using played_match::Play;
using played_match::Played;

constexpr int kCn = 0;
constexpr int kEn = 1;

TEST(TrickMethods, CountTricksFromTheContractLevelOnACompleteMitchell) {
  const struct {
    int method;
    int totals[4];  // pairs 1, 2, -1, -2; hundredths
    int ranks[4];
  } cases[] = {
      {ScoringMethod_TrickDifference, {500, 300, 300, 500}, {1, 2, 2, 1}},
      {ScoringMethod_TrickMatchPoints, {7500, 2500, 2500, 7500}, {1, 2, 2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    auto m = std::make_unique<Played>("Pairs", MatchType_Mitchell, c.method, 1, "M");
    std::vector<TableOne_kk*> tables;
    {
      const MatchLock held(m->match);
      m->Team(held, 1, "", "Ann", "Bob");
      m->Team(held, 2, "", "Cid", "Dee");
      m->Team(held, -1, "", "Eve", "Fay");
      m->Team(held, -2, "", "Gus", "Hal");
      SessionOne_kk* round = m->Session(held, 1, 0);
      tables = {m->Table(held, round, 1, 1, -1, "1~2"), m->Table(held, round, 2, 2, -2, "1~2")};
      Play(held, tables[0], 0, 1, Bid(4, kS), kNorth, 0);
      Play(held, tables[1], 0, 1, Bid(2, kS), kNorth, 1);
      Play(held, tables[0], 0, 2, Bid(3, kNT), kNorth, 0);
      Play(held, tables[1], 0, 2, Bid(1, kNT), kNorth, 2);
    }
    m->Checked({tables[0], tables[1]});
    const MatchLock held(m->match);
    EXPECT_EQ(tables[0]->FindHistory_byBoard(1, 0)->Get_DupScore(), 10);
    EXPECT_EQ(tables[1]->FindHistory_byBoard(1, 0)->Get_DupScore(), 9);
    EXPECT_EQ(tables[0]->FindHistory_byBoard(2, 0)->Get_DupScore(), 9);
    EXPECT_EQ(tables[1]->FindHistory_byBoard(2, 0)->Get_DupScore(), 9);
    const int entries[4] = {1, 2, -1, -2};
    for (int i = 0; i < 4; ++i) {
      const SignupOne_kk* entry = m->section->SignupList().FindEntry(entries[i]);
      EXPECT_EQ(entry->Get_Total(), c.totals[i]) << entries[i];
      EXPECT_EQ(entry->Get_Rank(), c.ranks[i]) << entries[i];
    }
    // The pages name the tricks the declarer took, as they were counted.
    for (int language : {kCn, kEn}) {
      // The declarer in the page's language.
      const std::string north = language == kCn ? "北" : "N";
      EXPECT_EQ(tables[0]->FindHistory_byBoard(1, 0)->Result_Text(For::Page, c.method, language).Text(), north + ":  S 10");
      EXPECT_EQ(tables[1]->FindHistory_byBoard(1, 0)->Result_Text(For::Page, c.method, language).Text(), north + ":  S 9");
      // A pad reads the letter whatever its language.
      EXPECT_EQ(tables[1]->FindHistory_byBoard(1, 0)->Result_Text(For::Peer, c.method, language), "N:  S 9");
      EXPECT_EQ(tables[1]->FindHistory_byBoard(2, 0)->Result_Text_forSheet(c.method, language).contract,
                "  NT 9");
    }
  }
}

}  // namespace
