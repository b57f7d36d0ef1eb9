/*
 * Checks that a menu model turns into matching QMenu rows, and that running it gives back the id
 * picked by keyboard, or 0 when nothing is picked. Both tests use one sample model, and each
 * answer is queued before its menu opens.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include "ui_kit/popup_menu_runner.h"
#include "ui_test_app.h"

namespace {

class PopupShellTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureQtApplication(); }
};

PopupMenu_Model SampleMenu() {
  PopupMenu_Model model;
  model.AddItem(1001, "添加赛段(Field)...");
  model.AddSeparator();
  model.AddItem(1015, "当前赛段设置...", false);
  model.AddItem(1091, "桥牌设置...", true, true);
  return model;
}

TEST_F(PopupShellTest, MenuShowsTheModelRows) {
  QMenu menu;
  PopupMenu_Fill(menu, SampleMenu());
  const QList<QAction*> actions = menu.actions();
  ASSERT_EQ(actions.size(), 4);
  EXPECT_EQ(actions[0]->text(), QString::fromUtf8("添加赛段(Field)..."));
  EXPECT_EQ(actions[0]->data().toInt(), 1001);
  EXPECT_TRUE(actions[1]->isSeparator());
  EXPECT_FALSE(actions[2]->isEnabled());
  EXPECT_TRUE(actions[3]->isChecked());
  EXPECT_FALSE(actions[0]->isChecked());
}

// Chooses the action of the id in the open menu by keyboard, or closes it with Escape.
void AnswerMenu(int id) {
  // The zero timer fires once the menu's event loop turns, so call this before PopupMenu_Run,
  // which blocks until the menu closes.
  QTimer::singleShot(0, [id] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    int key = Qt::Key_Escape;
    for (QAction* action : menu->actions()) {
      // An action without data reads as 0, so id 0 must match no row and leave the key at Escape.
      if (action->data().toInt() == id && id != 0) {
        menu->setActiveAction(action);
        key = Qt::Key_Return;
      }
    }
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(menu, &press);
  });
}

TEST_F(PopupShellTest, RunnerReturnsTheChosenIdOrZero) {
  AnswerMenu(1091);
  EXPECT_EQ(PopupMenu_Run(SampleMenu(), nullptr, QPoint(10, 10)), 1091);
  AnswerMenu(0);
  EXPECT_EQ(PopupMenu_Run(SampleMenu(), nullptr, QPoint(10, 10)), 0);
  // No answer is queued here: an empty model must return 0 without waiting for a key.
  EXPECT_EQ(PopupMenu_Run(PopupMenu_Model(), nullptr, QPoint(10, 10)), 0);
}

}  // namespace
