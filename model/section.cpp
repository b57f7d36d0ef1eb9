/*
 * Keeps the sessions of a section in a map under their round and session code, and moves the
 * section with its entries, deals, times and sessions to and from a JSON record. One routine
 * serves both directions, so reading and writing share their keys. Sessions enter the map through
 * FileSession, which links them to the section and takes ownership. The searches at the end walk
 * the sessions and their tables to find entries that have played and tables still holding their
 * pads.
 */
#include "model/section.h"

#include "core/json_record.h"
#include "core/match_types.h"
#include "core/number_list.h"
#include "model/board_result.h"
#include "model/child_list.h"
#include "model/session.h"
#include "model/table.h"

namespace {

// "L": the broadcast table numbers as "1,3,5".
void LiveTablesIO(std::vector<int>& live_tables, Json::Value& record, bool write) {
  if (write) {
    std::string text;
    for (int number : live_tables) text += (text.empty() ? "" : ",") + std::to_string(number);
    Json_SetString(record, "L", text);  // none chosen: nothing written
    return;
  }
  // A text that would expand beyond the reader's bound reads as none; the rest of the section
  // is read all the same.
  if (!Text_ParseNumberList(live_tables, Json_GetString(record, "L"), true)) live_tables.clear();
  // Zero and negative numbers are dropped after reading, so a list read from a record holds
  // positive table numbers alone.
  std::erase_if(live_tables, [](int number) { return number <= 0; });
}

}  // namespace

GroupOne_kk::GroupOne_kk() {
  Time_Now(last_realtime_upload_);
  // A section being made is filed in no match yet.
  signups_.SetFather(MatchLock::ForUnshared(*this), this);
}

// Sessions first, then the Butler data; the entries and the rest go with the members.
GroupOne_kk::~GroupOne_kk() {
  ChildList_Drop(sessions_);
  butler_.Clear();
}

SessionOne_kk* GroupOne_kk::FindSession(const RSnum_kk& number) const {
  auto it = sessions_.find(number.Code());
  return it == sessions_.end() ? nullptr : it->second.get();
}

// The session must not be null. Its key is the code it has at this moment, such as 31 for round 3,
// session 1; a session already filed under that code is destroyed and replaced. The returned
// pointer stays owned by the section.
SessionOne_kk* GroupOne_kk::FileSession(const MatchLock& held, std::unique_ptr<SessionOne_kk> session) {
  MATCH_CHECK_OR(held, *this, nullptr);
  session->SetFather(held, this);
  auto& slot = sessions_[session->Get_RSnum().Code()];
  slot = std::move(session);
  return slot.get();
}

void GroupOne_kk::ClearSessions(const MatchLock& held) {
  MATCH_CHECK(held, *this);
  ChildList_Drop(sessions_);
}

// A number that is not filed is ignored; otherwise the session is destroyed, and pointers to it
// from FindSession or FileSession become invalid.
void GroupOne_kk::DeleteSession(const MatchLock& held, const RSnum_kk& number) {
  MATCH_CHECK(held, *this);
  sessions_.erase(number.Code());
}

