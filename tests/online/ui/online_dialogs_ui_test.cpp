// The upload dialogs' windows in both languages, grabbed into "dialog_shots" to look at, and
// the 359 window driven through its buttons.
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "dialogs/thin_dialog.h"
#include "online/ui/online_dialog_windows.h"
#include "core/match_types.h"
#include "platform/prompt.h"
#include "tests/dialogs/dialog_shots.h"

namespace {

// The date is fixed and the seconds are zero, so two times made here differ by hour and minute
// alone and can be compared for equality.
TimeValue At(int hour, int minute) {
  TimeValue t = 0;
  Time_FromFields(t, 2026, 1, 31, hour, minute, 0);
  return t;
}

template <class T>
T* Find(QWidget& w, int id) {
  // T must match the widget's real kind, such as QComboBox for an hour and QLineEdit for the
  // password; another type under the same id gives null.
  return w.findChild<T*>(QString::number(id));
}

TEST(OnlineDialogWindows, GrabEveryDialogInBothLanguages) {
  EnsureApp();
  for (int lang : {0, 1}) {
    const std::string suffix = lang == 0 ? "_zh" : "_en";
    {
      // Each block holds one model and its window. The window is declared second, so it is
      // destroyed before the model it was built on.
      CDlgUp_Setting m;
      m.Set_Language(lang);
      m.Set_MatchType(MatchType_TeamSwiss);
      m.Set_ScoringMethod(ScoringMethod_TeamVP);
      m.Set_Switches({true, true, false, true, false});
      ThinDialog d(m, DialogRows_Up_Setting());
      d.Open();
      Shot(d, "online_up_setting" + suffix);
    }
    {
      CDlgp_Setting_TeamList m;
      m.Set_Language(lang);
      ThinDialog d(m, DialogRows_Setting_TeamList());
      d.Open();
      Shot(d, "online_teamlist_setting" + suffix);
    }
    {
      CDlgRealScore_online_start m;
      m.Set_Language(lang);
      ThinDialog d(m, DialogRows_RealScore_online_start());
      d.Open();
      Shot(d, "online_realtime_start" + suffix);
    }
    {
      CDlgLineUp_OnLine_Start m;
      m.Set_Language(lang);
      m.Set_StartTime(At(18, 5));
      m.Set_EndTime(At(20, 0));
      m.Set_Title(lang == 0 ? "第3轮" : "Round 3");
      m.Set_Password("init");
      ThinDialog d(m, DialogRows_LineUp_OnLine_Start());
      d.Open();
      Shot(d, "online_lineup_start" + suffix);
    }
    {
      CDlgOnline_BackupFileList m;
      m.Set_Language(lang);
      // The empty name makes the grab cover a list entry without text as well.
      m.Set_Names({"2026-01-31 决赛", "2026-01-30 Final", ""});
      BackupFileListWindow d(m);
      d.Open();
      Shot(d, "online_backup_list" + suffix);
    }
  }
}

TEST(OnlineDialogWindows, LineUpChoiceButtonsMoveTheListsAndAnEmptyPasswordStaysOpen) {
  EnsureApp();
  ScriptedPrompt prompt;
  using D = CDlgLineUp_OnLine_Start;
  D m;
  m.SetPrompt(prompt);
  m.Set_Language(1);
  // A start at 18:10 makes the away deadline cross the hour: 15 minutes earlier is 17:55, so the
  // hour list has to move along with the minute list. The home minute becomes 05, five minutes
  // before the start, shown with two digits.
  m.Set_StartTime(At(18, 10));
  m.Set_EndTime(At(20, 0));
  ThinDialog d(m, DialogRows_LineUp_OnLine_Start());
  d.Open();
  d.show();
  Find<QPushButton>(d, D::kIdHomeChoice)->click();
  EXPECT_EQ(Find<QComboBox>(d, D::kIdAwayHour)->currentText(), "17");
  EXPECT_EQ(Find<QComboBox>(d, D::kIdAwayMinute)->currentText(), "55");
  EXPECT_EQ(Find<QComboBox>(d, D::kIdHomeMinute)->currentText(), "05");
  d.accept();  // no password
  EXPECT_TRUE(d.isVisible());
  // The refused accept() must ask exactly once; the choice button before it asked nothing.
  ASSERT_EQ(prompt.asked().size(), 1u);
  EXPECT_EQ(prompt.asked()[0].text,
            "PWD init[cn:初始填报密码]: the box is empty: it must be a password of at least 1 character.");
  Find<QLineEdit>(d, D::kIdPassword)->setText("pw");
  d.accept();
  EXPECT_FALSE(d.isVisible());
  // The lists show hour and minute, but this equality also covers the date, which must still be
  // that of the start time.
  EXPECT_EQ(m.Get_AwayDeadline(), At(17, 55));
  EXPECT_EQ(m.Get_Password(), "pw");
}

TEST(OnlineDialogWindows, BackupListDeleteNeedsARowAndEndsWithThree) {
  EnsureApp();
  CDlgOnline_BackupFileList m;
  m.Set_Language(1);
  m.Set_Names({"a", "b"});
  BackupFileListWindow d(m);
  d.Open();
  d.show();
  QApplication::processEvents();
  // No row has been chosen yet, so neither the delete button nor accept() may close the window.
  Find<QPushButton>(d, CDlgOnline_BackupFileList::kIdDelete)->click();
  EXPECT_TRUE(d.isVisible());
  d.accept();
  EXPECT_TRUE(d.isVisible());
  auto* list = Find<QTreeWidget>(d, CDlgOnline_BackupFileList::kIdList);
  ASSERT_NE(list, nullptr);
  // Rows count from 0, so this is "b". Choosing it is what lets the same delete button end the
  // window.
  list->setCurrentItem(list->topLevelItem(1));
  Find<QPushButton>(d, CDlgOnline_BackupFileList::kIdDelete)->click();
  EXPECT_FALSE(d.isVisible());
  // The result code tells the caller how the window ended, and the chosen name is still readable
  // from the model after closing.
  EXPECT_EQ(d.result(), CDlgOnline_BackupFileList::End_Delete);
  EXPECT_EQ(m.Get_ChosenName(), "b");
}

// A mouse press makes the row current before it selects it: the row clicked is the one OK opens.
TEST(OnlineDialogWindows, BackupListRowClickedWithTheMouseIsOpened) {
  EnsureApp();
  CDlgOnline_BackupFileList m;
  m.Set_Language(0);
  m.Set_Names({"2026-12-12 Final", "2026-12-13 决赛"});
  BackupFileListWindow d(m);
  d.Open();
  d.show();
  // Lets the pending show and layout events run before the row's position is measured.
  QApplication::processEvents();
  auto* list = Find<QTreeWidget>(d, CDlgOnline_BackupFileList::kIdList);
  ASSERT_NE(list, nullptr);
  // visualItemRect() gives viewport coordinates, so the mouse events below go to the viewport and
  // not to the list widget itself.
  const QPoint at = list->visualItemRect(list->topLevelItem(1)).center();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // The button that caused the event is the left one both times. The set of buttons still held
    // differs: left during the press, none once it is released.
    QMouseEvent event(type, QPointF(at), list->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &event);
  }
  // Makes sure the simulated click reached the row; otherwise the OK check below would prove
  // nothing about the mouse.
  ASSERT_TRUE(list->topLevelItem(1)->isSelected());
  Find<QPushButton>(d, kIdOk)->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(m.Get_EndCode(), CDlgOnline_BackupFileList::End_Ok);
  EXPECT_EQ(m.Get_ChosenName(), "2026-12-13 决赛");
}

}  // namespace
