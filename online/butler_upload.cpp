/*
 * Copies computed Butler results into upload rows and writes those rows as JSON under short keys.
 * One filler takes the players' ranking, the other takes the tables and boards of a single round,
 * and both turn scores and names into the form the rows carry. The fillers have to run before
 * ToJson, which writes just what the rows hold at that moment. The helpers at the top add up a
 * room's IMPs, look up entry names and leave out empty arrays.
 */
#include "online/butler_upload.h"

#include "core/json_record.h"
#include "core/score_hundredths.h"
#include "core/stored_number.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "model/field.h"
#include "model/section.h"
#include "model/signup_list.h"

namespace {

// Appends the rows' objects as an array under the key, only when there is a row.
template <class Row>
void SetRows(Json::Value& record, const char* key, const std::vector<Row>& rows) {
  Json::Value array(Json::arrayValue);
  Json_AppendRows(array, rows);
  // An old member is removed first, so an empty list leaves no key at all instead of stale rows or
  // []. The check is there because removeMember is meant for objects.
  if (record.isObject()) record.removeMember(key);
  if (!array.empty()) Json_SetMember(record, key, array);
}

// Adds in long long so that the running sum cannot overflow an int; the result is narrowed once at
// the end. Rows of 5, -3 and 0 give 2. Rows with board 0 count here too, although the board list
// skips them.
int SumIMPs(const std::vector<Calc_butler_datum::ButlerIMP_oneHistory>& rows) {
  long long sum = 0;
  for (const auto& r : rows) sum += r.imps;
  return static_cast<int>(sum);
}

// The integer part of the text is the key into the sign-up list, so the rest of the text does not
// matter. An unknown number gives an empty name, and a group without a field is treated as match
// type 0.
std::string EntryName(const GroupOne_kk& group, const std::string& numbered_name) {
  const SignupOne_kk* entry = group.SignupList().FindEntry(Text_IntegerPart(numbered_name));
  if (!entry) return {};
  const FieldOne_kk* field = group.Find_Field();
  return entry->DisplayName(For::Peer, field ? field->Get_MatchType() : 0).Text();
}

}  // namespace

// Rank and boards are written as integers, the averages and IMPs as texts. The keys identify the
// fields, so writing "9" before "7" changes nothing for a reader.
void Butlerlist_Online::ButlerOne_Online::ToJson(Json::Value& record) const {
  Json_SetInt(record, "1", Get_Rank());
  Json_SetString(record, "2", Get_Name());
  Json_SetString(record, "3", Get_AdjustedAverage());
  Json_SetString(record, "4", Get_Average());
  Json_SetString(record, "5", Get_OpponentsAverage());
  Json_SetInt(record, "6", Get_Boards());
  Json_SetString(record, "9", Get_IMPs());
  Json_SetString(record, "7", Get_TeamName());
}

void Butlerlist_Online::ToJson(Json::Value& array) const {
  // A value of another kind is replaced by an empty array, while an existing array is kept and the
  // rows are appended to it.
  if (!array.isArray()) array = Json::Value(Json::arrayValue);
  Json_AppendRows(array, rows_);
}

void DatumList_up_Online::Online_DatumTable_up::ToJson(Json::Value& record) const {
  Json_SetInt(record, "a", Get_TableNum());
  Json_SetInt(record, "b", Get_OpenIMPs());
  Json_SetInt(record, "c", Get_ClosedIMPs());
  Json_SetString(record, "h", Get_OpenSouth());
  Json_SetString(record, "i", Get_OpenNorth());
  Json_SetString(record, "j", Get_OpenEast());
  Json_SetString(record, "k", Get_OpenWest());
  Json_SetString(record, "l", Get_ClosedSouth());
  Json_SetString(record, "m", Get_ClosedNorth());
  Json_SetString(record, "n", Get_ClosedEast());
  Json_SetString(record, "o", Get_ClosedWest());
  Json_SetString(record, "T", Get_HomeName());
  Json_SetString(record, "U", Get_AwayName());
}

