// The Field menu's name clashes, through the window's own menu: each refusal is shown with the
// match mutex free, so the window's timer and the autosave go on while the box is open, and
// nothing is created or renamed.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/core/field_menus.h"
#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "core/owner_mutex.h"
#include "dialogs/model/field_dialog.h"
#include "dialogs/model/score_setting_dialogs.h"
#include "model/field.h"
#include "model/match_root.h"
#include "model/section.h"
#include "platform/prompt.h"
#include "qt_test_app.h"
#include "tests/app/app_ui_support.h"
#include "tests/app/core/field_tree_fixture.h"
#include "tests/app/model/counting_sound.h"
#include "tests/support/test_root.h"
#include "tests/ui_kit/installed_asks.h"

namespace {

// A message box as the director meets it: while it is open, the box's event loop runs the
// window's timer and the autosave thread saves. With the mutex held by this thread both would
// wait for ever, so then only the failure is recorded.
class BoxWithEventLoop : public ScriptedPrompt {
 public:
  explicit BoxWithEventLoop(WndField_vx& w) : w_(w) {}
  void ShowMessage(const std::string& text) override {
    ScriptedPrompt::ShowMessage(text);  // fails the test when this thread holds the mutex
    if (w_.Match().Mutex().HeldByThisThread()) return;
    w_.OnTimerTick();
    const int saves = w_.AutoSaveCount();
    autosaved_while_open = w_.WaitAutoSaveCount(saves + 1, std::chrono::seconds(10));
  }
  bool autosaved_while_open = false;

 private:
  WndField_vx& w_;
};

// The field dialog filled as the director would: a name, match type 15, its first scoring
// method, no score for byes.
bool FillFieldDialog(CDlgCreateMatchField& d, const std::string& name) {
  d.OnInit();
  d.Control(CDlgCreateMatchField::kIdName).text = name;
  auto& type = d.Control(CDlgCreateMatchField::kIdType).combo;
  if (type.selected < 0) {
    type.selected = type.FindData(15);
    d.OnCommand(CDlgCreateMatchField::kIdType);
  }
  auto& method = d.Control(CDlgCreateMatchField::kIdMethod).combo;
  if (method.selected < 0) {
    method.selected = 0;
    d.OnCommand(CDlgCreateMatchField::kIdMethod);
  }
  auto& bye = d.Control(CDlgCreateMatchField::kIdByeMode).combo;
  if (bye.selected < 0) bye.selected = 0;
  return d.OnOk() == 0;
}

std::vector<std::string> FieldNames(WndField_vx& w) {
  const MatchLock lock(w.Match());
  std::vector<std::string> names;
  for (const auto& f : w.MatchRoot().Fields()) names.push_back(f->Get_FieldName());
  return names;
}

std::vector<std::string> SectionNames(WndField_vx& w, int field) {
  const MatchLock lock(w.Match());
  std::vector<std::string> names;
  for (const auto& g : w.MatchRoot().Fields()[field]->Groups()) names.push_back(g->Get_GroupName());
  return names;
}

class FieldRefusalsUiTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    BridgeWnd_SetScreenHeight(1080);
  }
  void TearDown() override { BridgeWnd_SetScreenHeight(0); }
  CountingSound sound_;
};

struct RefusalCase {
  const char* what;
  int command;               // the Field menu row chosen
  int current_field;         // the field made current first
  const char* typed;         // the name typed into the dialog
  const char* refusal[2];    // the box, Chinese and English
};

