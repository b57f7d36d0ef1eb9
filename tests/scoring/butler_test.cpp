// Butler datum of a board, the Butler records of a section's rounds and the players'
// Butler averages and ranking.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bridge_auction.h"
#include "scoring/butler.h"
#include "score_match.h"

namespace {

// A played result whose North-South score is `dup`.
void Played(const MatchLock& held, HistoryOne_newkk* r, int dup) {
  ASSERT_NE(r, nullptr);
  MATCH_CHECK(held, *r);
  ASSERT_TRUE(r->Set_Result(held, Call_FirstBid, 0, 0, 0));
  r->Set_DupScore(held, dup);
}

std::vector<std::unique_ptr<HistoryOne_newkk>> Results(const std::vector<int>& scores) {
  std::vector<std::unique_ptr<HistoryOne_newkk>> list;
  for (int s : scores) {
    list.push_back(std::make_unique<HistoryOne_newkk>(7));
    const MatchLock held(*list.back());  // a result filed in no match: nothing to lock
    Played(held, list.back().get(), s);
  }
  return list;
}

std::vector<const HistoryOne_newkk*> View(const std::vector<std::unique_ptr<HistoryOne_newkk>>& list) {
  std::vector<const HistoryOne_newkk*> view;
  for (const auto& r : list) view.push_back(r.get());
  return view;
}

std::vector<int> IMPsOf(const std::vector<Calc_butler_datum::ButlerIMP_oneHistory>& records) {
  std::vector<int> imps;
  for (const auto& r : records) imps.push_back(r.imps);
  return imps;
}

// A round record of one table with its two teams and eight seat texts (room 0 N, S, E, W, then
// room 1), filed in the section's Butler data.
Calc_butler_datum::TableOne_datum& RoundTable(Calc_butler_datum& b, RSnum_kk number, const std::string& home,
                                              const std::string& away, const std::string (&players)[8]) {
  auto round = std::make_unique<Calc_butler_datum::RoundRecord>();
  round->number = number;
  auto& table = round->tables[1];
  table.home_team = home;
  table.away_team = away;
  std::copy(std::begin(players), std::end(players), table.players);
  b.rounds.push_back(std::move(round));
  return table;
}

TEST(Butler, ThousandthsRounding) {
  const struct {
    double value;
    int thousandths;
  } cases[] = {{1.5, 1500}, {2.0 / 3, 667}, {-2.0 / 3, -667}, {0.0005, 1}, {-0.0005, -1}, {0, 0}, {-4, -4000}};
  for (const auto& c : cases) EXPECT_EQ(Thousandths_Round(c.value), c.thousandths) << c.value;
}

TEST(Butler, DatumDropsTheExtremesOfFiveOrMoreScores) {
  auto results = Results({620, 620, 650, 170, -100, 620, 650, 620});
  const auto records = Calc_butler_datum_BoardButler(View(results));
  ASSERT_EQ(records.size(), 8u);
  for (const auto& r : records) EXPECT_EQ(r.datum, 550);
  EXPECT_EQ(IMPsOf(records), (std::vector<int>{2, 2, 3, -9, -12, 2, 3, 2}));
  EXPECT_EQ(records[4].result, results[4].get());
  EXPECT_EQ(records[0].board, 7);
}

TEST(Butler, DatumOfFewScoresKeepsThemAllAndTruncates) {
  auto results = Results({-100, -100, 0});
  const auto records = Calc_butler_datum_BoardButler(View(results));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].datum, -66);
  EXPECT_EQ(IMPsOf(records), (std::vector<int>{-1, -1, 2}));
}

TEST(Butler, IMPsAreNotBoundedAndOnlyCompleteResultsCount) {
  auto results = Results({0, 0, 0, 0, 2000});
  results.push_back(std::make_unique<HistoryOne_newkk>(7));  // not played
  results.push_back(std::make_unique<HistoryOne_newkk>(7));
  const MatchLock held(*results.back());  // a result filed in no match: nothing to lock
  ASSERT_TRUE(results.back()->Set_Result(held, Call_Cancelled, 0, -1, kResult_None));
  results.back()->Set_DupScore(held, 5000);
  const auto records = Calc_butler_datum_BoardButler(View(results));
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[4].datum, 0);
  EXPECT_EQ(records[4].imps, 19);
}

