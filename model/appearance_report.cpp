#include "model/appearance_report.h"

#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"

namespace {

// Empty names, "-" and one- or two-letter names are placeholders, not players.
bool CountsAsPlayer(const std::string& name) { return name.size() > 2; }

}  // namespace

void PlayRate_AllField::Add_TeamRound(int team, const std::string& name, int boards) {
  if (team == 0) return;
  auto it = teams_.find(team);
  if (it == teams_.end()) {
    TeamInfo_PlayRate& info = teams_[team];
    info.Set_Name(name);
    info.Set_Rounds(1);
    info.Set_Boards(boards);
    return;
  }
  it->second.Set_Rounds(it->second.Get_Rounds() + 1);
  it->second.Set_Boards(it->second.Get_Boards() + boards);
}

void PlayRate_AllField::Add_PlayerBoards(int team, const std::string& player, int boards) {
  if (team == 0 || !CountsAsPlayer(player)) return;
  teams_[team].players[player] += boards;
}

double PlayRate_Percent(int player_boards, int team_boards) {
  if (team_boards == 0) return 0;
  const double rate = static_cast<double>(player_boards) * 100.0 / team_boards;
  return Score_ToHundredths(rate) / 100.0;
}

std::string PlayRate_AllField::Report_Text() const {
  std::string text;
  for (const auto& [number, team] : teams_) {
    if (team.Get_Boards() == 0) continue;
    text += Number_JoinDecimal(team.Get_Name(), number) + " ========== (Rounds:" + Int_ToText(team.Get_Rounds(), true) +
            " Boards=" + Int_ToText(team.Get_Boards(), true) + ")\r\n";
    for (const auto& [player, boards] : team.players)
      text += "      " + player + " ------ " + Score_ToText(PlayRate_Percent(boards, team.Get_Boards()), true) + "%\r\n";
  }
  return text;
}

double PlayRate_AllField::Player_Rate(const std::string& player) const {
  for (const auto& entry : teams_) {
    const TeamInfo_PlayRate& team = entry.second;
    if (team.Get_Boards() <= 0) continue;
    for (const auto& [name, boards] : team.players)
      if (Text_EqualsNoCase(name, player)) return PlayRate_Percent(boards, team.Get_Boards());
  }
  return 0;
}

void LineUp_Counter::Count_LineUp(int a, int b, const std::string (&names)[8]) {
  if (a != 0) ++teams[a];
  if (b != 0) ++teams[b];
  for (const auto& name : names) Add_Name(name);
}

void LineUp_Counter::Add_Name(const std::string& player) {
  if (!CountsAsPlayer(player)) return;
  ++players[player];
}
