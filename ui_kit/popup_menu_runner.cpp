/*
 * Builds a QMenu tree from the flat rows of a model and turns the picked action back into its
 * command id. PopupMenu_Run blocks in exec, then reads the id that PopupMenu_Fill stored in the
 * action, so an id of 0 reads as nothing chosen.
 */
#include "ui_kit/popup_menu_runner.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <vector>

#include "core/owner_mutex.h"
#include "platform/qt/cstring_text.h"

void PopupMenu_Fill(QMenu& menu, const PopupMenu_Model& model) {
  // The open menus, outermost first; a row's level picks its menu.
  std::vector<QMenu*> open{&menu};
  for (const PopupMenu_Row& row : model.Rows()) {
    // A negative level counts as 0 and one too deep falls to the innermost menu: with two open,
    // level 5 becomes 1.
    const std::size_t level = std::min<std::size_t>(static_cast<std::size_t>(std::max(row.level, 0)), open.size() - 1);
    open.resize(level + 1);
    QMenu& into = *open.back();
    if (row.separator) {
      into.addSeparator();
      continue;
    }
    if (row.submenu) {
      open.push_back(into.addMenu(Utf8_ToCString(row.label)));
      continue;
    }
    QAction* action = into.addAction(Utf8_ToCString(row.label));
    action->setData(row.id);
    action->setEnabled(row.enabled);
    if (row.checked) {
      // Qt ignores setChecked on an action that is not checkable yet.
      action->setCheckable(true);
      action->setChecked(true);
    }
  }
}

QPoint PopupMenu_AlignedAt(const PopupMenu_Model& model, const QPoint& at, PopupMenu_Align align) {
  if (align == PopupMenu_AlignLeft) return at;
  // Filled but never shown; it only serves to measure the width.
  QMenu probe;
  PopupMenu_Fill(probe, model);
  const int width = probe.sizeHint().width();
  return {at.x() - (align == PopupMenu_AlignRight ? width : width / 2), at.y()};
}

int PopupMenu_Run(const PopupMenu_Model& model, QWidget* parent, const QPoint& global_pos) {
  if (model.IsEmpty() || !OwnerMutex_MayAsk("PopupMenu_Run")) return 0;
  QMenu menu(parent);
  PopupMenu_Fill(menu, model);
  const QAction* chosen = menu.exec(global_pos);
  return PopupMenu_ChosenId(chosen);
}

int PopupMenu_ChosenId(const QAction* chosen) { return chosen == nullptr ? 0 : chosen->data().toInt(); }
