/*
 * Turns tables and deals into rows of plain values and the rows into JSON objects with short keys.
 * The MakeRow functions do all the reading of the model; the ToJson functions work from the stored
 * rows alone, so a list can be written after the model has been read. Both lists go through
 * AppendRows, which fixes how an array is started and extended. The keys are the message format,
 * so changing one changes what the receiver has to read.
 */
#include "online/realtime_upload.h"

#include "core/bridge_codes.h"
#include "core/json_record.h"
#include "core/peer_text_json.h"
#include "model/entries.h"
#include "model/field.h"
#include "model/section.h"
#include "model/signup_list.h"
#include "model/table.h"

namespace {

template <class Row>
void AppendRows(Json::Value& array, const std::vector<Row>& rows) {
  // Anything that is not an array is replaced and its content lost; an existing array keeps its
  // elements and the rows follow them.
  if (!array.isArray()) array = Json::Value(Json::arrayValue);
  for (const Row& row : rows) {
    Json::Value object(Json::objectValue);
    row.ToJson(object);
    array.append(std::move(object));
  }
}

PeerText NumberedOrDash(const GroupOne_kk& group, int entry, int match_type) {
  const SignupOne_kk* found = group.SignupList().FindEntry(entry);
  // An entry number missing from the list still gives a visible name, so the row is kept and no
  // null pointer is followed.
  return found ? found->NumberedName(For::Peer, match_type, false) : PeerText_Plain("-");
}

}  // namespace

// Home and away values come in pairs: "5" and "7" for the numbers, "a" and "b" for the names, "d"
// and "f" for the scores.
void RealtimeScore_up_Online::TableOne_realtimeScore::ToJson(Json::Value& record) const {
  Json_SetInt(record, "1", table);
  Json_SetPeerText(record, "3", round_score);
  Json_SetInt(record, "5", home);
  Json_SetInt(record, "7", away);
  Json_SetPeerText(record, "a", home_name);
  Json_SetPeerText(record, "b", away_name);
  Json_SetPeerText(record, "d", home_score);
  Json_SetPeerText(record, "f", away_score);
}

RealtimeScore_up_Online::TableOne_realtimeScore RealtimeScore_up_Online::MakeRow(const TableOne_kk& table,
                                                                                const GroupOne_kk& group,
                                                                                const PeerText& round_score,
                                                                                int language) {
  const FieldOne_kk* field = group.Find_Field();
  // A section without a field still gets its row, with match type and scoring method 0.
  const int match_type = field ? field->Get_MatchType() : 0;
  const int scoring_method = field ? field->Get_ScoringMethod() : 0;
  TableOne_realtimeScore row;
  row.table = table.Get_TableNum();
  row.round_score = round_score;
  row.home = table.Get_SignupA();
  row.away = table.Get_SignupB();
  row.home_name = NumberedOrDash(group, row.home, match_type);
  row.away_name = NumberedOrDash(group, row.away, match_type);
  // The flag picks the side, true for home and false for away. Only the second text of the
  // returned pair is sent.
  row.home_score = table.SideScore_Text(For::Peer, true, match_type, scoring_method, language).second;
  row.away_score = table.SideScore_Text(For::Peer, false, match_type, scoring_method, language).second;
  return row;
}

// Rows are not removed by writing them, so a second call on the same array adds them again.
void RealtimeScore_up_Online::ToJson(Json::Value& array) const { AppendRows(array, rows_); }

void PBNlist_up_Online::DealOne_pbn::ToJson(Json::Value& record) const {
  Json_SetInt(record, "1", board);
  Json_SetPeerText(record, "3", pbn);
  Json_SetPeerText(record, "5", dds);
  Json_SetPeerText(record, "a", vulnerable);
  // The point keys run north, south, east, west, not clockwise round the table; the order must
  // match the fields.
  Json_SetInt(record, "c", points_n);
  Json_SetInt(record, "d", points_s);
  Json_SetInt(record, "e", points_e);
  Json_SetInt(record, "f", points_w);
}

PBNlist_up_Online::DealOne_pbn PBNlist_up_Online::MakeRow(const DealList_kk::DealOne_kk& deal,
                                                         const FieldOne_kk& field, int language) {
  DealOne_pbn row;
  // Set before the vulnerability, which is worked out from this number and the field's game type.
  row.board = deal.GetBoardNumber();
  row.pbn = PeerText_Plain(Deal_ToPbnText(deal.GetDealText()));
  row.dds = PeerText_Plain(deal.DDSText());
  // The centre shows the vulnerability in the director's language.
  row.vulnerable = Vul_Name(For::Peer, Vul_OfBoard(row.board, field.GameType()), language);
  row.points_n = deal.HandPoints(Seat_North);
  row.points_s = deal.HandPoints(Seat_South);
  row.points_e = deal.HandPoints(Seat_East);
  row.points_w = deal.HandPoints(Seat_West);
  return row;
}

void PBNlist_up_Online::ToJson(Json::Value& array) const { AppendRows(array, rows_); }
