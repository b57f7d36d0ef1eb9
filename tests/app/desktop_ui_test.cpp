// The desktop window offscreen: layout, views and pools, notices and calls on its timer,
// the text question, the logon settings dialog, and grabs in both languages
// (build folder "desktop_shots").
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/desktop_wnd.h"
#include "sheets/ui/score_table_windows.h"
#include "sheets/ui/round_analysis_windows.h"
#include "app/logon_dialog.h"
#include "app/main_frame.h"
#include "core/text_bilingual.h"
#include "core/text_file.h"
#include "dialogs/model/small_dialogs.h"
#include "dialogs/setup_dialogs.h"
#include "dialogs/thin_dialog.h"
#include "platform/prompt.h"
#include "platform/product_info.h"
#include "qt_test_app.h"
#include "screens/screen_colors.h"
#include "sheets/ui/schedule_window.h"
#include "tests/app/model/counting_sound.h"
#include "tests/support/as_typed.h"
#include "tests/support/test_root.h"
#include "tests/ui_kit/installed_asks.h"

namespace {

void WriteSettings(const std::string& text) {
  std::ofstream out(CLogonParam_save::FilePath(), std::ios::binary | std::ios::trunc);
  out << text;
}

class DesktopTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    std::filesystem::remove(CLogonParam_save::FilePath());
  }
  void TearDown() override { std::filesystem::remove(CLogonParam_save::FilePath()); }
  void Grab(QWidget& w, const std::string& name) {
    QDir().mkpath("desktop_shots");
    EXPECT_TRUE(w.grab().save(QString::fromStdString("desktop_shots/" + name + ".png")));
  }
  CountingSound sound_;
};

TEST_F(DesktopTest, FrameShowsTheDesktopAndAsksItsLanguage) {
  WriteSettings(R"({"9":2})");
  CMainFrame frame(InstalledAsks_Prompt(), InstalledAsks_Files());
  DesktopWnd_kkSvr* desktop = frame.DesktopWindow();
  ASSERT_NE(desktop, nullptr);
  EXPECT_EQ(desktop->objectName(), "59648");
  EXPECT_EQ(frame.centralWidget(), desktop);
  EXPECT_EQ(desktop->Language(), 1);
  frame.UpdateCaption();
  EXPECT_EQ(frame.windowTitle().toStdString(), MainFrame_CaptionText(1));
  EXPECT_EQ(desktop->RootServices(), static_cast<Wnd_Desktop_base_kk*>(desktop));
  EXPECT_EQ(desktop->FooterText(), "");  // no stand-in name on the pages
}

TEST_F(DesktopTest, SizingSplitsSeventyEightToTwentyTwo) {
  DesktopWnd_kkSvr desktop(nullptr, &sound_);
  GiveInstalledAsks(desktop);  // the test stands in for start-up
  EXPECT_FALSE(desktop.FieldWndExists());
  desktop.resize(800, 1000);
  desktop.show();
  ASSERT_TRUE(desktop.FieldWndExists());
  QWidget* field = desktop.findChild<QWidget*>("15678");
  QWidget* strip = desktop.findChild<QWidget*>("15679");
  ASSERT_NE(field, nullptr);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(field->geometry(), QRect(0, 0, 800, 780));
  EXPECT_EQ(strip->geometry(), QRect(0, 780, 800, 220));
  desktop.resize(800, 9);  // under 10 pixels nothing moves
  EXPECT_EQ(field->geometry(), QRect(0, 0, 800, 780));
  EXPECT_EQ(strip->geometry(), QRect(0, 780, 800, 220));
}

