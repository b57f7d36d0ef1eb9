// The main match window offscreen: made by the desktop's first sizing with its timer and
// threads, shut down with the desktop, and grabbed in both languages with a match open
// (build folder "field_wnd_shots").
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/core/match_window_texts.h"
#include "app/desktop_wnd.h"
#include "app/round_analysis_open.h"
#include "app/field_wnd.h"
#include "core/cipher.h"
#include "core/text_bilingual.h"
#include "core/time_value.h"
#include "devices/handler/td_log_updates.h"
#include "dialogs/model/small_dialogs.h"
#include "dialogs/setup_dialogs.h"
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
#include "tests/model/td_log_files.h"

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

// Runs the window's events until `done` holds (at most 30 s).
template <class Done>
bool ProcessUntil(Done done) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// A long director's log is read on a thread of its own while the match is in use: the opening
// returns while the read is held half-way, the window's events run (its timers, a click), the
// log view says the log is still read (both languages), and an entry a pad logs meanwhile is
// on disk at once, after every entry the files held; once read, it follows them in the list.
TEST_F(FieldWndTest, TheWindowAnswersWhileTheLogIsRead) {
  const std::string path = WriteMatch("log_aside");
  constexpr int kEntries = 3000;
  ASSERT_EQ(TDLogFiles_WriteLong(path, kEntries, 16), "");
  const auto count_lines = [&](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::count(text.begin(), text.end(), '\n');
  };
  DesktopWnd_kkSvr desktop(nullptr, &sound_);
  GiveInstalledAsks(desktop);  // the test stands in for start-up
  desktop.SetWindowPrompt(&prompt_);
  desktop.resize(900, 700);
  desktop.show();
  WndField_vx& field = desktop.FieldWnd();
  std::mutex gate_mutex;
  std::condition_variable gate;
  bool released = false;
  std::atomic<bool> held{false};
  std::thread::id read_on;
  TDLog_SetRepairStepHook([&](int step) {
    if (step != -2) return;
    read_on = std::this_thread::get_id();
    held.store(true);
    std::unique_lock<std::mutex> lock(gate_mutex);
    gate.wait_for(lock, std::chrono::seconds(60), [&] { return released; });
  });
  const auto release = [&] {
    std::lock_guard<std::mutex> lock(gate_mutex);
    released = true;
    gate.notify_all();
  };
  ASSERT_TRUE(field.OpenFileAt(path));
  EXPECT_TRUE(field.LogLoading());
  // The read reaches its hold on its own thread; a slow build has not got there when the
  // opening's short wait ends.
  EXPECT_TRUE(ProcessUntil([&] { return held.load(); }));
  int ticks = 0;
  QTimer ticker;
  ticker.setInterval(0);
  QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
  ticker.start();
  EXPECT_TRUE(ProcessUntil([&] { return ticks >= 3; }));
  ticker.stop();
  // A click on the tree is taken at once.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 60), QPointF(20, 60), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&field, &press);
  for (const int language : {Lang_Chinese, Lang_English}) {
    desktop.LogonParam().Set_Language(language);
    ASSERT_EQ(desktop.Language(), language);
    const std::size_t told = prompt_.asked().size();
    RoundAnalysis_OpenLogTD(desktop, 1, RSnum_kk::FromCode(10));
    ASSERT_EQ(prompt_.asked().size(), told + 1);
    EXPECT_EQ(prompt_.asked().back().text, Text_SelectLanguage(MatchWndText_LogLoading, language));
  }
  // As the pads' thread logs a director's change at a pad, then flushes with the mutex free.
  {
    const MatchLock lock(field.Match());
    WndField_TDLog_Add(&field.MatchRoot(), field.TDLog(), 1, 10, 3, TDLog_PadDirectorChange, "5", "meanwhile");
  }
  field.FlushTDLog();
  for (const std::string& file : {SideFile_TDLogPath(path), TDLog_CopyPath(SideFile_TDLogPath(path))})
    EXPECT_EQ(count_lines(file), kEntries + 1) << file;
  release();
  EXPECT_TRUE(ProcessUntil([&] { return !field.LogLoading(); }));
  TDLog_SetRepairStepHook(nullptr);
  EXPECT_NE(read_on, std::this_thread::get_id());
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

// The notices about a match close with it: one shown (the read-only notice is one) and one
// not shown yet; what comes after the close shows.
TEST_F(FieldWndTest, TheMatchsNoticesCloseWithIt) {
  const std::string path = WriteMatch("notices");
  DesktopWnd_kkSvr desktop(nullptr, &sound_);
  GiveInstalledAsks(desktop);  // the test stands in for start-up
  desktop.resize(900, 700);
  desktop.show();
  WndField_vx& field = desktop.FieldWnd();
  for (const bool shown : {true, false}) {
    ASSERT_TRUE(field.OpenFileAt(path));
    field.ShowNoticeWithVersion(Text_Fill(MatchWndText_OpenedReadOnly, Lang_English, {path}));
    if (shown) {
      desktop.ShowPendingNotices();
      ASSERT_TRUE(NoticeWindow_Prompt().isVisible());
    }
    field.CloseFile();
    desktop.ShowPendingNotices();
    EXPECT_FALSE(NoticeWindow_Prompt().isVisible()) << shown;
    EXPECT_EQ(CDlgPrompt_Instance().Control(CDlgPrompt::kIdText).text, "") << shown;
  }
  field.SetPendingNotice("after the close");
  desktop.ShowPendingNotices();
  EXPECT_TRUE(NoticeWindow_Prompt().isVisible());
  NoticeWindow_Prompt().hide();
}

// A damaged log's notice and a failure kept from the program's last end: what tells them again
// at the next opening (the repair's mark, the failure's file) stays until the notice window has
// shown them (the timer's tick after the one that showed it finds it on the screen). A later notice put in the place of one not shown yet, or its match closed first,
// leaves both, and the next opening tells them again; once shown, the next opening says nothing.
TEST_F(FieldWndTest, ARepairsNoticeIsToldAgainUntilTheWindowHasShownIt) {
  const std::string path = WriteMatch("repair_shown");
  const std::string log_path = SideFile_TDLogPath(path);
  ASSERT_EQ(TDLogFiles_WriteLong(path, 40, 16), "");
  {
    std::fstream log(log_path, std::ios::in | std::ios::out | std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    std::size_t at = 0;
    for (int line = 0; line < 3; ++line) at = text.find('\n', at) + 1;
    log.seekp(static_cast<std::streamoff>(at + 4));
    log.put(text[at + 4] == 'X' ? 'Y' : 'X');
  }
  TDLog_KeepUntold(log_path, Text_Bilingual("磁盘已满", "the disk was full"));
  const std::string mark = log_path + kTDLog_RepairMarkSuffix;
  const std::string untold = log_path + kTDLog_UntoldSuffix;
  const auto kept = [&] { return std::filesystem::exists(mark) && std::filesystem::exists(untold); };
  const auto gone = [&] { return !std::filesystem::exists(mark) && !std::filesystem::exists(untold); };
  const auto shown = [] {
    return NoticeWindow_Prompt().isVisible() ? CDlgPrompt_Instance().Control(CDlgPrompt::kIdText).text : std::string();
  };
  DesktopWnd_kkSvr desktop(nullptr, &sound_);
  GiveInstalledAsks(desktop);  // the test stands in for start-up
  desktop.LogonParam().Set_Language(Lang_English);
  desktop.resize(900, 700);
  desktop.show();
  WndField_vx& field = desktop.FieldWnd();
  const auto open = [&] {
    ASSERT_TRUE(field.OpenFileAt(path));
    field.WaitLogRead();
  };

  open();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(kept()) << "handed on, not shown yet";
  field.SetPendingNotice("a later notice");
  desktop.ShowPendingNotices();
  EXPECT_EQ(shown(), "a later notice");
  EXPECT_TRUE(kept()) << "replaced before it was shown";
  field.CloseFile();

  open();
  if (HasFatalFailure()) return;
  field.CloseFile();
  desktop.ShowPendingNotices();
  EXPECT_EQ(shown(), "");
  EXPECT_TRUE(kept()) << "dropped with its match";

  open();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(kept());
  desktop.ShowPendingNotices();
  EXPECT_NE(shown().find("The director's log or its copy was damaged"), std::string::npos) << shown();
  EXPECT_NE(shown().find("the disk was full"), std::string::npos) << shown();
  // The tick after, its window on the screen.
  QCoreApplication::processEvents();
  desktop.ShowPendingNotices();
  EXPECT_TRUE(gone()) << "shown";
  field.CloseFile();

  open();
  if (HasFatalFailure()) return;
  desktop.ShowPendingNotices();
  EXPECT_EQ(shown(), "");
  field.CloseFile();
}

}  // namespace
