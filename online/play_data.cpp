/*
 * Builds play-data records from sections, sessions, tables and board results, and converts them to
 * and from JSON. PlayData_Group::Build gathers a section's sessions with full results;
 * PlayData_Session::Build gives one session and stars out the boards it is told to hide. Both fill
 * a Mode from the field, then send the tables they keep through MakeTable and the boards through
 * MakeHistory. The ToJson methods nest group, session, table and board through RowsIO, with one
 * method per level for both directions.
 */
#include "online/play_data.h"

#include "core/bridge_auction.h"
#include "core/bridge_codes.h"
#include "core/bridge_play.h"
#include "core/json_record.h"
#include "core/peer_text_json.h"
#include "core/match_types.h"
#include "core/score_hundredths.h"
#include "core/text_util.h"
#include "model/board_result.h"
#include "model/entries.h"
#include "model/field.h"
#include "model/round_number.h"
#include "model/section.h"
#include "model/session.h"
#include "model/signup_list.h"
#include "model/table.h"

namespace {

using History = PlayData_Online::PlayData_oneHistory;
using Table = PlayData_Online::PlayData_oneTable;

// Rows of a child list under `key`: written only when there is one; read replaces them.
template <class Row>
void RowsIO(Json::Value& record, const char* key, std::vector<Row>& rows, bool write) {
  // Row needs a default constructor and a ToJson that works both ways. Calling it here is what
  // makes the levels nest, as a table's ToJson calls RowsIO again for its boards.
  if (write) {
    Json::Value array(Json::arrayValue);
    for (Row& row : rows) {
      Json::Value object(Json::objectValue);
      row.ToJson(object, true);
      array.append(std::move(object));
    }
    if (!array.empty()) Json_SetMember(record, key, std::move(array));
    return;
  }
  // Cleared before the array test, so a record without the key, or with something else under it,
  // leaves an empty list rather than old rows.
  rows.clear();
  const Json::Value array = Json_GetMember(record, key);
  if (!array.isArray()) return;
  for (Json::Value object : array) {
    Row row;
    row.ToJson(object, false);
    rows.push_back(std::move(row));
  }
}

PeerText NumberedOrDash(const SignupList_kk& list, int entry, int match_type) {
  const SignupOne_kk* found = list.FindEntry(entry);
  return found ? found->NumberedName(For::Peer, match_type, false) : PeerText_Plain("-");
}

PeerText DeclarerLetter(int seat) { return Seat_IsValid(seat) ? Seat_Mark(For::Peer, seat) : PeerText(); }

struct Mode {
  int match_type = 0;
  int scoring_method = 0;
  int language = 0;
  bool results_message = false;  // "ap", "Kp", "P1", "P2", carry-over over the whole round
};

// The outputs are references so that one routine serves both halves of a row: MakeHistory passes
// the plain fields for one room and the other_ fields for the second.
void FillRoom(const HistoryOne_newkk& h, const Mode& m, PeerText& auction, PeerText& play, PeerText& contract,
              PeerText& declarer, PeerText& result, PeerText& lead, int& points) {
  // The centre shows the result sheet's contract, result and lead as the scoring words them.
  const ResultSheetText sheet = h.Result_Text_forSheet(m.scoring_method, m.language);
  auction = PeerText_Plain(Auction_ToCompactText(h.Auction()));
  // The declarer and contract go along because they settle who led: the declarer fixes the opening
  // lead, and the trump suit helps decide who wins a trick and leads to the next. Outside the
  // results message, play stays as the caller had it.
  if (m.results_message)
    play = PeerText_Plain(PlayList_ToTextWithLeaders(h.Play(), h.Get_Declarer(), h.Get_ContractCode()));
  contract = sheet.Contract(For::Peer);
  declarer = DeclarerLetter(sheet.declarer);
  result = sheet.Result(For::Peer);
  lead = sheet.Lead(For::Peer);
  points = sheet.score;
}

// other is the same board in the second room, or null when there is none; its fields then keep
// their defaults. Scores and the comparison come from h alone, so the callers pass the open-room
// result as h.
History MakeHistory(const HistoryOne_newkk& h, const HistoryOne_newkk* other, const Mode& m) {
  const bool plain = MatchType_IsPairMovement(m.match_type) || m.match_type == MatchType_IndividualSheet;
  History row;
  row.board = h.Get_BoardNum();
  row.compare = h.Get_RoomDiff();
  row.score_ns = h.Score_Text(For::Peer, true, plain);
  row.score_ew = h.Score_Text(For::Peer, false, plain);
  FillRoom(h, m, row.auction, row.play, row.contract, row.declarer, row.result, row.lead, row.points);
  if (other)
    FillRoom(*other, m, row.other_auction, row.other_play, row.other_contract, row.other_declarer,
             row.other_result, row.other_lead, row.other_points);
  return row;
}

// Applied after the texts are built, so nothing of a board in play leaks out.
void Mask(History& row) {
  // A default PeerText serves both to test for a contract and to blank fields. A room without a
  // contract gets no stars, so it is not made to look played. play and other_play are not handled
  // here: the one caller builds without results_message, which leaves them unfilled.
  const PeerText none;
  if (row.contract != none) {
    row.declarer = PeerText_Plain("=");
    row.contract = PeerText_Plain("**");
    row.result = PeerText_Plain("**");
    row.lead = PeerText_Plain("*");
    row.auction = none;
    row.points = 0;
  }
  if (row.other_contract != none) {
    row.other_declarer = PeerText_Plain("=");
    row.other_auction = none;
    row.other_contract = PeerText_Plain("**");
    row.other_result = PeerText_Plain("*");
    row.other_lead = PeerText_Plain("*");
    row.other_points = 0;
  }
  // Done whatever the contracts are: the scores and the comparison between rooms would give the
  // result away even beside starred contracts.
  row.score_ns = none;
  row.score_ew = none;
  row.compare = 0;
}

// The sum rows' labels and texts, joined as the centre splits them.
std::string SumRows_Joined(const TeamScorecard_sum_List& list) {
  // Rows labelled X with 24 and 18, then Y with 3 and 0, become "X,24,18;Y,3,0". The semicolon
  // goes in front of each row but the first, so an empty list gives an empty text.
  std::string text;
  for (const auto& r : list.Rows()) {
    if (!text.empty()) text += ";";
    text += r.Get_Label() + "," + r.Get_TextA() + "," + r.Get_TextB();
  }
  return text;
}

// The centre shows the sum rows as the scoring words them, in the director's language.
PeerText SumRows_Text(const TeamScorecard_sum_List& list) { return PeerText_Plain(SumRows_Joined(list)); }

// A knockout table's carry-overs, penalties, session points and, in the results message, ranks.
void FillKnockout(Table& row, const TableOne_kk& t, const SignupList_kk& list, const Mode& m) {
  // The row's entry_a and entry_b must be set before this call, as texts and ranks are looked up
  // by them. Each pair below holds the carry-over first and the penalty second.
  const int scope = m.results_message ? 1 : 3;
  const auto home = t.CarryPenalty_Text(row.entry_a, scope);
  const auto away = t.CarryPenalty_Text(row.entry_b, scope);
  row.carry_a = PeerText_Plain(home.first);
  row.carry_b = PeerText_Plain(away.first);
  row.penalty_b = PeerText_Plain(away.second);
  row.penalty_a = PeerText_Plain(home.second);
  row.points_a = PeerText_Plain(Hundredths_ToText(t.Get_SessionResultA(), true, false));
  row.points_b = PeerText_Plain(Hundredths_ToText(t.Get_SessionResultB(), true, false));
  if (!m.results_message) return;
  const SignupOne_kk* a = list.FindEntry(row.entry_a);
  const SignupOne_kk* b = list.FindEntry(row.entry_b);
  row.rank_a = a ? a->Get_Rank() : 0;
  row.rank_b = b ? b->Get_Rank() : 0;
}

// The table's fields; the closed-room names come from `closed` (this table or the partner). A
// bye's match scores end in "#".
Table MakeTable(const TableOne_kk& t, const TableOne_kk& closed, const GroupOne_kk& group, const Mode& m,
                bool bye) {
  const int T = m.match_type;
  const SignupList_kk& list = group.SignupList();
  Table row;
  row.table = t.Get_TableNum();
  row.entry_a = t.Get_SignupA();
  row.entry_b = t.Get_SignupB();
  row.entry_c = t.Get_SignupC();
  row.entry_d = t.Get_SignupD();
  if (MatchType_IsTeam(T)) {
    const SignupOne_kk* a = list.FindEntry(row.entry_a);
    const SignupOne_kk* b = list.FindEntry(row.entry_b);
    if (a) row.home_name = a->DisplayName(For::Peer, T);
    if (b) row.away_name = b->DisplayName(For::Peer, T);
  }
  // In an individual event the four entries are the players themselves: A north, B east, C south,
  // D west. Other types take the names stored at the table's seats.
  if (MatchType_IsIndividual(T)) {
    row.open_s = NumberedOrDash(list, row.entry_c, T);
    row.open_n = NumberedOrDash(list, row.entry_a, T);
    row.open_e = NumberedOrDash(list, row.entry_b, T);
    row.open_w = NumberedOrDash(list, row.entry_d, T);
  } else {
    row.open_n = PeerText_Plain(SeatName_Player(t.Get_PlayerName(Seat_North)));
    row.open_e = PeerText_Plain(SeatName_Player(t.Get_PlayerName(Seat_East)));
    row.open_s = PeerText_Plain(SeatName_Player(t.Get_PlayerName(Seat_South)));
    row.open_w = PeerText_Plain(SeatName_Player(t.Get_PlayerName(Seat_West)));
  }
  // Four texts are expected in this order: match score A and B, then IMPs A and B. With the bye
  // mark a score of 18 goes out as 18#.
  const std::vector<std::string> texts = t.PlayData_Texts(T, m.scoring_method);
  const std::string bye_mark = bye ? "#" : "";
  row.score_a = PeerText_Plain(texts[0] + bye_mark);
  row.score_b = PeerText_Plain(texts[1] + bye_mark);
  row.imps_a = PeerText_Plain(texts[2]);
  row.imps_b = PeerText_Plain(texts[3]);
  if (T == MatchType_TeamKnockout) FillKnockout(row, t, list, m);
  if (MatchType_IsTeam(T)) {
    // Room 0 of the partner table is stored under the open-room names there.
    const int base = (&closed == &t) ? 4 : 0;
    row.closed_n = PeerText_Plain(SeatName_Player(closed.Get_PlayerName(base + Seat_North)));
    row.closed_e = PeerText_Plain(SeatName_Player(closed.Get_PlayerName(base + Seat_East)));
    row.closed_s = PeerText_Plain(SeatName_Player(closed.Get_PlayerName(base + Seat_South)));
    row.closed_w = PeerText_Plain(SeatName_Player(closed.Get_PlayerName(base + Seat_West)));
    row.sums = SumRows_Text(t.TeamScorecard_SumRows(T, m.scoring_method, m.language));
  } else if (T == MatchType_PairSwiss || T == MatchType_HowellSameBoards || T == MatchType_MitchellSameBoards) {
    row.sums = SumRows_Text(t.Score_SumRows(m.scoring_method, m.language));
  }
  return row;
}

PlayData_Online::PlayData_Session NewSession(const SessionOne_kk& s, const GroupOne_kk& group, int match_type,
                                             int language) {
  PlayData_Online::PlayData_Session record;
  record.key = s.Get_RSnum().Code();
  // The session's name as the director named it, in the director's language.
  if (match_type == MatchType_TeamKnockout)
    record.name = group.SessionNameText(For::Peer, s.Get_RSnum().Get_Round(), language);
  return record;
}

}  // namespace