TEST_F(DesktopTest, ViewsReplaceTheMainWindowsAndCloseWaits) {
  CMainFrame frame(InstalledAsks_Prompt(), InstalledAsks_Files());
  DesktopWnd_kkSvr* desktop = frame.DesktopWindow();
  frame.resize(900, 700);
  frame.show();
  EXPECT_EQ(desktop->View(12345), nullptr);
  DesktopSlotWnd* view = desktop->View(15695);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->objectName(), "15695");
  EXPECT_FALSE(view->isVisible());
  EXPECT_EQ(view->geometry(), desktop->rect());
  EXPECT_EQ(desktop->View(15695), view);
  EXPECT_EQ(desktop->View_PrintCard_TableNum(), view);
  EXPECT_EQ(desktop->View_Log_TD()->objectName(), "15787");

  desktop->ShowMainViews(false);
  view->show();
  EXPECT_FALSE(desktop->FieldWnd().isVisible());
  EXPECT_FALSE(desktop->ThumbnailStrip().isVisible());
  EXPECT_FALSE(desktop->MainViewsShown());
  ScriptedPrompt prompt;
  prompt.Answer(true);
  EXPECT_FALSE(frame.close());  // ignored while a view is shown
  EXPECT_TRUE(prompt.asked().empty());

  desktop->ShowMainViews(true);
  EXPECT_FALSE(view->isVisible());
  EXPECT_TRUE(desktop->FieldWnd().isVisible());
  EXPECT_TRUE(desktop->ThumbnailStrip().isVisible());
  EXPECT_TRUE(desktop->MainViewsShown());
}

TEST_F(DesktopTest, PoolsKeepOneWindowPerSheetUpToAHundred) {
  DesktopWnd_kkSvr desktop(nullptr, &sound_);
  GiveInstalledAsks(desktop);  // the test stands in for start-up
  desktop.resize(600, 400);
  WndGrid_Match_Scores* first = desktop.ScoresWnd("A", "1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->objectName(), "15709");
  EXPECT_FALSE(first->isVisible());
  EXPECT_EQ(first->geometry(), desktop.rect());
  // A fill takes the key even when the field is not there (the table stays empty).
  first->Fill("A", "1", 0, false, false);
  EXPECT_EQ(desktop.ScoresWnd("A", "1"), first);
  for (int i = 1; i < 100; ++i) {
    WndGrid_Match_Scores* w = desktop.ScoresWnd("B", std::to_string(i));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName().toInt(), 15709 + i);
    w->Fill("B", std::to_string(i), 0, false, false);
  }
  EXPECT_EQ(desktop.ScoresWnd("C", "1"), nullptr);
  EXPECT_EQ(desktop.ScoresWnd("B", "50")->objectName(), "15759");
  {
    ScriptedPrompt prompt;
    desktop.ShowMatchScores("C", "1", 0, false);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text, "Cannot open the window of scores.");
  }

  WndGrid_Match_Scores_Realtime* live = desktop.RealtimeScoresWnd("A", {1, 2});
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->objectName(), "15729");  // the other pool's own range
  live->Fill("A", {1, 2}, false);
  EXPECT_EQ(desktop.RealtimeScoresWnd("A", {1, 2}), live);
  EXPECT_NE(desktop.RealtimeScoresWnd("A", {1}), live);
}

// What goes with a notice runs at the timer's tick after the one that shows it, its window on
// the screen with it; not for a notice replaced or dropped before it is shown, nor after the
// match's notices are dropped.
TEST_F(DesktopTest, ANoticesCallRunsOnceItsWindowShowsIt) {
  WriteSettings(R"({"9":1})");
  CountingSound sound;
  DesktopWnd_kkSvr desktop(nullptr, &sound);
  GiveInstalledAsks(desktop);  // the test stands in for start-up
  std::vector<std::string> runs;
  const auto run_as = [&runs](std::string name) {
    return [&runs, name] {
      const bool with_it = NoticeWindow_Prompt().isVisible() &&
                           CDlgPrompt_Instance().Control(CDlgPrompt::kIdText).text.find(name) != std::string::npos;
      runs.push_back(name + (with_it ? " shown" : " not shown"));
    };
  };
  desktop.SetPendingNotice(u"replaced", run_as("replaced"));
  desktop.SetPendingNotice(u"dropped", run_as("dropped"));
  desktop.ForgetMatchNotices();
  desktop.SetPendingNotice(u"repaired", run_as("repaired"));
  EXPECT_TRUE(runs.empty());
  desktop.ShowPendingNotices();
  EXPECT_TRUE(runs.empty());
  QCoreApplication::processEvents();  // the window reaches the screen
  desktop.ShowPendingNotices();
  EXPECT_EQ(runs, std::vector<std::string>{"repaired shown"});
  QCoreApplication::processEvents();
  desktop.ShowPendingNotices();
  EXPECT_EQ(runs.size(), 1u);
  // Shown, but the match closed before a tick found it on the screen.
  desktop.SetPendingNotice(u"closed", run_as("closed"));
  desktop.ShowPendingNotices();
  desktop.ForgetMatchNotices();
  QCoreApplication::processEvents();
  desktop.ShowPendingNotices();
  EXPECT_EQ(runs.size(), 1u);
  NoticeWindow_Prompt().hide();
}

