// Checks and searches over the line-ups and seat entries of a whole session.
#include <map>

#include "core/bridge_codes.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "core/text_list.h"
#include "core/text_util.h"
#include "model/section.h"
#include "model/seating_checks.h"
#include "model/section_queries.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/table.h"
#include "model/upload_records.h"


namespace {

// Tables with both sides seated are the ones whose line-ups matter.
bool IsCounted(const TableOne_kk& table) { return table.Get_SignupA() != 0 && table.Get_SignupB() != 0; }

}  // namespace

// Returns the first objection as text, or an empty string when the four names may be seated. Empty
// names are tested first, then repeats among the four, then the session's tables. The table is
// compared by address, so a null pointer exempts no room from the search.
std::string SessionOne_kk::Check_RepeatedNames(const std::string (&names)[4], const TableOne_kk* table,
                                               bool closed_room, int language) const {
  const int match_type = Node_FieldType(this);
  if (MatchType_IsIndividual(match_type)) return {};
  for (const auto& name : names)
    if (name.empty()) return Text_SelectLanguage(kText_PlayerNameEmpty, language);
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (Text_EqualsNoCase(names[i], names[j])) return Text_SelectLanguage(kText_RepeatedNames, language);
  const bool two_rooms = MatchType_IsTeamMatch(match_type);
  for (const auto& entry : tables_) {
    const TableOne_kk& other = *entry.second;
    if (!IsCounted(other)) continue;
    const bool same = &other == table;
    // In a team match, a pad in the open room of table 3 has table 3 searched in its closed room
    // alone and the other counted tables in both rooms. Other match types have just the open room
    // searched.
    for (int room = 0; room < 2; ++room) {
      if (room == Room_Closed && !two_rooms) continue;
      // At the pad's own table only the other room can already hold these players.
      if (same && room == (closed_room ? Room_Closed : Room_Open)) continue;
      const std::vector<std::string> found = other.SeatedNames(names, room);
      if (!found.empty())
        return Text_Fill(room == Room_Open ? kText_RepeatedInTable : kText_RepeatedInClosed, language,
                         {Text_JoinList(found, language), Int_ToText(other.Get_TableNum(), true)});
    }
  }
  return {};
}

// Checks one seat and returns the first objection, or an empty string. The names met so far are
// kept in counts, so the caller must pass the same map for the whole session and visit a seat
// once: a second visit would report the player as seated twice.
std::string LineUp_CheckSeat(const TableOne_kk& table, int seat, bool closed_room, std::map<std::string, int>& counts,
                             int language) {
  std::string seat_name = Seat_Name(seat, language == Lang_Chinese);
  if (closed_room) seat_name += " (" + Text_SelectLanguage(kText_SeatClosedRoom, language) + ")";
  const std::string table_num = Int_ToText(table.Get_TableNum(), true);
  const std::string name = table.Get_PlayerName((closed_room ? 4 : 0) + seat);
  if (name.empty()) return Text_Fill(kText_LineUpEmpty, language, {table_num, seat_name});
  if (counts.count(name)) return Text_Fill(kText_RepeatOnStage, language, {table_num, seat_name, name});
  counts[name] = 1;
  // The home entry sits North-South in the open room and East-West in the closed room.
  const bool north_south = Seat_IsNorthSouth(seat);
  // North in the open room gives true != false, so entry A; North in the closed room gives true !=
  // true, so B; East in the closed room gives false != true, so A again.
  const int number = (north_south != closed_room) ? table.Get_SignupA() : table.Get_SignupB();
  const GroupOne_kk* group = table.Find_Group();
  // Without a group, or with a number the sign-up list does not find, the team test is left out
  // and the name passes.
  const SignupOne_kk* entry = group ? group->SignupList().FindEntry(number) : nullptr;
  if (entry) {
    std::vector<std::string> members;
    entry->Collect_PlayerNames(members, true);
    if (!StringList_ContainsNoCase(members, name))
      return Text_Fill(kText_NotOnTeam, language, {table_num, seat_name, name});
  }
  return {};
}

