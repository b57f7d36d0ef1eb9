#include "sheets/scorecard_builders.h"

#include <gtest/gtest.h>

#include "core/bridge_codes.h"
#include "core/json_record.h"
#include "core/match_types.h"
#include "model/board_result.h"
#include "model/signup_list.h"
#include "model/signup_one.h"
#include "sheets/scorecard_grid.h"
#include "scorecard_fixture.h"
#include "tests/scoring/played_matches.h"
#include "tests/model/model_helpers.h"

namespace {

using namespace scorecard_test;

TEST(ScorecardVulMark, MarksEachVulnerability) {
  // Game type 1: board 1 none, 2 East-West, 3 North-South, 4 both.
  const struct {
    int board;
    int game_type;
    const char* mark;
  } cases[] = {{1, 1, " "}, {2, 1, "-"}, {3, 1, "|"}, {4, 1, "+"}, {4, 7, " "}};
  for (const auto& c : cases) EXPECT_EQ(Scorecard_VulMark(c.board, c.game_type), c.mark) << c.board;
}

TEST(ScoreSheetPairIndi, WithTableHeadingScoresAndLines) {
  auto m = PairSwiss();
  TableOne_kk* table = m->section->FindSession(RSnum_kk(2, 0))->GetTable(3);
  const PairScorecard_Built<Reader::Page> card =
      ScoreSheetText_pairIndi(For::Page, *m->section, 1, 1, table, false, 0, false);
  EXPECT_EQ(card.heading, "Open A Round 2 Table 3");
  EXPECT_EQ(card.score_text, table->ScoresNSEW_Text(For::Page, 2, 1).Text() + " (dynamic)");
  ASSERT_EQ(card.lines.size(), 2u);
  EXPECT_EQ(card.lines[0].Get_Board(), 1);
  EXPECT_EQ(card.lines[0].Get_VulMark(), " ");
  EXPECT_EQ(card.lines[1].Get_VulMark(), "-");
  EXPECT_EQ(card.lines[0].Get_Contract().Text().substr(0, 1), "N");  // declarer letter first
  EXPECT_EQ(card.lines[0].Get_NSScore(), 420);
  EXPECT_FALSE(card.lines[0].Get_NSPoints().Text().empty());
  EXPECT_EQ(card.lines[0].Get_NSPlayers(), table->VS_Text(For::Page, true, m->section->SignupList(), 31, false, 1).Text());
  EXPECT_TRUE(card.deals.empty());

  const PairScorecard_Built<Reader::Page> chinese =
      ScoreSheetText_pairIndi(For::Page, *m->section, 1, 0, table, false, 0, false);
  EXPECT_EQ(chinese.heading, "Open A 第2轮 3桌");
  EXPECT_EQ(chinese.score_text, table->ScoresNSEW_Text(For::Page, 2, 0).Text() + "(动态)");
}

TEST(ScoreSheetPairIndi, WithoutTableCoversSessionsFromFirstRound) {
  auto m = PairSwiss();
  const PairScorecard_Built<Reader::Page> all =
      ScoreSheetText_pairIndi(For::Page, *m->section, 1, 1, nullptr, false, 0, false);
  EXPECT_EQ(all.heading, "Open A");
  const SignupOne_kk* first = m->section->SignupList().FindEntry(1);
  std::string second;
  const std::string total = first->Total_Text(For::Peer, 2, second, 0).Text();
  ASSERT_TRUE(second.empty());
  const std::string name = first->NumberedName(For::Page, 31, Lang_English).Text();
  // The English card has no Chinese word in its subtitle, and a blank before each bracket.
  EXPECT_EQ(all.score_text, name + " score " + total + " (dynamic)");
  EXPECT_EQ(ScoreSheetText_pairIndi(For::Page, *m->section, 1, 0, nullptr, false, 0, false).score_text,
            name + " 得分 " + total + "(动态)");
  EXPECT_EQ(all.lines.size(), 6u);  // three rounds of two boards

  const PairScorecard_Built<Reader::Page> later =
      ScoreSheetText_pairIndi(For::Page, *m->section, 1, 1, nullptr, false, 2, false);
  EXPECT_EQ(later.lines.size(), 4u);
  // An entry that is not in the list still gets its lines, with the plain score text.
  const PairScorecard_Built<Reader::Page> unknown =
      ScoreSheetText_pairIndi(For::Page, *m->section, 9, 1, nullptr, false, 0, false);
  EXPECT_EQ(unknown.score_text, "(dynamic)");
  EXPECT_TRUE(unknown.lines.empty());
}

TEST(ScoreSheetPairIndi, HideFlagEmptiesScores) {
  auto m = PairSwiss();
  TableOne_kk* table = m->section->FindSession(RSnum_kk(1, 0))->GetTable(3);
  for (const TableOne_kk* at : {static_cast<const TableOne_kk*>(table), static_cast<const TableOne_kk*>(nullptr)}) {
    const PairScorecard_Built<Reader::Page> card =
        ScoreSheetText_pairIndi(For::Page, *m->section, 1, 1, at, true, 0, false);
    EXPECT_EQ(card.score_text, "");
    ASSERT_FALSE(card.lines.empty());
    for (const auto& line : card.lines) {
      EXPECT_EQ(line.Get_NSPoints(), "");
      EXPECT_EQ(line.Get_EWPoints(), "");
      EXPECT_FALSE(line.Get_Contract().Text().empty());
    }
  }
}

TEST(ScoreSheetPairIndi, DealsOnlyWithTheSwitch) {
  auto m = PairSwiss();
  {
    const MatchLock held(m->match);
    ChangeDealGroups(held, *m->section, [](DealGroupMap& groups) {
      groups[20].Add(1, "deal one", "");
      groups[20].Add(2, "deal two", "");
    });
  }
  TableOne_kk* table = m->section->FindSession(RSnum_kk(2, 0))->GetTable(3);
  EXPECT_TRUE(ScoreSheetText_pairIndi(For::Page, *m->section, 1, 1, table, true, 0, false).deals.empty());
  EXPECT_EQ(ScoreSheetText_pairIndi(For::Page, *m->section, 1, 1, table, true, 0, true).deals.size(), 2u);
  // A fixed movement never prints deals with the card.
  auto fixed = PairSwiss(MatchType_Mitchell, 2);
  ChangeDealGroups(MatchLock(*fixed->section), *fixed->section, [&](DealGroupMap& groups) { groups[0].Add(1, "deal one", ""); });
  EXPECT_TRUE(ScoreSheetText_pairIndi(For::Page, *fixed->section, 1, 1, nullptr, true, 0, true).deals.empty());
}

TEST(TeamScoreSheet, BothRoomsHeadersAndSums) {
  auto m = TeamMatch();
  TableOne_kk* table = m->section->FindSession(RSnum_kk(1, 0))->GetTable(1);
  const TeamScorecard_Built<Reader::Page> card = TeamScoreSheet_Text(For::Page, *table, 1, false);
  EXPECT_EQ(card.unit, "IMP");
  EXPECT_EQ(card.title, "Open B Round 1 Table 1");
  EXPECT_EQ(card.game_type, 1);
  ASSERT_EQ(card.data.lines.size(), 4u);
  const TeamScorecard_OneBoard<Reader::Page>& first = card.data.lines[0];
  EXPECT_EQ(first.Get_Board(), 1);
  EXPECT_EQ(first.open_room.Get_NSScore(), 420);
  EXPECT_EQ(first.closed_room.Get_NSScore(), 50);  // 3NT by East one down
  EXPECT_EQ(first.Get_Difference(), 370);
  EXPECT_EQ(first.Get_HomePoints(), "9");
  EXPECT_EQ(card.data.Get_HomeTeam(), m->section->SignupList().FindEntry(7)->NumberedName(For::Page, 51, Lang_English).Text());
  EXPECT_EQ(card.data.Get_OpenNorth(), "N1");
  EXPECT_EQ(card.data.Get_OpenSouth(), "S1");
  EXPECT_EQ(card.data.Get_ClosedEast(), "E1c");
  EXPECT_FALSE(card.data.sums.Rows().empty());
  EXPECT_TRUE(card.deals.empty());
}

// A side whose board counts for neither side: the window's card shows "-", the kiosk's card
// carries the number.
TEST(TeamScoreSheet, KioskCardCarriesNumbersWhereThePageShowsNotCompared) {
  auto m = TeamMatch();
  TableOne_kk* table = m->section->FindSession(RSnum_kk(1, 0))->GetTable(1);
  {
    const MatchLock held(*table);
    table->FindHistory_byBoard(1, Room_Open)->Set_Uncompared(held, true, true);
  }
  const TeamScorecard_Built<Reader::Page> page = TeamScoreSheet_Text(For::Page, *table, 1, false);
  const TeamScorecard_Built<Reader::Peer> kiosk = TeamScoreSheet_Text(For::Peer, *table, 1, false);
  ASSERT_FALSE(page.data.lines.empty());
  ASSERT_FALSE(kiosk.data.lines.empty());
  EXPECT_EQ(page.data.lines[0].Get_HomePoints(), "-");
  EXPECT_EQ(page.data.lines[0].Get_AwayPoints(), "-");
  EXPECT_EQ(kiosk.data.lines[0].Get_HomePoints(), "9");
  EXPECT_EQ(kiosk.data.lines[0].Get_AwayPoints(), "");
}

TEST(TeamScoreSheet, TrickScoringHasNoVulnerabilityNorScores) {
  auto m = TeamMatch(51, ScoringMethod_TeamTricks);
  TableOne_kk* table = m->section->FindSession(RSnum_kk(1, 0))->GetTable(1);
  const TeamScorecard_Built<Reader::Page> card = TeamScoreSheet_Text(For::Page, *table, 1, false);
  EXPECT_EQ(card.game_type, 7);
  ASSERT_EQ(card.data.lines.size(), 4u);
  for (const auto& line : card.data.lines) {
    EXPECT_EQ(line.Get_VulMark(), " ");
    EXPECT_EQ(line.open_room.Get_NSScore(), 0);
    EXPECT_EQ(line.closed_room.Get_NSScore(), 0);
  }
}

TEST(TeamScoreSheet, ByeAndDealsOfTheTablesBoards) {
  auto m = TeamMatch();
  TableOne_kk* bye = nullptr;
  {
    const MatchLock held(m->match);
    bye = m->Table(held, m->section->FindSession(RSnum_kk(1, 0)), 2, 0, 8, "1~2");
    ChangeDealGroups(held, *m->section, [](DealGroupMap& groups) {
      for (int b = 1; b <= 6; ++b) groups[10].Add(b, "deal", "");
    });
  }
  const TeamScorecard_Built<Reader::Page> card = TeamScoreSheet_Text(For::Page, *bye, 1, true);
  EXPECT_EQ(card.data.Get_HomeTeam(), "(bye)");
  EXPECT_EQ(card.deals.size(), 2u);
}

// A knockout's second session is named as the tree and the score table name it: the card read
// "Round 1-2", which reads as a range of rounds.
TEST(TeamScoreSheet, SecondSessionOfAKnockoutRoundIsNamedAsTheTreeNamesIt) {
  auto m = TeamMatch(MatchType_TeamKnockout);
  TableOne_kk* table = nullptr;
  {
    const MatchLock held(m->match);
    table = m->Table(held, m->Session(held, 1, 1), 1, 7, 8, "5~6");
  }
  for (int language : {0, 1}) {
    const TeamScorecard_Built<Reader::Page> card = TeamScoreSheet_Text(For::Page, *table, language, false);
    EXPECT_EQ(card.title, language == 0 ? "Open B 第1轮 第2节 1桌" : "Open B Round 1 Session 2 Table 1");
    EXPECT_EQ(card.title.Text().find("1-2"), std::string::npos);
  }
}

TEST(TeamScoreSheet, AmericanWhistPairsTheTwoMeetings) {
  const auto m = NewCardMatch(MatchType_TeamAmericanWhist, ScoringMethod_TeamIMP);
  TableOne_kk* home = nullptr;
  TableOne_kk* away = nullptr;
  {
    const MatchLock held(m->match);
    SessionOne_kk* session = m->Session(held, 1);
    home = m->Table(held, session, 1, 3, 5, "1~2");
    away = m->Table(held, session, 2, 5, 3, "1~2");
    m->Team(held, 3, "Owls", "A", "B");
    m->Team(held, 5, "Rams", "C", "D");
    NameSeats(held, *home, "h");
    NameSeats(held, *away, "a");
    PlayRoom(held, *home, 0, false);
    PlayRoom(held, *away, 0, true);
  }
  m->Recalc();
  const TeamScorecard_Built<Reader::Page> card = TeamScoreSheet_Text(For::Page, *home, 1, false);
  EXPECT_EQ(card.title, "Open A");  // no round nor table for this type, and no blank left over
  ASSERT_EQ(card.data.lines.size(), 2u);
  EXPECT_EQ(card.data.lines[0].open_room.Get_NSScore(), 420);
  EXPECT_EQ(card.data.lines[0].closed_room.Get_NSScore(), 50);
  EXPECT_EQ(card.data.Get_OpenNorth(), "Nh");
  EXPECT_EQ(card.data.Get_ClosedNorth(), "Na");  // the other table's open room
  // From the other table the same two meet the other way round.
  const TeamScorecard_Built<Reader::Page> other = TeamScoreSheet_Text(For::Page, *away, 1, false);
  EXPECT_EQ(other.data.lines[0].open_room.Get_NSScore(), 50);
}

}  // namespace

