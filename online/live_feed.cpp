/*
 * Turns a choice of tables into the data of the live feed, and holds the dialog in which that
 * choice is made. The dialog is given its table numbers, fills its rows on init and on OK turns
 * the checked rows back into table numbers. The builder takes such numbers, marks the matching
 * tables of the latest session as live and takes a snapshot of each. The JSON functions then write
 * the finished group from those snapshots alone, without going back to the match.
 */
#include "online/live_feed.h"

#include <algorithm>
#include <optional>

#include "core/json_record.h"
#include "core/peer_text_join.h"
#include "core/peer_text_json.h"
#include "core/text_bilingual.h"
#include "dialogs/model/small_dialogs.h"
#include "platform/prompt.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"

// The club as its account names it, the match's creation time and the section's id.
PeerText VXLive_MakeGroupKey(const PeerText& club, TimeValue time, int section_id) {
  return PeerText_Joined({club, "#", PeerText_Plain(Time_ToDateTimeText(time) + "#" + std::to_string(section_id))});
}

void VXLive_GroupOne_Build(const MatchLock& held, VXLive_GroupOne_comm& group, GroupOne_kk& section,
                           const std::vector<int>& chosen) {
  // The flags are cleared in every session, not just the last, so a table marked live in an
  // earlier session does not stay marked once a newer one exists.
  for (const auto& [key, session] : section.Sessions())
    for (const auto& [number, table] : session->Tables()) table->Set_LiveBroadcast(held, 0);
  group.Set_TextA(PeerText());
  group.Set_TextC(PeerText());
  group.tables.clear();
  const SessionOne_kk* latest = section.LastSession();
  if (!latest) return;
  for (const auto& [number, table] : latest->Tables()) {
    // The loop walks the session's tables rather than the choice, so a number chosen twice gives
    // one snapshot and a number with no table gives none.
    if (std::find(chosen.begin(), chosen.end(), number) == chosen.end()) continue;
    table->Set_LiveBroadcast(held, 1);
    auto snapshot = std::make_unique<VXLive_Table_snapshot_comm>();
    table->Make_LiveSnapshot(*snapshot, &section);
    group.tables.push_back(std::move(snapshot));
  }
}

void VXLive_Table_ToJson(const VXLive_Table_snapshot_comm& table, Json::Value& record) {
  Json_SetInt(record, "1", table.Get_ContractMode());
  Json_SetInt(record, "6", table.Get_Value());
  Json_SetPeerText(record, "H", table.Get_TextH());
  Json_SetPeerText(record, "I", table.Get_TextI());
  Json_SetInt(record, "3", table.Get_Board());
  Json_SetInt(record, "4", table.Get_Vul());
  Json_SetPeerText(record, "7", table.Get_AuctionText());
  Json_SetPeerText(record, "8", table.Get_PlayText());
  Json_SetInt(record, "9", table.Get_SeatToAct());
  // Key "10" is left out while the contract is 0, because the one-character string would then hold
  // a NUL.
  if (table.Get_Contract() != 0) Json_SetString(record, "10", std::string(1, table.Get_Contract()));
  static constexpr std::pair<int, const char*> kSeats[] = {
      {Seat_North, "N"}, {Seat_East, "M"}, {Seat_South, "S"}, {Seat_West, "W"}};
  for (const auto& [seat, key] : kSeats) {
    // Each seat gets its own object, so its "1" (player name) does not collide with the table's
    // "1" (contract mode).
    Json::Value part(Json::objectValue);
    Json_SetPeerText(part, "1", table.Seat(seat).Get_PlayerName());
    Json_SetPeerText(part, "5", table.Seat(seat).Get_Hand());
    Json_SetMember(record, key, std::move(part));
  }
}

void VXLive_GroupOne_ToJson(const VXLive_GroupOne_comm& group, Json::Value& record) {
  record = Json::Value(Json::objectValue);
  Json_SetPeerText(record, "C", group.Get_TextC());
  Json_SetPeerText(record, "A", group.Get_TextA());
  // The keys count positions, not table numbers: snapshots of tables 4 and 7 go out under "1" and
  // "2".
  int key = 0;
  for (const auto& table : group.tables) {
    Json::Value one(Json::objectValue);
    VXLive_Table_ToJson(*table, one);
    Json_SetMember_byInt(record, ++key, std::move(one));
  }
}

