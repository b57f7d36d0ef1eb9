#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "platform/qt/qt_prompt.h"

namespace {

void EnsureQtApplication() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "test_platform";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// Acts on the message box once it is open (the timer fires inside its event loop).
void WhenBoxOpens(std::function<void(QMessageBox&)> act) {
  QTimer::singleShot(0, [act] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (box != nullptr && box->isVisible()) return act(*box);
    }
    ADD_FAILURE() << "no message box open";
  });
}

TEST(QtPrompt, OkCancelHasCancelAsDefaultAndClosingIsCancel) {
  EnsureQtApplication();
  QtPrompt prompt;
  WhenBoxOpens([](QMessageBox& box) {
    EXPECT_EQ(box.text(), "问题?");
    EXPECT_EQ(box.icon(), QMessageBox::Question);
    EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Cancel));
    EXPECT_EQ(box.standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
    box.close();
  });
  EXPECT_FALSE(prompt.AskOkCancel("问题?"));

  WhenBoxOpens([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
  EXPECT_TRUE(prompt.AskOkCancel("again"));
}

TEST(QtPrompt, YesNoHasNoAsDefault) {
  EnsureQtApplication();
  QtPrompt prompt;
  WhenBoxOpens([](QMessageBox& box) {
    EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
    box.close();
  });
  EXPECT_FALSE(prompt.AskYesNo("go on?"));
  WhenBoxOpens([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
  EXPECT_TRUE(prompt.AskYesNo("go on?"));
}

}  // namespace
