// The device settings, add-referee, recorder-map and auto-fill windows in both languages,
// grabbed into "dialog_shots" to look at, and driven through their widgets.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/match_types.h"
#include "devices/net_setting.h"
#include "dialogs/device_windows.h"
#include "dialogs/model/device_dialogs.h"
#include "platform/prompt.h"
#include "tests/ui_kit/director_keys.h"

#include "dialog_shots.h"

namespace {

// Widgets carry their control id in decimal as object name, so 1005 finds "1005". The result is
// null when no child has that name and type.
template <class T>
T* Find(QWidget& w, int id) {
  return w.findChild<T*>(QString::number(id));
}

// The visible dialog other than `except`, or null.
QDialog* OtherDialog(QWidget* except) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QDialog*>(w); d && d != except && d->isVisible()) return d;
  return nullptr;
}

}  // namespace

TEST(DeviceWindows, GrabEveryDialogInBothLanguages) {
  EnsureApp();
  std::filesystem::remove(NetSetting_FilePath());
  for (int lang : {0, 1}) {
    const std::string suffix = lang == 0 ? "_zh" : "_en";
    {
      // Model and settings are declared before the dialog that works on them, so they are
      // destroyed after it.
      Net_setting_vx settings;
      settings.Set_AccessCode("wifi2026");
      settings.Set_TDAccounts("td1=李明;td2=Wang");
      CDlgTCP_NetSetting m(&settings);
      m.Set_Language(lang);
      ThinDialog d(m, DialogRows_TCP_NetSetting());
      d.Open();
      Shot(d, "tcp_setting" + suffix);
    }
    {
      CDlgTCP_AddTD m;
      m.Set_Language(lang);
      ThinDialog d(m, DialogRows_TCP_AddTD());
      d.Open();
      Shot(d, "tcp_add_td" + suffix);
    }
    for (bool four : {false, true}) {
      CDlg_RecoderNumMap m;
      m.Set_Language(lang);
      m.Set_FourPad(four);
      RecorderNumberMap map;
      ASSERT_TRUE(RecorderNumberMap_AutoFill(map, 1, 4, 1, 101, four));
      // The window edits the map as text, so the filled map is converted before it goes in.
      m.Set_MapText(RecorderNumberMap_ToText(map, false));
      ThinDialog d(m, DialogRows_RecoderNumMap());
      d.Open();
      Shot(d, std::string(four ? "recorder_map4" : "recorder_map") + suffix);
    }
    for (int type : {MatchType_Mitchell, MatchType_TeamSwiss}) {
      CDlg_RecoderNumMap_AutoFill m;
      m.Set_Language(lang);
      m.Set_MatchType(type);
      m.Set_StartTable(3);
      ThinDialog d(m, DialogRows_RecoderNumMap_AutoFill());
      d.Open();
      // The match type is part of the picture's name, which gives the two variants separate names
      // in each language.
      Shot(d, std::string(type == MatchType_TeamSwiss ? "recorder_autofill_team" : "recorder_autofill") + suffix);
    }
  }
}

TEST(DeviceWindows, SettingsRefuseAShortCodeAndAddAnAccountThroughThePlusButton) {
  EnsureApp();
  // Records each message in asked() and returns, so a refusal opens no box that the test would
  // have to close.
  ScriptedPrompt prompt;
  Net_setting_vx settings;
  CDlgTCP_NetSetting m(&settings);
  m.SetPrompt(prompt);
  m.Set_Language(1);
  ThinDialog d(m, DialogRows_TCP_NetSetting());
  DeviceWindows_Connect(m, &d);
  d.Open();
  // Shown without exec(), so control stays with the test: it clicks the buttons itself and reads
  // result() afterwards.
  d.show();
  // Three characters, though nine bytes in UTF-8: an access code is counted in characters, so this
  // is refused and the four typed further down are accepted.
  Find<QLineEdit>(d, 1005)->setText("中文字");
  // A three-letter password passes in this list, as the final OK shows, while the add-referee
  // window asks for four.
  Find<QLineEdit>(d, 1006)->setText("abc=Li");
  Find<QLineEdit>(d, 1007)->setText("print");
  Find<QPushButton>(d, 1)->click();
  EXPECT_TRUE(d.isVisible());
  ASSERT_EQ(prompt.asked().size(), 1u);
  EXPECT_EQ(prompt.asked()[0].text,
            "Access code: what was typed cannot be taken: it must be a code of at least 4 characters.");

  // Queued before the click on +, because that click does not return until the add-referee window
  // has closed. The timer fires inside that window's event loop and works it from there.
  QTimer::singleShot(0, [&d] {
    QDialog* add = OtherDialog(&d);
    ASSERT_NE(add, nullptr);
    Shot(*add, "tcp_add_td_over_setting_en");
    Find<QLineEdit>(*add, 1155)->setText("abc");
    Find<QPushButton>(*add, 1)->click();  // too short: stays open
    Find<QLineEdit>(*add, 1155)->setText("wxyz");
    Find<QLineEdit>(*add, 1156)->setText("Wu");
    Find<QPushButton>(*add, 1)->click();
  });
  Find<QPushButton>(d, 1000)->click();
  // The account joins the text standing in the box, which no OK has stored yet; the first OK was
  // refused.
  EXPECT_EQ(Find<QLineEdit>(d, 1006)->text().toStdString(), "abc=Li;wxyz=Wu");
  EXPECT_EQ(prompt.asked().back().text,
            "Password: what was typed cannot be taken: it must be a password of at least 4 letters (a Chinese character "
            "counts as three).");  // a director added keeps no old password

  Find<QLineEdit>(d, 1005)->setText("中文字好");
  Find<QCheckBox>(d, 1079)->setChecked(true);
  Find<QPushButton>(d, 1)->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(settings.Get_TDAccounts(), "abc=Li;wxyz=Wu");
  EXPECT_TRUE(settings.Get_CallTD());
}

