#pragma once
// Seconds taken by every call of the auctions entered on score pads, per table of every
// round/session of every section, per board, per call. Kept beside the match file in the
// ".Bid_useTime" side file.
#include <json/json.h>

#include <string>
#include <unordered_map>

#include "core/bridge_auction.h"
#include "model/table_key.h"

class BidUseTime_list {
 public:
  // Call indexes outside 0..kMaxCallIndex are not kept: the text form spells out every index
  // between the lowest and the highest, so a stray huge index would make it endless.
  static constexpr int kMaxCallIndex = 9999;

  // Call index → seconds (never negative).
  class BoardTimes {
   public:
    using Map = std::unordered_map<int32_t, int32_t, Fnv1a_Hash>;
    BoardTimes();
    const Map& Times() const { return times_; }
    void Set(int call_index, int seconds);
    // "0=5,12,-1,40": the lowest index, "=", then the seconds of every index up to the
    // highest (-1 for a gap); empty for no time. Read replaces the map.
    void TextIO(std::string& text, bool write);

   private:
    Map times_;
  };

  // Board number → its call times.
  class TableTimes {
   public:
    using Map = std::unordered_map<int32_t, BoardTimes, Fnv1a_Hash>;
    TableTimes();
    Map& Boards() { return boards_; }
    const Map& Boards() const { return boards_; }

   private:
    Map boards_;
  };

  using TableMap = std::unordered_map<std::string, TableTimes, Fnv1a_Hash>;

  static std::string KeyText(int section_id, int round_session_code, int table) {
    return TableKey_Text(section_id, round_session_code, table);
  }

  const TableMap& Tables() const { return tables_; }
  bool IsEmpty() const { return tables_.empty(); }
  void Clear() { tables_.clear(); }

  // Stores |seconds| for the call; a later time of the same call replaces the earlier one.
  void Add(int section_id, int round_session_code, int table, int board, int call_index, int seconds);
  // The seconds of the call, or -1.
  int Find(int section_id, int round_session_code, int table, int board, int call_index) const;
  // An array of {"1": key, "3": [{"1": board, "3": board-times text}, ...]}. Read replaces the
  // whole record.
  void JsonIO(Json::Value& value, bool write);
  // The side-file text: compact JSON of JsonIO, or the empty text for no table. Read parses
  // it; text that is not JSON gives an empty record.
  void TextIO(std::string& text, bool write);
  // The auction's short call texts joined with ";", each call with a time followed by
  // "  (" seconds "\")".
  std::string Calls_Text(const Auction_vx& auction, int section_id, int round_session_code, int table,
                         int board) const;

 private:
  TableMap tables_;
};
