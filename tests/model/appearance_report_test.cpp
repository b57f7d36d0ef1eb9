/*
 * Tests how rounds and boards played are turned into a percentage for each player of a team. The
 * first group feeds a PlayRate_AllField directly: team rounds build the denominator, player boards
 * the numerator, and the report and the rate lookup read the result. The later tests build a small
 * match with TeamMatch, seat line-ups at its tables, and check what reaches the same totals
 * through the section and whole-match functions. Those totals accumulate over calls, so the order
 * of the adds matters only where a team's name is set.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/text_bilingual.h"
#include "model/appearance_report.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/table.h"
#include "model_helpers.h"

TEST(PlayRate, TeamLineAndPlayerRates) {
  PlayRate_AllField rates;
  rates.Add_TeamRound(3, "Blue", 8);
  // The round counts, but the name given first stays: the report below still says Blue.
  rates.Add_TeamRound(3, "Renamed", 8);
  rates.Add_PlayerBoards(3, "3.Ann", 8);
  rates.Add_PlayerBoards(3, "3.Bob", 16);
  rates.Add_PlayerBoards(3, "AB", 8);   // two bytes: not a player
  rates.Add_PlayerBoards(0, "3.Cat", 8);  // no team
  rates.Add_TeamRound(0, "none", 8);
  rates.Add_TeamRound(5, "Red", 0);  // no boards: left out of the report
  rates.Add_PlayerBoards(5, "5.Dan", 0);
  rates.Add_TeamRound(7, "Green", 7);
  rates.Add_TeamRound(7, "Green", 7);
  rates.Add_TeamRound(7, "Green", 7);
  rates.Add_PlayerBoards(7, "7.Eve", 7);
  // Ann has 8 of the team's 8 + 8 boards, so 50%; Eve has 7 of 21, so 33.33%.
  EXPECT_EQ(rates.Report_Text(Lang_English),
            "3.Blue (2 rounds, 16 boards)\r\n"
            "      3.Ann: 50%\r\n"
            "      3.Bob: 100%\r\n"
            "7.Green (3 rounds, 21 boards)\r\n"
            "      7.Eve: 33.33%\r\n");
  // Lookup ignores letter case.
  EXPECT_DOUBLE_EQ(rates.Player_Rate(3, "3.ANN"), 50);
  EXPECT_DOUBLE_EQ(rates.Player_Rate(7, "7.eve"), 33.33);
  // Team 5 has a total of zero boards, and its rate is 0 rather than a division by zero.
  EXPECT_DOUBLE_EQ(rates.Player_Rate(5, "5.Dan"), 0);
  EXPECT_DOUBLE_EQ(rates.Player_Rate(3, "nobody"), 0);
  // The member's plain name finds the tagged seat name, and a player of another team is not
  // this team's.
  EXPECT_DOUBLE_EQ(rates.Player_Rate(3, "ann"), 50);
  EXPECT_DOUBLE_EQ(rates.Player_Rate(7, "3.Ann"), 0);
  EXPECT_EQ(PlayRate_AllField().Report_Text(Lang_English), "");
  // The rounds and boards in words in either language ("(Rounds:2 Boards=16)" was notation).
  EXPECT_EQ(rates.Report_Text(Lang_Chinese).substr(0, rates.Report_Text(Lang_Chinese).find("\r\n")),
            "3.Blue (2轮, 16副)");
}

TEST(PlayRate, ASeatNameWithOrWithoutTheTagIsOnePlayer) {
  PlayRate_AllField rates;
  rates.Add_TeamRound(3, "Bears", 8);
  rates.Add_TeamRound(3, "Bears", 8);
  // Round 1 seated from the pads ("3.Bears-N"), round 2 from the line-up ("Bears-N").
  rates.Add_PlayerBoards(3, "3.Bears-N", 8);
  // Adds to the entry made by the tagged name: 8 + 8 of 16 boards gives 100%, and the team ends
  // with two players, not three.
  rates.Add_PlayerBoards(3, "Bears-N", 8);
  rates.Add_PlayerBoards(3, "Bears-S", 4);
  EXPECT_DOUBLE_EQ(rates.Player_Rate(3, "Bears-N"), 100);
  EXPECT_DOUBLE_EQ(rates.Player_Rate(3, "3.Bears-N"), 100);
  EXPECT_DOUBLE_EQ(rates.Player_Rate(3, "3.Bears-S"), 25);
  EXPECT_EQ(rates.Teams().at(3).players.size(), 2u);
}

TEST(PlayRate, RateRoundsHalfAway) {
  EXPECT_DOUBLE_EQ(PlayRate_Percent(2, 3), 66.67);
  EXPECT_DOUBLE_EQ(PlayRate_Percent(1, 8), 12.5);
  // Zero boards in total yields 0.
  EXPECT_DOUBLE_EQ(PlayRate_Percent(1, 0), 0);
}

namespace {

// A team field (type 53) with section 1 "A" holding teams 3, 4 and 5, and a pair field.
struct TeamMatch {
  MatchFile_kk root;
  // Must stay declared after root: members are initialised in declaration order and destroyed in
  // reverse, so the lock is gone before the match it refers to.
  const MatchLock held{root};  // the tests change it as its one thread
  // Not owning: the unique_ptr handed to AddField passes ownership to the match.
  FieldOne_kk* teams = nullptr;
  GroupOne_kk* a = nullptr;

  TeamMatch() {
    teams = root.AddField(held, std::make_unique<FieldOne_kk>());
    teams->Set_MatchType(held, 53);
    a = teams->AddGroup(held, 1, "A", "", "", "");
    for (int n : {3, 4, 5}) {
      SignupOne_kk* e = a->SignupList(held).AddEntry(held, n);
      e->Set_Name(held, "T" + std::to_string(n));
    }
    // Only team 3 gets a member list; the forfeit test credits exactly these four names.
    a->SignupList().FindEntry(3)->Set_Members(held, {"Ann", "Bob", "Cat", "Dan"});
  }
  SessionOne_kk* Round(int round) { return FileNewSession(held, *a, RSnum_kk(round, 0)); }
};

}  // namespace

TEST(LineUpRateReport, CountsChosenTeamSections) {
  TeamMatch m;
  TableOne_kk* t1 = m.Round(1)->AddTable(m.held, 1, 3, 4, 0, 0, "1~8", 53);
  // Open room N, E, S, W; closed room N, E, S, W.
  const std::string r1[8] = {"3.Ann", "4.X1", "3.Bob", "4.X2", "4.X3", "3.Cat", "4.X4", "3.Dan"};
  t1->Set_LineUp(m.held, r1);
  // The teams swap sides here, so team 3 sits E and W in the open room and N and S in the closed
  // one. Each player gets the table's 8 boards for one seat in either room. "AB" is too short to
  // be a player, which leaves X4 with 8 of 16.
  TableOne_kk* t2 = m.Round(2)->AddTable(m.held, 1, 4, 3, 0, 0, "9~16", 53);
  const std::string r2[8] = {"4.X1", "3.Ann", "4.X2", "3.Bob", "3.Cat", "4.X3", "3.Dan", "AB"};
  t2->Set_LineUp(m.held, r2);
  m.Round(3)->AddTable(m.held, 1, 3, 0, 0, 0, "1~8", 53);  // a bye: not counted
  // Section 2 is not in the match, so choosing it gives an empty report.
  EXPECT_EQ(Match_LineUpRateReport(m.root, {2}, Lang_English), "");
  const std::string report = Match_LineUpRateReport(m.root, {1}, Lang_English);
  EXPECT_EQ(report.substr(0, report.find("4.T4")),
            "3.T3 (2 rounds, 16 boards)\r\n"
            "      3.Ann: 100%\r\n"
            "      3.Bob: 100%\r\n"
            "      3.Cat: 100%\r\n"
            "      3.Dan: 100%\r\n");
  EXPECT_NE(report.find("4.T4 (2 rounds, 16 boards)\r\n      4.X1: 100%\r\n"), std::string::npos);
  EXPECT_NE(report.find("      4.X4: 50%\r\n"), std::string::npos);  // X4 sat in round 1 only
}

TEST(LineUpRateReport, ForfeitCreditsTheTeamThatCame) {
  TeamMatch m;
  TableOne_kk* t = m.Round(1)->AddTable(m.held, 1, 3, 4, 0, 0, "1~7", 53);
  t->Set_ForfeitSignup(m.held, 4);
  const std::string names[8] = {"", "", "", "", "", "", "", ""};
  PlayRate_AllField rates;
  // Team 4 forfeits and all seats are blank, so the 7 boards go to each listed member of team 3.
  rates.Add_Table(3, 4, 4, 7, m.a->SignupList(), names);
  rates.Add_Table(3, 9, 0, 7, m.a->SignupList(), names);  // team 9 is not listed
  // Still one team, and one round below: the second table added nothing, not even for team 3.
  ASSERT_EQ(rates.Teams().size(), 1u);
  const auto& home = rates.Teams().at(3);
  EXPECT_EQ(home.Get_Rounds(), 1);
  EXPECT_EQ(home.Get_Boards(), 7);
  EXPECT_EQ(home.players, (std::map<std::string, int>{{"3.Ann", 7}, {"3.Bob", 7}, {"3.Cat", 7}, {"3.Dan", 7}}));
  EXPECT_EQ(Match_LineUpRateReport(m.root, {1}, Lang_English).find("4.T4"), std::string::npos);
}

TEST(LineUpRateReport, OtherMatchTypesContributeNothing) {
  TeamMatch m;
  m.teams->Set_MatchType(m.held, 15);
  TableOne_kk* t = m.Round(1)->AddTable(m.held, 1, 3, 4, 0, 0, "1~8", 15);
  // Seats are filled so that the empty report comes from the match type, not from a missing
  // line-up.
  const std::string names[8] = {"3.Ann", "4.X1", "3.Bob", "4.X2", "", "", "", ""};
  t->Set_LineUp(m.held, names);
  EXPECT_EQ(Match_LineUpRateReport(m.root, {1}, Lang_English), "");
}

TEST(LineUpRateReport, SeatedTablesOfTeamSectionsCount) {
  TeamMatch m;
  SessionOne_kk* round1 = m.Round(1);
  TableOne_kk* t = round1->AddTable(m.held, 1, 3, 4, 0, 0, "1~4", 53);
  const std::string names[8] = {"3.Ann", "4.X1", "3.Bob", "4.X2", "4.X3", "3.Cat", "4.X4", "3.Dan"};
  t->Set_LineUp(m.held, names);
  round1->AddTable(m.held, 2, 5, 0, 0, 0, "1~4", 53);  // a bye: not handed on

  PlayRate_AllField rates;
  GroupOne_AddLineUps_toPlayRate(*m.a, rates);
  ASSERT_EQ(rates.Teams().size(), 2u);
  EXPECT_EQ(rates.Teams().at(3).players.at("3.Dan"), 4);
  EXPECT_EQ(rates.Teams().at(4).Get_Boards(), 4);

  // Only the field's type changes; the table keeps 53 and its line-up, so the field's type
  // decides.
  m.teams->Set_MatchType(m.held, 15);  // not a team match: nothing counted
  PlayRate_AllField none;
  GroupOne_AddLineUps_toPlayRate(*m.a, none);
  EXPECT_TRUE(none.Teams().empty());
}
