// The table menu in the main match window offscreen: a right click on a table row opens it
// (scripted, the match mutex free), its commands act on the match, the seams of other windows
// are called, and the menu is grabbed in both languages (build folder "table_menu_shots").
// Also the round start through the window with a scripted dialog.
#include <gtest/gtest.h>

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
#include "dialogs/model/entry_dialogs.h"
#include "dialogs/model/section_wizard.h"
#include "dialogs/model/small_dialogs.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "platform/prompt.h"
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
