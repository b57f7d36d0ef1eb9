/*
 * Describes two dialogs as rows of control ids and runs them on the caller's model. The table-card
 * settings use the general thin dialog as it is, while the board choice has its own window class,
 * because a click on its multi-session box must reach the model's handling at once.
 */
#include "sheets/ui/sheet_dialog_windows.h"

#include <QCheckBox>

std::vector<std::vector<int>> DialogRows_TableCardSetting() {
  using D = CDlgTableCard_setting;
  return {{D::kIdTitleLabel, D::kIdTitle},
          {D::kIdSubtitleLabel, D::kIdSubtitle},
          {D::kIdRangeLabel, D::kIdRange},
          {D::kIdDigitLabel},
          {D::kIdSmall, D::kIdMedium, D::kIdLarge},
          {D::kIdHideFrame, D::kIdHideFooter, D::kIdLandscape},
          {D::kIdShowDirection, D::kIdShowTeamName}};
}

std::vector<std::vector<int>> DialogRows_ImportPBNSelected() {
  using D = CDlg_ImportPBN_selected;
  return {{D::kIdList}, {D::kIdInvert, D::kIdBoards}, {D::kIdRound, D::kIdMultiSession}, {D::kIdSession}};
}

ImportPBNDialogWindow::ImportPBNDialogWindow(CDlg_ImportPBN_selected& model, QWidget* parent)
    : ThinDialog(model, DialogRows_ImportPBNSelected(), parent) {
  // The cast gives null when the control has no check box widget, and then nothing is connected.
  if (auto* box = qobject_cast<QCheckBox*>(ControlWidget(CDlg_ImportPBN_selected::kIdMultiSession)))
    connect(box, &QCheckBox::clicked, this, [this] { OnButton(CDlg_ImportPBN_selected::kIdMultiSession); });
}

bool RunDialog(CDlgTableCard_setting& model, QWidget* parent) {
  return ThinDialog_Exec(model, DialogRows_TableCardSetting(), parent);
}

bool RunDialog(CDlg_ImportPBN_selected& model, QWidget* parent) {
  ImportPBNDialogWindow dialog(model, parent);
  dialog.Open();
  // Blocks until the dialog closes; cancelling it gives false, so the caller should use the
  // model's choices only on true.
  return dialog.exec() == QDialog::Accepted;
}
