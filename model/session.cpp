#include "model/session.h"

#include "core/json_record.h"
#include "core/match_types.h"
#include "core/score_hundredths.h"
#include "core/text_bilingual.h"
#include "core/text_util.h"
#include "model/board_result.h"
#include "model/child_list.h"
#include "model/field.h"
#include "model/section.h"
#include "model/table.h"

SessionOne_kk::SessionOne_kk() {
  Time_Set2000(start_time_);
  Time_Set2000(end_time_);
}

SessionOne_kk::~SessionOne_kk() { ChildList_Drop(tables_); }

// --- Record ---

std::string SessionOne_kk::JsonIO(const MatchLock& held, Json::Value& record, bool write) {
  MATCH_CHECK_OR(held, *this, kText_MatchChangeRefused);
  if (write) {
    Json_IO_String(record, "3", name_, true, "");
    if (start_time_ != end_time_) {
      Json_IO_Time(record, "5", start_time_, true);
      Json_IO_Time(record, "6", end_time_, true);
    }
    Json_SetInt(record, "1", number_.Code());
    ChildList_Write(held, record, tables_);
    return "";
  }

  Json_IO_String(record, "3", name_, false, "");
  Json_IO_Time(record, "5", start_time_, false);
  Json_IO_Time(record, "6", end_time_, false);
  // Times from before this program's first release are placeholders: the session has no time
  // (start = end), which no page shows as one; a dialog proposes a real span instead.
  TimeValue cutoff;
  Time_FromFields(cutoff, 2025, 12, 31, 0, 0, 0);
  if (start_time_ < cutoff) {
    Time_NextTenMinuteMark(start_time_);
    end_time_ = start_time_;
  }
  const int code = Json_GetInt(record, "1");
  number_ = RSnum_kk(code / 10, code - (code / 10) * 10);
  ClearTables(held);
  return ChildList_Read<TableOne_kk>(held, record, kMatchMax_Tables, [this, &held](std::unique_ptr<TableOne_kk> table) {
    FileTable(held, std::move(table));
  });
}

SessionOne_kk* SessionOne_kk::RoundSession() const {
  const GroupOne_kk* group = Find_Group();
  if (!group) return nullptr;
  return group->FindSession(RSnum_kk(number_.Get_Round(), 0));
}

std::string SessionOne_kk::RoundName() const {
  const SessionOne_kk* session = RoundSession();
  return session ? session->name_ : std::string();
}

void SessionOne_kk::SetRoundName(const MatchLock& held, const std::string& name) {
  MATCH_CHECK(held, *this);
  if (SessionOne_kk* session = RoundSession()) session->Set_Name(held, name);
}

std::string SessionOne_kk::RoundName_orDefault(int language) const {
  const std::string name = RoundName();
  if (!name.empty()) return name;
  return Text_Fill(kText_RoundName, language, {Int_ToText(number_.Get_Round(), true)});
}

std::string SessionOne_kk::RoundSessionText(int language) const {
  return RoundSession_DisplayName(language, number_, RoundName());
}

PeerText SessionOne_kk::RoundSessionText(ForPeer, int language) const {
  return PeerText_Worded(language, RoundSessionText(language));
}

// --- Tables ---

TableOne_kk* SessionOne_kk::FileTable(const MatchLock& held, std::unique_ptr<TableOne_kk> table) {
  MATCH_CHECK_OR(held, *this, nullptr);
  table->SetFather(held, this);
  auto& slot = tables_[table->Get_TableNum()];
  slot = std::move(table);
  return slot.get();
}

TableOne_kk* SessionOne_kk::AddTable(const MatchLock& held, int number, int a, int b, int c, int d,
                                     const std::string& boards, int match_type) {
  return FileTable(held, std::make_unique<TableOne_kk>(number, a, b, c, d, boards, MatchType_IsTeamMatch(match_type)));
}

void SessionOne_kk::DeleteTable_byNum(const MatchLock& held, int number) {
  MATCH_CHECK(held, *this);
  for (auto it = tables_.begin(); it != tables_.end(); ++it) {
    if (it->second->Get_TableNum() != number) continue;
    tables_.erase(number);
    return;
  }
}

void SessionOne_kk::ClearTables(const MatchLock& held) {
  MATCH_CHECK(held, *this);
  ChildList_Drop(tables_);
}

TableOne_kk* SessionOne_kk::GetTable(int number) const {
  auto it = tables_.find(number);
  return it == tables_.end() ? nullptr : it->second.get();
}

TableOne_kk* SessionOne_kk::FirstTable() const { return tables_.empty() ? nullptr : tables_.begin()->second.get(); }

TableOne_kk* SessionOne_kk::FindTable_byEntry(int entry, int match_type) const {
  if (entry == 0) return nullptr;
  for (const auto& [number, table] : tables_)
    if (table->Has_Signup(entry, match_type)) return table.get();
  return nullptr;
}

std::vector<int> SessionOne_kk::TableNums_Seated(int match_type) const {
  std::vector<int> list;
  for (const auto& [number, table] : tables_)
    if (!table->Is_Bye(match_type)) list.push_back(number);
  return list;
}

int SessionOne_kk::MaxTableNum() const { return tables_.empty() ? 0 : tables_.rbegin()->first; }

int SessionOne_kk::MinTableNum() const { return tables_.empty() ? 0 : tables_.begin()->first; }

std::string SessionOne_kk::TableNums_Signed() const {
  const FieldOne_kk* field = Find_Field();
  const bool two_rooms = field && MatchType_IsTeamMatch(field->Get_MatchType());
  std::vector<int> list;
  for (const auto& [number, table] : tables_) {
    list.push_back(number);
    if (two_rooms) list.push_back(-number);
  }
  return IntList_ToSortedRangeText(list);
}

// --- Results and entries ---

void SessionOne_kk::Collect_Histories(std::vector<HistoryOne_newkk*>& list, int n, bool closed_too) const {
  const int wanted = n < 0 ? -n : n;
  for (const auto& [number, table] : tables_) {
    if (n != 0 && number != wanted) continue;
    if (n >= 0) table->Histories_ofRoom(list, 0);
    if (closed_too) table->Histories_ofRoom(list, 1);
  }
}

void SessionOne_kk::Add_BoardCounts(std::map<int, int>& counts, int n) const {
  for (const auto& [number, table] : tables_)
    if (n == 0 || number == n) table->Add_BoardCounts(counts);
}

std::pair<std::string, std::string> SessionOne_kk::PairNames_ofEntry(int entry, bool north_south) const {
  for (const auto& [number, table] : tables_) {
    if (north_south && table->Get_SignupA() == entry) return {table->Get_PlayerName(0), table->Get_PlayerName(2)};
    if (!north_south && table->Get_SignupB() == entry) return {table->Get_PlayerName(1), table->Get_PlayerName(3)};
  }
  return {};
}

bool SessionOne_kk::AllResultsEntered(int match_type) const {
  const bool two_rooms = MatchType_IsTeamMatch(match_type);
  for (const auto& [number, table] : tables_) {
    if (table->Is_Bye(match_type)) continue;
    if (!table->Room_DoneForPads(Room_Open)) return false;
    if (two_rooms && !table->Room_DoneForPads(Room_Closed)) return false;
  }
  return true;
}

bool SessionOne_kk::AnyResultEntered(int match_type) const {
  for (const auto& [number, table] : tables_) {
    if (table->Is_Bye(match_type)) continue;
    for (const auto& [board, result] : table->Room(0))
      if (result->Is_ValidResult()) return true;
  }
  return false;
}
