#pragma once
// Two small records of the real-time and results messages: the running table scores of the
// session being played and the deals of a deal group with their double-dummy results and
// high-card points. The message code fills them (the caller holds the match mutex); a
// property that is 0 or empty is not written. Every text is the centre's form.
#include <json/json.h>

#include <string>
#include <vector>

#include "core/bridge_deal.h"
#include "core/reader_text.h"

class FieldOne_kk;
class GroupOne_kk;
class TableOne_kk;

class RealtimeScore_up_Online {
 public:
  class TableOne_realtimeScore {
   public:
    int table = 0;            // "1"
    PeerText round_score;     // "3"
    int home = 0;             // "5"
    int away = 0;             // "7"
    PeerText home_name;       // "a": numbered name, "-" when not in the entry list
    PeerText away_name;       // "b"
    PeerText home_score;      // "d"
    PeerText away_score;      // "f"

    void ToJson(Json::Value& record) const;
  };

  // The row of one table of the section; the round score text is the caller's.
  static TableOne_realtimeScore MakeRow(const TableOne_kk& table, const GroupOne_kk& group, const PeerText& round_score,
                                        int language);

  void Add(const TableOne_realtimeScore& row) { rows_.push_back(row); }
  const std::vector<TableOne_realtimeScore>& Rows() const { return rows_; }
  // One object per row, in list order, appended to the array.
  void ToJson(Json::Value& array) const;

 private:
  std::vector<TableOne_realtimeScore> rows_;
};

class PBNlist_up_Online {
 public:
  class DealOne_pbn {
   public:
    int board = 0;            // "1"
    PeerText pbn;             // "3"
    PeerText dds;             // "5": 20 characters, or empty
    PeerText vulnerable;      // "a"
    int points_n = 0, points_s = 0, points_e = 0, points_w = 0;  // "c".."f"

    void ToJson(Json::Value& record) const;
  };

  // The row of one deal; vulnerability by the field's game type (7 for the trick methods).
  static DealOne_pbn MakeRow(const DealList_kk::DealOne_kk& deal, const FieldOne_kk& field, int language);

  void Add(const DealOne_pbn& row) { rows_.push_back(row); }
  const std::vector<DealOne_pbn>& Rows() const { return rows_; }
  void ToJson(Json::Value& array) const;

 private:
  std::vector<DealOne_pbn> rows_;
};