namespace {

// The played knockout's second session (figures beside the fixture): both rooms' scores, the
// swing and the IMPs of every board, and the teams.
TEST(TeamScoreSheet, PlayedKnockoutSecondSession) {
  const auto m = played_match::Knockout();
  const TableOne_kk* table = m->section->FindSession(RSnum_kk(1, 1))->GetTable(1);
  const TeamScorecard_Built<Reader::Page> card = TeamScoreSheet_Text(For::Page, *table, 1, false);
  EXPECT_EQ(card.unit, "IMP");
  EXPECT_EQ(card.data.Get_HomeTeam(), "1.Lions");
  EXPECT_EQ(card.data.Get_AwayTeam(), "2.Wolves");
  ASSERT_EQ(card.data.lines.size(), 2u);
  struct Expected {
    int board, open, closed, difference;
    const char *home, *away;
  };
  const Expected boards[] = {{3, 140, 420, -280, "", "7"}, {4, 1440, 690, 750, "13", ""}};
  for (size_t i = 0; i < 2; ++i) {
    const TeamScorecard_OneBoard<Reader::Page>& line = card.data.lines[i];
    EXPECT_EQ(line.Get_Board(), boards[i].board);
    EXPECT_EQ(line.open_room.Get_NSScore(), boards[i].open) << i;
    EXPECT_EQ(line.closed_room.Get_NSScore(), boards[i].closed) << i;
    EXPECT_EQ(line.Get_Difference(), boards[i].difference) << i;
    EXPECT_EQ(line.Get_HomePoints(), boards[i].home) << i;
    EXPECT_EQ(line.Get_AwayPoints(), boards[i].away) << i;
  }
}

}  // namespace

