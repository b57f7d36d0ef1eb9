#pragma once
// A table of one session: the entries seated at it, the players' names, the board results
// of its open room (room 0) and, for the two-room team types, of its closed room (room 1),
// carry-over, penalties and typed scores, and the values the scoring engine computes.
#include <json/json.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/time_value.h"
#include "model/imp_middle_data.h"
#include "model/tree_node.h"

class HistoryOne_newkk;

// The part of a table that the scoring engine computes; never stored.
class TableOne_scoring_newkk {
 public:
  TableOne_scoring_newkk() = default;
  virtual ~TableOne_scoring_newkk() = default;

  virtual int Get_SessionCounter0() const { return counters_[0]; }
  virtual void Set_SessionCounter0(int v) { counters_[0] = v; }
  virtual int Get_SessionCounter1() const { return counters_[1]; }
  virtual void Set_SessionCounter1(int v) { counters_[1] = v; }
  virtual int Get_SessionCounter2() const { return counters_[2]; }
  virtual void Set_SessionCounter2(int v) { counters_[2] = v; }
  virtual int Get_SessionCounter3() const { return counters_[3]; }
  virtual void Set_SessionCounter3(int v) { counters_[3] = v; }

  // Hundredths: match score and IMPs of sides a and b, session results of sides a and b.
  int score_a = 0;
  int score_b = 0;
  int imps_a = 0;
  int imps_b = 0;
  IMP_calc_MiddleData middle;
  int session_result_a = 0;
  int session_result_b = 0;

 private:
  int counters_[4] = {};
};

class TableOne_kk : public TableOne_scoring_newkk, public CellBaseNode_withFatherNode {
 public:
  using ResultMap = std::map<int, std::unique_ptr<HistoryOne_newkk>>;

  // Empty table, as the match-file reader makes it.
  TableOne_kk();
  // A table of a round line: seats a..d and an empty result for every board of the list,
  // in both rooms with `two_rooms`.
  TableOne_kk(int number, int a, int b, int c, int d, const std::string& boards, bool two_rooms);
  ~TableOne_kk() override;

  bool Is_Table() const override { return true; }

  virtual int Get_TableNum() const { return number_; }
  virtual void Set_TableNum(int number) { number_ = number; }
  virtual int Get_SignupA() const { return signups_[0]; }
  virtual void Set_SignupA(int entry) { signups_[0] = entry; }
  virtual int Get_SignupB() const { return signups_[1]; }
  virtual void Set_SignupB(int entry) { signups_[1] = entry; }
  virtual int Get_SignupC() const { return signups_[2]; }
  virtual void Set_SignupC(int entry) { signups_[2] = entry; }
  virtual int Get_SignupD() const { return signups_[3]; }
  virtual void Set_SignupD(int entry) { signups_[3] = entry; }
  virtual int Get_ForfeitSignup() const { return forfeit_; }
  virtual void Set_ForfeitSignup(int entry) { forfeit_ = entry; }
  virtual uint8_t Get_Room0Complete() const { return complete_[0]; }
  virtual void Set_Room0Complete(uint8_t flag) { complete_[0] = flag; }
  virtual uint8_t Get_Room1Complete() const { return complete_[1]; }
  virtual void Set_Room1Complete(uint8_t flag) { complete_[1] = flag; }
  virtual uint8_t Get_Reserved0() const { return reserved_[0]; }
  virtual void Set_Reserved0(uint8_t flag) { reserved_[0] = flag; }
  virtual uint8_t Get_Reserved1() const { return reserved_[1]; }
  virtual void Set_Reserved1(uint8_t flag) { reserved_[1] = flag; }
  virtual void Get_Room0Clock(TimeValue& time) const { time = clocks_[0]; }
  virtual void Set_Room0Clock(TimeValue time) { clocks_[0] = time; }
  virtual void Get_Room1Clock(TimeValue& time) const { time = clocks_[1]; }
  virtual void Set_Room1Clock(TimeValue time) { clocks_[1] = time; }
  virtual uint8_t Get_LiveBroadcast() const { return live_; }
  virtual void Set_LiveBroadcast(uint8_t flag) { live_ = flag; }
  // Player names: index 0..3 room 0 North, East, South, West (keys "2".."5"), 4..7 room 1
  // (keys "6".."9"). An index outside 0..7 reads empty and stores nothing.
  virtual std::string Get_PlayerName(int index) const;
  virtual void Set_PlayerName(int index, const std::string& name);
  // Typed scores: 0 score a ("Q"), 1 score b ("R"), 2 IMPs a ("S"), 3 IMPs b ("T").
  virtual std::string Get_ModifiedScore(int index) const;
  virtual void Set_ModifiedScore(int index, const std::string& text);

