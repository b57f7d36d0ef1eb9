// The section menu in the main match window offscreen: a click on a section's name opens it
// (scripted, the match mutex free), its commands reach the match, the dialogs and the desktop's
// views, and the menu with its submenus is grabbed in both languages (build folder
// "section_menu_shots").
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core/field_menus.h"
#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "core/cipher.h"
#include "dialogs/model/entry_choice_dialogs.h"
#include "dialogs/model/score_setting_dialogs.h"
#include "dialogs/model/small_dialogs.h"
#include "dialogs/thin_dialog.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/board_result.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "online/online_commands.h"
#include "platform/prompt.h"
#include "sheets/ui/score_table_windows.h"
#include "sheets/ui/team_list_window.h"
#include "tests/app/menu_desktop_fixture.h"
#include "tests/ui_kit/director_keys.h"
#include "ui_kit/popup_menu_runner.h"

namespace {

// The menu and every submenu, one picture each.
void SaveMenu(const PopupMenu_Model& model, const std::string& path) {
  QMenu menu;
  PopupMenu_Fill(menu, model);
  menu.adjustSize();
  EXPECT_TRUE(menu.grab().save(QString::fromStdString(path + ".png")));
  int n = 0;
  for (QAction* action : menu.actions())
    if (QMenu* sub = action->menu()) {
      sub->adjustSize();
      EXPECT_TRUE(sub->grab().save(QString::fromStdString(path + "_sub" + std::to_string(++n) + ".png")));
    }
  EXPECT_EQ(n, 4);
}

class SectionMenuUiTest : public MenuDesktopUiTest {
 protected:
  SectionMenuUiTest() : MenuDesktopUiTest("section_menu_shots") {}
  static GroupOne_kk* First(WndField_vx& w) { return w.MatchRoot().CurrentField()->Groups()[0].get(); }
};

}  // namespace

