// The table menu in the main match window offscreen: a right click on a table row opens it
// (scripted, the match mutex free), its commands act on the match, the seams of other windows
// are called, and the menu is grabbed in both languages (build folder "table_menu_shots").
// Also the round start through the window with a scripted dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "app/core/field_menus.h"
#include "app/desktop_wnd.h"
#include "app/round_analysis_open.h"
#include "app/field_wnd.h"
#include "core/cipher.h"
#include "dialogs/model/entry_dialogs.h"
#include "dialogs/model/section_wizard.h"
#include "dialogs/model/small_dialogs.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "model/match_file_io.h"
#include "model/td_log.h"
#include "model/td_log_file.h"
#include "movements/round/table_dialog_steps.h"
#include "movements/ui/model/match_score_dialog.h"
#include "platform/prompt.h"
#include "sheets/round_analysis.h"
#include "sheets/sheet_classes.h"
#include "sheets/ui/round_analysis_windows.h"
#include "sheets/ui/team_list_window.h"
#include "tests/app/menu_desktop_fixture.h"
#include "ui_kit/popup_menu_runner.h"

namespace {

class TableMenuUiTest : public MenuDesktopUiTest {
 protected:
  TableMenuUiTest() : MenuDesktopUiTest("table_menu_shots") {}
  // The centre of table `n` of the first session of the current field's first section.
  static QPoint TableAt(WndField_vx& w, int n) {
    FieldTree_Layout layout;
    const MatchLock lock(w.Match());
    layout = FieldTree_Build(w.MatchRoot(), 1080, w.ClientRect());
    const Gdi_Rect cell = layout.sections[0].sessions[0].cells[n - 1].rect;
    return {cell.left + 20, cell.top + 10};
  }
};

}  // namespace

