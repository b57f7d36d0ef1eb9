#pragma once
// The last look at a new round or session before it is created: the proposed tables, edited
// in the dialog's own copy (home and away, random table order, boards of every table, the
// whole list as text) with the round's start and end time. Nothing of the match is touched.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/time_value.h"
#include "dialogs/model/dialog_model.h"
#include "model/round_number.h"
#include "movements/lineup_list.h"
#include "ui_kit/model/popup_menu_model.h"

class CDlgRoundStart_AdjustTheMatchSheet;
class CDlgRoundStart_SetRoundTime;

class CDlgRoundStart : public DialogModel {
 public:
  enum { kIdList = 1017, kIdAdjust = 1019, kIdBoards = 1020, kIdVSMenu = 1000, kIdTime = 1130 };
  enum { kMenu_HomeByRank = 2001, kMenu_SmallerHome = 2002, kMenu_LargerHome = 2003, kMenu_RandomTables = 2009 };

  CDlgRoundStart();

  virtual std::string Get_SignupOrderText() const { return order_text_; }
  virtual void Set_SignupOrderText(const std::string& text) { order_text_ = text; }
  virtual TimeValue Get_StartTime() const { return start_; }
  virtual void Set_StartTime(TimeValue time) { start_ = time; }
  virtual TimeValue Get_EndTime() const { return end_; }
  virtual void Set_EndTime(TimeValue time) { end_ = time; }

  int match_type = 0;
  int start_table = 1;   // below 1 shows as 1
  RSnum_kk round_session;
  VSList tables;         // position i is table start_table + i
  // The entries as every page names them ("EW4.Ann - Bob", "东西4"), by number, read from the
  // section before the dialog opens; a number without an entry shows as the pages write it, with
  // its side where the section numbers East-West entries below zero (`ew_numbers`).
  std::map<int, std::string> entry_names;
  bool ew_numbers = false;

  // The two dialogs it opens; unset counts as Cancel.
  std::function<bool(CDlgRoundStart_AdjustTheMatchSheet&)> run_adjust;
  std::function<bool(CDlgRoundStart_SetRoundTime&)> run_time;

  void OnInit() override;
  OkAnswer OnOk() override;
  void OnCommand(int id) override;

  // The VS-operations menu of button 1000 in the dialog's language; the window runs it and
  // hands the chosen id to ApplyVSOperation.
  PopupMenu_Model VSOperationsMenu() const;
  void ApplyVSOperation(int id);

 private:
  std::vector<int> OrderList() const;
  std::string EntryName(int number) const;
  void FillList();
  void ChangeBoards();
  void Adjust();
  void EditTime();

  std::string order_text_;
  TimeValue start_ = 0;
  TimeValue end_ = 0;
};