// The IMPs of each room are texts here, unlike the integer sums of a table row.
void DatumList_up_Online::Online_DatumBoard_up::ToJson(Json::Value& record) const {
  Json_SetInt(record, "a", Get_TableNum());
  Json_SetInt(record, "b", Get_BoardNum());
  Json_SetString(record, "e", Get_OpenIMPs());
  Json_SetString(record, "f", Get_ClosedIMPs());
  Json_SetInt(record, "k", Get_Datum());
}

// A value that is not an object is replaced first. Starting from an empty record, a list without
// tables and boards writes the round code alone.
void DatumList_up_Online::ToJson(Json::Value& record, bool) const {
  if (!record.isObject()) record = Json::Value(Json::objectValue);
  Json_SetInt(record, "1", Get_RSCode());
  SetRows(record, "_T", tables_);
  SetRows(record, "_B", boards_);
}

// --- Fillers from the section's Butler data ---

void PlayerList_Butler_FillButlerlist_Online(const Calc_butler_datum::PlayerList_Butler& players,
                                             Butlerlist_Online& list) {
  // Rows follow the container's order, not the rank, which each row carries itself.
  for (const auto& [text, player] : players.players) {
    Butlerlist_Online::ButlerOne_Online row;
    row.Set_Rank(player.rank);
    row.Set_Name(SeatName_Player(text));
    row.Set_AdjustedAverage(Thousandths_ToText(player.adjusted_average));
    row.Set_Average(Thousandths_ToText(player.average));
    row.Set_OpponentsAverage(Thousandths_ToText(player.opponents_average));
    row.Set_Boards(player.boards);
    row.Set_IMPs(Int_ToText(player.imps, true));
    row.Set_TeamName(player.team_name);
    list.Add(row);
  }
}

void Calc_butler_datum_FillDatumList_up_Online(const Calc_butler_datum& butler, DatumList_up_Online& list,
                                               const RSnum_kk& number, const GroupOne_kk& group) {
  // Set before the search, so the list has its code even when no round matches.
  list.Set_RSCode(number.Code());
  for (const auto& record : butler.rounds) {
    // There is no stop at the first match: each record with this number adds its tables.
    if (!(record->number == number)) continue;
    for (const auto& [table_number, d] : record->tables) {
      // The record keeps North, South, East, West of each room.
      DatumList_up_Online::Online_DatumTable_up table;
      table.Set_TableNum(d.table);
      table.Set_OpenIMPs(SumIMPs(d.open_room));
      table.Set_ClosedIMPs(SumIMPs(d.closed_room));
      // Slots 0 to 3 are the open room and 4 to 7 the closed one. The order differs from the
      // line-up dialog's North, East, South, West, so an index from there must not be used here.
      table.Set_OpenNorth(d.players[0]);
      table.Set_OpenSouth(d.players[1]);
      table.Set_OpenEast(d.players[2]);
      table.Set_OpenWest(d.players[3]);
      table.Set_ClosedNorth(d.players[4]);
      table.Set_ClosedSouth(d.players[5]);
      table.Set_ClosedEast(d.players[6]);
      table.Set_ClosedWest(d.players[7]);
      table.Set_HomeName(EntryName(group, d.home_team));
      table.Set_AwayName(EntryName(group, d.away_team));
      list.AddTable(table);

      for (const auto& open : d.open_room) {
        // Board 0 is left out of the board rows.
        if (open.board == 0) continue;
        // A board is listed when both rooms have it: open 1, 2, 3 against closed 2, 3, 4 gives
        // rows for 2 and 3.
        for (const auto& closed : d.closed_room) {
          if (closed.board != open.board) continue;
          DatumList_up_Online::Online_DatumBoard_up board;
          board.Set_TableNum(d.table);
          board.Set_BoardNum(open.board);
          board.Set_OpenIMPs(Int_ToText(open.imps, true));
          board.Set_ClosedIMPs(Int_ToText(closed.imps, true));
          // The datum is taken from the open room's row.
          board.Set_Datum(open.datum);
          list.AddBoard(board);
          // Stops at the first closed row of that board, so an open row yields at most one board
          // row.
          break;
        }
      }
    }
  }
}