// The codes kept from the last evening are typed over, not added to: a click into a code box
// selects its text as Tab does, so what the director types replaces it.
TEST(DeviceWindows, ACodeClickedIntoIsTypedOverWhole) {
  EnsureApp();
  std::filesystem::remove(NetSetting_FilePath());
  ScriptedPrompt prompt;
  Net_setting_vx settings;
  settings.Set_AccessCode("Old1");
  settings.Set_SelfPrintCode("OldPrint");
  CDlgTCP_NetSetting m(&settings);
  m.SetPrompt(prompt);
  m.Set_Language(1);
  Director_Script director;
  // Makes a script step. The id and text are captured by value because the step runs later, once
  // this call's arguments are gone.
  const auto click_and_type = [](int id, const QString& typed) {
    return [id, typed] {
      // RunDialog creates the window itself, so the step has to look it up as the active modal
      // one.
      QWidget* window = QApplication::activeModalWidget();
      ASSERT_NE(window, nullptr);
      QLineEdit* box = Find<QLineEdit>(*window, id);
      ASSERT_NE(box, nullptr);
      // A click near the box's end: the focus comes with the click, as the desktop gives it,
      // then the press puts the cursor there.
      const QPoint at(box->width() - 8, box->height() / 2);
      box->setFocus(Qt::MouseFocusReason);
      QMouseEvent press(QEvent::MouseButtonPress, at, box->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(box, &press);
      QMouseEvent release(QEvent::MouseButtonRelease, at, box->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(box, &release);
      EXPECT_EQ(QApplication::focusWidget(), box);
      // Lets work queued by the click run first; keys sent earlier could arrive before the text is
      // selected.
      QApplication::processEvents();
      Director_Type(typed);
    };
  };
  // The print-code box goes first. The access-code box has the cursor and its text selected from
  // the start, so clicking it straight away would not show that a click selects.
  director.Then(click_and_type(CDlgTCP_NetSetting::kIdPrintCode, "New2"))
      .Then(click_and_type(CDlgTCP_NetSetting::kIdCode, "New1"))
      .Then([] { Director_Return(); });
  // Started before RunDialog, which blocks until the window closes; the steps run in its event
  // loop.
  director.Start();
  ASSERT_TRUE(RunDialog(m, nullptr));
  // Fails if the window closed before the last step had run.
  EXPECT_TRUE(director.Finished());
  // Without the selection the typed text would have joined "Old1" instead of replacing it.
  EXPECT_EQ(settings.Get_AccessCode(), "New1");
  EXPECT_EQ(settings.Get_SelfPrintCode(), "New2");
  EXPECT_TRUE(prompt.asked().empty());
  std::filesystem::remove(NetSetting_FilePath());
}

TEST(DeviceWindows, AutoFillFromTheMapWindowReplacesTheText) {
  EnsureApp();
  ScriptedPrompt prompt;
  CDlg_RecoderNumMap m;
  m.Set_Language(1);
  m.Set_MatchType(MatchType_Mitchell);
  m.Set_StartTable(1);
  m.Set_TableCount(2);
  ThinDialog d(m, DialogRows_RecoderNumMap());
  DeviceWindows_Connect(m, &d);
  d.Open();
  d.show();
  // Queued ahead of the click on 1120 for the same reason as with +: the auto-fill window holds up
  // that click until it closes.
  QTimer::singleShot(0, [&d] {
    QDialog* fill = OtherDialog(&d);
    ASSERT_NE(fill, nullptr);
    Find<QLineEdit>(*fill, 1124)->setText("11");
    Find<QPushButton>(*fill, 1)->click();
  });
  Find<QPushButton>(d, 1120)->click();
  // Start table 1, two tables and first recorder 11 give one line per table, table number first.
  EXPECT_EQ(Find<QPlainTextEdit>(d, 1112)->toPlainText().toStdString(), "1=11\n2=12");
  Find<QPushButton>(d, 1)->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  RecorderNumberMap map;
  RecorderNumberMap_FromText(map, m.Get_MapText());
  // The map is keyed the other way round from the text: "2=12" is looked up under recorder 12 and
  // yields table 2.
  EXPECT_EQ(map.at(12), (RecorderPlace{2, -1}));
  EXPECT_TRUE(prompt.asked().empty());
}