// Pads of an individual send no line-up: every seat of an individual's card is named from the
// entry list, or by the player's number where the list has no name, with no empty name joined
// by "-", on the card's lines, on the window's (and printout's) rows and in the kiosk's JSON.
TEST(ScoreSheetPairIndi, IndividualCardNamesEverySeatFromTheEntryList) {
  auto m = played_match::Individual();
  // Player 1's card over the section: round 1 table 1 seats 1 (N), 2 (E), 3 (S), 4 (W);
  // round 2 table 1 seats 1, 2, 5, 6. A side reads South-North and East-West.
  auto sides = [&](int language) {
    std::string text;
    const PairScorecard_Built<Reader::Page> card =
        ScoreSheetText_pairIndi(For::Page, *m->section, 1, language, nullptr, false, 0, false);
    for (const OneBoard_pair<Reader::Page>& line : card.lines) {
      text += std::to_string(line.Get_Board()) + ":" + line.Get_NSPlayers().Text() + "|" +
              line.Get_EWPlayers().Text() + " ";
    }
    const GridInfo_kk grid = WndGridBase_Scorecard_PairIndi_BuildRows(card.lines, language);
    for (const auto& row : grid.Rows())
      for (const auto& cell : row.Cells()) EXPECT_TRUE(cell.Get_Text().find("-|") == std::string::npos) << cell.Get_Text();
    const PairScorecard_Built<Reader::Peer> kiosk =
        ScoreSheetText_pairIndi(For::Peer, *m->section, 1, language, nullptr, true, 0, false);
    Json::Value record;
    WndGridBase_Scorecard_PairIndi_ScorecardToJson(kiosk.lines, record);
    EXPECT_EQ(record["_L"].size(), card.lines.size());
    for (const Json::Value& line : record["_L"]) {
      for (const char* key : {"17", "18"}) {
        const std::string side = Json_GetString(line, key);
        EXPECT_TRUE(!side.empty() && side.front() != '-' && side.back() != '-' && side.find("--") == std::string::npos)
            << side;
      }
    }
    return text;
  };
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    EXPECT_EQ(sides(language), "1:Cid - Ann|Dee - Bob 2:Cid - Ann|Dee - Bob 3:Eve - Ann|Fay - Bob 4:Eve - Ann|Fay - Bob ");
  }
  {
    const MatchLock held(m->match);
    SignupList_kk& list = m->section->SignupList(held);
    list.FindEntry(1)->Set_Members(held, {"Hal Hill"});
    list.FindEntry(3)->Set_Members(held, {"明"});
    list.FindEntry(2)->Set_Members(held, {});  // typed without a name
    list.FindEntry(6)->Set_Members(held, {""});
  }
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    EXPECT_EQ(sides(language), "1:明 - Hal Hill|Dee - 2 2:明 - Hal Hill|Dee - 2 3:Eve - Hal Hill|6 - 2 4:Eve - Hal Hill|6 - 2 ");
  }
  {
    const MatchLock held(m->match);
    m->section->SignupList(held).FindEntry(1)->Set_Members(held, {});
    m->section->SignupList(held).FindEntry(3)->Set_Members(held, {});
  }
  EXPECT_EQ(sides(0), "1:3 - 1|Dee - 2 2:3 - 1|Dee - 2 3:Eve - 1|6 - 2 4:Eve - 1|6 - 2 ");
}

