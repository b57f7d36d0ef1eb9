#include "sheets/scorecard_builders.h"

#include <gtest/gtest.h>

#include "core/match_types.h"
#include "model/board_result.h"
#include "scorecard_fixture.h"
#include "tests/sheets/played_matches.h"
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
  const PairScorecard_Built card = ScoreSheetText_pairIndi(*m->section, 1, 1, table, false, 0, false);
  EXPECT_EQ(card.heading, "Open A Round 2 Table 3");
  EXPECT_EQ(card.score_text, "(dynamic)(cn:动态)" + table->ScoresNSEW_Text(2, 1));
  ASSERT_EQ(card.lines.size(), 2u);
  EXPECT_EQ(card.lines[0].Get_Board(), 1);
  EXPECT_EQ(card.lines[0].Get_VulMark(), " ");
  EXPECT_EQ(card.lines[1].Get_VulMark(), "-");
  EXPECT_EQ(card.lines[0].Get_Contract().substr(0, 1), "N");  // declarer letter first
  EXPECT_EQ(card.lines[0].Get_NSScore(), 420);
  EXPECT_FALSE(card.lines[0].Get_NSPoints().empty());
  EXPECT_EQ(card.lines[0].Get_NSPlayers(), table->VS_Text(true, m->section->SignupList(), 31, false));
  EXPECT_TRUE(card.deals.empty());

  const PairScorecard_Built chinese = ScoreSheetText_pairIndi(*m->section, 1, 0, table, false, 0, false);
  EXPECT_EQ(chinese.heading, "Open A 第2轮 3桌");
  EXPECT_EQ(chinese.score_text.rfind("(动态)NS=", 0), 0u);
}

TEST(ScoreSheetPairIndi, WithoutTableCoversSessionsFromFirstRound) {
  auto m = PairSwiss();
  const PairScorecard_Built all = ScoreSheetText_pairIndi(*m->section, 1, 1, nullptr, false, 0, false);
  EXPECT_EQ(all.heading, "Open A");
  const SignupOne_kk* first = m->section->SignupList().FindEntry(1);
  std::string second;
  const std::string total = first->ScoreText(2, second, 0);
  ASSERT_TRUE(second.empty());
  const std::string name = first->NumberedName(31, false);
  // The English card has no Chinese word in its subtitle.
  EXPECT_EQ(all.score_text, name + " score " + total + "(dynamic)(cn:动态)");
  EXPECT_EQ(ScoreSheetText_pairIndi(*m->section, 1, 0, nullptr, false, 0, false).score_text,
            name + " 得分" + total + "(动态)");
  EXPECT_EQ(all.lines.size(), 6u);  // three rounds of two boards

  const PairScorecard_Built later = ScoreSheetText_pairIndi(*m->section, 1, 1, nullptr, false, 2, false);
  EXPECT_EQ(later.lines.size(), 4u);
  // An entry that is not in the list still gets its lines, with the plain score text.
  const PairScorecard_Built unknown = ScoreSheetText_pairIndi(*m->section, 9, 1, nullptr, false, 0, false);
  EXPECT_EQ(unknown.score_text, "(dynamic)(cn:动态)");
  EXPECT_TRUE(unknown.lines.empty());
}

