/*
 * Fills the scorecard records, compares them and converts those of the peer reader to and from
 * JSON with mostly numeric keys. Each JsonIO handles both directions, with its flag choosing
 * between reading and writing, so a field's key is written down once. Records nest in two ways: a
 * pair line extends the one-room record and shares its JSON object, while a team line holds two
 * such records as objects of their own. The whole team card and the list of pair lines are only
 * written here, not read. The templates are instantiated at the end for both readers.
 */
#include "sheets/scorecard_records.h"

#include <utility>

#include "core/json_record.h"
#include "core/peer_text_json.h"
#include "core/text_util.h"

namespace {

// Holds the array of board lines, in the pair card's record as well as in the team card's.
constexpr const char* kKey_Lines = "_L";
// Shares its record with the team card's texts, which take the keys from 1 to
// TeamScorecard_TextCount; a number in that range would overwrite one of them.
constexpr int kKey_SumList = 31;
constexpr int kKey_OpenRoom = 5;
constexpr int kKey_ClosedRoom = 6;

// A mistyped member reads as an empty record, never as a throw further down.
Json::Value ObjectMember(const Json::Value& record, int key) {
  Json::Value member = Json_GetMember_byInt(record, key);
  return member.isObject() ? member : Json::Value(Json::objectValue);
}

// Works on a copy because FromText is called on a list the caller passed as const. The returned
// text stands for the whole list, both in the JSON and when two cards are compared.
std::string SumListText(const TeamScorecard_sum_List& sums) {
  TeamScorecard_sum_List copy = sums;
  return copy.FromText("");
}

}  // namespace

// Members are found by key, so the order of the calls doesn't matter, but a changed number would
// break the exchange with a peer that still uses the old one. The keys taken here are 1, 2, 3, 5,
// 7 and 9, and a derived record has to avoid them.
template <Reader R>
void Scorecard_OneBoard<R>::JsonIO(Json::Value& record, bool write)
  requires(R == Reader::Peer)
{
  Json_IO_Int_byInt(record, 1, declarer_, write);
  Json_IO_PeerText_byInt(record, 3, contract_, write);
  Json_IO_PeerText_byInt(record, 5, lead_, write);
  Json_IO_PeerText_byInt(record, 7, result_, write);
  Json_IO_Int_byInt(record, 9, ns_score_, write);
  Json_IO_PeerText_byInt(record, 2, auction_, write);
}

// Includes strain_, which has no key in JsonIO, so two lines with equal JSON can still differ
// here.
template <Reader R>
bool Scorecard_OneBoard<R>::operator==(const Scorecard_OneBoard& other) const {
  return declarer_ == other.declarer_ && strain_ == other.strain_ && contract_ == other.contract_ &&
         lead_ == other.lead_ && result_ == other.result_ && ns_score_ == other.ns_score_ &&
         auction_ == other.auction_;
}

template <Reader R>
void OneBoard_pair<R>::JsonIO(Json::Value& record, bool write)
  requires(R == Reader::Peer)
{
  // The base writes into the same object, not a nested one; that is why the pair's own keys start
  // at 11, above the highest key of the base.
  Scorecard_OneBoard<R>::JsonIO(record, write);
  Json_IO_Int_byInt(record, 11, board_, write);
  Json_IO_PeerText_byInt(record, 13, vul_mark_, write);
  Json_IO_PeerText_byInt(record, 15, ns_points_, write);
  Json_IO_PeerText_byInt(record, 16, ew_points_, write);
  Json_IO_PeerText_byInt(record, 17, ns_players_, write);
  Json_IO_PeerText_byInt(record, 18, ew_players_, write);
}

template <Reader R>
void OneBoard_pair<R>::ToJson(Json::Value& record) const
  requires(R == Reader::Peer)
{
  // JsonIO can also read into the fields and so isn't const; writing from a copy lets ToJson stay
  // const.
  OneBoard_pair copy = *this;
  copy.JsonIO(record, true);
}

template <Reader R>
bool OneBoard_pair<R>::operator==(const OneBoard_pair& other) const {
  return Scorecard_OneBoard<R>::operator==(other) && board_ == other.board_ && vul_mark_ == other.vul_mark_ &&
         ns_points_ == other.ns_points_ && ew_points_ == other.ew_points_ && ns_players_ == other.ns_players_ &&
         ew_players_ == other.ew_players_;
}

