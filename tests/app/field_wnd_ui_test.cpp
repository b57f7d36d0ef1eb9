// The main match window offscreen: made by the desktop's first sizing with its timer and
// threads, shut down with the desktop, and grabbed in both languages with a match open
// (build folder "field_wnd_shots").
#include <gtest/gtest.h>

#include <QDir>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/desktop_wnd.h"
#include "app/field_wnd.h"
#include "core/cipher.h"
#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "model/match_file_io.h"
#include "model/td_log.h"
#include "model/td_log_file.h"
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

// A long director's log is read on a thread of its own while the window runs its events (a
// timer of the window's thread ticks during the read), and an entry a pad logs meanwhile follows
// the entries read, in the list and once in both files.
TEST_F(FieldWndTest, TheLogIsReadAsideWhileTheWindowRunsItsEvents) {
  const std::string path = WriteMatch("log_aside");
  constexpr int kEntries = 3000;
  {
    MatchFile_kk beside;
    {
      const MatchLock lock(beside);
      beside.Set_FilePath(lock, Utf8_ToWide(path));
    }
    Log_TD_list log;
    TimeValue start;
    Time_FromFields(start, 2026, 3, 28, 9, 0, 0);
    for (int i = 0; i < kEntries; ++i)
      log.Add(1, 10, 1 + i % 4, TDLog_ServerChange, std::to_string(1 + i % 16), "改为 N 3NT||Changed to N 3NT||<其它>",
              Time_AddSpan(start, i));
    ASSERT_EQ(SideFile_TDLog(beside, log, true), "");
  }
  DesktopWnd_kkSvr desktop(nullptr, &sound_);
  GiveInstalledAsks(desktop);  // the test stands in for start-up
  desktop.resize(900, 700);
  desktop.show();
  WndField_vx& field = desktop.FieldWnd();
  std::atomic<int> ticks{0};
  QTimer ticker;
  ticker.setInterval(0);
  QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
  ticker.start();
  std::thread::id read_on;
  int ticks_while_read = 0;
  TDLog_SetRepairStepHook([&](int step) {
    if (step != -1) return;
    read_on = std::this_thread::get_id();
    const int at = ticks.load();
    for (int wait = 0; wait < 1000 && ticks.load() < at + 3; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ticks_while_read = ticks.load() - at;
    // As the pads' thread logs a director's change at a pad.
    const MatchLock lock(field.Match());
    field.TDLog().Add(1, 10, 3, TDLog_PadDirectorChange, "5", "meanwhile", Time_Now());
  });
  const bool opened = field.OpenFileAt(path);
  TDLog_SetRepairStepHook(nullptr);
  ticker.stop();
  ASSERT_TRUE(opened);
  EXPECT_NE(read_on, std::this_thread::get_id());
  EXPECT_GE(ticks_while_read, 3);
  {
    const MatchLock lock(field.Match());
    const Log_TD_list::EntryList entries = field.TDLog().Entries_inOrder();
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(kEntries + 1));
    EXPECT_EQ(entries.front().Get_LogText(), "改为 N 3NT||Changed to N 3NT||<其它>");
    EXPECT_EQ(entries.back().Get_LogText(), "meanwhile");
  }
  for (const std::string& file : {SideFile_TDLogPath(path), TDLog_CopyPath(SideFile_TDLogPath(path))}) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kEntries + 1) << file;
    const std::size_t first = text.find("meanwhile");
    EXPECT_NE(first, std::string::npos) << file;
    EXPECT_EQ(text.find("meanwhile", first + 1), std::string::npos) << file;
  }
}

}  // namespace
