// The main match window offscreen: made by the desktop's first sizing with its timer and
// threads, shut down with the desktop, and grabbed in both languages with a match open
// (build folder "field_wnd_shots").
#include <gtest/gtest.h>

#include <QDir>
#include <filesystem>
#include <fstream>

#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "core/cipher.h"
#include "core/text_bilingual.h"
#include "platform/prompt.h"
#include "qt_test_app.h"
#include "tests/app/app_ui_support.h"
#include "tests/app/model/counting_sound.h"
#include "tests/model/match_fixture.h"
#include "tests/support/test_root.h"
#include "tests/ui_kit/installed_asks.h"

namespace {

std::string WriteMatch(const std::string& name) {
  return AppUi_SaveMatch(*MatchFixture_Build(), TestFolder("field_wnd_" + name) + name + ".dbx");
}

class FieldWndTest : public testing::Test {
 protected:
  void SetUp() override { EnsureQtApplication(); }
  void TearDown() override { std::filesystem::remove(CLogonParam_save::FilePath()); }
  CountingSound sound_;
  ScriptedPrompt prompt_;
};

TEST_F(FieldWndTest, FirstSizingCreatesTheWindowWithTimerAndThreads) {
  MatchWindow_Settings settings;
  settings.autosave_period = std::chrono::milliseconds(20);
  std::string path = WriteMatch("threads");
  {
    DesktopWnd_kkSvr desktop(nullptr, &sound_, settings);
    GiveInstalledAsks(desktop);  // the test stands in for start-up
    EXPECT_FALSE(desktop.FieldWndExists());
    desktop.resize(900, 700);
    desktop.show();
    ASSERT_TRUE(desktop.FieldWndExists());
    WndField_vx& field = desktop.FieldWnd();
    EXPECT_EQ(field.objectName(), "15678");
    EXPECT_EQ(field.RootDesktop(), &desktop);
    EXPECT_TRUE(field.Timer().isActive());
    EXPECT_EQ(field.Timer().interval(), 1000);
    EXPECT_EQ(field.LiveThreads(), 4);  // solver, autosave, real-time publishing, backup sender
    ASSERT_TRUE(field.OpenFileAt(path));
    EXPECT_EQ(Wide_ToUtf8(desktop.StatusLine().GetStatusText()), "Open file: " + path);
    {
      const MatchLock lock(field.Match());
      field.MatchRoot().Set_MatchName(lock, "from the window");
    }
  }
  // The desktop went: the window shut down, saved and closed its match.
  DesktopWnd_kkSvr reader(nullptr, &sound_);
  GiveInstalledAsks(reader);  // the test stands in for start-up
  reader.resize(900, 700);
  ASSERT_TRUE(reader.FieldWnd().OpenFileAt(path));
  EXPECT_EQ(reader.FieldWnd().DisplayName(), "from the window");
}

TEST_F(FieldWndTest, GrabsInBothLanguages) {
  QDir().mkpath("field_wnd_shots");
  for (const int stored : {0, 1}) {
    AppUi_WriteLanguage(stored);
    const std::string path = WriteMatch(stored == 0 ? "决赛" : "final");
    DesktopWnd_kkSvr desktop(nullptr, &sound_);
    GiveInstalledAsks(desktop);  // the test stands in for start-up
    desktop.resize(1000, 700);
    desktop.show();
    WndField_vx& field = desktop.FieldWnd();
    const std::string empty = stored == 0 ? "field_wnd_zh_empty.png" : "field_wnd_en_empty.png";
    field.CloseFile();
    EXPECT_TRUE(field.grab().save(QString::fromStdString("field_wnd_shots/" + empty)));
    ASSERT_TRUE(field.OpenFileAt(path));
    const std::string open = stored == 0 ? "field_wnd_zh_open.png" : "field_wnd_en_open.png";
    EXPECT_TRUE(field.grab().save(QString::fromStdString("field_wnd_shots/" + open)));
  }
}

}  // namespace
