/*
 * Turns the pad records into JSON with numbered keys, and reads a board record back from it. The
 * board record uses one field list for both directions, while the line-up form and the movement
 * sheet are written and not read. Those two writers replace a value of the wrong kind by an empty
 * object or array and otherwise add to what it holds.
 */
#include "devices/handler/pad_records.h"

#include "core/json_record.h"
#include "core/peer_text_json.h"

void BoardOne_InputData::JsonIO(Json::Value& value, bool write) {
  Json_IO_Bool_byInt(value, 1, tray_, write);
  Json_IO_Bool_byInt(value, 2, screen_, write);
  Json_IO_Bool_byInt(value, 7, mini_, write);
  Json_IO_Bool_byInt(value, 8, tricks_, write);
  Json_IO_Int_byInt(value, 3, board_, write);
  Json_IO_Int_byInt(value, 5, vul_, write);
  Json_IO_Char_byInt(value, 11, contract_, write);
  Json_IO_Char_byInt(value, 12, doubling_, write);
  Json_IO_Int_byInt(value, 13, declarer_, write);
  Json_IO_Char_byInt(value, 15, lead_, write);
  Json_IO_Int_byInt(value, 16, result_, write);
  Json_IO_PeerText_byInt(value, 21, auction_, write);
  // The names go North, South, East, West to keys 31 to 34, while a table keeps its players North,
  // East, South, West.
  for (int i = 0; i < 4; ++i) Json_IO_PeerText_byInt(value, 31 + i, names_[i], write);
  Json_IO_Int_byInt(value, 51, points_leader_, write);
  Json_IO_PeerText_byInt(value, 52, ns_points_, write);
  Json_IO_PeerText_byInt(value, 53, ew_points_, write);
}

void Set_Line_up_toPad::ToJson(Json::Value& value) const {
  if (!value.isObject()) value = Json::Value(Json::objectValue);
  // Keys start at 1, so texts_[0] goes to key 1 and the caption in texts_[6] to key 7.
  for (int i = 0; i < 7; ++i) Json_SetPeerText_byInt(value, i + 1, texts_[i]);
  Json_SetPeerTextList_byInt(value, 8, ns_members);
  Json_SetPeerTextList_byInt(value, 9, ew_members);
}

void Movement_Sheet_recorder_toPad::AddLine(const PeerText& left, const PeerText& middle, const PeerText& right) {
  Table_Movement_Sheet_toPad line;
  line.Set_Left(left);
  line.Set_Middle(middle);
  line.Set_Right(right);
  lines_.push_back(std::move(line));
}

void Movement_Sheet_recorder_toPad::ToJson(Json::Value& array) const {
  if (!array.isArray()) array = Json::Value(Json::arrayValue);
  for (const auto& line : lines_) {
    Json::Value object(Json::objectValue);
    Json_SetPeerText_byInt(object, 1, line.Get_Left());
    Json_SetPeerText_byInt(object, 2, line.Get_Middle());
    Json_SetPeerText_byInt(object, 5, line.Get_Right());
    array.append(std::move(object));
  }
}