// The write flag switches each line between reading and writing, so a field and its key are named
// once for both directions. Case matters in the keys: a to f hold the first room, K to Q the
// other. Changing a key breaks exchange with a peer that uses the old one.
void PlayData_Online::PlayData_oneHistory::ToJson(Json::Value& record, bool write) {
  Json_IO_Int(record, "1", board, write, 0);
  Json_IO_Int(record, "2", compare, write, 0);
  Json_IO_PeerText(record, "3", score_ns, write);
  Json_IO_PeerText(record, "4", score_ew, write);
  Json_IO_PeerText(record, "a", auction, write);
  Json_IO_PeerText(record, "ap", play, write);
  Json_IO_PeerText(record, "b", contract, write);
  Json_IO_PeerText(record, "c", declarer, write);
  Json_IO_PeerText(record, "d", result, write);
  Json_IO_PeerText(record, "e", lead, write);
  Json_IO_Int(record, "f", points, write, 0);
  Json_IO_PeerText(record, "K", other_auction, write);
  Json_IO_PeerText(record, "Kp", other_play, write);
  Json_IO_PeerText(record, "L", other_contract, write);
  Json_IO_PeerText(record, "M", other_declarer, write);
  Json_IO_PeerText(record, "N", other_result, write);
  Json_IO_PeerText(record, "P", other_lead, write);
  Json_IO_Int(record, "Q", other_points, write, 0);
}