TEST(ScoreSheetPairIndi, HideFlagEmptiesScores) {
  auto m = PairSwiss();
  TableOne_kk* table = m->section->FindSession(RSnum_kk(1, 0))->GetTable(3);
  for (const TableOne_kk* at : {static_cast<const TableOne_kk*>(table), static_cast<const TableOne_kk*>(nullptr)}) {
    const PairScorecard_Built card = ScoreSheetText_pairIndi(*m->section, 1, 1, at, true, 0, false);
    EXPECT_EQ(card.score_text, "");
    ASSERT_FALSE(card.lines.empty());
    for (const auto& line : card.lines) {
      EXPECT_EQ(line.Get_NSPoints(), "");
      EXPECT_EQ(line.Get_EWPoints(), "");
      EXPECT_FALSE(line.Get_Contract().empty());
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
  EXPECT_TRUE(ScoreSheetText_pairIndi(*m->section, 1, 1, table, true, 0, false).deals.empty());
  EXPECT_EQ(ScoreSheetText_pairIndi(*m->section, 1, 1, table, true, 0, true).deals.size(), 2u);
  // A fixed movement never prints deals with the card.
  auto fixed = PairSwiss(MatchType_Mitchell, 2);
  ChangeDealGroups(MatchLock(*fixed->section), *fixed->section, [&](DealGroupMap& groups) { groups[0].Add(1, "deal one", ""); });
  EXPECT_TRUE(ScoreSheetText_pairIndi(*fixed->section, 1, 1, nullptr, true, 0, true).deals.empty());
}

TEST(TeamScoreSheet, BothRoomsHeadersAndSums) {
  auto m = TeamMatch();
  TableOne_kk* table = m->section->FindSession(RSnum_kk(1, 0))->GetTable(1);
  const TeamScorecard_Built card = TeamScoreSheet_Text(*table, 1, false);
  EXPECT_EQ(card.unit, "IMP");
  EXPECT_EQ(card.title, "Open B Round 1 Table 1");
  EXPECT_EQ(card.game_type, 1);
  ASSERT_EQ(card.data.lines.size(), 4u);
  const TeamScorecard_OneBoard& first = card.data.lines[0];
  EXPECT_EQ(first.Get_Board(), 1);
  EXPECT_EQ(first.open_room.Get_NSScore(), 420);
  EXPECT_EQ(first.closed_room.Get_NSScore(), 50);  // 3NT by East one down
  EXPECT_EQ(first.Get_Difference(), 370);
  EXPECT_EQ(first.Get_HomePoints(), "9");
  EXPECT_EQ(card.data.Get_HomeTeam(), m->section->SignupList().FindEntry(7)->NumberedName(51, false));
  EXPECT_EQ(card.data.Get_OpenNorth(), "N1");
  EXPECT_EQ(card.data.Get_OpenSouth(), "S1");
  EXPECT_EQ(card.data.Get_ClosedEast(), "E1c");
  EXPECT_FALSE(card.data.sums.Rows().empty());
  EXPECT_TRUE(card.deals.empty());
}

TEST(TeamScoreSheet, TrickScoringHasNoVulnerabilityNorScores) {
  auto m = TeamMatch(51, ScoringMethod_TeamTricks);
  TableOne_kk* table = m->section->FindSession(RSnum_kk(1, 0))->GetTable(1);
  const TeamScorecard_Built card = TeamScoreSheet_Text(*table, 1, false);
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
  const TeamScorecard_Built card = TeamScoreSheet_Text(*bye, 1, true);
  EXPECT_EQ(card.data.Get_HomeTeam(), "(bye)");
  EXPECT_EQ(card.deals.size(), 2u);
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
  const TeamScorecard_Built card = TeamScoreSheet_Text(*home, 1, false);
  EXPECT_EQ(card.title, "Open A  ");  // no round nor table for this type
  ASSERT_EQ(card.data.lines.size(), 2u);
  EXPECT_EQ(card.data.lines[0].open_room.Get_NSScore(), 420);
  EXPECT_EQ(card.data.lines[0].closed_room.Get_NSScore(), 50);
  EXPECT_EQ(card.data.Get_OpenNorth(), "Nh");
  EXPECT_EQ(card.data.Get_ClosedNorth(), "Na");  // the other table's open room
  // From the other table the same two meet the other way round.
  const TeamScorecard_Built other = TeamScoreSheet_Text(*away, 1, false);
  EXPECT_EQ(other.data.lines[0].open_room.Get_NSScore(), 50);
}

}  // namespace

namespace {

// The played knockout's second session (figures beside the fixture): both rooms' scores, the
// swing and the IMPs of every board, and the teams.
TEST(TeamScoreSheet, PlayedKnockoutSecondSession) {
  const auto m = played_match::Knockout();
  const TableOne_kk* table = m->section->FindSession(RSnum_kk(1, 1))->GetTable(1);
  const TeamScorecard_Built card = TeamScoreSheet_Text(*table, 1, false);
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
    const TeamScorecard_OneBoard& line = card.data.lines[i];
    EXPECT_EQ(line.Get_Board(), boards[i].board);
    EXPECT_EQ(line.open_room.Get_NSScore(), boards[i].open) << i;
    EXPECT_EQ(line.closed_room.Get_NSScore(), boards[i].closed) << i;
    EXPECT_EQ(line.Get_Difference(), boards[i].difference) << i;
    EXPECT_EQ(line.Get_HomePoints(), boards[i].home) << i;
    EXPECT_EQ(line.Get_AwayPoints(), boards[i].away) << i;
  }
}

}  // namespace
