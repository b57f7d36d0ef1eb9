#pragma once
// A session: one round, or one session of a round, of a section; it owns its tables keyed
// by table number and knows its number, its times and (session 0) its round's name.
#include <json/json.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/reader_text.h"
#include "core/time_value.h"
#include "model/round_number.h"
#include "model/tree_node.h"

class Online_LineUp_TableList;
class TableOne_kk;
class HistoryOne_newkk;

class SessionOne_kk : public CellBaseNode_withFatherNode {
 public:
  using TableMap = std::map<int, std::unique_ptr<TableOne_kk>>;

  SessionOne_kk();
  ~SessionOne_kk() override;

  bool Is_Session() const override { return true; }

  virtual void Get_StartTime(TimeValue& time) const { time = start_time_; }
  virtual void Set_StartTime(const MatchLock& held, TimeValue time) {
    MATCH_CHECK(held, *this);
    start_time_ = time;
  }
  virtual void Get_EndTime(TimeValue& time) const { time = end_time_; }
  virtual void Set_EndTime(const MatchLock& held, TimeValue time) {
    MATCH_CHECK(held, *this);
    end_time_ = time;
  }

  RSnum_kk Get_RSnum() const { return number_; }
  void Set_RSnum(const MatchLock& held, const RSnum_kk& number) {
    MATCH_CHECK(held, *this);
    number_ = number;
  }
  // The session's own name; only session 0's is used, as its round's name.
  std::string Get_Name() const { return name_; }
  void Set_Name(const MatchLock& held, const std::string& name) {
    MATCH_CHECK(held, *this);
    name_ = name;
  }

  // --- Record and round name ---
  // Read returns the first refusal of a result record of its tables ("" when all were clean).
  [[nodiscard]] std::string JsonIO(const MatchLock& held, Json::Value& record, bool write);
  // The name kept by session 0 of this round; empty when the section has no such session.
  std::string RoundName() const;
  // Stores the name on session 0 of this round; nothing happens when there is none.
  void SetRoundName(const MatchLock& held, const std::string& name);
  std::string RoundName_orDefault(int language) const;
  // The round's name and, from the second session on, the session's: "Round 1 Session 2".
  std::string RoundSessionText(int language) const;
  // The centre's form: worded in the language its record names (the director's, or Chinese).
  PeerText RoundSessionText(ForPeer reader, int language) const;

  // --- Tables ---
  const TableMap& Tables() const { return tables_; }
  // Makes this session the table's father and files it under its number; a table already
  // filed under that number is deleted.
  TableOne_kk* FileTable(const MatchLock& held, std::unique_ptr<TableOne_kk> table);
  // A table from a round line (home or North-South, away or East-West, third, fourth, boards);
  // two rooms for the team types 51, 53, 55. A table already under that number is replaced.
  TableOne_kk* AddTable(const MatchLock& held, int number, int a, int b, int c, int d, const std::string& boards,
                        int match_type);
  // The same from the round-start record (any type with Get_Home, Get_Away, Get_Third,
  // Get_Fourth and Get_Boards), so the model needs nothing of the movement code.
  template <class VSRecord>
  TableOne_kk* AddTable(const MatchLock& held, int number, VSRecord record, int match_type) {
    return AddTable(held, number, record.Get_Home(), record.Get_Away(), record.Get_Third(), record.Get_Fourth(),
                    record.Get_Boards(), match_type);
  }
  void DeleteTable_byNum(const MatchLock& held, int number);
  void ClearTables(const MatchLock& held);
  TableOne_kk* GetTable(int number) const;
  TableOne_kk* FirstTable() const;
  TableOne_kk* FindTable_byEntry(int entry, int match_type) const;
  std::vector<int> TableNums_Seated(int match_type) const;
  int MaxTableNum() const;
  int MinTableNum() const;
  // Table numbers with the closed rooms as negatives, "1~3,-1~-3".
  std::string TableNums_Signed() const;

  // --- Results and entries ---
  // n 0: every table; else the tables numbered |n|. Open rooms for n >= 0, then the closed
  // rooms with `closed_too`.
  void Collect_Histories(std::vector<HistoryOne_newkk*>& list, int n, bool closed_too) const;
  void Add_BoardCounts(std::map<int, int>& counts, int n) const;
  // North and South names of the first table where the entry sits in seat "a" (north_south),
  // or East and West where it sits in seat "b".
  std::pair<std::string, std::string> PairNames_ofEntry(int entry, bool north_south) const;
  // Every table but a bye is done (`TableOne_kk::Room_DoneForPads`: confirmed, verified or
  // entered by the director), both rooms for the two-room teams.
  bool AllResultsEntered(int match_type) const;
  bool AnyResultEntered(int match_type) const;

  // --- Line-up and seating checks (seating_checks.cpp) ---
  // A pad's line-up of one room (North, East, South, West) for `table`: refused when a name
  // is empty, two names are equal, or a name already sits elsewhere in the session.
  [[nodiscard]] std::string Check_RepeatedNames(const std::string (&names)[4], const TableOne_kk* table,
                                                bool closed_room, int language) const;
  // The first line-up problem of the session, or the empty text.
  std::string LineUp_StatusText(int language) const;
  // An entry seated twice, or more byes than the round allows.
  std::string Check_DuplicateTeams(int language) const;
  std::string FindPlayer_Text(const std::string& searched, int language) const;
  // The players' names without their "number." prefix, in seat order.
  void Collect_SeatedPlayerNames(std::vector<std::string>& list) const;
  // Copies the eight seat names of every listed table into the table of that number.
  void Import_OnlineLineUp(const MatchLock& held, const Online_LineUp_TableList& list);

 private:
  SessionOne_kk* RoundSession() const;

  TableMap tables_;
  RSnum_kk number_;
  TimeValue start_time_;
  TimeValue end_time_;
  std::string name_;
};

// One seat of a counted table in the session's line-up check; `counts` gathers the names
// seen so far.
std::string LineUp_CheckSeat(const TableOne_kk& table, int seat, bool closed_room, std::map<std::string, int>& counts,
                             int language);
