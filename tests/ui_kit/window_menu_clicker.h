#pragma once
// A window's own menu run as the director runs it: a right click opens the real popup, and the
// item is picked in it by keyboard (its submenus opened on the way), so the test goes through
// the same opener and dispatch the program does, and only items the menu shows can be chosen.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ui_kit/bridge_wnd_base.h"
#include "ui_kit/model/popup_menu_model.h"

namespace window_menu_clicker {

inline void ReadMenu(const QMenu& menu, PopupMenu_Model& into) {
  for (QAction* action : menu.actions()) {
    if (action->isSeparator()) {
      into.AddSeparator();
    } else if (action->menu() != nullptr) {
      into.BeginSubmenu(action->text().toStdString());
      ReadMenu(*action->menu(), into);
      into.EndSubmenu();
    } else {
      into.AddItem(action->data().toInt(), action->text().toStdString(), action->isEnabled(), action->isChecked());
    }
  }
}

inline bool Holds(const QMenu& menu, int id) {
  for (QAction* action : menu.actions()) {
    if (action->menu() != nullptr ? Holds(*action->menu(), id) : (!action->isSeparator() && action->data().toInt() == id))
      return true;
  }
  return false;
}

inline void Press(QWidget* popup, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(popup, &press);
}

inline void CloseAll() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

// Opens the window's menu with a right click and lets `step` act on the open popup until it
// returns true; fails when the window shows no menu.
inline void RunMenu(BridgeWnd_base& window, const std::function<bool(QMenu&)>& step) {
  bool shown = false;
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (popup == nullptr) return;
    shown = true;
    if (step(*popup)) timer.stop();  // before the command runs: its own dialogs must not see us
  });
  timer.start();
  window.ShowWindowMenu(1);
  timer.stop();
  EXPECT_TRUE(shown) << "the window showed no menu";
}

}  // namespace window_menu_clicker

// The window's menu as it was shown, closed again without a choice.
inline PopupMenu_Model WindowMenu_Shown(BridgeWnd_base& window) {
  PopupMenu_Model shown;
  window_menu_clicker::RunMenu(window, [&](QMenu& popup) {
    window_menu_clicker::ReadMenu(popup, shown);
    window_menu_clicker::Press(&popup, Qt::Key_Escape);
    return true;
  });
  return shown;
}

// Chooses the item of `id` in the window's menu; fails when the menu has no such item or greys it.
inline void WindowMenu_Choose(BridgeWnd_base& window, int id) {
  window_menu_clicker::RunMenu(window, [&](QMenu& popup) {
    for (QAction* action : popup.actions()) {
      if (action->isSeparator()) continue;
      if (action->menu() == nullptr && action->data().toInt() == id) {
        if (!action->isEnabled()) {
          ADD_FAILURE() << "menu item " << id << " is greyed";
          window_menu_clicker::CloseAll();
          return true;
        }
        popup.setActiveAction(action);
        window_menu_clicker::Press(&popup, Qt::Key_Return);
        return true;
      }
      if (action->menu() != nullptr && window_menu_clicker::Holds(*action->menu(), id)) {
        popup.setActiveAction(action);
        window_menu_clicker::Press(&popup, Qt::Key_Right);  // the submenu becomes the open popup
        return false;
      }
    }
    ADD_FAILURE() << "the menu has no item " << id;
    window_menu_clicker::CloseAll();
    return true;
  });
}