template <Reader R>
void WndGridBase_Scorecard_PairIndi_AddBoardLine(std::vector<OneBoard_pair<R>>& lines,
                                                 Scorecard_PairLine_flat<R> line) {
  // The reference is good only until the vector grows again, so the line is filled completely
  // before anything else is appended. The flat line arrives by value, which lets its texts be
  // moved out without touching the caller's.
  OneBoard_pair<R>& added = lines.emplace_back();
  added.Set_NSPlayers(std::move(line.ns_players));
  added.Set_EWPlayers(std::move(line.ew_players));
  added.Set_Board(line.board);
  added.Set_VulMark(std::move(line.vul_mark));
  added.Set_Declarer(line.declarer);
  added.Set_Contract(std::move(line.contract));
  added.Set_Lead(std::move(line.lead));
  added.Set_Result(std::move(line.result));
  added.Set_NSScore(line.ns_score);
  added.Set_NSPoints(std::move(line.ns_points));
  added.Set_EWPoints(std::move(line.ew_points));
  added.Set_Auction(std::move(line.auction));
}

void WndGridBase_Scorecard_PairIndi_ScorecardToJson(const std::vector<OneBoard_pair<Reader::Peer>>& lines,
                                                    Json::Value& record) {
  // With no boards the key is left out altogether instead of holding an empty array, so a missing
  // key means no lines.
  if (lines.empty()) return;
  Json::Value array(Json::arrayValue);
  Json_AppendRows(array, lines);
  Json_SetMember(record, kKey_Lines, std::move(array));
}

template <Reader R>
void TeamScorecard_OneBoard<R>::JsonIO(Json::Value& record, bool write)
  requires(R == Reader::Peer)
{
  Json_IO_Int_byInt(record, 1, board_, write);
  Json_IO_PeerText_byInt(record, 3, vul_mark_, write);
  Json_IO_Int_byInt(record, 7, difference_, write);
  Json_IO_PeerText_byInt(record, 8, home_points_, write);
  Json_IO_PeerText_byInt(record, 9, away_points_, write);
  // Each room gets an object of its own because its keys 1, 3, 7 and 9 are also used by the board
  // itself; written into one object they would overwrite each other.
  if (write) {
    Json::Value open(Json::objectValue);
    Json::Value closed(Json::objectValue);
    open_room.JsonIO(open, true);
    closed_room.JsonIO(closed, true);
    Json_SetMember_byInt(record, kKey_OpenRoom, std::move(open));
    Json_SetMember_byInt(record, kKey_ClosedRoom, std::move(closed));
  } else {
    // A room that is absent or of the wrong type arrives as an empty object, so both rooms go
    // through the same reading code.
    Json::Value open = ObjectMember(record, kKey_OpenRoom);
    Json::Value closed = ObjectMember(record, kKey_ClosedRoom);
    open_room.JsonIO(open, false);
    closed_room.JsonIO(closed, false);
  }
}

template <Reader R>
void TeamScorecard_OneBoard<R>::ToJson(Json::Value& record) const
  requires(R == Reader::Peer)
{
  TeamScorecard_OneBoard copy = *this;
  copy.JsonIO(record, true);
}

template <Reader R>
bool TeamScorecard_OneBoard<R>::operator==(const TeamScorecard_OneBoard& other) const {
  return board_ == other.board_ && vul_mark_ == other.vul_mark_ && difference_ == other.difference_ &&
         home_points_ == other.home_points_ && away_points_ == other.away_points_ &&
         open_room == other.open_room && closed_room == other.closed_room;
}