TEST_F(DesktopTest, NoticesAndCallsShowOnTheTimer) {
  for (int language : {0, 1}) {
    WriteSettings(language ? R"({"9":1,"1":"Club X"})" : R"({"1":"桥牌俱乐部"})");
    CountingSound sound;
    DesktopWnd_kkSvr desktop(nullptr, &sound);
    GiveInstalledAsks(desktop);  // the test stands in for start-up
    EXPECT_EQ(desktop.NoticeTimer().interval(), 100);
    EXPECT_TRUE(desktop.NoticeTimer().isActive());
    EXPECT_TRUE(desktop.NoticeIdle());
    desktop.SetPendingNotice(u"first");
    desktop.ShowNoticeWithVersion(language ? "Board 3 saved\nall well" : "第3副牌已保存\n一切正常");
    desktop.ShowPendingNotices();
    ThinDialog* notice = &NoticeWindow_Prompt();
    EXPECT_TRUE(notice->isVisible());
    EXPECT_FALSE(desktop.NoticeIdle());
    const std::string shown = notice->findChild<QPlainTextEdit*>("1027")->toPlainText().toStdString();
    EXPECT_EQ(shown.find("first"), std::string::npos);
    EXPECT_NE(shown.find("(V7.26.79)"), std::string::npos);

    desktop.AddCallTD(u"Table 1 calls");
    desktop.AddCallTD(u"Table 2 calls");
    desktop.AddCallTD(u"Table 3 calls");
    EXPECT_TRUE(sound.WaitFor(15));
    for (int i = 0; i < 3; ++i) desktop.ShowPendingNotices();
    ThinDialog* calls = &NoticeWindow_CallTD();
    EXPECT_TRUE(calls->isVisible());
    const std::string list = calls->findChild<QPlainTextEdit*>("1027")->toPlainText().toStdString();
    const size_t t3 = list.find("Table 3"), t2 = list.find("Table 2"), t1 = list.find("Table 1");
    ASSERT_NE(t1, std::string::npos);
    EXPECT_LT(t3, t2);
    EXPECT_LT(t2, t1);
    EXPECT_EQ(list.front(), '(');
    EXPECT_EQ(calls->findChild<QPushButton*>("2")->text().toStdString(), language ? "Close" : "关闭");
    notice->resize(420, 260);
    calls->resize(420, 260);
    const std::string suffix = language ? "_en" : "_zh";
    Grab(*notice, "notice" + suffix);
    Grab(*calls, "call_td" + suffix);
    // The windows are this desktop's and close with it.
    notice->hide();
    calls->hide();
  }
}