// Two sessions of a team Swiss, one complete round and one with a forfeit and a bye.
struct ButlerSection : ScoreMatch {
  ButlerSection() : ScoreMatch(51, 31) {
    const MatchLock building(root);
    const char* names[] = {"Lions", "Tigers", "Bears", "Wolves", "Foxes"};
    for (int n = 1; n <= 5; ++n) Entry(building, n)->Set_Name(building, names[n - 1]);
    SessionOne_kk* s = Session(building, 1, 0);
    t1 = s->AddTable(building, 1, 1, 2, 0, 0, "1~2", 51);
    t2 = s->AddTable(building, 2, 3, 4, 0, 0, "1~2", 51);
    // Names as the table keeps them: North, East, South, West of room 0, then of room 1.
    Seat(building, t1, {"1.Ann", "2.Bob", "1.Cat", "2.Dan", "2.Eve", "1.Fay", "2.Gus", "1.Hal"});
    Seat(building, t2, {"3.Ivy", "4.Jon", "3.Kim", "4.Leo", "4.Max", "3.Ned", "4.Oli", "3.Pam"});
    Played(building, t1->FindHistory_byBoard(1, 0), 620);
    Played(building, t1->FindHistory_byBoard(1, 1), -600);
    Played(building, t2->FindHistory_byBoard(1, 0), 170);
    Played(building, t2->FindHistory_byBoard(1, 1), 650);
    Played(building, t1->FindHistory_byBoard(2, 0), -100);
    Played(building, t1->FindHistory_byBoard(2, 1), -100);
    EXPECT_TRUE(t2->FindHistory_byBoard(2, 0)->Set_Result(building, Call_Pass, 0, -1, kResult_None));
    EXPECT_TRUE(t2->FindHistory_byBoard(2, 1)->Set_Result(building, Call_Cancelled, 0, -1, kResult_None));

    SessionOne_kk* later = Session(building, 2, 0);
    TableOne_kk* forfeit = later->AddTable(building, 1, 1, 3, 0, 0, "3", 51);
    forfeit->Set_ForfeitSignup(building, 3);
    later->AddTable(building, 2, 5, 0, 0, 0, "3", 51);
  }
  static void Seat(const MatchLock& held, TableOne_kk* t, const std::vector<std::string>& names) {
    for (int i = 0; i < 8; ++i) t->Set_PlayerName(held, i, names[i]);
  }
  TableOne_kk* t1 = nullptr;
  TableOne_kk* t2 = nullptr;
};