TEST_F(TableMenuUiTest, RightClickOpensTheMenuAndRunsItsCommands) {
  for (int stored : {0, 1}) {
    const std::string lang = LangName(stored);
    WndField_vx& w = OpenDesktop(stored, lang);
    for (int field : {0, 1}) {
      w.RunFieldCommand(FieldMenu_FirstField + field);
      AppUi_MenuRecorder recorder;
      recorder.Install(w);
      AppUi_Mouse(w, QEvent::MouseButtonPress, Qt::RightButton, TableAt(w, 2));
      ASSERT_EQ(recorder.opened, 1);
      ASSERT_NE(recorder.seen.Find(TableMenuCmd_InputContract), nullptr);
      EXPECT_EQ(recorder.seen.Find(TableMenuCmd_InputContract)->label, stored == 0 ? "录入定约和结果" : "Input contract and result(cn:录入定约和结果)");
      // Pairs (15): no match score, no penalties; teams (51): both, no pair scorecards.
      EXPECT_EQ(recorder.seen.Find(TableMenuCmd_MatchScore)->enabled, field == 1);
      EXPECT_EQ(recorder.seen.Find(TableMenuCmd_Scorecard_NS)->enabled, field == 0);
      EXPECT_EQ(recorder.seen.Find(TableMenuCmd_Scorecard)->enabled, field == 1);
      AppUi_SaveMenu(recorder.seen, Shot("table_menu_" + lang + (field == 0 ? "_pairs.png" : "_teams.png")));
    }

    // Teams field: 2002 reaches the entry window's seam with the table's key.
    std::vector<int> entries;
    w.open_contract_entry = [&](const TableDialog_Key& key) {
      EXPECT_TRUE(AppUi_MutexFree(w));
      entries.push_back(key.table_num);
    };
    w.menu_script = [](const PopupMenu_Model&) { return TableMenuCmd_InputContract; };
    AppUi_Mouse(w, QEvent::MouseButtonPress, Qt::RightButton, TableAt(w, 2));
    EXPECT_EQ(entries, std::vector<int>{2});

    // The texts go through the desktop's text question; a Chinese input method types
    // full-width digits. 2008 stores a penalty of 3 points; 41 with the code and OK deletes
    // the clicked table.
    std::vector<std::string> answers = {"３", "７１９４０"};
    size_t asked = 0;
    Desktop().text_dialog_script = [&](CDlgInputTextValue& dialog) {
      EXPECT_TRUE(AppUi_MutexFree(w));
      dialog.Set_Value(answers[asked++]);
      return true;
    };
    w.menu_script = [](const PopupMenu_Model&) { return 2008; };
    AppUi_Mouse(w, QEvent::MouseButtonPress, Qt::RightButton, TableAt(w, 2));
    {
      const MatchLock lock(w.Match());
      const TableOne_kk* t2 =
          w.MatchRoot().CurrentField()->Groups()[0]->FindSession(RSnum_kk(1, 0))->GetTable(2);
      EXPECT_EQ(t2->Get_PenaltyA(), 300);
    }
    ASSERT_EQ(std::string(kTableDelete_Code), "71940");
    prompt_.Answer(true);
    w.menu_script = [](const PopupMenu_Model&) { return TableMenuCmd_DeleteTable; };
    AppUi_Mouse(w, QEvent::MouseButtonPress, Qt::RightButton, TableAt(w, 3));
    Desktop().text_dialog_script = nullptr;
    EXPECT_EQ(asked, 2u);
    {
      const MatchLock lock(w.Match());
      const SessionOne_kk* session = w.MatchRoot().CurrentField()->Groups()[0]->FindSession(RSnum_kk(1, 0));
      ASSERT_NE(session, nullptr);
      EXPECT_EQ(session->GetTable(3), nullptr);
      EXPECT_NE(session->GetTable(2), nullptr);
    }

    // 2062 through the window's dialog seam.
    w.dialog_script = [&](DialogModel& dialog) {
      EXPECT_TRUE(AppUi_MutexFree(w));
      auto* signup = dynamic_cast<CDlgSetSignupNum_forTable*>(&dialog);
      EXPECT_NE(signup, nullptr);
      if (signup) signup->waiver = signup->home;
      return signup != nullptr;
    };
    w.menu_script = [](const PopupMenu_Model&) { return TableMenuCmd_SetSignupNum; };
    AppUi_Mouse(w, QEvent::MouseButtonPress, Qt::RightButton, TableAt(w, 1));
    {
      const MatchLock lock(w.Match());
      const TableOne_kk* t1 =
          w.MatchRoot().CurrentField()->Groups()[0]->FindSession(RSnum_kk(1, 0))->GetTable(1);
      EXPECT_EQ(t1->Get_ForfeitSignup(), t1->Get_SignupA());
    }
    w.dialog_script = nullptr;
    w.menu_script = nullptr;
  }
}

TEST_F(TableMenuUiTest, StartRoundThroughTheWindow) {
  WndField_vx& w = OpenDesktop(1, "start");
  w.RunFieldCommand(FieldMenu_FirstField + 1);  // Teams, one round so far
  int section_id = 0;
  {
    const MatchLock lock(w.Match());
    section_id = w.MatchRoot().CurrentField()->Groups()[0]->Get_GroupId();
  }
  int dialogs = 0;
  w.dialog_script = [&](DialogModel& dialog) {
    EXPECT_TRUE(AppUi_MutexFree(w));
    ++dialogs;
    return dynamic_cast<CDlgRoundStart*>(&dialog) != nullptr;
  };
  EXPECT_EQ(w.StartRound(section_id, {}), RoundStart_Outcome::Created);
  EXPECT_EQ(dialogs, 1);
  const MatchLock lock(w.Match());
  const GroupOne_kk* group = w.MatchRoot().FindGroup_byId(section_id);
  ASSERT_NE(group->FindSession(RSnum_kk(2, 0)), nullptr);
  EXPECT_EQ(group->FindSession(RSnum_kk(2, 0))->Tables().size(), 5u);
}

namespace {

// The director's-log entries of a round as the disk holds them.
std::vector<std::string> LoggedOnDisk(const std::string& match_path, int section, int rs) {
  std::vector<std::string> texts;
  for (const Log_TD_list::Log_TD_one& e : TDLog_ReadFile(SideFile_TDLogPath(match_path)).entries)
    if (e.Get_LogGroupId() == section && e.Get_LogRSCode() == rs) texts.push_back(e.Get_LogText());
  return texts;
}

}  // namespace

