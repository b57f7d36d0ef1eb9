#pragma once
// The windows of the round-start dialogs. Each presenter runs modally through its RunDialog,
// which the match window hands to the steps of movements/round_start/round_start_steps.h.
#include <functional>
#include <vector>

#include "dialogs/thin_dialog.h"
#include "ui_kit/model/popup_menu_model.h"

class CDlgRoundStart;
class CDlgRoundStart_AdjustTheMatchSheet;
class CDlgRoundStart_AllWinSwiss;
class CDlgRoundStart_Elimination;
class CDlgRoundStart_SetRoundTime;
class QWidget;

std::vector<std::vector<int>> DialogRows_RoundStart();
std::vector<std::vector<int>> DialogRows_AdjustTheMatchSheet();
std::vector<std::vector<int>> DialogRows_SetRoundTime();
std::vector<std::vector<int>> DialogRows_AllWinSwiss();
std::vector<std::vector<int>> DialogRows_Elimination();

// Shows a popup menu and returns the chosen id (0 for none); by default at the mouse.
using MenuChooser = std::function<int(const PopupMenu_Model& menu, QWidget* parent)>;
int MenuChooser_AtCursor(const PopupMenu_Model& menu, QWidget* parent);

// Button 1000 pops up the VS-operations menu; 1019 and 1130 open their dialogs over this one.
class RoundStartWindow : public ThinDialog {
  Q_OBJECT
 public:
  RoundStartWindow(CDlgRoundStart& model, QWidget* parent = nullptr);
  // The presenter's runners point at this window: cut them off.
  ~RoundStartWindow() override;
  MenuChooser choose_menu = MenuChooser_AtCursor;

 protected:
  void OnButton(int id) override;
};

// Button 1000 pops up the check-count menu.
class AllWinSwissWindow : public ThinDialog {
  Q_OBJECT
 public:
  AllWinSwissWindow(CDlgRoundStart_AllWinSwiss& model, QWidget* parent = nullptr);
  MenuChooser choose_menu = MenuChooser_AtCursor;

 protected:
  void OnButton(int id) override;
};

bool RunDialog(CDlgRoundStart& model, QWidget* parent = nullptr);
bool RunDialog(CDlgRoundStart_AdjustTheMatchSheet& model, QWidget* parent = nullptr);
bool RunDialog(CDlgRoundStart_SetRoundTime& model, QWidget* parent = nullptr);
bool RunDialog(CDlgRoundStart_AllWinSwiss& model, QWidget* parent = nullptr);
bool RunDialog(CDlgRoundStart_Elimination& model, QWidget* parent = nullptr);
