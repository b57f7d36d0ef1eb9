/*
 * Works out what share of a team's boards each of its players sat for. Match_LineUpRateReport
 * walks the chosen groups of the team fields, passes their tables with two entries to
 * PlayRate_AllField::Add_Table, and prints the sums with Report_Text. The sums are kept in teams_
 * under the team number, so a team met in several groups has one running total.
 */
#include "model/appearance_report.h"

#include <algorithm>

#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/section_queries.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/table.h"

namespace {

// %1 the team, %2 its rounds, %3 its boards.
constexpr const char* kText_PlayRateTeam = "%1 (%2轮, %3副)||%1 (%2 rounds, %3 boards)||<其它>";

}  // namespace

namespace {

// Empty names, "-" and one- or two-letter names are placeholders, not players.
bool CountsAsPlayer(const std::string& name) { return name.size() > 2; }

// The name without the team's number tag: seats hold either form, the entry's members are
// tagged when published.
std::string UntaggedName(int team, const std::string& name) {
  const std::string tag = Number_JoinDecimal("", team);
  return name.compare(0, tag.size(), tag) == 0 ? name.substr(tag.size()) : name;
}

// Both names lose the tag first, so a seat's name matches the same name from the entry's members,
// whatever the letter case.
bool SamePlayer(int team, const std::string& a, const std::string& b) {
  return Text_EqualsNoCase(UntaggedName(team, a), UntaggedName(team, b));
}

}  // namespace

// The first call stores the name and starts at one round; later calls only add and ignore their
// name. Three tables of 16 boards give 3 rounds and 48 boards.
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

// Call Add_TeamRound for the team first: teams_[team] creates a missing team here, and
// Add_TeamRound would then find it and never set its name.
void PlayRate_AllField::Add_PlayerBoards(int team, const std::string& player, int boards) {
  if (team == 0 || !CountsAsPlayer(player)) return;
  std::map<std::string, int>& players = teams_[team].players;
  for (auto& [name, count] : players)
    if (SamePlayer(team, name, player)) {
      // The spelling met first stays the key, so a player is not split into a tagged and an
      // untagged row.
      count += boards;
      return;
    }
  players[player] += boards;
}

// Without team boards the result is 0, which avoids a division by zero. 12 of 48 boards gives
// 1200.0 / 48 = 25; going through hundredths limits the result to two decimals.
double PlayRate_Percent(int player_boards, int team_boards) {
  if (team_boards == 0) return 0;
  const double rate = static_cast<double>(player_boards) * 100.0 / team_boards;
  return Score_ToHundredths(rate) / 100.0;
}

std::string PlayRate_AllField::Report_Text(int language) const {
  std::string text;
  for (const auto& [number, team] : teams_) {
    if (team.Get_Boards() == 0) continue;
    text += Text_Fill(kText_PlayRateTeam, language,
                      {Number_JoinDecimal(team.Get_Name(), number), Int_ToText(team.Get_Rounds(), true),
                       Int_ToText(team.Get_Boards(), true)}) +
            "\r\n";
    for (const auto& [player, boards] : team.players)
      text += "      " + player + ": " + Score_ToText(PlayRate_Percent(boards, team.Get_Boards()), true) + "%\r\n";
  }
  return text;
}

double PlayRate_AllField::Player_Rate(int team, const std::string& player) const {
  const auto it = teams_.find(team);
  if (it == teams_.end() || it->second.Get_Boards() <= 0) return 0;
  // Add_PlayerBoards has already merged the spellings, so the first match holds the player's whole
  // count.
  for (const auto& [name, boards] : it->second.players)
    if (SamePlayer(team, name, player)) return PlayRate_Percent(boards, it->second.Get_Boards());
  return 0;
}

void PlayRate_AllField::Add_Table(int a, int b, int forfeit, int boards, const SignupList_kk& entries,
                                  const std::string (&names)[8]) {
  const SignupOne_kk* entry_a = entries.FindEntry(a);
  const SignupOne_kk* entry_b = entries.FindEntry(b);
  // One unknown entry drops the whole table, so the other team gains no round either.
  if (!entry_a || !entry_b) return;
  // A forfeiting team gets no round.
  if (forfeit != a) Add_TeamRound(a, entry_a->Get_Name(), boards);
  if (forfeit != b) Add_TeamRound(b, entry_b->Get_Name(), boards);
  if (forfeit == 0) {
    // The home team sits North-South in the open room and East-West in the closed room.
    for (int i : {0, 1, 6, 7}) Add_PlayerBoards(a, names[i], boards);
    for (int i : {2, 3, 4, 5}) Add_PlayerBoards(b, names[i], boards);
    return;
  }
  // Nobody sat down against a forfeit: the team that came is credited with its members.
  const int credited = forfeit == a ? b : a;
  // With a = 5, b = 8 and forfeit = 5, entry 5 is skipped and the collected members of entry 8 are
  // each credited with the full board count.
  for (const SignupOne_kk* entry : {entry_a, entry_b}) {
    if (entry->Get_EntryNum() == forfeit) continue;
    std::vector<std::string> members;
    entry->Collect_PlayerNames(members, true);
    for (const auto& member : members) Add_PlayerBoards(credited, member, boards);
  }
}

namespace {

// South, North, East, West of the open room, then of the closed room.
void TableNames_forPlayRate(const TableOne_kk& table, std::string (&names)[8]) {
  // Add_Table assigns seats to teams by position in this array, so this order and its index lists
  // must change together.
  const int seats[8] = {Seat_South, Seat_North, Seat_East, Seat_West,
                        4 + Seat_South, 4 + Seat_North, 4 + Seat_East, 4 + Seat_West};
  for (int i = 0; i < 8; ++i) names[i] = table.Get_PlayerName(seats[i]);
}

template <class Visit>
void ForEachSeatedTeamTable(const GroupOne_kk& group, Visit visit) {
  if (!MatchType_IsTeamMatch(Node_FieldType(&group))) return;
  for (const auto& [key, session] : group.Sessions())
    for (const auto& [number, table] : session->Tables()) {
      if (table->Get_SignupA() == 0 || table->Get_SignupB() == 0) continue;
      std::string names[8];
      TableNames_forPlayRate(*table, names);
      visit(*table, names);
    }
}

}  // namespace

void GroupOne_AddLineUps_toPlayRate(const GroupOne_kk& group, PlayRate_AllField& rates) {
  ForEachSeatedTeamTable(group, [&](const TableOne_kk& table, const std::string (&names)[8]) {
    // The open room's size is taken as the board count for the whole table, so players in both
    // rooms are credited alike.
    rates.Add_Table(table.Get_SignupA(), table.Get_SignupB(), table.Get_ForfeitSignup(),
                    static_cast<int>(table.Room(Room_Open).size()), group.SignupList(), names);
  });
}

// An empty group_ids, or one that matches no group, gives an empty text.
std::string Match_LineUpRateReport(const FieldList_kk& root, const std::vector<int>& group_ids, int language) {
  PlayRate_AllField rates;
  for (const auto& field : root.Fields()) {
    if (!MatchType_IsTeamMatch(field->Get_MatchType())) continue;
    for (const auto& group : field->Groups())
      if (std::find(group_ids.begin(), group_ids.end(), group->Get_GroupId()) != group_ids.end())
        GroupOne_AddLineUps_toPlayRate(*group, rates);
  }
  return rates.Report_Text(language);
}