void PlayData_Online::PlayData_oneTable::ToJson(Json::Value& record, bool write) {
  Json_IO_Int(record, "1", table, write, 0);
  Json_IO_Int(record, "2", entry_a, write, 0);
  Json_IO_Int(record, "3", entry_b, write, 0);
  Json_IO_Int(record, "4", entry_c, write, 0);
  Json_IO_Int(record, "5", entry_d, write, 0);
  Json_IO_PeerText(record, "7", home_name, write);
  Json_IO_PeerText(record, "8", away_name, write);
  Json_IO_PeerText(record, "a", open_s, write);
  Json_IO_PeerText(record, "b", open_n, write);
  Json_IO_PeerText(record, "c", open_e, write);
  Json_IO_PeerText(record, "d", open_w, write);
  Json_IO_PeerText(record, "f", score_a, write);
  Json_IO_PeerText(record, "g", score_b, write);
  Json_IO_PeerText(record, "h", imps_a, write);
  Json_IO_PeerText(record, "i", imps_b, write);
  Json_IO_PeerText(record, "K", carry_a, write);
  Json_IO_PeerText(record, "L", carry_b, write);
  // Side B comes first here, while K and L, O and P start with side A. Swapping these two keys to
  // look regular would exchange the teams' penalties.
  Json_IO_PeerText(record, "M", penalty_b, write);
  Json_IO_PeerText(record, "N", penalty_a, write);
  Json_IO_PeerText(record, "O", points_a, write);
  Json_IO_PeerText(record, "P", points_b, write);
  Json_IO_Int(record, "P1", rank_a, write, 0);
  Json_IO_Int(record, "P2", rank_b, write, 0);
  Json_IO_PeerText(record, "Q", closed_s, write);
  Json_IO_PeerText(record, "R", closed_n, write);
  Json_IO_PeerText(record, "S", closed_e, write);
  Json_IO_PeerText(record, "T", closed_w, write);
  Json_IO_PeerText(record, "X", sums, write);
  RowsIO(record, "_V", boards, write);
}