template <Reader R>
void TeamScorecard_data<R>::AddBoard(TeamScorecard_Board_flat<R> board) {
  // Appends without looking for an earlier line of the same board, so a board added twice gives
  // two lines, in the order of the calls.
  TeamScorecard_OneBoard<R>& line = lines.emplace_back();
  line.Set_Board(board.board);
  line.Set_VulMark(std::move(board.vul_mark));
  line.open_room.Set_Declarer(board.open_declarer);
  line.open_room.Set_Contract(std::move(board.open_contract));
  line.open_room.Set_Lead(std::move(board.open_lead));
  line.open_room.Set_Result(std::move(board.open_result));
  line.open_room.Set_NSScore(board.open_ns_score);
  line.closed_room.Set_Declarer(board.closed_declarer);
  line.closed_room.Set_Contract(std::move(board.closed_contract));
  line.closed_room.Set_Lead(std::move(board.closed_lead));
  line.closed_room.Set_Result(std::move(board.closed_result));
  line.closed_room.Set_NSScore(board.closed_ns_score);
  line.Set_Difference(board.difference);
  line.Set_HomePoints(std::move(board.home_points));
  line.Set_AwayPoints(std::move(board.away_points));
  line.open_room.Set_Auction(std::move(board.open_auction));
  line.closed_room.Set_Auction(std::move(board.closed_auction));
}

template <Reader R>
void TeamScorecard_data<R>::SetHeaderTexts(TeamScorecard_Header_flat<R> header) {
  texts_[TeamScorecard_HomeTeam] = std::move(header.home_team);
  texts_[TeamScorecard_AwayTeam] = std::move(header.away_team);
  // Only the name of "number.name(remark)" fits the room box.
  const Text* players[] = {&header.open_north,   &header.open_south,   &header.open_east,
                           &header.open_west,    &header.closed_north, &header.closed_south,
                           &header.closed_east,  &header.closed_west};
  // Relies on the seat indexes following each other in the order of the array: North, South, East,
  // West of the open room, then the same of the closed one. With i = 4, for example, closed North
  // is stored at TeamScorecard_OpenNorth + 4.
  for (int i = 0; i < 8; ++i) texts_[TeamScorecard_OpenNorth + i] = SeatName_Player(*players[i]);
}

template <Reader R>
void TeamScorecard_data<R>::Clear() {
  lines.clear();
  // Starts at the first player, so texts with a lower index keep their values, and so do the sums.
  for (int i = TeamScorecard_OpenNorth; i < TeamScorecard_TextCount; ++i) texts_[i] = Text();
}

template <Reader R>
void TeamScorecard_data<R>::ToJson(Json::Value& record) const
  requires(R == Reader::Peer)
{
  // Index 0 is written under key 1, so reordering the text indexes would change what each key
  // means to the peer.
  for (int i = 0; i < TeamScorecard_TextCount; ++i) Json_SetPeerText_byInt(record, i + 1, texts_[i]);
  Json_SetString_byInt(record, kKey_SumList, SumListText(sums));
  // Has to stay behind the texts and sums: a card without boards still sends those and leaves out
  // only the lines.
  if (lines.empty()) return;
  Json::Value array(Json::arrayValue);
  Json_AppendRows(array, lines);
  Json_SetMember(record, kKey_Lines, std::move(array));
}

template <Reader R>
bool TeamScorecard_data<R>::operator==(const TeamScorecard_data& other) const {
  for (int i = 0; i < TeamScorecard_TextCount; ++i)
    if (!(texts_[i] == other.texts_[i])) return false;
  // The sums are compared through the same text that goes into the JSON.
  return lines == other.lines && SumListText(sums) == SumListText(other.sums);
}

// The member bodies are in this source file, so other sources link against these instantiations,
// and a further reader would need its own set. For the page reader the JSON members are left out,
// as their requires clause isn't met.
template class Scorecard_OneBoard<Reader::Peer>;
template class Scorecard_OneBoard<Reader::Page>;
template class OneBoard_pair<Reader::Peer>;
template class OneBoard_pair<Reader::Page>;
template class TeamScorecard_OneBoard<Reader::Peer>;
template class TeamScorecard_OneBoard<Reader::Page>;
template class TeamScorecard_data<Reader::Peer>;
template class TeamScorecard_data<Reader::Page>;
// A free function template isn't covered by the class instantiations above and needs its own line
// for each reader.
template void WndGridBase_Scorecard_PairIndi_AddBoardLine(std::vector<OneBoard_pair<Reader::Peer>>&,
                                                          Scorecard_PairLine_flat<Reader::Peer>);
template void WndGridBase_Scorecard_PairIndi_AddBoardLine(std::vector<OneBoard_pair<Reader::Page>>&,
                                                          Scorecard_PairLine_flat<Reader::Page>);