// What the windows ask the root of their tree: the club, the focus rule, the picture switch
// and the colours, answered by the desktop for the main match window and for a sheet view.
TEST_F(DesktopTest, WindowsUnderTheDesktopGetItsClubFocusRuleAndScreenColours) {
  WriteSettings(R"({"1":"河畔桥牌俱乐部"})");
  std::filesystem::remove(BigScreenColor_Path());
  DesktopWnd_kkSvr desktop(nullptr, &sound_);
  GiveInstalledAsks(desktop);  // the test stands in for start-up
  desktop.resize(800, 600);
  desktop.show();
  WndField_vx& field = desktop.FieldWnd();
  WndGrid_RiCheng_Sheet* sheet = desktop.View_RiCheng_Sheet();
  ASSERT_NE(sheet, nullptr);
  for (BridgeWnd_base* wnd : {static_cast<BridgeWnd_base*>(&field), static_cast<BridgeWnd_base*>(sheet)}) {
    Wnd_Desktop_base_kk* root = wnd->RootServices();
    ASSERT_EQ(root, static_cast<Wnd_Desktop_base_kk*>(&desktop)) << wnd->objectName().toStdString();
    EXPECT_EQ(root->ClubText(), "河畔桥牌俱乐部");
    EXPECT_EQ(root->FooterText(), "河畔桥牌俱乐部");
    EXPECT_FALSE(root->PictureOn(0, 0));  // big-screen pictures go out without the background
  }
  desktop.LogonParam().Set_ClubName("");
  EXPECT_EQ(desktop.ClubText(), "");
  EXPECT_EQ(desktop.FooterText(), "");

  // The first colour asked for makes the colour file with the projector scheme.
  struct Colour {
    int id;
    ColorRef projector, tv;
  };
  const Colour colours[] = {{Theme_Paper, 0xFFFFFF, 0x800000},    {Theme_Titles, 0xCC5821, 0x00FFFF},
                            {Theme_Ink, 0, 0xD4D4D4},             {Theme_RedAccent, 0x0000D8, 0x00FFFF},
                            {Theme_BlueAccent, 0xC00000, 0xFFFFFF}};
  for (const Colour& c : colours) EXPECT_EQ(desktop.ThemeColour(c.id, 0, 0), c.projector) << c.id;
  EXPECT_TRUE(std::filesystem::exists(BigScreenColor_Path()));
  desktop.ShowMainViews(false);
  sheet->show();
  Grab(desktop, "sheet_projector_scheme");
  desktop.ScreenColors().ApplyScreenColorScheme(true);
  for (const Colour& c : colours) EXPECT_EQ(desktop.ThemeColour(c.id, 0, 0), c.tv) << c.id;
  sheet->update();
  Grab(desktop, "sheet_tv_scheme");
  desktop.ShowMainViews(true);
  // A page drawn for the screens takes them.
  EXPECT_EQ(sheet->PaperColour(Output_Picture), 0x800000u);
  EXPECT_EQ(sheet->ViewColour(Output_Picture, ViewColour_Titles), 0x00FFFFu);
  EXPECT_EQ(sheet->ViewColour(Output_Printer, ViewColour_Titles), Color_Rgb(0, 64, 64));

  // While the notice shows, a mouse move over the main match window leaves the focus alone.
  desktop.setFocus();
  QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), QPointF(30, 30), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  desktop.SetPendingNotice(u"Board 3 saved");
  desktop.ShowPendingNotices();
  ASSERT_TRUE(NoticeWindow_Prompt().isVisible());
  EXPECT_FALSE(desktop.MayTakeFocus());
  QApplication::sendEvent(&field, &move);
  EXPECT_EQ(desktop.focusWidget(), &desktop);
  NoticeWindow_Prompt().hide();
  EXPECT_TRUE(desktop.MayTakeFocus());
  QApplication::sendEvent(&field, &move);
  EXPECT_EQ(desktop.focusWidget(), &field);
}

TEST_F(DesktopTest, StatusGoesToTheMainWindowOnlyOnceItExists) {
  DesktopWnd_kkSvr desktop(nullptr, &sound_);
  GiveInstalledAsks(desktop);  // the test stands in for start-up
  desktop.SetMainStatus(u"too early");
  EXPECT_EQ(desktop.StatusLine().GetStatusText(), u"");
  desktop.resize(800, 600);
  desktop.show();
  desktop.SetMainStatus(u"Board 5 received");
  EXPECT_EQ(desktop.StatusLine().GetStatusText(), u"Board 5 received");
  Grab(desktop, "desktop_status");
}

