#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QUrl>

#include "ui_kit/popup_menu_runner.h"
#include "ui_kit/shell_ops.h"
#include "ui_test_app.h"

namespace {

class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;
  Q_INVOKABLE void Open(const QUrl& url) { opened.append(url); }
};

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
  QTimer::singleShot(0, [id] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    int key = Qt::Key_Escape;
    for (QAction* action : menu->actions()) {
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
  EXPECT_EQ(PopupMenu_Run(PopupMenu_Model(), nullptr, QPoint(10, 10)), 0);
}

TEST_F(PopupShellTest, BrowserOpensThroughDesktopServicesOnly) {
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler("https", &catcher, "Open");
  Browser_OpenUrl("https://example.com/帮助?q=a b&x=\"; rm -rf /\"");
  Browser_OpenUrl("");
  QDesktopServices::unsetUrlHandler("https");
  ASSERT_EQ(catcher.opened.size(), 1);
  EXPECT_EQ(catcher.opened[0].host(), "example.com");
  EXPECT_EQ(catcher.opened[0].path(), QString::fromUtf8("/帮助"));
  EXPECT_EQ(catcher.opened[0].query(QUrl::FullyDecoded), QString::fromUtf8("q=a b&x=\"; rm -rf /\""));
}

TEST_F(PopupShellTest, ClipboardTakesUnicodeAndIgnoresEmptyText) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  Clipboard_SetText(nullptr, "轮次 1\t♠AK\r\nEnd");
  EXPECT_EQ(clipboard->text(), QString::fromUtf8("轮次 1\t♠AK\r\nEnd"));
  Clipboard_SetText(nullptr, "");
  EXPECT_EQ(clipboard->text(), QString::fromUtf8("轮次 1\t♠AK\r\nEnd"));
  Clipboard_SetText(nullptr, std::string("\xff\xfe bad", 6));
  EXPECT_EQ(clipboard->text(), QString::fromUtf8("轮次 1\t♠AK\r\nEnd"));
}

}  // namespace

#include "popup_shell_ui_test.moc"
