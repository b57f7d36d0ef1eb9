// The section menu in the main match window offscreen: a click on a section's name opens it
// (scripted, the match mutex free), its commands reach the match, the dialogs and the desktop's
// views, and the menu with its submenus is grabbed in both languages (build folder
// "section_menu_shots").
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <filesystem>
#include <fstream>

#include "app/core/field_menus.h"
#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "core/cipher.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "dialogs/model/score_setting_dialogs.h"
#include "dialogs/model/small_dialogs.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "platform/prompt.h"
#include "qt_test_app.h"
#include "sheets/ui/score_table_windows.h"
#include "sheets/ui/team_list_window.h"
#include "tests/app/app_ui_support.h"
#include "tests/app/core/field_tree_fixture.h"
#include "tests/app/model/counting_sound.h"
#include "tests/support/test_root.h"
#include "ui_kit/popup_menu_runner.h"

namespace {

std::string WriteMatch(const std::string& name) {
  return AppUi_SaveMatch(*field_tree_fixture::Build(), TestFolder("section_menu_" + name) + name + ".dbx");
}

// The menu and every submenu, one picture each.
void SaveMenu(const PopupMenu_Model& model, const std::string& name) {
  QMenu menu;
  PopupMenu_Fill(menu, model);
  menu.adjustSize();
  EXPECT_TRUE(menu.grab().save(QString::fromStdString("section_menu_shots/" + name + ".png")));
  int n = 0;
  for (QAction* action : menu.actions())
    if (QMenu* sub = action->menu()) {
      sub->adjustSize();
      EXPECT_TRUE(sub->grab().save(QString::fromStdString("section_menu_shots/" + name + "_sub" +
                                                          std::to_string(++n) + ".png")));
    }
  EXPECT_EQ(n, 4);
}

class SectionMenuUiTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    BridgeWnd_SetScreenHeight(1080);
    QDir().mkpath("section_menu_shots");
  }
  void TearDown() override {
    BridgeWnd_SetScreenHeight(0);
    std::filesystem::remove(CLogonParam_save::FilePath());
  }
  static void ClickSection(WndField_vx& w) {
    FieldTree_Layout layout;
    {
      std::lock_guard<std::mutex> lock(w.MatchMutex());
      layout = FieldTree_Build(w.MatchRoot(), 1080, w.ClientRect());
    }
    const Gdi_Rect nb = layout.sections[0].name_button;
    const QPoint p(nb.left + 5, nb.top + 5);
    AppUi_Mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, p);
    AppUi_Mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, p);
  }
  static GroupOne_kk* First(WndField_vx& w) { return w.MatchRoot().CurrentField()->Groups()[0].get(); }
  CountingSound sound_;
  ScriptedPrompt prompt_;
};

}  // namespace