std::string SessionOne_kk::LineUp_StatusText(int language) const {
  const int match_type = Node_FieldType(this);
  if (MatchType_IsIndividual(match_type)) return {};
  const bool two_rooms = MatchType_IsTeamMatch(match_type);
  // One map serves all rooms visited, so a player named at table 1 open and again at table 4
  // closed is caught at the second seat.
  std::map<std::string, int> counts;
  for (const auto& entry : tables_) {
    const TableOne_kk& table = *entry.second;
    if (!IsCounted(table)) continue;
    for (int room = 0; room < (two_rooms ? 2 : 1); ++room)
      for (int seat : {Seat_South, Seat_North, Seat_East, Seat_West}) {
        std::string problem = LineUp_CheckSeat(table, seat, room == Room_Closed, counts, language);
        if (!problem.empty()) return problem;
      }
  }
  return {};
}

std::string SessionOne_kk::Check_DuplicateTeams(int language) const {
  const int match_type = Node_FieldType(this);
  if (match_type == MatchType_TeamAmericanWhist) return {};
  const bool individual = MatchType_IsIndividual(match_type);
  // Half-filled tables are counted here too, unlike in the line-up checks, because a 0 on one side
  // is a bye and has to be counted.
  std::map<int, int> counts;
  for (const auto& entry : tables_) {
    const TableOne_kk& table = *entry.second;
    ++counts[table.Get_SignupA()];
    ++counts[table.Get_SignupB()];
    if (individual) {
      ++counts[table.Get_SignupC()];
      ++counts[table.Get_SignupD()];
    }
  }
  const int max_byes = individual ? 3 : 1;
  // The map is sorted, so the byes under 0 are judged before the positive numbers. In a team
  // match, tables 5-0 and 0-7 give 0 a count of 2, above the limit of 1, while 5 and 7 pass with
  // 1.
  for (const auto& [number, count] : counts) {
    if (number == 0) {
      if (count > max_byes)
        return Text_Fill(kText_MaxByes, language, {Int_ToText(max_byes, true)});
    } else if (count > 1) {
      return Text_Fill(kText_TeamSeatedTwice, language, {Int_ToText(number, true)});
    }
  }
  return {};
}

std::string SessionOne_kk::FindPlayer_Text(const std::string& searched, int language) const {
  const int match_type = Node_FieldType(this);
  if (MatchType_IsIndividual(match_type)) return Text_SelectLanguage(kText_IndividualNotChecked, language);
  std::string text;
  for (const auto& entry : tables_)
    if (IsCounted(*entry.second)) text += entry.second->FindPlayer_Text(searched, match_type, language);
  return text.empty() ? Text_SelectLanguage(kText_PlayerNotFound, language) : text;
}

// Appends to the list without clearing it or dropping repeats. Names go in table by table, open
// room first; closed South is found at 1 * 4 + 2 = 6.
void SessionOne_kk::Collect_SeatedPlayerNames(std::vector<std::string>& list) const {
  const int match_type = Node_FieldType(this);
  if (MatchType_IsIndividual(match_type)) return;
  const bool two_rooms = MatchType_IsTeamMatch(match_type);
  for (const auto& entry : tables_) {
    const TableOne_kk& table = *entry.second;
    if (!IsCounted(table)) continue;
    for (int room = 0; room < (two_rooms ? 2 : 1); ++room)
      for (int seat : {0, 2, 1, 3}) {  // North, South, East, West
        const std::string player = SeatName_Player(table.Get_PlayerName(room * 4 + seat));
        if (!player.empty()) list.push_back(player);
      }
  }
}

void SessionOne_kk::Import_OnlineLineUp(const MatchLock& held, const Online_LineUp_TableList& list) {
  MATCH_CHECK(held, *this);
  for (const auto& row : list.Tables()) {
    // A row for a table number this session does not hold is skipped, and a table without a row
    // keeps its line-up.
    TableOne_kk* table = GetTable(row.Get_TableNum());
    if (!table) continue;
    // The names as the centre sent them.
    const std::string names[8] = {
        row.Get_OpenNorth().Text(),   row.Get_OpenEast().Text(),   row.Get_OpenSouth().Text(),
        row.Get_OpenWest().Text(),    row.Get_ClosedNorth().Text(), row.Get_ClosedEast().Text(),
        row.Get_ClosedSouth().Text(), row.Get_ClosedWest().Text()};
    // The eight names go in together, in the order room * 4 + seat; an empty text is passed on
    // like a name.
    table->Set_LineUp(held, names);
  }
}