// Returns an empty string on success, otherwise the text of the refusal.
std::string GroupOne_kk::JsonIO(const MatchLock& held, Json::Value& record, bool write) {
  MATCH_CHECK_OR(held, *this, kText_MatchChangeRefused);
  Json_IO_Int_byInt(record, 1, id_, write);
  Json_IO_String_byInt(record, 0, name_, write);
  Json_IO_Int_byInt(record, 2, online_id_, write);
  Json_IO_Bool_byInt(record, 4, pause_recorders_, write);
  Json_IO_Bool_byInt(record, 5, pause_self_print_, write);
  Json_IO_Int(record, "X", print_start_round_, write, 0);
  Json_IO_Bool_byInt(record, 21, show_hcp_, write);
  Json_IO_Int(record, "x", input_mode_, write, 0);
  Json_IO_Int_byInt(record, 6, start_table_num_, write);
  Json_IO_Int_byInt(record, 61, start_rank_, write);
  Json_IO_Int_byInt(record, 11, repeat_vs_round_, write);
  Json_IO_String(record, "c", avoidance_text_, write, "");
  Json_IO_String_byInt(record, 7, signup_num_text_, write);
  Json_IO_String_byInt(record, 8, board_group_text_, write);
  Json_IO_String_byInt(record, 9, movement_text_, write);
  LiveTablesIO(live_tables_, record, write);

  if (write) {
    Json_SetString(record, "33", RecorderNumberMap_ToText(recorder_map_, true));
    Json::Value entries;
    signups_.JsonIO(held, entries, true);
    if (entries.isObject() && entries.size() > 0) Json_SetMember(record, "a", std::move(entries));
    if (!deal_groups_.empty()) {
      Json::Value deals;
      deal_groups_.JsonIO(deals, true);
      Json_SetMember(record, "f", std::move(deals));
    }
    if (!round_times_.Empty()) {
      Json::Value times;
      round_times_.JsonIO(times, true);
      Json_SetMember(record, "e", std::move(times));
    }
    ChildList_Write(held, record, sessions_);
    return "";
  }

  RecorderNumberMap_FromText(recorder_map_, Json_GetString(record, "33"));
  Json::Value member = Json_TakeMember(record, "a");
  // The length is tested before the entries are read. A refusal here leaves the entries and
  // sessions as they were, though the plain fields and the recorder map have already been read in.
  if (ChildList_IsBeyond(member, "1", kMatchMax_Entries)) return kText_MatchListTooLong;
  signups_.JsonIO(held, member, false);
  member = Json_TakeMember(record, "f");
  deal_groups_.JsonIO(member, false);
  member = Json_TakeMember(record, "e");
  round_times_.JsonIO(member, false);
  // Filing replaces sessions by code alone, so without this step a session missing from the record
  // would survive the read.
  ClearSessions(held);
  return ChildList_Read<SessionOne_kk>(
      held, record, kMatchMax_Sessions,
      [this, &held](std::unique_ptr<SessionOne_kk> session) { FileSession(held, std::move(session)); });
}

void GroupOne_kk::SetRealtimeUpload(const MatchLock& held, int policy) {
  Set_RealtimePolicy(held, policy);
  // Setting the last upload back by the full waiting time makes the next one due at once. A
  // negative policy leaves the time alone.
  if (policy >= 0) Set_LastRealtimeUpload(held, Time_SubtractSpan(Time_Now(), kRealtimeUpload_DueSeconds));
}

std::set<int> GroupOne_kk::Entries_withResults() const {
  std::set<int> entries;
  for (const auto& [code, session] : sessions_)
    for (const auto& [number, table] : session->Tables()) {
      // One valid result in either room is enough to count all entries seated at the table.
      bool played = false;
      for (int room : {Room_Open, Room_Closed})
        for (const auto& [board, result] : table->Room(room)) played = played || result->Is_ValidResult();
      if (!played) continue;
      const std::set<int> seated = table->Signup_Set();
      entries.insert(seated.begin(), seated.end());
    }
  // 0 marks a side without an entry.
  entries.erase(0);
  return entries;
}

std::vector<const TableOne_kk*> GroupOne_kk::Tables_HoldingPads(int match_type) const {
  std::vector<const TableOne_kk*> held;
  std::set<int> numbers;  // a pad goes to the first such table of its number only
  const SessionOne_kk* last = LastSession();
  if (!MatchType_PadsFollowSessions(match_type) || last == nullptr) return held;
  for (const auto& [code, session] : sessions_) {
    if (session.get() == last) break;
    for (const auto& [number, table] : session->Tables()) {
      const TableOne_kk* now = last->GetTable(number);
      // A number that the last session lacks, or has as a bye, needs no pad there, so an earlier
      // table of that number is not reported.
      if (now == nullptr || now->Is_Bye(match_type)) continue;
      // The open room alone decides whether the earlier table still holds its pads.
      if (table->Is_Bye(match_type) || table->Room_DoneForPads(Room_Open)) continue;
      // If table 5 is unfinished in two earlier sessions, the second insert fails and just the
      // first table is listed.
      if (numbers.insert(number).second) held.push_back(table.get());
    }
  }
  return held;
}