  // Carry-over ("K", "L") and penalties ("M", "N") of sides a and b, hundredths. They only
  // arrive with the table's record (or a hand-built match).
  int Get_CarryA() const { return carry_[0]; }
  int Get_CarryB() const { return carry_[1]; }
  void Set_Carry(int a, int b) { carry_[0] = a, carry_[1] = b; }
  int Get_PenaltyA() const { return penalty_[0]; }
  int Get_PenaltyB() const { return penalty_[1]; }
  void Set_Penalty(int a, int b) { penalty_[0] = a, penalty_[1] = b; }

  uint8_t RoomComplete(int room) const { return room == 0 ? complete_[0] : complete_[1]; }
  void Set_RoomComplete(int room, uint8_t flag) { (room == 0 ? complete_[0] : complete_[1]) = flag; }

  // --- Results of the rooms (0 open, 1 closed; any other room reads as the closed one) ---
  const ResultMap& Room(int room) const { return room == 0 ? room0_ : room1_; }
  HistoryOne_newkk* FindHistory_byBoard(int board, int room) const;
  // Makes this table the result's father and files it under its board number in the room.
  HistoryOne_newkk* FileHistory(std::unique_ptr<HistoryOne_newkk> result, int room);
  // Appends the room's results in board order.
  void Histories_ofRoom(std::vector<HistoryOne_newkk*>& list, int room) const;
  // Room 0, and room 1 when it has results, take exactly the given boards: results of
  // boards that stay are kept, new boards get empty results, the others are deleted.
  void Add_Boards(const std::vector<int>& boards);
  // 0 for an empty room; the first board without a complete result; -1 when all are complete.
  int First_InvalidBoard(int room) const;
  bool Room_AllValid(int room) const;
  // Sets (never clears) the complete flag of each room whose results are all complete.
  void Update_RoomsComplete();
  // Rebuilds the pad input state of a room from its stored results. The pad state lives
  // with the pad handlers; until it exists this does nothing.
  void Restore_PadState(int room);
  std::map<int, int> Board_CountMap() const;
  void Add_BoardCounts(std::map<int, int>& counts) const;
  void Fill_BoardCounts(std::map<int, int>& counts) const;
  // Room 0's boards as a range text, "1~8".
  std::string Board_List() const;

  // --- Clocks ---
  void Set_RoomClock(int room);
  // -1 when the room's clock is not set, else the seconds since it was set.
  int RoomClock_Seconds(int room) const;

  // --- Line-ups (North, East, South, West) ---
  void Set_LineUp(const std::string (&names)[8]);
  void Set_RoomLineUp(const std::string (&names)[4], int room);
  void PlayerName_atSeat(const std::string& name, int seat, int room);
  // The last given name already seated in the other room (then all eight names are
  // cleared), else the empty text.
  std::string RoomPlayerNames(const std::string (&names)[4], bool closed_room);

  // --- Who sits where ---
  int Signup_atSeat(int match_type, int seat, bool closed_room) const;
  void Collect_Signups(std::vector<int>& list) const;
  std::set<int> Signup_Set() const;
  bool Is_NSSignup(int entry) const;
  bool Has_Signup(int entry, int match_type) const;
  bool Is_Bye(int match_type) const;
  // Distinct seat entries (0 included) ascending, joined by "^": "0^3^5".
  std::string SignupKey_Text() const;

  // --- Scores and sums ---
  // (carry-over sum, penalty sum) in hundredths; scope 0 this table, 1 the sessions of this
  // round, 3 those of this round up to this session. Penalties always count negative.
  std::pair<int, int> Sum_CarryPenalty(int entry, int scope) const;
  std::pair<std::string, std::string> CarryPenalty_Text(int entry, int scope) const;
  void Set_SignupScore(int entry, int score, int imps, int match_type);
  // 5 for the trick scoring methods, 3 for game type 2, else 0.
  int Pad_ContractMode() const;

  // Read returns the first refusal of a result record ("" when all were read cleanly).
  std::string JsonIO(Json::Value& record, bool write);

 private:
  ResultMap& RoomRef(int room) { return room == 0 ? room0_ : room1_; }
  void AddBoardsToRoom(ResultMap& room, const std::vector<int>& boards);
  std::pair<int, int> Contribution(int entry) const;

  int number_ = 0;
  int signups_[4] = {};
  int forfeit_ = 0;
  ResultMap room0_;
  ResultMap room1_;
  uint8_t complete_[2] = {};
  uint8_t reserved_[2] = {};
  TimeValue clocks_[2];
  uint8_t live_ = 0;
  std::string names_[8];
  int carry_[2] = {};
  int penalty_[2] = {};
  std::string modified_[4];
};

// Stores the North-South duplicate score of every result of the room.
void HistoryMap_CalcScores(const TableOne_kk::ResultMap& room, int game_type);
