#include "model/room_change.h"

#include "core/text_bilingual.h"
#include "model/board_result.h"
#include "model/field.h"
#include "model/table.h"

RoomChange::Held RoomChange::Read(const TableOne_kk& table, int room, int board) {
  Held held;
  const HistoryOne_newkk* result = table.FindHistory_byBoard(board, room);
  if (result == nullptr) return held;
  const FieldOne_kk* field = table.Find_Field();
  const int method = field != nullptr ? field->Get_ScoringMethod() : 0;
  held.record = result->ResultRecord_Text();
  held.adjust_ns = result->Get_AdjustNS();
  held.adjust_ew = result->Get_AdjustEW();
  held.complete = result->Is_ValidResult();
  held.entry = result->Has_Entry();
  // What the director enters step by step (a contract, then its declarer) is no result yet: its
  // completion is a first entry.
  held.empty = !held.complete && !result->Has_Adjust();
  const std::string chinese = result->Log_Text(method, Lang_Chinese);
  const std::string english = result->Log_Text(method, Lang_English);
  held.text = chinese == english ? english : Text_Bilingual(chinese, english);
  return held;
}

RoomChange::RoomChange(const TableOne_kk& table, int room) : room_(room), was_done_(table.Room_DoneForPads(room)) {
  for (const auto& [board, result] : table.Room(room)) boards_[board] = Read(table, room, board);
}

std::vector<RoomChange::Line> RoomChange::Lines(const TableOne_kk& table) const {
  std::vector<Line> lines;
  const TableOne_kk::ResultMap& now = table.Room(room_);
  for (const auto& [board, before] : boards_) {
    if (table_removed_) {
      // A board without anything entered goes without a word.
      if (!before.empty || before.entry) lines.push_back({board, before.text, "", false, true, before.empty});
      continue;
    }
    if (now.find(board) == now.end()) {
      lines.push_back({board, before.text, "", false, true, before.empty});
      continue;
    }
    const Held after = Read(table, room_, board);
    const bool adjusted = before.adjust_ns != after.adjust_ns || before.adjust_ew != after.adjust_ew;
    const bool changed = adjusted || before.record != after.record;
    // The auction of a board still bid or the contract of one half entered is no result yet.
    const bool entry_taken = before.entry && !after.entry;
    if (!changed || !(before.complete || after.complete || adjusted || entry_taken)) continue;
    // A contract taken away is a change of what the board held, never its first entry.
    lines.push_back({board, before.text, after.text, false, false, before.empty && !entry_taken});
  }
  for (const auto& [board, result] : now)
    if (!table_removed_ && boards_.find(board) == boards_.end()) lines.push_back({board, "", Read(table, room_, board).text, true, false, true});
  return lines;
}