// The answer comes as typed: the reader of what is asked makes full-width forms ASCII, and a
// refusal quotes what was typed.
TEST_F(DesktopTest, AskTextGivesTheAnswerAsTypedAndTellsCancelFromEmpty) {
  DesktopWnd_kkSvr desktop(nullptr, &sound_);
  GiveInstalledAsks(desktop);  // the test stands in for start-up
  auto answer = [](const char* text, int button) {
    QTimer::singleShot(0, [text, button] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->isModal()) {
          d->findChild<QLineEdit*>("1014")->setText(QString::fromUtf8(text));
          d->findChild<QPushButton*>(QString::number(button))->click();
        }
    });
  };
  answer("１２，３", 1);
  EXPECT_EQ(AsTyped_Ask(desktop.Asker(), "Rounds", "3", "Number"), "１２，３");
  answer("", 1);
  EXPECT_EQ(AsTyped_Ask(desktop.Asker(), "Rounds", "3", "Number"), "");
  answer("9", 2);
  EXPECT_EQ(AsTyped_Ask(desktop.Asker(), "Rounds", "3", "Number"), std::nullopt);
}

TEST_F(DesktopTest, LogonDialogSavesLanguageClubAndMaskedPassword) {
  for (int language : {0, 1}) {
    std::filesystem::remove(CLogonParam_save::FilePath());
    DesktopWnd_kkSvr desktop(nullptr, &sound_);
    GiveInstalledAsks(desktop);  // the test stands in for start-up
    desktop.LogonParam().Set_Language(language);
    LogonSettingsDialog dialog(desktop.LogonParam(), language, desktop.WindowPrompt());
    EXPECT_EQ(dialog.PasswordEdit()->echoMode(), QLineEdit::Password);
    dialog.LanguageBox()->setCurrentIndex(1 - language);
    dialog.ClubEdit()->setText(language ? "Riverside Bridge Club" : "河畔桥牌俱乐部");
    dialog.PasswordEdit()->setText("pw-123");
    dialog.show();
    Grab(dialog, language ? "logon_en" : "logon_zh");
    dialog.findChild<QPushButton*>("1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(desktop.Language(), 1 - language);

    CLogonParam_save read;
    (void)read.FileIO(false);
    EXPECT_EQ(LogonLanguage_Index(read.Get_Language()), 1 - language);
    EXPECT_EQ(read.Get_Password(), "pw-123");
    EXPECT_EQ(read.Get_ClubName(), dialog.ClubEdit()->text().toStdString());
  }
}

// A pad's call in English ran past the box behind a scroll bar: both notice boxes wrap.
TEST_F(DesktopTest, TheCallAndNoticeBoxesWrapTheirLines) {
  WriteSettings(R"({"9":1})");
  DesktopWnd_kkSvr desktop(nullptr, &sound_);
  GiveInstalledAsks(desktop);  // the test stands in for start-up
  desktop.AddCallTD(u"Section East Division League Group One, Table 12, Round 3: the players call the "
                    u"referee[cn:招请裁判].");
  desktop.SetPendingNotice(u"Board 3 of Section East Division League Group One, Table 12, was saved with its lead.");
  for (int i = 0; i < 2; ++i) desktop.ShowPendingNotices();
  for (ThinDialog* window : {&NoticeWindow_CallTD(), &NoticeWindow_Prompt()}) {
    ASSERT_TRUE(window->isVisible());
    QApplication::processEvents();
    auto* text = window->findChild<QPlainTextEdit*>("1027");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_FALSE(text->horizontalScrollBar()->isVisible());
    window->hide();
  }
}

// The director changes the language in the logon settings while a notice and the calls are
// open: on the desktop's next tick both windows are relabelled, their texts kept, and every
// window's title and Qt's own question boxes carry the program's name in the new language.
TEST_F(DesktopTest, OpenNoticeAndCallWindowsFollowALanguageChangeAtOnce) {
  WriteSettings(R"({"9":0})");
  DesktopWnd_kkSvr desktop(nullptr, &sound_);
  GiveInstalledAsks(desktop);  // the test stands in for start-up
  EXPECT_EQ(QGuiApplication::applicationDisplayName().toStdString(), App_ProductTitle(Lang_Chinese, true));
  desktop.SetPendingNotice(u"第3副牌已保存");
  desktop.AddCallTD(u"第5桌 北 呼叫裁判");
  for (int i = 0; i < 2; ++i) desktop.ShowPendingNotices();
  ThinDialog& notice = NoticeWindow_Prompt();
  ThinDialog& calls = NoticeWindow_CallTD();
  ASSERT_TRUE(notice.isVisible());
  ASSERT_TRUE(calls.isVisible());
  EXPECT_EQ(notice.windowTitle().toStdString(), "信息提示");
  EXPECT_EQ(calls.windowTitle().toStdString(), "招请裁判");

  LogonSettingsDialog dialog(desktop.LogonParam(), Lang_Chinese, desktop.WindowPrompt());
  dialog.LanguageBox()->setCurrentIndex(1);
  dialog.show();
  dialog.findChild<QPushButton*>("1")->click();
  ASSERT_EQ(desktop.Language(), Lang_English);
  desktop.FollowLanguage();  // the notice timer's work

  EXPECT_EQ(notice.windowTitle().toStdString(), "Notes");
  EXPECT_EQ(notice.findChild<QPushButton*>("2")->text().toStdString(), "Close");
  EXPECT_NE(notice.findChild<QPlainTextEdit*>("1027")->toPlainText().toStdString().find("第3副牌已保存"),
            std::string::npos);
  EXPECT_EQ(calls.windowTitle().toStdString(), "Director calls");
  EXPECT_EQ(calls.findChild<QPushButton*>("2")->text().toStdString(), "Close");
  EXPECT_NE(calls.findChild<QPlainTextEdit*>("1027")->toPlainText().toStdString().find("第5桌 北 呼叫裁判"),
            std::string::npos);
  EXPECT_EQ(QGuiApplication::applicationDisplayName().toStdString(), App_ProductTitle(Lang_English, true));
  notice.hide();
  calls.hide();
}

// Entry lists without a mark: a GBK list reads as Chinese in either program; the last
// resort, the code page, is that of the program's language whatever the locale it runs
// under: a Windows-1252 list reads in the English program and is refused in the Chinese one.
TEST_F(DesktopTest, TextFilesFollowTheProgramsLanguageNotTheLocale) {
  const char* const saved = std::getenv("LC_ALL");
  const std::string saved_text = saved ? saved : "";
  const std::string path = TestFolder("desktop_code_page") + "gbk.txt";
  const std::string western = TestFolder("desktop_code_page") + "cp1252.txt";
  {
    std::ofstream out(path, std::ios::binary);
    out << "1,\xD5\xC5\xC8\xFD\xB6\xD3\r\n";  // 1,张三队 in GBK
    std::ofstream out2(western, std::ios::binary);
    out2 << "1,Caf\xE9 \x80\r\n";  // 1,Café € in Windows-1252
  }
  const auto read = [](const std::string& file) {
    std::string refusal;
    return File_ReadTextAutoEncoding(file, refusal).value_or("refused: " + refusal);
  };
  for (const char* locale : {"en_US.UTF-8", "zh_CN.UTF-8"}) {
    setenv("LC_ALL", locale, 1);
    for (int language : {0, 1}) {
      WriteSettings(language ? R"({"9":1})" : R"({"9":0})");
      DesktopWnd_kkSvr desktop(nullptr, &sound_);
      GiveInstalledAsks(desktop);  // the test stands in for start-up
      ASSERT_EQ(desktop.Language(), language) << locale;
      EXPECT_EQ(LegacyCodePage_IsChinese(), language == 0) << locale;
      EXPECT_EQ(read(path), "1,张三队\r\n") << locale;
      // The Chinese program reads Western text too, now that no other reading is likely.
      EXPECT_EQ(read(western), "1,Café €\r\n") << locale;
    }
  }
  LegacyCodePage_SetChinese(-1);
  if (saved) setenv("LC_ALL", saved_text.c_str(), 1);
  else unsetenv("LC_ALL");
}

TEST_F(DesktopTest, WholeFrameGrabbedInBothLanguages) {
  for (int language : {0, 1}) {
    WriteSettings(language ? R"({"9":1})" : "{}");
    CMainFrame frame(InstalledAsks_Prompt(), InstalledAsks_Files());
    frame.resize(1000, 700);
    frame.show();
    frame.DesktopWindow()->SetMainStatus(language ? u"Table 3 result received" : u"收到第3桌成绩");
    Grab(frame, language ? "frame_en" : "frame_zh");
    EXPECT_EQ(frame.windowTitle().toStdString(), MainFrame_CaptionText(language));
  }
}

}  // namespace