TEST_F(SectionMenuUiTest, ClickOpensTheMenuAndRunsItsCommands) {
  for (int stored : {0, 1}) {
    AppUi_WriteLanguage(stored);
    const std::string lang = stored == 0 ? "zh" : "en";
    const std::string path = WriteMatch(lang);
    DesktopWnd_kkSvr desktop(nullptr, &sound_, AppUi_QuietSettings());
    desktop.resize(1900, 1000);
    desktop.show();
    WndField_vx& w = desktop.FieldWnd();
    ASSERT_TRUE(w.OpenFileAt(path));
    for (int field : {0, 1}) {
      w.RunFieldCommand(FieldMenu_FirstField + field);
      AppUi_MenuRecorder recorder;
      recorder.Install(w);
      ClickSection(w);
      ASSERT_EQ(recorder.opened, 1);
      ASSERT_NE(recorder.seen.Find(2002), nullptr);
      EXPECT_EQ(recorder.seen.Find(2002)->label, stored == 0 ? "开始新一轮..." : "New round(cn:开始新一轮)...");
      EXPECT_EQ(recorder.seen.Find(2012)->enabled, field == 1);  // teams Swiss only
      EXPECT_EQ(recorder.seen.Find(2030)->enabled, field == 0);  // Mitchell only
      SaveMenu(recorder.seen, "section_menu_" + lang + (field == 0 ? "_pairs" : "_teams"));
    }

    // 2004 and 2022 through the desktop's text question, as a Chinese input method types
    // them: full-width digits and semicolons are stored as ASCII. 2052 toggled, 2910 opens the
    // score view over the main views.
    std::vector<std::string> answers = {"１２", "１～８；９～１６"};
    std::vector<std::string> captions;
    desktop.text_dialog_script = [&](CDlgInputTextValue& dialog) {
      EXPECT_TRUE(AppUi_MutexFree(w));
      captions.push_back(dialog.Get_Caption() + "|" + dialog.Get_Prompt());
      dialog.Set_Value(answers[captions.size() - 1]);
      return true;
    };
    w.menu_script = [](const PopupMenu_Model&) { return 2004; };
    ClickSection(w);
    w.menu_script = [](const PopupMenu_Model&) { return 2022; };
    ClickSection(w);
    desktop.text_dialog_script = nullptr;
    EXPECT_TRUE(prompt_.asked().empty());
    EXPECT_EQ(captions, (std::vector<std::string>{
                            stored == 0 ? "调整起始桌号|0~256" : "Adjust the starting table number(cn:调整起始桌号)|0~256",
                            stored == 0 ? "牌组信息|1~8;9~16;17~24;25~32..." : "Boards Info[cn:牌组信息]|1~8;9~16;17~24;25~32..."}));
    w.menu_script = [](const PopupMenu_Model&) { return 2052; };
    ClickSection(w);
    {
      std::lock_guard<std::mutex> lock(w.MatchMutex());
      EXPECT_EQ(First(w)->Get_StartTableNum(), 12);
      EXPECT_EQ(First(w)->Get_BoardGroupText(), "1~8;9~16");
      EXPECT_TRUE(First(w)->Get_PauseRecorders());
    }
    ASSERT_TRUE(desktop.MainViewsShown());
    w.menu_script = [](const PopupMenu_Model&) { return 2910; };
    ClickSection(w);
    EXPECT_FALSE(desktop.MainViewsShown());
    desktop.ShowMainViews(true);

    // 2902: the live score table of the chosen section opens from the desktop's own pool.
    std::string field_name;
    int section_id = 0;
    {
      std::lock_guard<std::mutex> lock(w.MatchMutex());
      field_name = w.MatchRoot().CurrentField()->Get_FieldName();
      section_id = First(w)->Get_GroupId();
    }
    w.dialog_script = [&](DialogModel& dialog) {
      auto* pick = dynamic_cast<CDlgGroupNum_Selected*>(&dialog);
      if (pick != nullptr) pick->result = {section_id};
      return pick != nullptr;
    };
    w.menu_script = [](const PopupMenu_Model&) { return 2902; };
    ClickSection(w);
    WndGrid_Match_Scores_Realtime* live = desktop.RealtimeScoresWnd(field_name, {section_id});
    ASSERT_NE(live, nullptr);
    EXPECT_TRUE(live->isVisible());
    EXPECT_FALSE(desktop.MainViewsShown());
    desktop.ShowMainViews(true);

    // 2062: the entry list of the section, unfiltered, in place of the main views.
    w.menu_script = [](const PopupMenu_Model&) { return 2062; };
    ClickSection(w);
    auto* entries = dynamic_cast<WndGrid_TeamList*>(desktop.ViewWnd(15693));
    ASSERT_NE(entries, nullptr);
    EXPECT_TRUE(entries->isVisible());
    EXPECT_FALSE(desktop.MainViewsShown());
    EXPECT_EQ(entries->State().section_id, section_id);
    EXPECT_TRUE(entries->State().filter.empty());
    EXPECT_FALSE(entries->State().hide_negative);
    desktop.ShowMainViews(true);

    // 2032 through the window's dialog seam, with the mutex free.
    w.dialog_script = [&](DialogModel& dialog) {
      EXPECT_TRUE(AppUi_MutexFree(w));
      auto* name = dynamic_cast<CDlgCreateGroup_InputGroupNum*>(&dialog);
      EXPECT_NE(name, nullptr);
      if (name) name->Set_GroupName("Z");
      return name != nullptr;
    };
    w.menu_script = [](const PopupMenu_Model&) { return 2032; };
    ClickSection(w);
    {
      std::lock_guard<std::mutex> lock(w.MatchMutex());
      EXPECT_EQ(First(w)->Get_GroupName(), "Z");
    }
    w.dialog_script = nullptr;
    w.menu_script = nullptr;
  }
}