TEST(Butler, SectionRecordsTablesPlayersAndIMPsByRoom) {
  ButlerSection m;
  GroupOne_CalcButlerDatum(MatchLock(m.root), *m.group, 51);
  const Calc_butler_datum& b = m.group->ButlerData();
  // The second session has only a forfeited and a bye table: no record.
  ASSERT_EQ(b.rounds.size(), 1u);
  EXPECT_EQ(b.rounds[0]->number.Code(), 10);
  ASSERT_EQ(b.rounds[0]->tables.size(), 2u);
  const auto& d1 = b.rounds[0]->tables.at(1);
  EXPECT_EQ(d1.table, 1);
  EXPECT_EQ(d1.home_team, "1.Lions");
  EXPECT_EQ(d1.away_team, "2.Tigers");
  const std::string expected_players[8] = {"1.Ann", "1.Cat", "2.Bob", "2.Dan", "2.Eve", "2.Gus", "1.Fay", "1.Hal"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(d1.players[i], expected_players[i]) << i;
  // Board 1: datum (620 - 600 + 170 + 650) / 4 = 210; board 2: (-100 - 100 + 0) / 3 = -66.
  EXPECT_EQ(IMPsOf(d1.open_room), (std::vector<int>{9, -1}));
  EXPECT_EQ(IMPsOf(d1.closed_room), (std::vector<int>{-13, -1}));
  const auto& d2 = b.rounds[0]->tables.at(2);
  EXPECT_EQ(IMPsOf(d2.open_room), (std::vector<int>{-1, 2}));
  EXPECT_EQ(IMPsOf(d2.closed_room), (std::vector<int>{10}));  // the cancelled board is left out
  EXPECT_EQ(d2.open_room[1].datum, -66);

  const auto& players = b.player_list.players;
  ASSERT_EQ(players.size(), 16u);
  EXPECT_EQ(players.at("1.Ann").imps, 8);
  EXPECT_EQ(players.at("1.Ann").boards, 2);
  EXPECT_EQ(players.at("2.Bob").imps, -8);
  EXPECT_EQ(players.at("4.Max").imps, 10);
  EXPECT_EQ(players.at("4.Max").boards, 1);
  EXPECT_EQ(players.at("3.Pam").average, -10000);
  EXPECT_EQ(players.at("1.Hal").team_name, "Lions");

  // Building again gives the same records, not doubled ones.
  GroupOne_CalcButlerDatum(MatchLock(m.root), *m.group, 51);
  EXPECT_EQ(b.rounds.size(), 1u);
  EXPECT_EQ(b.player_list.players.at("1.Ann").sessions.size(), 1u);
}

TEST(Butler, PlayerAveragesOpponentsAppearanceAndRanks) {
  ScoreMatch m(51, 31);
  {
    const MatchLock held(*m.Entry(1));
    m.Entry(held, 1)->Set_Name(held, "Lions");
    m.Entry(held, 2)->Set_Name(held, "Tigers");
    m.Entry(held, 3)->Set_Name(held, "Bears");
  }
  const MatchLock held(m.root);
  Calc_butler_datum b;
  auto imps = [](std::vector<int> values) {
    std::vector<Calc_butler_datum::ButlerIMP_oneHistory> list;
    for (int v : values) list.push_back({1, 0, v, nullptr});
    return list;
  };
  const std::string p1[8] = {"1.Ann", "1.Cat", "2.Bob", "2.Dan", "2.Eve", "2.Gus", "1.Fay", "1.Hal"};
  auto& a = RoundTable(b, RSnum_kk(1, 0), "1.Lions", "2.Tigers", p1);
  a.open_room = imps({9, -1});
  a.closed_room = imps({-13, -1});
  const std::string p2[8] = {"1.Ann", "1.Cat", "3.Ivy", "3.Kim", "", "", "", ""};  // room 1 not seated
  auto& c = RoundTable(b, RSnum_kk(2, 0), "1.Lions", "3.Bears", p2);
  c.open_room = imps({3, 3, 3});
  c.closed_room = imps({5});
  m.group->Set_ButlerData(held, std::move(b));
  GroupOne_CalcPlayerButler(held, *m.group);

  const auto& players = m.group->ButlerData().player_list.players;
  ASSERT_EQ(players.size(), 10u);
  const auto& ann = players.at("1.Ann");
  EXPECT_EQ(ann.imps, 17);
  EXPECT_EQ(ann.boards, 5);
  EXPECT_EQ(ann.average, 3400);
  EXPECT_EQ(ann.opponents_average, -3500);  // Bob, Dan -4; Ivy, Kim -3
  EXPECT_EQ(ann.adjusted_average, -100);
  EXPECT_DOUBLE_EQ(ann.appearance_rate, 1.0);
  EXPECT_DOUBLE_EQ(players.at("1.Fay").appearance_rate, 0.5);
  EXPECT_EQ(players.at("3.Ivy").adjusted_average, 400);
  EXPECT_EQ(players.at("2.Bob").adjusted_average, -600);

  // Adjusted average first, then team name and player text, all descending; no shared ranks.
  const std::vector<std::string> order = {"3.Kim", "3.Ivy", "2.Gus", "2.Eve", "1.Hal", "1.Fay",
                                          "1.Cat", "1.Ann", "2.Dan", "2.Bob"};
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(players.at(order[i]).rank, static_cast<int>(i) + 1) << order[i];
}

// Equal adjusted averages never share a rank: the team name comes next, then the player text,
// both from the highest down. Here the team names run the other way from the entry numbers.
TEST(Butler, TiedPlayersAreOrderedByTeamNameThenPlayer) {
  ScoreMatch m(51, 31);
  {
    const MatchLock held(*m.Entry(1));
    m.Entry(held, 1)->Set_Name(held, "Zebras");
    m.Entry(held, 2)->Set_Name(held, "Ants");
  }
  const MatchLock held(m.root);
  Calc_butler_datum b;
  const std::string seats[8] = {"1.Ann", "1.Cat", "2.Bob", "2.Dan", "", "", "", ""};
  RoundTable(b, RSnum_kk(1, 0), "1.Zebras", "2.Ants", seats).open_room = {{1, 0, 0, nullptr}};  // all averages 0
  m.group->Set_ButlerData(held, std::move(b));
  GroupOne_CalcPlayerButler(held, *m.group);
  const auto& players = m.group->ButlerData().player_list.players;
  ASSERT_EQ(players.size(), 4u);
  // "Zebras" before "Ants", though 2 > 1; within a team "Cat" before "Ann".
  const std::vector<std::string> order = {"1.Cat", "1.Ann", "2.Dan", "2.Bob"};
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(players.at(order[i]).rank, static_cast<int>(i) + 1) << order[i];
}

TEST(Butler, AmericanWhistTeamsGetOneRecordPerBoardGroup) {
  ScoreMatch m(59, 31);
  const MatchLock held(m.root);
  for (int n = 1; n <= 4; ++n) m.Entry(held, n);
  m.group->Set_MovementText(held, "1:2>1;2:1>1;3:4>1;4:3>1\r\n1:3>2;3:1>2;2:4>2;4:2>2");
  const int lineup[2][4][2] = {{{1, 2}, {2, 1}, {3, 4}, {4, 3}}, {{1, 3}, {3, 1}, {2, 4}, {4, 2}}};
  for (int round = 0; round < 2; ++round) {
    SessionOne_kk* s = m.Session(held, round + 1, 0);
    for (int t = 0; t < 4; ++t) {
      TableOne_kk* table = s->AddTable(held, t + 1, lineup[round][t][0], lineup[round][t][1], 0, 0, "1", 59);
      table->Set_PlayerName(held, 0, std::to_string(lineup[round][t][0]) + ".N" + std::to_string(t));
      table->Set_PlayerName(held, 1, std::to_string(lineup[round][t][1]) + ".E" + std::to_string(t));
      table->Set_PlayerName(held, 2, std::to_string(lineup[round][t][0]) + ".S" + std::to_string(t));
      table->Set_PlayerName(held, 3, std::to_string(lineup[round][t][1]) + ".W" + std::to_string(t));
      Played(held, table->FindHistory_byBoard(1, 0), 100 * (t + 1));
    }
  }
  GroupOne_CalcButlerDatum(held, *m.group, 59);
  const Calc_butler_datum& b = m.group->ButlerData();
  ASSERT_EQ(b.rounds.size(), 2u);
  for (const auto& record : b.rounds) {
    EXPECT_EQ(record->number.Get_Round(), 0);
    EXPECT_EQ(record->number.Get_Session(), 0);
    // Only the tables with the smaller number at home carry a record.
    ASSERT_EQ(record->tables.size(), 2u);
  }
  // Group 1: tables 1 (1 v 2) and 3 (3 v 4); their partners 2 and 4 fill the second room.
  const auto& d = b.rounds[0]->tables.at(1);
  EXPECT_EQ(d.players[0], "1.N0");
  EXPECT_EQ(d.players[4], "2.N1");
  // Scores 100..400: datum 250; table 1 scores 100 (-4), its partner 200 (-2).
  EXPECT_EQ(IMPsOf(d.open_room), (std::vector<int>{-4}));
  EXPECT_EQ(IMPsOf(d.closed_room), (std::vector<int>{-2}));
  EXPECT_EQ(IMPsOf(b.rounds[0]->tables.at(3).closed_room), (std::vector<int>{4}));
}

}  // namespace
