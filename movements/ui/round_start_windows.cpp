/*
 * Opens the round-start presenters in modal windows laid out from rows of control ids. Three of
 * them go straight through ThinDialog_Exec; the other two have window classes because one of their
 * buttons pops up a menu. A menu press copies the widgets into the model, applies the chosen id
 * there and shows the model again. The main window also gives its presenter the runners that open
 * two further dialogs over it.
 */
#include "movements/ui/round_start_windows.h"

#include <QCursor>
#include <QTreeWidget>

#include "movements/round_start/adjust_sheet_dialog.h"
#include "movements/round_start/all_win_dialog.h"
#include "movements/round_start/knockout_result_dialog.h"
#include "movements/round_start/round_start_dialog.h"
#include "movements/round_start/round_time_dialog.h"
#include "ui_kit/popup_menu_runner.h"

// Each inner list is one row of control ids, so {1019, 1020} places two controls side by side.
std::vector<std::vector<int>> DialogRows_RoundStart() { return {{1017}, {1019, 1020}, {1000, 1130}}; }
std::vector<std::vector<int>> DialogRows_AdjustTheMatchSheet() { return {{1019}, {1053}, {1055}, {-1}, {1020}}; }
std::vector<std::vector<int>> DialogRows_SetRoundTime() {
  return {{1133}, {1131, 1124, -1, 1125}, {1132, 1127, -2, 1128}};
}
std::vector<std::vector<int>> DialogRows_AllWinSwiss() {
  return {{1059}, {1063}, {1062}, {1060, 1000, 1067}, {1064}, {1061}, {1065}, {5}};
}
std::vector<std::vector<int>> DialogRows_Elimination() { return {{1044}, {1060, 1067}, {1061}, {1065}, {1000}}; }

int MenuChooser_AtCursor(const PopupMenu_Model& menu, QWidget* parent) {
  return PopupMenu_Run(menu, parent, QCursor::pos());
}

RoundStartWindow::RoundStartWindow(CDlgRoundStart& model, QWidget* parent)
    : ThinDialog(model, DialogRows_RoundStart(), parent) {
  // Both runners capture this window as parent, so they must not be called once it is gone.
  model.run_adjust = [this](CDlgRoundStart_AdjustTheMatchSheet& adjust) { return RunDialog(adjust, this); };
  model.run_time = [this](CDlgRoundStart_SetRoundTime& time) { return RunDialog(time, this); };
}

RoundStartWindow::~RoundStartWindow() {
  // The model belongs to the caller and has to outlive the window, as it is written to here.
  auto& round = static_cast<CDlgRoundStart&>(model_);
  round.run_adjust = nullptr;
  round.run_time = nullptr;
}

void RoundStartWindow::OnButton(int id) {
  if (id != CDlgRoundStart::kIdVSMenu) return ThinDialog::OnButton(id);
  auto& round = static_cast<CDlgRoundStart&>(model_);
  // Pulling first lets the operation work on what the user sees; without it, the push below would
  // overwrite fresh edits with the model's older values.
  PullFromWidgets();
  const int chosen = choose_menu(round.VSOperationsMenu(), this);
  if (chosen != 0) round.ApplyVSOperation(chosen);
  PushToWidgets();
}

AllWinSwissWindow::AllWinSwissWindow(CDlgRoundStart_AllWinSwiss& model, QWidget* parent)
    : ThinDialog(model, DialogRows_AllWinSwiss(), parent) {}

// Keeps the same order as RoundStartWindow::OnButton: pull, choose, apply, push. A choice of 0
// applies nothing.
void AllWinSwissWindow::OnButton(int id) {
  if (id != CDlgRoundStart_AllWinSwiss::kIdCountMenu) return ThinDialog::OnButton(id);
  auto& all_win = static_cast<CDlgRoundStart_AllWinSwiss&>(model_);
  PullFromWidgets();
  const int chosen = choose_menu(all_win.CheckCountMenu(), this);
  if (chosen != 0) all_win.ApplyCheckCount(chosen);
  PushToWidgets();
}

bool RunDialog(CDlgRoundStart& model, QWidget* parent) {
  // The window is a local, so its destructor has already cleared the model's runners when the
  // caller gets the result.
  RoundStartWindow dialog(model, parent);
  dialog.Open();
  return dialog.exec() == QDialog::Accepted;
}
bool RunDialog(CDlgRoundStart_AdjustTheMatchSheet& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_AdjustTheMatchSheet(), parent);
}
bool RunDialog(CDlgRoundStart_SetRoundTime& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_SetRoundTime(), parent);
}
bool RunDialog(CDlgRoundStart_AllWinSwiss& model, QWidget* parent) {
  AllWinSwissWindow dialog(model, parent);
  dialog.Open();
  return dialog.exec() == QDialog::Accepted;
}
bool RunDialog(CDlgRoundStart_Elimination& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_Elimination(), parent);
}
