#pragma once
// How often the players of each team sat at the tables of the chosen team sections, and the
// line-up counter that the round start fills from the same line-ups.
#include <map>
#include <string>
#include <vector>

class FieldList_kk;
class GroupOne_kk;
class SignupList_kk;

class PlayRate_AllField {
 public:
  class TeamInfo_PlayRate {
   public:
    virtual ~TeamInfo_PlayRate() = default;
    virtual std::string Get_Name() const { return name_; }
    virtual void Set_Name(const std::string& name) { name_ = name; }
    virtual int Get_Rounds() const { return rounds_; }
    virtual void Set_Rounds(int rounds) { rounds_ = rounds; }
    virtual int Get_Boards() const { return boards_; }
    virtual void Set_Boards(int boards) { boards_ = boards; }

    // Boards played by each player, by the name as the seats hold it.
    std::map<std::string, int> players;

   private:
    std::string name_;
    int rounds_ = 0;
    int boards_ = 0;
  };

  // Counts one table. `names` are room 0 South, North, East, West, then room 1 the same.
  void Add_Table(int a, int b, int forfeit, int boards, const SignupList_kk& entries,
                 const std::string (&names)[8]);
  void Add_TeamRound(int team, const std::string& name, int boards);
  // A player is one whether the seat held the name with the team's number tag ("3.Ann") or
  // without it ("Ann"), in any case: the boards go to the form seen first.
  void Add_PlayerBoards(int team, const std::string& player, int boards);
  // Each team with its rounds and boards ("3.Blue (2 rounds, 16 boards)"), then its players' shares.
  std::string Report_Text(int language) const;
  // The player's boards in percent of the team's, rounded to hundredths; the name is matched
  // as Add_PlayerBoards matches it, within that team only. 0 when the team has no boards or
  // the player never sat for it.
  double Player_Rate(int team, const std::string& player) const;

  const std::map<int, TeamInfo_PlayRate>& Teams() const { return teams_; }

 private:
  std::map<int, TeamInfo_PlayRate> teams_;
};

// Percent of the team's boards, rounded to hundredths; 0 when the team has no boards.
double PlayRate_Percent(int player_boards, int team_boards);

// Every table of the section's sessions with both teams seated, for the team-match types
// (51, 53, 55) of its field; other sections add nothing.
void GroupOne_AddLineUps_toPlayRate(const GroupOne_kk& group, PlayRate_AllField& rates);

// The report over the chosen sections of the team fields.
std::string Match_LineUpRateReport(const FieldList_kk& root, const std::vector<int>& group_ids, int language);

