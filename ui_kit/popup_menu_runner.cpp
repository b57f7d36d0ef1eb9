#include "ui_kit/popup_menu_runner.h"

#include <QAction>
#include <QMenu>

#include "platform/qt/cstring_text.h"

void PopupMenu_Fill(QMenu& menu, const PopupMenu_Model& model) {
  for (const PopupMenu_Row& row : model.Rows()) {
    if (row.separator) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(Utf8_ToCString(row.label));
    action->setData(row.id);
    action->setEnabled(row.enabled);
    if (row.checked) {
      action->setCheckable(true);
      action->setChecked(true);
    }
  }
}

int PopupMenu_Run(const PopupMenu_Model& model, QWidget* parent, const QPoint& global_pos) {
  if (model.IsEmpty()) return 0;
  QMenu menu(parent);
  PopupMenu_Fill(menu, model);
  const QAction* chosen = menu.exec(global_pos);
  return chosen == nullptr ? 0 : chosen->data().toInt();
}