void PlayData_Online::PlayData_Session::ToJson(Json::Value& record, bool write) {
  Json_IO_Int(record, "1", key, write, 0);
  Json_IO_PeerText(record, "N", name, write);
  // The key _V names the child list at each level: sessions in a group, tables in a session,
  // boards in a table.
  RowsIO(record, "_V", tables, write);
}

void PlayData_Online::PlayData_Group::ToJson(Json::Value& record, bool write) {
  Json_IO_Int(record, "1", id, write, 0);
  Json_IO_PeerText(record, "5", name, write);
  // Sessions are written but not read: with write false the list keeps what it had.
  if (write) RowsIO(record, "_V", sessions, true);
}

PlayData_Online::PlayData_Group PlayData_Online::PlayData_Group::Build(const GroupOne_kk& group, int round,
                                                                      int session, int language) {
  PlayData_Group record;
  const FieldOne_kk* field = group.Find_Field();
  Mode m;
  m.match_type = field ? field->Get_MatchType() : 0;
  m.scoring_method = field ? field->Get_ScoringMethod() : 0;
  m.language = language;
  m.results_message = true;
  const int T = m.match_type;
  // Zero for both round and session selects the whole section. Types outside this list are widened
  // to that whatever was asked: round 3, session 1 of such a type gives all its sessions, while a
  // team match gives just that one.
  if (T != MatchType_IndividualSwiss && T != MatchType_PairSwiss && T != MatchType_MitchellSameBoards &&
      T != MatchType_HowellSameBoards && !MatchType_IsTeamMatch(T))
    round = session = 0;
  record.name = PeerText_Plain(group.Get_GroupName());
  record.id = group.Get_GroupId();
  for (const auto& [code, s] : group.Sessions()) {
    const RSnum_kk number = s->Get_RSnum();
    if (!(round == 0 && session == 0) && !(number.Get_Round() == round && number.Get_Session() == session))
      continue;
    PlayData_Session one = NewSession(*s, group, T, language);
    for (const auto& [table_number, t] : s->Tables()) {
      const TableOne_kk* partner = nullptr;
      if (T == MatchType_TeamAmericanWhist) {
        // One row stands for a match played at two tables. The table with the lower number as A is
        // kept: 3 against 7 passes, 7 against 3 is skipped, and so are equal numbers. Without a
        // partner table no row is built.
        if (t->Get_SignupA() >= t->Get_SignupB()) continue;
        partner = group.FindTable_byPair(t->Get_SignupA(), t->Get_SignupB(), false);
        if (!partner) continue;
      }
      const bool bye = t->Is_Bye(T);
      Table row = MakeTable(*t, partner ? *partner : *t, group, m, bye);
      if (!bye) {
        std::vector<HistoryOne_newkk*> results;
        t->Histories_ofRoom(results, Room_Open);
        for (const HistoryOne_newkk* h : results) {
          const HistoryOne_newkk* other = nullptr;
          // Open-room results decide which boards are listed; the second room is matched by board
          // number and may be null.
          if (MatchType_IsTeamMatch(T)) other = t->FindHistory_byBoard(h->Get_BoardNum(), Room_Closed);
          // Has to come after the line above: for a match over two tables the second room is the
          // partner's open room, which replaces whatever was found in this table's closed room.
          if (partner) other = partner->FindHistory_byBoard(h->Get_BoardNum(), Room_Open);
          row.boards.push_back(MakeHistory(*h, other, m));
        }
      }
      one.tables.push_back(std::move(row));
    }
    record.sessions.push_back(std::move(one));
  }
  return record;
}

