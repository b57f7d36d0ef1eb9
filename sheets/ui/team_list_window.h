#pragma once
// The entry list view (control id 15693): the rows and commands of sheets/team_list.h shown
// in a grid sheet, its row menu on the name and member cells, its own items in the window menu.
#include <string>

#include "sheets/team_list.h"
#include "sheets/ui/sheet_window.h"

class WndGrid_TeamList : public Interface_BridgeWnd_Grid_base, public TeamList_Logic {
  Q_OBJECT

 public:
  WndGrid_TeamList();

  void OnCellClick(int row, int column, const Info_OnClick& click) override;
  void ExtendGridMenu(PopupMenu_Model* menu, int id) override;
  bool TeamListFlag() override { return State().hide_negative; }
  virtual bool Get_HideNegativeRanks() { return State().hide_negative; }
  virtual void Set_HideNegativeRanks(bool on) { State().hide_negative = on; }
  bool RepeatHeader() override { return true; }

 protected:
  int Language() override { return LanguageIndex(); }
  void ShowRows(const SheetGridContent& content) override { ShowContent(content); }
  // Tests answer it.
  int RunPopup(const PopupMenu_Model& menu) override;
  // The desktop's question; without a desktop the current prompt.
  TypedAsk Questions() override;
  void MessageBox(const std::string& text) override;
  bool AskOkCancel(const std::string& text) override;
  bool RunInfo(CDlgSignupInfo_Input& dialog) override;
  bool RunEliminate(CDlgSignupEliminate& dialog) override;
  bool RunSelected(CDlgSignupList_Selected& dialog) override;
  bool RunFindPlayer(CDlgFindPlayer& dialog) override;
  bool RunImport(CDlgSignupList_Import& dialog) override;
};