TEST_F(SectionMenuUiTest, ClickOpensTheMenuAndRunsItsCommands) {
  for (int stored : {0, 1}) {
    const std::string lang = LangName(stored);
    WndField_vx& w = OpenDesktop(stored, lang);
    DesktopWnd_kkSvr& desktop = Desktop();
    for (int field : {0, 1}) {
      w.RunFieldCommand(FieldMenu_FirstField + field);
      AppUi_MenuRecorder recorder;
      recorder.Install(w);
      ClickSection(w);
      ASSERT_EQ(recorder.opened, 1);
      ASSERT_NE(recorder.seen.Find(SectionMenuCmd_NewRound), nullptr);
      EXPECT_EQ(recorder.seen.Find(SectionMenuCmd_NewRound)->label, stored == 0 ? "开始新一轮..." : "New round(cn:开始新一轮)...");
      EXPECT_EQ(recorder.seen.Find(SectionMenuCmd_AllWinRound)->enabled, field == 1);  // teams Swiss only
      EXPECT_EQ(recorder.seen.Find(SectionMenuCmd_ExportText)->enabled, field == 0);  // Mitchell only
      SaveMenu(recorder.seen, Shot("section_menu_" + lang + (field == 0 ? "_pairs" : "_teams")));
    }

    // 2004 and 2022 through the desktop's text question, as a Chinese input method types
    // them: full-width digits and semicolons are stored as ASCII. 2052 toggled, 2910 opens the
    // score view over the main views.
    std::vector<std::string> answers = {"１２", "１～８；９～１６"};
    std::vector<std::string> captions;
    desktop.text_dialog_script = [&](CDlgInputTextValue& dialog) {
      EXPECT_TRUE(AppUi_MutexFree(w));
      captions.push_back(dialog.Get_Caption());
      dialog.Set_Value(answers[captions.size() - 1]);
      return true;
    };
    w.menu_script = [](const PopupMenu_Model&) { return SectionMenuCmd_StartTable; };
    ClickSection(w);
    w.menu_script = [](const PopupMenu_Model&) { return SectionMenuCmd_BoardGroups; };
    ClickSection(w);
    desktop.text_dialog_script = nullptr;
    EXPECT_TRUE(prompt_.asked().empty());
    EXPECT_EQ(captions, (std::vector<std::string>{
                            stored == 0 ? "调整起始桌号" : "Adjust the starting table number(cn:调整起始桌号)",
                            stored == 0 ? "牌组信息" : "Boards Info[cn:牌组信息]"}));
    w.menu_script = [](const PopupMenu_Model&) { return SectionMenuCmd_PauseRecorders; };
    ClickSection(w);
    {
      const MatchLock lock(w.Match());
      EXPECT_EQ(First(w)->Get_StartTableNum(), 12);
      EXPECT_EQ(First(w)->Get_BoardGroupText(), "1~8;9~16");
      EXPECT_TRUE(First(w)->Get_PauseRecorders());
    }
    // A text that does not read is refused quoting it as it was typed in the desktop's
    // question, full-width forms and all, and the question is asked again showing it; Cancel
    // there keeps the start table.
    std::vector<std::string> shown_values;
    desktop.text_dialog_script = [&](CDlgInputTextValue& dialog) {
      shown_values.push_back(dialog.Get_Value());
      if (shown_values.size() > 1) return false;
      dialog.Set_Value("１２ｘ");
      return true;
    };
    w.menu_script = [](const PopupMenu_Model&) { return SectionMenuCmd_StartTable; };
    ClickSection(w);
    desktop.text_dialog_script = nullptr;
    EXPECT_EQ(shown_values, (std::vector<std::string>{"12", "１２ｘ"}));
    ASSERT_FALSE(prompt_.messages.empty());
    EXPECT_EQ(prompt_.messages.back(),
              stored == 0 ? "调整起始桌号: \"１２ｘ\" 不是 0 到 256 之间的整数, 原值未改."
                          : "Adjust the starting table number(cn:调整起始桌号): \"１２ｘ\" is not a whole number from 0 to 256; "
                            "the old value is kept.");
    {
      const MatchLock lock(w.Match());
      EXPECT_EQ(First(w)->Get_StartTableNum(), 12);
    }
    ASSERT_TRUE(desktop.MainViewsShown());
    w.menu_script = [](const PopupMenu_Model&) { return SectionMenuCmd_Scores; };
    ClickSection(w);
    EXPECT_FALSE(desktop.MainViewsShown());
    desktop.ShowMainViews(true);

    // 2902: the live score table of the chosen section opens from the desktop's own pool.
    std::string field_name;
    int section_id = 0;
    {
      const MatchLock lock(w.Match());
      field_name = w.MatchRoot().CurrentField()->Get_FieldName();
      section_id = First(w)->Get_GroupId();
    }
    w.dialog_script = [&](DialogModel& dialog) {
      auto* pick = dynamic_cast<CDlgGroupNum_Selected*>(&dialog);
      if (pick != nullptr) pick->result = {section_id};
      return pick != nullptr;
    };
    w.menu_script = [](const PopupMenu_Model&) { return SectionMenuCmd_LiveScores; };
    ClickSection(w);
    WndGrid_Match_Scores_Realtime* live = desktop.RealtimeScoresWnd(field_name, {section_id});
    ASSERT_NE(live, nullptr);
    EXPECT_TRUE(live->isVisible());
    EXPECT_FALSE(desktop.MainViewsShown());
    desktop.ShowMainViews(true);

    // 2062: the entry list of the section, unfiltered, in place of the main views.
    w.menu_script = [](const PopupMenu_Model&) { return SectionMenuCmd_TeamList; };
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
    w.menu_script = [](const PopupMenu_Model&) { return SectionMenuCmd_Rename; };
    ClickSection(w);
    {
      const MatchLock lock(w.Match());
      EXPECT_EQ(First(w)->Get_GroupName(), "Z");
    }
    w.dialog_script = nullptr;
    w.menu_script = nullptr;
  }
}

