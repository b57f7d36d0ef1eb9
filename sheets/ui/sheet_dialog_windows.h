#pragma once
// The windows of the table-card settings (315) and the PBN board choice (324).
#include <vector>

#include "dialogs/thin_dialog.h"
#include "sheets/sheet_dialogs.h"

std::vector<std::vector<int>> DialogRows_TableCardSetting();
std::vector<std::vector<int>> DialogRows_ImportPBNSelected();

// Dialog 324: its multi-session box shows and hides the session choice at once.
class ImportPBNDialogWindow : public ThinDialog {
  Q_OBJECT
 public:
  explicit ImportPBNDialogWindow(CDlg_ImportPBN_selected& model, QWidget* parent = nullptr);
};

bool RunDialog(CDlgTableCard_setting& model, QWidget* parent = nullptr);
bool RunDialog(CDlg_ImportPBN_selected& model, QWidget* parent = nullptr);
