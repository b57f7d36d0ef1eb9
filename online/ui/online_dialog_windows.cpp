/*
 * Lays out the online upload dialogs as rows of control ids and runs them modally. Each DialogRows
 * function returns one inner list per row, and for the settings dialogs a RunDialog overload hands
 * those rows and the caller's model to ThinDialog_Exec. The backup file list has a window class of
 * its own, because its Delete button can end the dialog, and its RunDialog answers with the
 * model's end code instead of a bool.
 */
#include "online/ui/online_dialog_windows.h"

#include "dialogs/thin_dialog.h"

std::vector<std::vector<int>> DialogRows_Up_Setting() {
  return {{CDlgUp_Setting::kIdEntryList}, {CDlgUp_Setting::kIdPlayData}, {CDlgUp_Setting::kIdPbnDeals},
          {CDlgUp_Setting::kIdButler}, {CDlgUp_Setting::kIdDatum}};
}
std::vector<std::vector<int>> DialogRows_Setting_TeamList() { return {{CDlgp_Setting_TeamList::kIdHideTeamNumbers}}; }
std::vector<std::vector<int>> DialogRows_RealScore_online_start() {
  return {{CDlgRealScore_online_start::kIdPolicyLabel, CDlgRealScore_online_start::kIdPolicy}};
}
std::vector<std::vector<int>> DialogRows_LineUp_OnLine_Start() {
  using D = CDlgLineUp_OnLine_Start;
  return {{D::kIdHomeLabel, D::kIdHomeHour, D::kIdHomeColon, D::kIdHomeMinute},
          {D::kIdAwayLabel, D::kIdAwayHour, D::kIdAwayColon, D::kIdAwayMinute},
          {D::kIdHomeChoice, D::kIdAwayChoice},
          {D::kIdPasswordLabel, D::kIdPassword}};
}

bool RunDialog(CDlgUp_Setting& model, QWidget* parent) { return ThinDialog_Exec(model, DialogRows_Up_Setting(), parent); }
bool RunDialog(CDlgp_Setting_TeamList& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_Setting_TeamList(), parent);
}
bool RunDialog(CDlgRealScore_online_start& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_RealScore_online_start(), parent);
}
bool RunDialog(CDlgLineUp_OnLine_Start& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_LineUp_OnLine_Start(), parent);
}

std::vector<std::vector<int>> DialogRows_Online_BackupFileList() {
  return {{CDlgOnline_BackupFileList::kIdList}, {CDlgOnline_BackupFileList::kIdDelete}};
}

BackupFileListWindow::BackupFileListWindow(CDlgOnline_BackupFileList& model, QWidget* parent)
    : ThinDialog(model, DialogRows_Online_BackupFileList(), parent) {
  // A list taking the focus from the keyboard makes its first row current, which would read
  // as a choice the director never made.
  if (QWidget* list = ControlWidget(CDlgOnline_BackupFileList::kIdList)) list->setFocusPolicy(Qt::ClickFocus);
}

// The base class handles the click first, because the end code tested below is the model's state
// after that click. A Delete click that leaves any other end code keeps the window open.
void BackupFileListWindow::OnButton(int id) {
  ThinDialog::OnButton(id);
  // The constructor takes only this model type, so the downcast of model_ holds.
  auto& model = static_cast<CDlgOnline_BackupFileList&>(model_);
  if (id == CDlgOnline_BackupFileList::kIdDelete && model.Get_EndCode() == CDlgOnline_BackupFileList::End_Delete)
    done(CDlgOnline_BackupFileList::End_Delete);
}

// The result of exec() is dropped: a caller has to tell OK, cancel and delete apart, and the model
// keeps that after the window is gone.
CDlgOnline_BackupFileList::EndCode RunDialog(CDlgOnline_BackupFileList& model, QWidget* parent) {
  BackupFileListWindow window(model, parent);
  window.Open();
  window.exec();
  return model.Get_EndCode();
}
