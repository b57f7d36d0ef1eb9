// The round menu in the main match window offscreen: a click on a round header opens it
// (scripted, the match mutex free), its commands reach the entry window and the prompt, and the
// menu is grabbed in both languages (build folder "round_menu_shots").
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <filesystem>
#include <fstream>

#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "app/contract_entry_wnd.h"
#include "app/core/field_menus.h"
#include "app/round_table/round_menu.h"
#include "core/cipher.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "platform/prompt.h"
#include "tests/app/menu_desktop_fixture.h"
#include "ui_kit/popup_menu_runner.h"

namespace {

class RoundMenuUiTest : public MenuDesktopUiTest {
 protected:
  RoundMenuUiTest() : MenuDesktopUiTest("round_menu_shots") {}
};

}  // namespace

TEST_F(RoundMenuUiTest, HeaderClickOpensTheMenuAndRunsItsCommands) {
  for (int stored : {0, 1}) {
    const std::string lang = LangName(stored);
    WndField_vx& w = OpenDesktop(stored, lang);
    w.RunFieldCommand(FieldMenu_FirstField + 1);  // the teams field
    const WndField_vx::Cursor_FieldWnd header("T", 0, RSnum_kk(1, 0), WndField_vx::Cursor_FieldWnd::Hit_RoundHeader);
    AppUi_MenuRecorder recorder;
    recorder.Install(w, RoundMenuCmd_CheckLineUp);
    w.OnTreeClick(header);
    ASSERT_EQ(recorder.opened, 1) << (prompt_.messages.empty() ? std::string("no message") : prompt_.messages[0]);
    ASSERT_NE(recorder.seen.Find(RoundMenuCmd_InputContract), nullptr);
    EXPECT_EQ(recorder.seen.Find(RoundMenuCmd_InputContract)->label, stored == 0 ? "录入定约和结果" : "Input contract and result(cn:录入定约和结果)");
    EXPECT_TRUE(recorder.seen.Find(RoundMenuCmd_LineUpCards)->enabled);  // teams
    EXPECT_FALSE(recorder.seen.Find(RoundMenuCmd_UploadSchedule)->enabled);  // no MatchID
    ASSERT_EQ(prompt_.messages.size(), 1u);
    EXPECT_EQ(prompt_.busy, 0);
    prompt_.messages.clear();
    {
      QMenu menu;
      PopupMenu_Fill(menu, recorder.seen);
      menu.adjustSize();
      EXPECT_TRUE(menu.grab().save(QString::fromStdString(Shot("round_menu_" + lang + ".png"))));
      // The two submenus as they drop out.
      int n = 0;
      for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu()) {
          sub->adjustSize();
          sub->resize(sub->sizeHint());
          EXPECT_TRUE(sub->grab().save(
              QString::fromStdString(Shot("round_menu_" + lang + "_sub" + std::to_string(++n) + ".png"))));
        }
      }
      EXPECT_EQ(n, 2);
    }
    // 2027 reaches the online import with its question (answered Cancel: nothing sent).
    {
      const MatchLock lock(w.Match());
      w.MatchRoot().CurrentField()->FindGroup_byName("T")->Set_OnlineId(lock, 41);
    }
    const size_t asked = prompt_.asked().size();
    w.menu_script = [](const PopupMenu_Model& menu) {
      EXPECT_TRUE(menu.Find(RoundMenuCmd_ImportLineUp)->enabled);
      return RoundMenuCmd_ImportLineUp;
    };
    prompt_.Answer(false);
    w.OnTreeClick(header);
    ASSERT_EQ(prompt_.asked().size(), asked + 1);
    EXPECT_EQ(prompt_.asked().back().text, stored == 0 ? "此操作会覆盖这轮的出场表, 要操作么?"
                                                       : "Do you want to operate?[cn:此操作会覆盖这轮的出场表, 要操作么?]");
    // 2012 opens the entry window over every table of the session.
    w.menu_script = [](const PopupMenu_Model&) { return RoundMenuCmd_InputContract; };
    w.OnTreeClick(header);
    EXPECT_TRUE(w.EntryWindowVisible());
    w.ContractEntryWnd()->hide();
    w.SetEntryWindowVisible(false);
  }
}
