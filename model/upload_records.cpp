/*
 * Turns the online records into JSON under short fixed keys, and the line-up list back again. The
 * line-up list uses one Serialize for both directions: its write flag is passed to the header
 * fields and then to each row, so a key is named once for both. The schedule only goes out:
 * AddRound collects the rows and ToJson turns them into an array.
 */
#include "model/upload_records.h"

#include "core/json_record.h"
#include "core/peer_text_json.h"
#include "core/text_bilingual.h"

void Online_LineUp_TableList::LineUp_Table_one::JsonIO(Json::Value& record, bool write) {
  Json_IO_Int(record, "1", table_, write, 0);
  Json_IO_Int(record, "3", home_, write, 0);
  Json_IO_Int(record, "4", away_, write, 0);
  Json_IO_PeerText(record, "6", home_name_, write);
  Json_IO_PeerText(record, "7", away_name_, write);
  Json_IO_PeerTextList_byInt(record, 8, home_members, write);
  Json_IO_PeerTextList_byInt(record, 9, away_members, write);
  // The keys stand in the order of seats_, so index 4, closed room South, goes under "R". Changing
  // either order alone would seat players in the wrong places.
  static const char* const kSeatKeys[8] = {"K", "L", "M", "N", "R", "S", "T", "U"};
  for (int i = 0; i < 8; ++i) Json_IO_PeerText(record, kSeatKeys[i], seats_[i], write);
}

Online_LineUp_TableList::Online_LineUp_TableList() {
  Time_Set2000(home_deadline_);
  Time_Set2000(away_deadline_);
}

void Online_LineUp_TableList::Serialize(Json::Value& record, bool write) {
  Json_IO_Int(record, "1", rs_code_, write, 0);
  Json_IO_PeerText(record, "2", round_text_, write);
  Json_IO_Time(record, "5", home_deadline_, write);
  Json_IO_Time(record, "6", away_deadline_, write);
  Json_IO_PeerText(record, "9", password_, write);
  if (write) {
    Json::Value rows(Json::arrayValue);
    for (auto& row : tables_) {
      Json::Value one(Json::objectValue);
      row.JsonIO(one, true);
      rows.append(one);
    }
    if (rows.empty()) {
      // Without rows the key is taken out, so a record written over an earlier one does not keep
      // that one's rows. The isObject test is there because JsonCpp rejects removeMember on a
      // number, text or array.
      if (record.isObject()) record.removeMember("_V");
    } else {
      Json_SetMember(record, "_V", rows);
    }
    return;
  }
  // Cleared before "_V" is looked at, so a record without an array there leaves an empty list, not
  // the rows of the last read.
  tables_.clear();
  const Json::Value rows = Json_GetMember(record, "_V");
  if (!rows.isArray()) return;
  for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
    LineUp_Table_one row;
    // JsonIO takes a record it could write to, so it gets a copy of the element from the const
    // array.
    Json::Value one = rows[i];
    row.JsonIO(one, false);
    tables_.push_back(std::move(row));
  }
}

ScheduleList_Publish::Round_Schedule_one::Round_Schedule_one() {
  Time_Set2000(start_);
  Time_Set2000(end_);
}

void ScheduleList_Publish::Round_Schedule_one::ToJson(Json::Value& record) const {
  Json_SetInt(record, "1", number_);
  Json_SetTime(record, "2", start_);
  Json_SetTime(record, "3", end_);
  Json_SetPeerText(record, "6", name_);
  Json_SetPeerText(record, "7", date_);
  Json_SetPeerText(record, "8", time_);
}

void ScheduleList_Publish::AddRound(int number, TimeValue start, TimeValue end, const PeerText& name,
                                    const PeerText& date, const PeerText& time) {
  Round_Schedule_one row;
  row.Set_Number(number);
  row.Set_Start(start);
  row.Set_End(end);
  row.Set_Name(name);
  row.Set_Date(date);
  row.Set_Time(time);
  rows_.push_back(std::move(row));
}

Json::Value ScheduleList_Publish::ToJson() const {
  if (rows_.empty()) return Json::Value();
  Json::Value rows(Json::arrayValue);
  Json_AppendRows(rows, rows_);
  return rows;
}

std::string PrintLog_MakeKey(int a, int b, int c) {
  // The "#" keeps keys apart where bare digits would meet: 1, 23, 4 and 12, 3, 4 would both read
  // 1234.
  return Int_ToText(a, true) + "#" + Int_ToText(b, true) + "#" + Int_ToText(c, true);
}
