#include <gtest/gtest.h>

#include "model/appearance_report.h"

TEST(PlayRate, TeamLineAndPlayerRates) {
  PlayRate_AllField rates;
  rates.Add_TeamRound(3, "Blue", 8);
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
  EXPECT_EQ(rates.Report_Text(),
            "3.Blue ========== (Rounds:2 Boards=16)\r\n"
            "      3.Ann ------ 50%\r\n"
            "      3.Bob ------ 100%\r\n"
            "7.Green ========== (Rounds:3 Boards=21)\r\n"
            "      7.Eve ------ 33.33%\r\n");
  EXPECT_DOUBLE_EQ(rates.Player_Rate("3.ANN"), 50);
  EXPECT_DOUBLE_EQ(rates.Player_Rate("7.eve"), 33.33);
  EXPECT_DOUBLE_EQ(rates.Player_Rate("5.Dan"), 0);
  EXPECT_DOUBLE_EQ(rates.Player_Rate("nobody"), 0);
  EXPECT_EQ(PlayRate_AllField().Report_Text(), "");
}

TEST(PlayRate, RateRoundsHalfAway) {
  EXPECT_DOUBLE_EQ(PlayRate_Percent(2, 3), 66.67);
  EXPECT_DOUBLE_EQ(PlayRate_Percent(1, 8), 12.5);
  EXPECT_DOUBLE_EQ(PlayRate_Percent(1, 0), 0);
}

TEST(LineUpCounter, CountsTeamsAndRealNames) {
  LineUp_Counter counter;
  const std::string names[8] = {"3.Ann", "3.Bob", "4.Cat", "-", "", "AB", "3.Ann", "4.Dan"};
  counter.Count_LineUp(3, 0, names);
  counter.Count_LineUp(3, 4, names);
  EXPECT_EQ(counter.teams, (std::map<int, int>{{3, 2}, {4, 1}}));
  EXPECT_EQ(counter.players,
            (std::map<std::string, int>{{"3.Ann", 4}, {"3.Bob", 2}, {"4.Cat", 2}, {"4.Dan", 2}}));
}
