#pragma once
// What was played on one board at one table in one room.
//
// SHELL: this class holds only what the match tree needs so far (father, board number, the
// completeness test over contract, declarer and result). The auction, play, lead,
// adjustments, texts and the record text of key "1" are still to be built; until then a
// result read from a file keeps its record verbatim in `pending_record_` and writes it back
// unchanged, taking only its board number from it.
#include <json/json.h>

#include "model/tree_node.h"

// The part of a result that the scoring engine computes; never stored.
// SHELL: its values arrive with the board result's own issue.
class HistoryOne_calcData_newkk {
 public:
  virtual ~HistoryOne_calcData_newkk() = default;
};

class HistoryOne_newkk : public HistoryOne_calcData_newkk, public CellBaseNode_withFatherNode {
 public:
  HistoryOne_newkk() = default;
  ~HistoryOne_newkk() override = default;

  virtual int Get_BoardNum() const { return board_; }
  virtual void Set_BoardNum(int board) { board_ = board; }

  // SHELL: sets the four fields only; emptying the adjustments and the room's complete flag
  // come with the board result's own issue.
  void Set_Result(int code, int doubling, int declarer, int result) {
    contract_code_ = code;
    doubling_ = doubling;
    declarer_ = declarer;
    result_ = result;
  }

  // Passed out, cancelled or cancelled by the director; or a bid with a declarer and a
  // result of -13 to +6.
  bool Is_ValidResult() const;

  void JsonIO(Json::Value& record, bool write);

 private:
  int board_ = 0;
  int contract_code_ = 0;
  int doubling_ = 0;
  int declarer_ = -1;
  int result_ = 7;
  Json::Value pending_record_;
};
