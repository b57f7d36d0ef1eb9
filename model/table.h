#pragma once
// A table of one session: it owns the board results of its open room and, for the two-room
// team types, of its closed room.
//
// SHELL: this class holds only what the match tree needs so far (father, number, the two
// owned result maps, the room test that the open-file walk asks). The seats, names, scores,
// clocks, pad state and the record keys other than "1", "_V" and "_C" are still to be
// built; until then the record's other keys are kept verbatim in `pending_record_`.
#include <json/json.h>

#include <map>
#include <memory>

#include "model/tree_node.h"

class HistoryOne_newkk;

// The part of a table that the scoring engine computes; never stored.
// SHELL: its values arrive with the table's own issue.
class TableOne_scoring_newkk {
 public:
  virtual ~TableOne_scoring_newkk() = default;
};

class TableOne_kk : public TableOne_scoring_newkk, public CellBaseNode_withFatherNode {
 public:
  using ResultMap = std::map<int, std::unique_ptr<HistoryOne_newkk>>;

  TableOne_kk();
  ~TableOne_kk() override;

  bool Is_Table() const override { return true; }

  virtual int Get_TableNum() const { return number_; }
  virtual void Set_TableNum(int number) { number_ = number; }

  // Room 0 open, 1 closed; any other room reads as the closed room.
  const ResultMap& Room(int room) const { return room == 0 ? room0_ : room1_; }
  HistoryOne_newkk* FindHistory_byBoard(int board, int room) const;
  // Makes this table the result's father and files it under its board number in the room.
  HistoryOne_newkk* FileHistory(std::unique_ptr<HistoryOne_newkk> result, int room);
  // False when the room has no results or one of them is not complete.
  bool Room_AllValid(int room) const;
  // Recomputes the complete flags of both rooms.
  // SHELL: the flags are not built yet, so this does nothing for now.
  void Update_RoomsComplete();
  // Rebuilds the pad input state of a room from its stored results.
  // SHELL: the pad state is not built yet, so this does nothing for now.
  void Restore_PadState(int room);

  void JsonIO(Json::Value& record, bool write);

 private:
  ResultMap& RoomRef(int room) { return room == 0 ? room0_ : room1_; }

  int number_ = 0;
  ResultMap room0_;
  ResultMap room1_;
  Json::Value pending_record_;
};
