#pragma once
// The all-win stage of a team Swiss: which teams form the winners' area of the next round and
// how they meet, chosen by ranking (the stage's first round) or from the winners of tables of
// the last session. Hands back the pairing, two entry numbers per table.
#include <string>
#include <vector>

#include "dialogs/model/dialog_model.h"
#include "ui_kit/model/popup_menu_model.h"

class TeamInfo_one_forDlg_AllWinSwiss {
 public:
  TeamInfo_one_forDlg_AllWinSwiss() = default;
  TeamInfo_one_forDlg_AllWinSwiss(int entry_number, std::string entry_name, int entry_rank)
      : entry(entry_number), name(std::move(entry_name)), rank(entry_rank) {}
  TeamInfo_one_forDlg_AllWinSwiss(const TeamInfo_one_forDlg_AllWinSwiss&) = default;
  TeamInfo_one_forDlg_AllWinSwiss& operator=(const TeamInfo_one_forDlg_AllWinSwiss&) = default;
  virtual ~TeamInfo_one_forDlg_AllWinSwiss() = default;

  int entry = 0;
  std::string name;
  int rank = 0;
};

// A table of the last session; also the row of the knockout result dialog.
class TableInfo_one_forDlg_AllWinSwiss {
 public:
  TableInfo_one_forDlg_AllWinSwiss() = default;
  TableInfo_one_forDlg_AllWinSwiss(int table_number, int home_entry, int away_entry, std::string home_entry_name,
                                   std::string away_entry_name, int winner_entry, std::string score)
      : table(table_number), home(home_entry), away(away_entry), home_name(std::move(home_entry_name)),
        away_name(std::move(away_entry_name)), winner(winner_entry), score_text(std::move(score)) {}
  TableInfo_one_forDlg_AllWinSwiss(const TableInfo_one_forDlg_AllWinSwiss&) = default;
  TableInfo_one_forDlg_AllWinSwiss& operator=(const TableInfo_one_forDlg_AllWinSwiss&) = default;
  virtual ~TableInfo_one_forDlg_AllWinSwiss() = default;

  int table = 0;
  int home = 0;
  int away = 0;
  std::string home_name;
  std::string away_name;
  int winner = 0;  // 0 when neither won
  std::string score_text;
};

using TableInfoRows_AllWin = std::vector<TableInfo_one_forDlg_AllWinSwiss>;

// The list of tables both dialogs show: header and row texts (columns split by "\t"), each
// row keeping its table number; `winners` are the winner cells, parallel to the rows.
void TableInfoList_Fill(DlgControl& list, const TableInfoRows_AllWin& rows, const std::vector<int>& winners,
                        int language);
// Win/lose swap of one row's winner cell: the away entry when it holds the home entry, the
// home entry in every other case (also a tie).
int TableInfo_SwappedWinner(const TableInfo_one_forDlg_AllWinSwiss& row, int winner);
// Asked before a swap takes the win from the side a table's results give it (each time, a swap
// back to that side aside), in `language`; empty when it replaces nothing of the results'.
std::string TableInfo_SwapQuestion(const TableInfo_one_forDlg_AllWinSwiss& row, int swapped, int language);
// A table whose winner cell the director set to another side than its results give: the sides
// before and after as the list names them ("3.Lions", a tie in words: bilingual), for the log.
struct TableInfo_WinnerChange {
  int table = 0;
  std::string before;
  std::string after;
};
// The rows whose winner cell (`winners`, parallel to them) differs from their results' winner.
std::vector<TableInfo_WinnerChange> TableInfo_WinnerChanges(const TableInfoRows_AllWin& rows,
                                                            const std::vector<int>& winners);

class CDlgRoundStart_AllWinSwiss : public DialogModel {
 public:
  enum {
    kIdByRank = 1059, kIdList = 1062, kIdSwap = 1060, kIdScore = 1067, kIdCountMenu = 1000,
    kIdPlanLabel = 1061, kIdLineTop = 1063, kIdLineBottom = 1064, kIdNext = 5
  };
  static constexpr BoxId<Takes::Typed> kIdPlan{1065};
  CDlgRoundStart_AllWinSwiss();

  virtual bool Get_UShaped() const { return u_shaped_; }
  virtual void Set_UShaped(bool on) { u_shaped_ = on; }

  TableInfoRows_AllWin table_rows;                     // the last session's tables
  std::vector<TeamInfo_one_forDlg_AllWinSwiss> team_rows;  // candidates in ranking order
  std::vector<int> result;                             // the winners' area pairing on OK

  int Step() const { return step_; }

  void OnInit() override;
  OkAnswer OnOk() override;
  void OnCommand(int id) override;

  // The check-count menu of button 1000, in the dialog's language: "Check the first 2..." to
  // "Check the first 64..." (ids 2002..2064).
  PopupMenu_Model CheckCountMenu() const;
  void ApplyCheckCount(int id);
  // Choosing by tables, those whose winner the director swapped against their results.
  std::vector<TableInfo_WinnerChange> WinnerChanges() const;

 private:
  void EnterStep2();
  void NextFromStep2();
  void Swap();
  void ShowScoreOfSelection();
  bool ByRank() const { return Control(kIdByRank).checked; }

  bool u_shaped_ = false;
  int step_ = 1;
  std::vector<int> winners_;  // the list's winner cells when choosing by tables
};