TEST_F(FieldRefusalsUiTest, NameClashesAreShownWithTheMutexFreeAndChangeNothing) {
  // Fields "Open Pairs" (sections A and B) and "Teams" (section T). A new field's or section's name
  // refused has no old name to keep; a renamed field's does.
  const RefusalCase cases[] = {
      {"settings of Teams renamed to the other field in other case", FieldMenu_Settings, 1, "open PAIRS",
       {"赛段名称: \"open PAIRS\" 不可用, 须为其它赛段未用的名称, 原值未改.",
        "Field name: \"open PAIRS\" cannot be taken: it must be a name no other field has; the old value is kept."}},
      {"new field named like an existing one", FieldMenu_New, 0, "TEAMS",
       {"赛段名称: \"TEAMS\" 不可用, 须为其它赛段未用的名称.",
        "Field name: \"TEAMS\" cannot be taken: it must be a name no other field has."}},
      {"new section named like one of the field", FieldMenu_NewSectionId, 0, "b",
       {"组号: \"b\" 不可用, 须为本赛段其它组未用的组号.",
        "Section name: \"b\" cannot be taken: it must be a name no other section of the field has."}},
      // The self-print kiosks ask for sections by a range text that splits at these.
      {"new section named with the kiosks' joiner", FieldMenu_NewSectionId, 0, "A;B",
       {"组号: \"A;B\" 不可用, 须为不含\";\"的组号, 可改用\"-\"或空格 (自助打印机会在这里把组号拆开).",
        "Section name: \"A;B\" cannot be taken: it must be a name without \";\": write \"-\" or a space "
        "instead (self printing would cut the name there)."}},
      {"new section named with the end of a kiosk's section name", FieldMenu_NewSectionId, 1, "公开组#2",
       {"组号: \"公开组#2\" 不可用, 须为不含\"#\"的组号, 可改用\"-\"或空格 (自助打印机会在这里把组号拆开).",
        "Section name: \"公开组#2\" cannot be taken: it must be a name without \"#\": write \"-\" or a space "
        "instead (self printing would cut the name there)."}},
  };
  for (int stored : {0, 1}) {
    for (const RefusalCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (stored == 0 ? " (Chinese)" : " (English)"));
      AppUi_WriteLanguage(stored);
      const std::string path = AppUi_SaveMatch(*field_tree_fixture::Build(),
                                               TestFolder("field_refusals") + "refusals.dbx");
      MatchWindow_Settings settings = AppUi_QuietSettings();
      settings.autosave_delay = std::chrono::milliseconds(0);
      settings.autosave_period = std::chrono::milliseconds(20);
      DesktopWnd_kkSvr desktop(nullptr, &sound_, settings);
      GiveInstalledAsks(desktop);  // the test stands in for start-up
      desktop.resize(1400, 900);
      desktop.show();
      WndField_vx& w = desktop.FieldWnd();
      ASSERT_TRUE(w.OpenFileAt(path));
      w.WaitLogRead();  // the log read aside is in place
      BoxWithEventLoop box(w);

      w.menu_script = [&](const PopupMenu_Model&) { return FieldMenu_FirstField + c.current_field; };
      w.FieldMenu(false);
      int wizards = 0;
      w.dialog_script = [&](DialogModel& d) {
        // The clash is refused by the dialog itself, in the prompt of the window it opens over,
        // the dialog staying open (then cancelled here).
        d.SetPrompt(box);
        if (auto* f = dynamic_cast<CDlgCreateMatchField*>(&d)) return FillFieldDialog(*f, c.typed);
        if (auto* n = dynamic_cast<CDlgCreateGroup_InputGroupNum*>(&d)) {
          n->OnInit();
          n->Control(CDlgCreateGroup_InputGroupNum::kIdName).combo.edit_text = c.typed;
          return n->OnOk() == 0;
        }
        ++wizards;
        return false;
      };
      w.menu_script = [&](const PopupMenu_Model&) { return c.command; };
      w.FieldMenu(false);

      ASSERT_EQ(box.asked().size(), 1u);
      EXPECT_EQ(box.asked()[0].kind, ScriptedPrompt::Asked::Message);
      EXPECT_EQ(box.asked()[0].text, c.refusal[stored]);
      EXPECT_TRUE(box.autosaved_while_open);
      EXPECT_EQ(wizards, 0);
      EXPECT_EQ(FieldNames(w), (std::vector<std::string>{"Open Pairs", "Teams"}));
      EXPECT_EQ(SectionNames(w, 0), (std::vector<std::string>{"A", "B"}));
      EXPECT_EQ(SectionNames(w, 1), (std::vector<std::string>{"T"}));
      EXPECT_FALSE(w.Match().Mutex().HeldByThisThread());
    }
  }
}

}  // namespace
