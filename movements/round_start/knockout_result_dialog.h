#pragma once
// A knockout round's result: the last session's tables with their winners, a winner put
// right where needed, and the next round's pairing of the winners (optionally with matches
// between the losers) as editable text. Hands back the pairing, two entry numbers per table.
#include <string>
#include <vector>

#include "dialogs/model/dialog_model.h"
#include "movements/round_start/all_win_dialog.h"

class CDlgRoundStart_Elimination : public DialogModel {
 public:
  enum { kIdList = 1044, kIdSwap = 1060, kIdScore = 1067, kIdPlanLabel = 1061, kIdAddLosers = 1000 };
  static constexpr BoxId<Takes::Typed> kIdPlan{1065};
  CDlgRoundStart_Elimination();

  virtual int Get_NewRoundNum() const { return new_round_; }
  virtual void Set_NewRoundNum(int round) { new_round_ = round; }

  TableInfoRows_AllWin table_rows;  // the last session's tables
  std::vector<int> result;          // the next round's pairing on OK

  void OnInit() override;
  OkAnswer OnOk() override;
  void OnCommand(int id) override;

  // The winner cells as the list shows them now, parallel to the rows.
  const std::vector<int>& Winners() const { return winners_; }
  // The tables whose winner the director swapped against their results.
  std::vector<TableInfo_WinnerChange> WinnerChanges() const { return TableInfo_WinnerChanges(table_rows, winners_); }

 private:
  // Winners (each once) and losers (one a row, 0 without a winner at the table) of the list.
  void WinnersAndLosers(std::vector<int>& winners, std::vector<int>& losers) const;
  void ComputePairing(bool with_losers);
  void ShowScoreOfSelection();

  int new_round_ = 0;
  std::vector<int> winners_;
};