CDlgBridgeLiveStart::CDlgBridgeLiveStart() {
  Declare(kIdList, ControlKind::CheckList);
  Control(kIdList).min_width = 240;
  Declare(kIdInvert, ControlKind::Button);
  Declare(kIdSelectLines, ControlKind::Button);
  Declare(kIdOk, ControlKind::Button);
  Declare(kIdCancel, ControlKind::Button);
}

void CDlgBridgeLiveStart::Set_Tables(const std::vector<int>& tables, const std::vector<int>& stored) {
  tables_ = tables;
  initial_.assign(tables.size(), false);
  for (std::size_t i = 0; i < tables.size(); ++i)
    initial_[i] = std::find(stored.begin(), stored.end(), tables[i]) != stored.end();
  // The checks are set here as well as in OnInit, so there is one per table as soon as the tables
  // are known.
  Control(kIdList).checks = initial_;
}

std::string CDlgBridgeLiveStart::RowText(std::size_t row) const {
  if (row >= tables_.size()) return "";
  return Text_Fill(kText_TableNumber, language_, {std::to_string(tables_[row])});
}

void CDlgBridgeLiveStart::SetCheck(std::size_t row, bool on) {
  std::vector<bool>& checks = Control(kIdList).checks;
  if (row < checks.size()) checks[row] = on;
}

void CDlgBridgeLiveStart::OnInit() {
  caption_ = " " + Lang(kText_Caption);
  SetText(kIdList, kText_TableNumberColumn);
  SetText(kIdInvert, kText_SelectInvert);
  SetText(kIdSelectLines, kText_SelectLinesButton);
  SetText(kIdOk, kText_ButtonOk);
  SetText(kIdCancel, kText_ButtonCancel);
  DlgControl& list = Control(kIdList);
  list.combo.Clear();
  for (std::size_t i = 0; i < tables_.size(); ++i) list.combo.Add(RowText(i), tables_[i]);
  list.combo.selected = -1;
  // Running init again returns to the stored checks and drops an earlier result, so edits from a
  // previous showing do not carry over.
  list.checks = initial_;
  chosen_.clear();
}

void CDlgBridgeLiveStart::Invert() {
  // Checks are read here by table index without a bounds test, so there must be at least one check
  // per table.
  for (std::size_t i = 0; i < tables_.size(); ++i) SetCheck(i, !Checks()[i]);
}

void CDlgBridgeLiveStart::SelectLines(const std::vector<int>& numbers) {
  // Rows not listed are unchecked, not left alone: with tables 1, 2 and 3, the numbers 2 and 9
  // leave only table 2 checked, and 9 matches nothing.
  for (std::size_t i = 0; i < tables_.size(); ++i)
    SetCheck(i, std::find(numbers.begin(), numbers.end(), tables_[i]) != numbers.end());
}

void CDlgBridgeLiveStart::OnCommand(int id) {
  if (id == kIdInvert) {
    Invert();
  } else if (id == kIdSelectLines) {
    // The question says under it that it takes a number list, with an example, once.
    std::vector<int> numbers;
    // The selection is applied only when the prompt yields a list; otherwise the present checks
    // stay.
    if (TypedValue_Ask(Asker(), TypedRead_List(true), Lang(kText_InputCaption), "", kText_InputDefault, language_, TypedKeeps::Nothing)
            .Into(numbers))
      SelectLines(numbers);
  }
}

OkAnswer CDlgBridgeLiveStart::OnOk() {
  // Cleared first, so repeated presses of OK do not add up and a refused one leaves no old choice
  // behind.
  chosen_.clear();
  for (std::size_t i = 0; i < tables_.size(); ++i)
    if (i < Checks().size() && Checks()[i]) chosen_.push_back(tables_[i]);
  if (chosen_.empty()) return StayOpen(kIdList, kLiveText_ChooseTable);
  return 0;
}
