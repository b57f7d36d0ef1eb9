/*
 * Keeps the seconds spent on single calls in three nested hash maps, from table key to board
 * number to call index, and converts them to text and JSON and back. Add creates the levels on
 * demand, while Find walks the same path and creates nothing. BoardTimes packs one board into a
 * short string, JsonIO wraps those strings in one record per table, and TextIO turns the array
 * into the side-file text. Reading empties the old content first, so input that cannot be used
 * leaves an empty list. Calls_Text matches stored times to an auction by call position.
 */
#include "model/bid_use_time.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/json_record.h"
#include "core/stored_number.h"
#include "core/text_bilingual.h"

namespace {

// std::abs(INT_MIN) would overflow, which is undefined, so that one value becomes INT_MAX; -5
// becomes 5.
int Magnitude(int value) { return value == INT_MIN ? INT_MAX : std::abs(value); }

bool CallIndexKept(int index) { return index >= 0 && index <= BidUseTime_list::kMaxCallIndex; }

}  // namespace

BidUseTime_list::BoardTimes::BoardTimes() {
  times_.max_load_factor(1.0f);
  // With a load factor of 1 and at least eight buckets, eight calls fit before the map has to
  // rehash.
  times_.rehash(8);
}

void BidUseTime_list::BoardTimes::Set(int call_index, int seconds) {
  if (!CallIndexKept(call_index)) return;
  times_[call_index] = Magnitude(seconds);
}

void BidUseTime_list::BoardTimes::TextIO(std::string& text, bool write) {
  if (write) {
    text.clear();
    if (times_.empty()) return;
    // The map has no order, so both ends are searched for. Starting from the opposite limits works
    // because Set keeps indexes within 0..kMaxCallIndex. Times {2: 7, 4: 9} are written as
    // "2=7,-1,9".
    int lowest = kMaxCallIndex;
    int highest = 0;
    for (const auto& [index, seconds] : times_) {
      lowest = std::min(lowest, index);
      highest = std::max(highest, index);
    }
    text = std::to_string(lowest) + "=";
    for (int i = lowest; i <= highest; ++i) {
      if (i > lowest) text += ",";
      const auto it = times_.find(i);
      text += std::to_string(it == times_.end() ? -1 : it->second);
    }
    return;
  }
  times_.clear();
  if (text.empty()) return;
  std::string rest = text;
  int index = Text_TakeIntToken(rest, "=");
  // A first index out of range stores nothing, and a list that runs past kMaxCallIndex is cut
  // there.
  while (!rest.empty() && CallIndexKept(index)) {
    Set(index, Text_TakeIntToken(rest, ","));
    ++index;
  }
}

BidUseTime_list::TableTimes::TableTimes() {
  boards_.max_load_factor(1.0f);
  boards_.rehash(8);
}

void BidUseTime_list::Add(int section_id, int round_session_code, int table, int board, int call_index,
                          int seconds) {
  // Tested before the [] lookups below, which would otherwise leave an empty table and board
  // behind for a refused call.
  if (!CallIndexKept(call_index)) return;
  TableTimes& times = tables_[KeyText(section_id, round_session_code, table)];
  times.Boards()[board].Set(call_index, seconds);
}

int BidUseTime_list::Find(int section_id, int round_session_code, int table, int board, int call_index) const {
  const auto table_it = tables_.find(KeyText(section_id, round_session_code, table));
  if (table_it == tables_.end()) return -1;
  const auto board_it = table_it->second.Boards().find(board);
  if (board_it == table_it->second.Boards().end()) return -1;
  const auto call_it = board_it->second.Times().find(call_index);
  if (call_it == board_it->second.Times().end()) return -1;
  // A stored time cannot be mistaken for the -1 of a miss, because Set stores magnitudes.
  return call_it->second;
}

void BidUseTime_list::JsonIO(Json::Value& value, bool write) {
  if (write) {
    if (!value.isArray()) value = Json::Value(Json::arrayValue);
    for (auto& [key, times] : tables_) {
      Json::Value boards(Json::arrayValue);
      for (auto& [board, board_times] : times.Boards()) {
        std::string text;
        board_times.TextIO(text, true);
        // A board without times is left out, but its table is still recorded, if need be with an
        // empty board array.
        if (text.empty()) continue;
        Json::Value one;
        Json_SetInt_byInt(one, 1, board);
        Json_SetString_byInt(one, 3, text);
        boards.append(one);
      }
      Json::Value record;
      Json_SetString(record, "1", key);
      Json_SetMember(record, "3", boards);
      value.append(record);
    }
    return;
  }
  tables_.clear();
  if (!value.isArray()) return;
  for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
    const Json::Value& element = value[i];
    const std::string key = Json_GetString(element, "1");
    const Json::Value boards = Json_GetMember(element, "3");
    TableTimes times;
    if (boards.isArray()) {
      for (Json::ArrayIndex j = 0; j < boards.size(); ++j) {
        const int board = Json_GetInt_byInt(boards[j], 1);
        std::string text = Json_GetString_byInt(boards[j], 3);
        BoardTimes board_times;
        board_times.TextIO(text, false);
        times.Boards()[board] = std::move(board_times);
      }
    }
    // When a key occurs twice in the array, the later record replaces the earlier one whole;
    // boards repeated within a record behave the same way.
    tables_[key] = std::move(times);
  }
}

void BidUseTime_list::TextIO(std::string& text, bool write) {
  if (write) {
    text.clear();
    if (tables_.empty()) return;
    Json::Value array(Json::arrayValue);
    JsonIO(array, true);
    text = Json_ToText(array);
    return;
  }
  Json::Value value;
  // A null value is not an array, so JsonIO empties the tables and stops there.
  if (!Json_FromText(text, value)) value = Json::Value();
  JsonIO(value, false);
}

std::string BidUseTime_list::Calls_Text(const Auction_vx& auction, int section_id, int round_session_code,
                                        int table, int board) const {
  std::string text;
  for (size_t i = 0; i < auction.size(); ++i) {
    std::string piece = Call_ToShortText(static_cast<unsigned char>(auction[i].GetCallCode()));
    const int seconds = Find(section_id, round_session_code, table, board, static_cast<int>(i));
    if (seconds >= 0) piece += "  (" + std::to_string(seconds) + "\")";
    if (!text.empty()) text += ";";
    text += piece;
  }
  return text;
}
