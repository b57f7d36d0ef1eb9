#pragma once
// The windows of the online upload dialogs: each mirrors its presenter (online/online_dialogs.h),
// controls by objectName = id.
#include <QWidget>
#include <vector>

#include "dialogs/thin_dialog.h"
#include "online/online_dialogs.h"

std::vector<std::vector<int>> DialogRows_Up_Setting();
std::vector<std::vector<int>> DialogRows_Setting_TeamList();
std::vector<std::vector<int>> DialogRows_RealScore_online_start();
std::vector<std::vector<int>> DialogRows_LineUp_OnLine_Start();

// Modal; true on OK.
bool RunDialog(CDlgUp_Setting& model, QWidget* parent = nullptr);
bool RunDialog(CDlgp_Setting_TeamList& model, QWidget* parent = nullptr);
bool RunDialog(CDlgRealScore_online_start& model, QWidget* parent = nullptr);
bool RunDialog(CDlgLineUp_OnLine_Start& model, QWidget* parent = nullptr);

std::vector<std::vector<int>> DialogRows_Online_BackupFileList();
// The window of 329: "删 除" with a row ends it with code 3.
class BackupFileListWindow : public ThinDialog {
  Q_OBJECT
 public:
  explicit BackupFileListWindow(CDlgOnline_BackupFileList& model, QWidget* parent = nullptr);

 protected:
  void OnButton(int id) override;
};
// Modal; the end code is the model's (1 OK, 2 cancel, 3 delete).
CDlgOnline_BackupFileList::EndCode RunDialog(CDlgOnline_BackupFileList& model, QWidget* parent = nullptr);