// A score typed over the one that the pads' confirmed results give is asked first, naming both,
// and the change is logged in both languages and on disk at once; a score typed on a sit-out
// table and a penalty are logged the same way (nothing of the pads to ask about there).
TEST_F(TableMenuUiTest, TypedScoresAreAskedOverThePadsResultsAndLogged) {
  for (int stored : {0, 1}) {
    SCOPED_TRACE(stored);
    const std::string lang = LangName(stored);
    WndField_vx& w = OpenDesktop(stored, lang + "_scores");
    w.RunFieldCommand(FieldMenu_FirstField + 1);  // the teams
    const std::string path = w.MatchPath();
    const int section = 3;
    const int rs = RSnum_kk(1, 0).Code();
    {
      // Entry 11 sits out round 1 at table 6.
      const MatchLock lock(w.Match());
      GroupOne_kk* group = w.MatchRoot().FindGroup_byId(section);
      group->SignupList(lock).AddEntry(lock, 11);
      group->FindSession(RSnum_kk(1, 0))->AddTable(lock, 6, 11, 0, 0, 0, "1~8", 51);
    }
    std::string shown;
    std::vector<std::string> typed = {"5", "15"};
    w.dialog_script = [&](DialogModel& dialog) {
      EXPECT_TRUE(AppUi_MutexFree(w));
      auto* score = dynamic_cast<CDlgInputMatchScore*>(&dialog);
      EXPECT_NE(score, nullptr);
      if (!score) return false;
      shown = MatchScore_Text(score->Scores(), score->Get_ScoringMethod());
      MatchScore_Texts scores = score->Scores();
      scores[0] = typed[0];
      scores[1] = typed[1];
      score->Set_Scores(scores);
      return true;
    };
    w.menu_script = [](const PopupMenu_Model& menu) {
      EXPECT_TRUE(menu.Find(TableMenuCmd_MatchScore) && menu.Find(TableMenuCmd_MatchScore)->enabled);
      return TableMenuCmd_MatchScore;
    };
    const size_t asked_before = prompt_.asked().size();

    // Table 1: both rooms' 16 boards were confirmed at the pads. Cancel keeps their score.
    prompt_.Answer(false);
    AppUi_Mouse(w, QEvent::MouseButtonPress, Qt::RightButton, TableAt(w, 1));
    ASSERT_FALSE(shown.empty()) << prompt_.messages.size() << (prompt_.messages.empty() ? "" : prompt_.messages.back());
    ASSERT_EQ(prompt_.asked().size(), asked_before + 1) << shown << " messages " << prompt_.messages.size()
                                                         << (prompt_.messages.empty() ? "" : prompt_.messages.back());
    EXPECT_EQ(prompt_.asked().back().text, Text_Fill(kText_MatchScoreOverPads, stored, {"1", shown, "16", "5 : 15"}));
    {
      const MatchLock lock(w.Match());
      EXPECT_EQ(MatchScore_TableText(*w.MatchRoot().FindGroup_byId(section)->FindSession(RSnum_kk(1, 0))->GetTable(1)),
                shown);
    }
    EXPECT_TRUE(LoggedOnDisk(path, section, rs).empty());

    // OK: stored, and logged with what it held before and after.
    prompt_.Answer(true);
    AppUi_Mouse(w, QEvent::MouseButtonPress, Qt::RightButton, TableAt(w, 1));
    ASSERT_EQ(prompt_.asked().size(), asked_before + 2);
    const std::string first_log = Text_Bilingual("修改比赛分: " + shown + " 改为 5 : 15", "Match score changed: " + shown + " to 5 : 15");

    // Typed again over the same pads' results: asked again, naming the typed score it replaces.
    // Cancel keeps it and logs nothing; OK stores and logs it.
    typed = {"7", "13"};
    prompt_.Answer(false);
    AppUi_Mouse(w, QEvent::MouseButtonPress, Qt::RightButton, TableAt(w, 1));
    ASSERT_EQ(prompt_.asked().size(), asked_before + 3);
    EXPECT_EQ(prompt_.asked().back().text, Text_Fill(kText_MatchScoreTypedOverPads, stored, {"1", "5 : 15", "16", "7 : 13"}));
    EXPECT_EQ(LoggedOnDisk(path, section, rs), std::vector<std::string>{first_log});
    prompt_.Answer(true);
    AppUi_Mouse(w, QEvent::MouseButtonPress, Qt::RightButton, TableAt(w, 1));
    ASSERT_EQ(prompt_.asked().size(), asked_before + 4);
    const std::string second_log = Text_Bilingual("修改比赛分: 5 : 15 改为 7 : 13", "Match score changed: 5 : 15 to 7 : 13");

    // Table 6 sits out: typed without a question, logged.
    typed = {"12", "0"};
    AppUi_Mouse(w, QEvent::MouseButtonPress, Qt::RightButton, TableAt(w, 6));
    EXPECT_EQ(prompt_.asked().size(), asked_before + 4);
    const std::string bye_shown = shown.empty() ? "0 : 0" : shown;  // nothing counted yet

    // A penalty of 3 on table 2's home side.
    Desktop().text_dialog_script = [&](CDlgInputTextValue& dialog) {
      dialog.Set_Value("３");
      return true;
    };
    w.menu_script = [](const PopupMenu_Model&) { return TableMenuCmd_PenaltyA; };
    AppUi_Mouse(w, QEvent::MouseButtonPress, Qt::RightButton, TableAt(w, 2));
    Desktop().text_dialog_script = nullptr;
    w.menu_script = nullptr;
    w.dialog_script = nullptr;

    const std::vector<std::string> want = {
        first_log, second_log, Text_Bilingual("修改比赛分: " + bye_shown + " 改为 12 : 0", "Match score changed: " + bye_shown + " to 12 : 0"),
        Text_Bilingual("修改罚分(主队): 0 改为 -3", "Penalty (Home) changed: 0 to -3")};
    // On disk the moment the command ends: a kill now loses none of them.
    EXPECT_EQ(LoggedOnDisk(path, section, rs), want);
    {
      const MatchLock lock(w.Match());
      std::vector<std::string> held;
      for (const Log_TD_list::Log_TD_one& e : w.TDLog().Entries_inOrder())
        if (e.Get_LogGroupId() == section && e.Get_LogRSCode() == rs) held.push_back(e.Get_LogText());
      EXPECT_EQ(held, want);
    }
    // Reopened, the log reads back the same.
    w.CloseFile();
    ASSERT_TRUE(w.OpenFileAt(path));
    {
      const MatchLock lock(w.Match());
      std::vector<std::string> held;
      for (const Log_TD_list::Log_TD_one& e : w.TDLog().Entries_inOrder())
        if (e.Get_LogGroupId() == section && e.Get_LogRSCode() == rs) held.push_back(e.Get_LogText());
      EXPECT_EQ(held, want);
      const TableOne_kk* t1 = w.MatchRoot().FindGroup_byId(section)->FindSession(RSnum_kk(1, 0))->GetTable(1);
      EXPECT_EQ(t1->Get_ModifiedScore(0), "7");
      EXPECT_EQ(t1->Get_ModifiedScore(1), "13");
    }
  }
}

