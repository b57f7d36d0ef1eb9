#include "ui_kit/popup_menu_runner.h"

#include <QAction>
#include <QMenu>

#include "platform/qt/cstring_text.h"

namespace {

void FillRows(QMenu& menu, const std::vector<PopupMenu_Row>& rows, const PopupMenu_Model* model) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const PopupMenu_Row& row = rows[i];
    if (const std::vector<PopupMenu_Row>* sub = model != nullptr ? model->Submenu(i) : nullptr) {
      QMenu* child = menu.addMenu(Utf8_ToCString(row.label));
      child->setEnabled(row.enabled);
      FillRows(*child, *sub, nullptr);
      continue;
    }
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

}  // namespace

void PopupMenu_Fill(QMenu& menu, const PopupMenu_Model& model) { FillRows(menu, model.Rows(), &model); }

int PopupMenu_Run(const PopupMenu_Model& model, QWidget* parent, const QPoint& global_pos) {
  if (model.IsEmpty()) return 0;
  QMenu menu(parent);
  PopupMenu_Fill(menu, model);
  const QAction* chosen = menu.exec(global_pos);
  return chosen == nullptr ? 0 : chosen->data().toInt();
}