// The Set MatchID question in the desktop's own window, driven by keys sent where the focus is:
// it says what it takes; 55 typed, Shift+Tab onto Cancel and Return cancel (nothing stored);
// 55 typed and Return store it.
TEST_F(SectionMenuUiTest, TheMatchIdQuestionCancelsOnReturnOnCancel) {
  const auto question_has_keys = [] {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && qobject_cast<ThinDialog*>(focus->window()) != nullptr &&
           QApplication::activeModalWidget() == focus->window();
  };
  for (int stored : {0, 1}) {
    const std::string lang = LangName(stored);
    WndField_vx& w = OpenDesktop(stored, lang);
    w.menu_script = [](const PopupMenu_Model&) { return SectionMenuCmd_SetMatchId; };
    for (const bool cancel : {true, false}) {
      SCOPED_TRACE(lang + (cancel ? ": Return on Cancel" : ": Return in the box"));
      int before = 0;
      {
        const MatchLock lock(w.Match());
        before = Online_IdOf(*First(w));
      }
      ASSERT_NE(before, 55);
      std::string takes;
      std::string focus_on_return;
      Director_Script keys;
      keys.Then([&] {
        if (auto* label = QApplication::activeModalWidget()->findChild<QLabel*>("1040")) takes = label->text().toStdString();
        Director_Type("55");
        if (cancel) Director_Key(Qt::Key_Backtab, Qt::ShiftModifier);
        focus_on_return = Director_FocusName();
        Director_Return();
      }, question_has_keys);
      keys.Start();
      ClickSection(w);
      EXPECT_TRUE(keys.Finished());
      EXPECT_EQ(focus_on_return, cancel ? "2" : "1014");
      // Under the question's caption, what it takes and what 0 means.
      EXPECT_EQ(takes.substr(takes.find('\n') + 1), stored == 0 ? "须为 0 到 2147483647 之间的整数;\n0 表示无"
                                                                 : "Takes a whole number from 0 to 2147483647;\n0 means none");
      const MatchLock lock(w.Match());
      EXPECT_EQ(Online_IdOf(*First(w)), cancel ? before : 55);
    }
    w.menu_script = nullptr;
  }
}

// Other operations → Export results as text data over boards that hold a played result and an
// adjustment: the file keeps the played result (a penalty of -1.5 on 4S by North made, 60 added
// over a passed-out board), writes an artificial score as such, and the director is told which
// adjustments the file leaves out, in the program's language.
TEST_F(SectionMenuUiTest, TheResultsExportKeepsAPlayedResultAndNamesTheAdjustmentItLeaves) {
  for (int stored : {0, 1}) {
    const std::string lang = LangName(stored);
    WndField_vx& w = OpenDesktop(stored, "export_" + lang);
    w.RunFieldCommand(FieldMenu_FirstField);
    {
      const MatchLock lock(w.Match());
      TableOne_kk* table = First(w)->FindSession(RSnum_kk(1, 0))->GetTable(1);
      HistoryOne_newkk* penalty = table->FindHistory_byBoard(1, Room_Open);
      ASSERT_TRUE(penalty->Set_Result(lock, field_tree_fixture::k4S, 0, 0, 0));
      penalty->Set_Adjust(lock, 0, "-1.5");
      table->FindHistory_byBoard(2, Room_Open)->Set_Adjust(lock, 1, "60");  // passed out
      HistoryOne_newkk* artificial = First(w)->FindSession(RSnum_kk(1, 0))->GetTable(2)->FindHistory_byBoard(2, Room_Open);
      ASSERT_TRUE(artificial->Set_Result(lock, 'F', 0, -1, 7));
      artificial->Set_Adjust(lock, 0, "60");
      artificial->Set_Adjust(lock, 1, "40");
    }
    ScriptedFileChooser chooser;
    const std::string path = TestFolder("export_text_" + lang) + "results.txt";
    chooser.AnswerPath(path);
    prompt_.messages.clear();
    w.menu_script = [](const PopupMenu_Model&) { return SectionMenuCmd_ExportText; };
    ClickSection(w);
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string file = text.str();
    EXPECT_NE(file.find("1:\tN4S=|"), std::string::npos) << file;
    EXPECT_NE(file.find("2:\tAllPass|60%40%|"), std::string::npos) << file;
    EXPECT_EQ(file.find("-1.5"), std::string::npos) << file;
    EXPECT_EQ(file.find("0%60%"), std::string::npos) << file;
    ASSERT_EQ(prompt_.messages.size(), 1u);
    EXPECT_EQ(prompt_.messages[0],
              stored == 0 ? "文件已保存. 这种格式每桌每副牌只能写一个打出的成绩或一个调整分, 以下牌写入了打出的成绩, "
                            "没有写入调整分 (成绩表里这些牌已加上调整分):\n第1副牌: A 第1轮 1桌 (-1.5,)\n第2副牌: A 第1轮 1桌 (,60)"
                          : "The file is saved. This format holds either a played result or an adjusted score for a board "
                            "at a table, so these boards are written with their played result and without their "
                            "adjustment (the score table adds it):\nBoard 1: A Round 1, table 1 (-1.5,)\nBoard 2: A "
                            "Round 1, table 1 (,60)");
    EXPECT_EQ(prompt_.busy, 0);
    w.menu_script = nullptr;
  }
}
