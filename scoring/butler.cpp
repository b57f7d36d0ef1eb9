/*
 * Computes the Butler of team events: how many IMPs each result lies from its board's datum, and
 * from that a ranked list of players. GroupOne_CalcButlerDatum chooses which tables are compared
 * together, and Calc_butler_datum_BuildRoundRecord files their board records by table and room.
 * The finished rounds are stored on the group, from where GroupOne_CalcPlayerButler takes them,
 * rebuilds the player list and stores everything back. Players and teams are linked by the number
 * read from their texts, so the format of those texts matters to the totals.
 */
#include "scoring/butler.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/bridge_tables.h"
#include "core/match_types.h"
#include "core/score_hundredths.h"
#include "core/stored_number.h"
#include "core/text_util.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/table.h"
#include "movements/movement_text.h"

namespace {

using Datum = Calc_butler_datum;
using Player = Datum::PlayerList_Butler::OnePlayer_Butler;

// GroupOne_CalcPlayerButler reads the team number back out of this text. An entry that cannot be
// found gives an empty text.
std::string TeamText(const TableOne_kk& table, int entry_number, int match_type) {
  const GroupOne_kk* group = table.Find_Group();
  const SignupOne_kk* entry = group ? group->SignupList().FindEntry(entry_number) : nullptr;
  return entry ? entry->NumberedName(For::Peer, match_type, false).Text() : std::string();
}

// The table keeps North, East, South, West; the Butler records North, South, East, West.
void RoomPlayers(const TableOne_kk& table, int room, std::string* out) {
  const int base = room == Room_Open ? 0 : 4;
  out[0] = table.Get_PlayerName(base + 0);
  out[1] = table.Get_PlayerName(base + 2);
  out[2] = table.Get_PlayerName(base + 1);
  out[3] = table.Get_PlayerName(base + 3);
}

// Type 59: the table of the list at which the away team sits the other way round.
const TableOne_kk* PartnerTable(const TableOne_kk& open, const std::vector<TableOne_kk*>& tables) {
  const int away = open.Get_SignupB();
  for (const TableOne_kk* t : tables) {
    // Tables with the lower entry number first are open tables themselves. For open table 3 v 5,
    // table 2 v 5 is passed over and 5 v 3 is taken; the first match wins.
    if (t->Get_SignupA() < t->Get_SignupB()) continue;
    if (t->Get_SignupA() == away || t->Get_SignupB() == away) return t;
  }
  return nullptr;
}

struct PlacedResult {
  const TableOne_kk* table;
  int room;
};

// Adds one session to each of the four players of a room. A single missing name drops the room for
// all four, before anything is changed. A room without boards still adds a session, which counts
// as an appearance but adds nothing to the average.
void AddRoom(Datum::PlayerList_Butler& list, const RSnum_kk& number, const std::string* seats, int imps, int boards) {
  for (int i = 0; i < 4; ++i)
    if (seats[i].empty()) return;
  // North and South score the room's sum, East and West its negative.
  for (int i = 0; i < 4; ++i) {
    const bool north_south = i < 2;
    // Players are keyed by their text, so the same text in another room or round adds to the same
    // record.
    Player& player = list.players[seats[i]];
    player.player = seats[i];
    Player::ButlerIMP_session session;
    session.number = number;
    session.imps = north_south ? imps : -imps;
    session.boards = boards;
    session.opponents[0] = north_south ? seats[2] : seats[0];
    session.opponents[1] = north_south ? seats[3] : seats[1];
    player.sessions.push_back(session);
  }
}

int SumIMPs(const std::vector<Datum::ButlerIMP_oneHistory>& list) {
  long long sum = 0;
  for (const auto& r : list) sum += r.imps;
  // Summed in 64 bits and cut to the int range, as a plain narrowing could turn a huge sum into an
  // unrelated number.
  return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace

// Rounds halves away from zero: 1.2345 gives 1235 and -1.2345 gives -1235. The upper limit is
// applied before the cast because converting a double outside the int range is undefined.
int Thousandths_Round(double x) {
  const double scaled = std::trunc((std::fabs(x) + 0.000001) * 1000 + 0.5);
  const double clamped = std::min(scaled, 2147483647.0);
  return static_cast<int>(x < 0 ? -clamped : clamped);
}

bool Butler_Applies(int match_type, int scoring_method) { return MatchType_IsTeamImpScored(match_type, scoring_method); }

// The raw scores must already be set on the results. Scores 450, 420, 420, 170 and -50 drop the
// two extremes and average 1010 / 3, a datum of 336. The IMPs are not cut to a limit as in
// Butler_IMPs, and the records point to the results without owning them.
std::vector<Datum::ButlerIMP_oneHistory> Calc_butler_datum_BoardButler(
    const std::vector<const HistoryOne_newkk*>& results) {
  std::vector<const HistoryOne_newkk*> counted;
  std::vector<int> scores;
  for (const HistoryOne_newkk* r : results) {
    // Complete and not cancelled; a passed-out board counts with 0.
    if (!r || !r->Has_ScoringResult()) continue;
    counted.push_back(r);
    scores.push_back(r->Get_DupScore());
  }
  const int datum = IntList_AverageWithoutExtremes(scores);
  std::vector<Datum::ButlerIMP_oneHistory> records;
  for (const HistoryOne_newkk* r : counted) {
    Datum::ButlerIMP_oneHistory record;
    record.board = r->Get_BoardNum();
    record.datum = datum;
    record.imps = IMP_FromPoints(r->Get_DupScore() - datum);
    record.result = r;
    records.push_back(record);
  }
  return records;
}

void Calc_butler_datum_BuildRoundRecord(const std::vector<TableOne_kk*>& tables, int match_type,
                                        const RSnum_kk& number, Datum::RoundRecord& record) {
  record.number = number;
  record.tables.clear();
  if (tables.empty()) return;
  const bool whist = match_type == MatchType_TeamAmericanWhist;

  // Where each table's results are filed: its own datum table (open list for room 0), or,
  // for a partner table of type 59, the closed list of its open table.
  std::map<const TableOne_kk*, Datum::TableOne_datum*> own;
  // Both maps point into record.tables, so its entries must stay in place while further tables are
  // added.
  std::map<const TableOne_kk*, Datum::TableOne_datum*> partner_of;
  for (const TableOne_kk* table : tables) {
    const TableOne_kk* partner = nullptr;
    if (whist) {
      if (table->Get_SignupA() >= table->Get_SignupB()) continue;
      partner = PartnerTable(*table, tables);
      // Without a partner there is no closed room to show, so the table gets no record, though its
      // results still enter the datum below.
      if (!partner) continue;
    }
    Datum::TableOne_datum& d = record.tables[table->Get_TableNum()];
    d = Datum::TableOne_datum();
    d.table = table->Get_TableNum();
    d.home_team = TeamText(*table, table->Get_SignupA(), match_type);
    d.away_team = TeamText(*table, table->Get_SignupB(), match_type);
    RoomPlayers(*table, 0, d.players);
    if (partner) {
      // In type 59 the partner's open-room players take the closed-room seats of this record,
      // matching where the partner's results are filed.
      RoomPlayers(*partner, 0, d.players + 4);
      partner_of.emplace(partner, &d);
    } else {
      RoomPlayers(*table, 1, d.players + 4);
    }
    own[table] = &d;
  }

  const bool closed_rooms = MatchType_IsTeamMatch(match_type);
  // The boards come from the first table's open room alone, so the tables passed in must play the
  // same boards as that one.
  for (const auto& [board, first] : tables.front()->Room(0)) {
    std::vector<const HistoryOne_newkk*> results;
    // The Butler records carry only the result, so this map leads back to its table and room.
    // Every result passed on is entered here first, which is why the lookup with at() below finds
    // it.
    std::map<const HistoryOne_newkk*, PlacedResult> placed;
    for (const TableOne_kk* table : tables) {
      for (int room = 0; room < (closed_rooms ? 2 : 1); ++room) {
        const HistoryOne_newkk* r = table->FindHistory_byBoard(board, room);
        if (!r) continue;
        results.push_back(r);
        placed.emplace(r, PlacedResult{table, room});
      }
    }
    for (const Datum::ButlerIMP_oneHistory& h : Calc_butler_datum_BoardButler(results)) {
      const PlacedResult& at = placed.at(h.result);
      if (whist) {
        if (auto it = own.find(at.table); it != own.end()) {
          it->second->open_room.push_back(h);
        } else if (auto p = partner_of.find(at.table); p != partner_of.end()) {
          p->second->closed_room.push_back(h);
        }
      } else if (auto it = own.find(at.table); it != own.end()) {
        (at.room == Room_Open ? it->second->open_room : it->second->closed_room).push_back(h);
      }
    }
  }
}

void GroupOne_CalcButlerDatum(const MatchLock& held, GroupOne_kk& group, int match_type) {
  Calc_butler_datum butler;
  if (match_type == MatchType_TeamAmericanWhist) {
    const std::string text = group.Get_MovementText();
    // Tables that meet on the same board group are compared together across all sessions, so the
    // record belongs to no single round and is numbered 0, 0.
    for (int board_group : MovementText_BoardGroups(text)) {
      std::vector<TableOne_kk*> tables;
      for (const auto& [code, session] : group.Sessions())
        for (const auto& [number, table] : session->Tables())
          if (MovementText_PairMeetsOnGroup(text, table->Get_SignupA(), table->Get_SignupB(), board_group))
            tables.push_back(table.get());
      if (tables.empty()) continue;
      auto record = std::make_unique<Calc_butler_datum::RoundRecord>();
      Calc_butler_datum_BuildRoundRecord(tables, match_type, RSnum_kk(0, 0), *record);
      butler.rounds.push_back(std::move(record));
    }
  } else {
    for (const auto& [code, session] : group.Sessions()) {
      std::vector<TableOne_kk*> tables;
      // Tables with an empty side or a forfeit are left out, so they affect neither the datum nor
      // the players' appearance rates.
      for (const auto& [number, table] : session->Tables())
        if (table->Get_SignupA() != 0 && table->Get_SignupB() != 0 && table->Get_ForfeitSignup() == 0)
          tables.push_back(table.get());
      if (tables.empty()) continue;
      auto record = std::make_unique<Calc_butler_datum::RoundRecord>();
      Calc_butler_datum_BuildRoundRecord(tables, match_type, session->Get_RSnum(), *record);
      butler.rounds.push_back(std::move(record));
    }
  }
  // Must come before the player calculation, which takes the rounds from the group.
  group.Set_ButlerData(held, std::move(butler));
  GroupOne_CalcPlayerButler(held, group);
}

// Can be run again on stored rounds: the player list is cleared and built anew, so nothing is
// counted twice. The data is off the group until the last line, so an early return added in
// between would lose it.
void GroupOne_CalcPlayerButler(const MatchLock& held, GroupOne_kk& group) {
  Calc_butler_datum butler = group.Take_ButlerData(held);
  Calc_butler_datum::PlayerList_Butler& list = butler.player_list;
  list.players.clear();
  std::map<int, int> team_tables;
  for (const auto& record : butler.rounds) {
    for (const auto& [number, d] : record->tables) {
      // Each table counts once for both its teams, giving the number of tables a team's players
      // could have appeared at.
      ++team_tables[Text_IntegerPart(d.home_team)];
      ++team_tables[Text_IntegerPart(d.away_team)];
      AddRoom(list, record->number, d.players, SumIMPs(d.open_room), static_cast<int>(d.open_room.size()));
      AddRoom(list, record->number, d.players + 4, SumIMPs(d.closed_room), static_cast<int>(d.closed_room.size()));
    }
  }

  const FieldOne_kk* field = group.Find_Field();
  const int match_type = field ? field->Get_MatchType() : 0;
  for (auto& [text, player] : list.players) {
    const int team = Text_IntegerPart(text);
    const SignupOne_kk* entry = group.SignupList().FindEntry(team);
    player.team_name = entry ? entry->DisplayName(For::Peer, match_type).Text() : std::string();
    long long imps = 0;
    long long boards = 0;
    for (const auto& s : player.sessions) {
      imps += s.imps;
      boards += s.boards;
    }
    player.imps = static_cast<int>(std::clamp<long long>(imps, INT32_MIN, INT32_MAX));
    player.boards = static_cast<int>(std::clamp<long long>(boards, 0, INT32_MAX));
    // For 7 IMPs over 16 boards the average is 0.4375, kept as 438 thousandths.
    player.average = boards > 0 ? Thousandths_Round(static_cast<double>(imps) / static_cast<double>(boards)) : 0;
    const auto tables = team_tables.find(team);
    // A player with 3 sessions in a team with 4 tables gets 0.75.
    player.appearance_rate = tables != team_tables.end() && tables->second > 0
                                 ? static_cast<double>(player.sessions.size()) / tables->second
                                 : 0.0;
  }

  // The opponents' averages need every player's own average first.
  for (auto& [text, player] : list.players) {
    double sum = 0;
    int count = 0;
    for (const auto& s : player.sessions) {
      for (const std::string& opponent : s.opponents) {
        // Looked up with find rather than [], which would insert a new player while the list is
        // being walked.
        const auto it = list.players.find(opponent);
        if (it == list.players.end()) continue;
        // Opponents count once per session, so a player met twice weighs twice. A player at 438
        // whose opponents average -150 ends with an adjusted 288.
        sum += it->second.average / 1000.0;
        ++count;
      }
    }
    player.opponents_average = count > 0 ? Thousandths_Round(sum / count) : 0;
    player.adjusted_average = player.average + player.opponents_average;
  }

  std::vector<std::pair<std::string, Player*>> keyed;
  for (auto& [text, player] : list.players)
    keyed.emplace_back(SortKey_FromInt(player.adjusted_average) + SortKey_FromText(player.team_name, 30) +
                           SortKey_FromText(text, 30),
                       &player);
  // The whole key sorts downwards: highest adjusted average first, and equal averages by team name
  // and then player text, also in descending order. Ranks run on from 1, so tied players do not
  // share one.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) keyed[i].second->rank = static_cast<int>(i) + 1;
  group.Set_ButlerData(held, std::move(butler));
}