// A pair card without a typed line-up names the pairs from the entry list, else by number; a
// pair with one unnamed member shows its number for that seat.
TEST(ScoreSheetPairIndi, PairSidesWithoutLineUpNameTheEntries) {
  auto m = PairSwiss();
  TableOne_kk* table = m->section->FindSession(RSnum_kk(1, 0))->GetTable(3);  // pair 1 v pair 2
  {
    const MatchLock held(m->match);
    for (int i = 0; i < 8; ++i) table->Set_PlayerName(held, i, "");
    m->section->SignupList(held).FindEntry(2)->Set_Members(held, {"张伟", ""});
  }
  const PairScorecard_Built<Reader::Page> card =
      ScoreSheetText_pairIndi(For::Page, *m->section, 1, 0, table, false, 0, false);
  ASSERT_FALSE(card.lines.empty());
  EXPECT_EQ(card.lines[0].Get_NSPlayers(), "Ann - Bob");
  EXPECT_EQ(card.lines[0].Get_EWPlayers(), "张伟 - 2");
  {
    const MatchLock held(m->match);
    m->section->SignupList(held).FindEntry(2)->Set_Members(held, {});
    table->Set_PlayerName(held, Seat_North, "1.王芳");
  }
  const PairScorecard_Built<Reader::Page> again =
      ScoreSheetText_pairIndi(For::Page, *m->section, 1, 1, table, false, 0, false);
  EXPECT_EQ(again.lines[0].Get_NSPlayers(), "1 - 王芳");  // South not typed: the pair's number
  EXPECT_EQ(again.lines[0].Get_EWPlayers(), "2");
}

// A team card's room boxes name a seat nobody typed by the number of the team sitting there.
TEST(TeamScoreSheet, UnnamedSeatsShowTheTeamsNumber) {
  auto m = TeamMatch();
  TableOne_kk* table = m->section->FindSession(RSnum_kk(1, 0))->GetTable(1);
  {
    const MatchLock held(m->match);
    table->Set_PlayerName(held, Seat_North, "");
    table->Set_PlayerName(held, 4 + Seat_East, "");  // closed room: Lions (7) sit East-West
    table->Set_PlayerName(held, 4 + Seat_South, "");  // and Tigers (8) North-South
  }
  const TeamScorecard_Built<Reader::Page> card = TeamScoreSheet_Text(For::Page, *table, 0, false);
  EXPECT_EQ(card.data.Get_OpenNorth(), "7");
  EXPECT_EQ(card.data.Get_OpenSouth(), "S1");
  EXPECT_EQ(card.data.Get_ClosedEast(), "7");
  EXPECT_EQ(card.data.Get_ClosedSouth(), "8");
  EXPECT_EQ(card.data.Get_ClosedWest(), "W1c");
}