// A carry-over the director types in the entry list is logged in both languages, naming the entry
// and what it held before and after, and is on disk with the match the moment the command ends,
// filed under the section and no round: deleting the last round (section menu) takes that
// round's entries and leaves it, the log view of any round of the section shows it at no table,
// and it reads back after reopening. Deleting the section takes it.
TEST_F(TableMenuUiTest, ACarryOverTypedInTheEntryListIsLoggedAndShown) {
  for (int stored : {0, 1}) {
    SCOPED_TRACE(stored);
    const std::string lang = LangName(stored);
    WndField_vx& w = OpenDesktop(stored, lang + "_carry");
    w.RunFieldCommand(FieldMenu_FirstField + 1);  // the teams
    const std::string path = w.MatchPath();
    const int section = 3;
    const RSnum_kk round(1, 0);
    // What the section menu's entry-list command opens.
    w.ShowTeamList(section);
    auto* list = dynamic_cast<WndGrid_TeamList*>(Desktop().ViewWnd(SheetId_TeamList));
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->EntryNumbers().empty());
    const int number = list->EntryNumbers().front();
    std::string names[2];
    {
      const MatchLock lock(w.Match());
      const SignupOne_kk* entry = w.MatchRoot().FindGroup_byId(section)->SignupList().FindEntry(number);
      ASSERT_NE(entry, nullptr);
      ASSERT_EQ(entry->Get_CarryOver(), 0);
      for (const int language : {Lang_Chinese, Lang_English})
        names[language] = entry->NumberedName(For::Page, 0, language).Text();
    }
    // A Chinese input method types full-width digits.
    Desktop().text_dialog_script = [&](CDlgInputTextValue& dialog) {
      EXPECT_TRUE(AppUi_MutexFree(w));
      dialog.Set_Value("１２.５");
      return true;
    };
    // The row menu the click opens, its item picked by keyboard as the director would.
    bool picked = false;
    QTimer pick;
    pick.setInterval(0);
    QObject::connect(&pick, &QTimer::timeout, [&] {
      auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (popup == nullptr) return;
      for (QAction* action : popup->actions())
        if (!action->isSeparator() && action->data().toInt() == TeamListMenu_CarryOver) {
          pick.stop();
          picked = true;
          popup->setActiveAction(action);
          QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
          QApplication::sendEvent(popup, &press);
          return;
        }
    });
    pick.start();
    list->OnEntryClick(number);
    pick.stop();
    Desktop().text_dialog_script = nullptr;
    ASSERT_TRUE(picked);

    const std::string want = Text_Bilingual("修改带分(" + names[Lang_Chinese] + "): 0 改为 12.5",
                                            "Carry-over (" + names[Lang_English] + ") changed: 0 to 12.5");
    // On disk the moment the command ends, the match with it: a kill now loses neither.
    EXPECT_EQ(LoggedOnDisk(path, section, TDLog_SectionCode), std::vector<std::string>{want});
    EXPECT_TRUE(LoggedOnDisk(path, section, round.Code()).empty());
    {
      MatchFile_kk on_disk;
      std::string refusal;
      const MatchLock lock(on_disk);
      ASSERT_TRUE(on_disk.OpenText(lock, File_ReadStoredText(path), u"/on_disk.dbx", refusal)) << refusal;
      EXPECT_EQ(on_disk.FindGroup_byId(section)->SignupList().FindEntry(number)->Get_CarryOver(), 1250);
    }

    // The log view of the round, in the director's language, the entry at no table.
    for (int wait = 0; wait < 500 && w.LogLoading(); ++wait) QApplication::processEvents(QEventLoop::AllEvents, 10);
    const auto view_texts = [&](const RSnum_kk& shown) {
      RoundAnalysis_OpenLogTD(Desktop(), section, shown);
      WndGrid_Log_TD* view = Desktop().View_Log_TD();
      std::vector<std::string> texts;
      for (const Log_TD_list::Log_TD_one& e : view->Entries()) {
        texts.push_back(e.Text(stored));
        if (e.Get_LogRSCode() == TDLog_SectionCode) {
          EXPECT_EQ(LogTD_TableText(e.Get_LogTableNum(), true, stored), "");
        }
      }
      Desktop().ShowMainViews(true);
      return texts;
    };
    EXPECT_EQ(view_texts(round), std::vector<std::string>{Text_SelectLanguage(want, stored)});

    // A penalty typed on a table of the round afterwards is that round's.
    Desktop().text_dialog_script = [&](CDlgInputTextValue& dialog) {
      dialog.Set_Value("3");
      return true;
    };
    w.menu_script = [](const PopupMenu_Model&) { return TableMenuCmd_PenaltyA; };
    AppUi_Mouse(w, QEvent::MouseButtonPress, Qt::RightButton, TableAt(w, 2));
    const std::string penalty = Text_Bilingual("修改罚分(主队): 0 改为 -3", "Penalty (Home) changed: 0 to -3");
    EXPECT_EQ(LoggedOnDisk(path, section, round.Code()), std::vector<std::string>{penalty});
    EXPECT_EQ(view_texts(round), (std::vector<std::string>{Text_SelectLanguage(want, stored),
                                                           Text_SelectLanguage(penalty, stored)}));

    // Section menu, delete the last round: its code, then OK. The round's entry goes from the
    // disk at once; the carry-over stays.
    Desktop().text_dialog_script = [&](CDlgInputTextValue& dialog) {
      EXPECT_TRUE(AppUi_MutexFree(w));
      dialog.Set_Value(kRoundDelete_Code);
      return true;
    };
    prompt_.Answer(true);
    w.menu_script = [](const PopupMenu_Model&) { return SectionMenuCmd_DeleteLastRound; };
    ClickSection(w);
    {
      const MatchLock lock(w.Match());
      ASSERT_TRUE(w.MatchRoot().FindGroup_byId(section)->Sessions().empty());
    }
    EXPECT_TRUE(LoggedOnDisk(path, section, round.Code()).empty());
    EXPECT_EQ(LoggedOnDisk(path, section, TDLog_SectionCode), std::vector<std::string>{want});
    // The match without the round was on disk before its entries left the log: a kill at any
    // moment never brings the round back without them.
    {
      MatchFile_kk on_disk;
      std::string refusal;
      const MatchLock lock(on_disk);
      ASSERT_TRUE(on_disk.OpenText(lock, File_ReadStoredText(path), u"/on_disk.dbx", refusal)) << refusal;
      EXPECT_TRUE(on_disk.FindGroup_byId(section)->Sessions().empty());
    }

    // Reopened (as after a kill), the log and the carry-over read back; the next round's view
    // shows the carry-over.
    w.CloseFile();
    ASSERT_TRUE(w.OpenFileAt(path));
    for (int wait = 0; wait < 500 && w.LogLoading(); ++wait) QApplication::processEvents(QEventLoop::AllEvents, 10);
    {
      const MatchLock lock(w.Match());
      std::vector<std::string> held;
      for (const Log_TD_list::Log_TD_one& e : w.TDLog().Entries_inOrder())
        if (e.Get_LogGroupId() == section) held.push_back(e.Get_LogText());
      EXPECT_EQ(held, std::vector<std::string>{want});
      EXPECT_EQ(w.MatchRoot().FindGroup_byId(section)->SignupList().FindEntry(number)->Get_CarryOver(), 1250);
    }
    w.RunFieldCommand(FieldMenu_FirstField + 1);  // the teams again
    w.dialog_script = [&](DialogModel& dialog) { return dynamic_cast<CDlgRoundStart*>(&dialog) != nullptr; };
    ASSERT_EQ(w.StartRound(section, {}), RoundStart_Outcome::Created);
    w.dialog_script = nullptr;
    EXPECT_EQ(view_texts(round), std::vector<std::string>{Text_SelectLanguage(want, stored)});

    // The section goes once its rounds have gone, and its entries' scores with it.
    prompt_.Answer(true);
    w.menu_script = [](const PopupMenu_Model&) { return SectionMenuCmd_DeleteLastRound; };
    ClickSection(w);
    prompt_.Answer(true);
    w.menu_script = [](const PopupMenu_Model&) { return SectionMenuCmd_DeleteSection; };
    ClickSection(w);
    Desktop().text_dialog_script = nullptr;
    w.menu_script = nullptr;
    {
      const MatchLock lock(w.Match());
      ASSERT_EQ(w.MatchRoot().FindGroup_byId(section), nullptr);
    }
    EXPECT_TRUE(LoggedOnDisk(path, section, TDLog_SectionCode).empty());
    {
      MatchFile_kk on_disk;
      std::string refusal;
      const MatchLock lock(on_disk);
      ASSERT_TRUE(on_disk.OpenText(lock, File_ReadStoredText(path), u"/on_disk.dbx", refusal)) << refusal;
      EXPECT_EQ(on_disk.FindGroup_byId(section), nullptr);
    }
  }
}
