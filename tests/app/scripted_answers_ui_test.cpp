// Scripted answers pass the same check as the director's own boxes: a question moved under the
// match mutex is refused (its Cancel answer, reported) whether a test script or a real dialog
// would answer it, so it fails the tests instead of quietly doing nothing in the program.
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/contract_entry/input_contract_logic.h"
#include "app/contract_entry_wnd.h"
#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "app/model/desktop_services.h"
#include "core/match_types.h"
#include "core/owner_mutex.h"
#include "platform/file_chooser.h"
#include "dialogs/model/small_dialogs.h"
#include "platform/program_asks.h"
#include "recorded_violations.h"
#include "tests/app/contract_entry/entry_match.h"
#include "tests/app/menu_desktop_fixture.h"
#include "tests/support/as_typed.h"

namespace {

class ScriptedAnswersUiTest : public MenuDesktopUiTest {
 protected:
  ScriptedAnswersUiTest() : MenuDesktopUiTest("scripted_answers_shots") {}
};

std::string Refused(const std::string& call) {
  return "refused: " + call + " was asked for while this thread holds the match mutex";
}

}  // namespace

TEST_F(ScriptedAnswersUiTest, DesktopTextQuestionRefusesItsScriptUnderTheLock) {
  WndField_vx& w = OpenDesktop(1, "en");
  DesktopWnd_kkSvr& desktop = Desktop();
  int scripted = 0;
  desktop.text_dialog_script = [&](CDlgInputTextValue& dialog) {
    ++scripted;
    dialog.Set_Value("12");
    return true;
  };
  {
    RecordedViolations violations;
    {
      const MatchLock held(w.Match());
      EXPECT_EQ(AsTyped_Ask(desktop.Asker(), "Start table", "1"), std::nullopt);
    }
    EXPECT_EQ(violations.Taken(), std::vector<std::string>{Refused("dialog CDlgInputTextValue")});
  }
  EXPECT_EQ(scripted, 0);
  // With the mutex free the script answers.
  EXPECT_EQ(AsTyped_Ask(desktop.Asker(), "Start table", "1"), "12");
  EXPECT_EQ(scripted, 1);
  // The director reads the question above the box, with its hint, not only in the title bar.
  std::string shown;
  desktop.text_dialog_script = [&](CDlgInputTextValue& dialog) {
    dialog.OnInit();
    shown = dialog.Control(1040).text;
    return false;
  };
  EXPECT_EQ(AsTyped_Ask(desktop.Asker(), "Please enter the number[cn:请输入部分显示的列数]", "0", "0-100"),
            std::nullopt);
  EXPECT_EQ(shown, "Please enter the number[cn:请输入部分显示的列数]\n0-100");
  desktop.text_dialog_script = nullptr;
}

// The entry window's OK/Cancel and text scripts, its menu script and the file chooser's
// script: each refused under the lock with nothing asked of the script.
TEST(ScriptedAnswers, EntryWindowAndFileChooserScriptsRefuseUnderTheLock) {
  EnsureQtApplication();
  EntryMatch em(MatchType_Mitchell, 1);
  InputContract_Services services;
  services.match = &em.match;
  services.td_log = &em.log;
  services.language = [] { return 1; };
  Wnd_InputContract_kk entry(services);
  std::vector<std::string> questions;
  entry.question_script = [&](const std::string& question) {
    questions.push_back(question);
    return true;
  };
  entry.menu_script = [&](const PopupMenu_Model&, bool) { return InputContract_Menu_TestFill; };
  ScriptedFileChooser files;
  files.AnswerPath("/tmp/x.txt");
  RecordedViolations violations;
  {
    const std::lock_guard held(em.mutex);
    // The window menu's test fill asks first: refused, so nothing is filled either.
    entry.Logic().RunMenuCommand(InputContract_Menu_TestFill);
    entry.Logic().ShowMenu();
    EXPECT_EQ(FileChooser_Current().OpenPath("*.txt", "txt", ""), std::nullopt);
  }
  const std::vector<std::string> reported = violations.Taken();
  ASSERT_EQ(reported.size(), 3u);
  EXPECT_EQ(reported[0].rfind("refused: AskOkCancel(\"", 0), 0u) << reported[0];
  EXPECT_EQ(reported[1], Refused("menu"));
  EXPECT_EQ(reported[2], Refused("QtFileChooser::OpenPath"));
  EXPECT_TRUE(questions.empty());
  // The scripted path is still there for the next question, with the mutex free.
  EXPECT_EQ(FileChooser_Current().OpenPath("*.txt", "txt", ""), "/tmp/x.txt");
}