PlayData_Online::PlayData_Session PlayData_Online::PlayData_Session::Build(const SessionOne_kk& s,
                                                                          const std::set<int>& hidden,
                                                                          int language) {
  const GroupOne_kk* group = s.Find_Group();
  const FieldOne_kk* field = s.Find_Field();
  // results_message stays false, so card play and ranks are left out and knockout carry-overs use
  // scope 3.
  Mode m;
  m.match_type = field ? field->Get_MatchType() : 0;
  m.scoring_method = field ? field->Get_ScoringMethod() : 0;
  m.language = language;
  const int T = m.match_type;
  // NewSession and MakeTable take the group by reference, so without one just the key is filled.
  if (!group) {
    PlayData_Session empty;
    empty.key = s.Get_RSnum().Code();
    return empty;
  }
  PlayData_Session record = NewSession(s, *group, T, language);
  for (const auto& [table_number, t] : s.Tables()) {
    // Tables lacking a side are dropped altogether and MakeTable is called with bye false; the
    // group builder instead keeps a bye as a row without boards.
    if (t->Get_SignupA() == 0 || t->Get_SignupB() == 0) continue;
    if (MatchType_IsIndividual(T) && (t->Get_SignupC() == 0 || t->Get_SignupD() == 0)) continue;
    Table row = MakeTable(*t, *t, *group, m, false);
    std::vector<HistoryOne_newkk*> results;
    t->Histories_ofRoom(results, Room_Open);
    for (const HistoryOne_newkk* h : results) {
      const HistoryOne_newkk* other =
          MatchType_IsTeamMatch(T) ? t->FindHistory_byBoard(h->Get_BoardNum(), Room_Closed) : nullptr;
      History board = MakeHistory(*h, other, m);
      // Masking has to follow MakeHistory, as it tests the finished contract text. With 5 in
      // hidden, board 5 goes out starred and board 6 in full.
      if (hidden.count(board.board)) Mask(board);
      row.boards.push_back(std::move(board));
    }
    record.tables.push_back(std::move(row));
  }
  return record;
}
