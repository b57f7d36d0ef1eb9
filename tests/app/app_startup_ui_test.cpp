#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/app_startup.h"
#include "app/app_texts.h"
#include "app/desktop_wnd.h"
#include "app/core/field_menus.h"
#include "app/field_wnd.h"
#include "app/main_frame.h"
#include "core/cipher.h"
#include "core/owner_mutex.h"
#include "core/text_bilingual.h"
#include "model/bid_use_time.h"
#include "model/match_file_io.h"
#include "model/match_root.h"
#include "model/td_log.h"
#include "platform/program_asks.h"
#include "model/td_log_file.h"
#include "model/field.h"
#include "model/section.h"
#include "model/session.h"
#include "model/table.h"
#include "core/match_types.h"
#include "devices/device_server.h"
#include "devices/handler/device_handler.h"
#include "devices/handler/device_server_menu.h"
#include "devices/handler/pad_single.h"
#include "dialogs/model/device_dialogs.h"
#include "tests/devices/handler/handler_match.h"
#include "tests/devices/handler/pad_burst.h"
#include "tests/devices/pad_simulator.h"
#include "platform/prompt.h"
#include "platform/qt/qt_prompt.h"
#include "platform/single_instance.h"
#include "platform/terminate_signal.h"
#include "qt_test_app.h"

extern char** environ;

namespace {

// Started again by StartHolder, this program only stands in for a running server: it takes
// the lock as the server does, says so on standard output and stays until it is killed.
[[maybe_unused]] const bool lock_holder_mode = [] {
  if (std::getenv("BRIDGE_TEST_LOCK_HOLDER") == nullptr) return false;
  SingleInstanceLock lock;
  const bool held = lock.Acquire(SingleInstance_FlagName) == SingleInstanceLock::Result::Acquired;
  std::printf("%s\n", held ? "lock-held" : "lock-busy");
  std::fflush(stdout);
  for (;;) pause();
}();

void RestoreEnv(const char* var, const std::optional<std::string>& value) {
  if (value) setenv(var, value->c_str(), 1); else unsetenv(var);
}

std::optional<std::string> SavedEnv(const char* var) {
  const char* value = std::getenv(var);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

class StartUpTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    char tmpl[] = "/tmp/app_startup_testXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    folder_ = tmpl;
    for (const char* var : kVars) saved_.push_back(SavedEnv(var));
    setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
    SetLocale("en_US.UTF-8");
  }
  void TearDown() override {
    StopHolder();
    for (size_t i = 0; i < std::size(kVars); ++i) RestoreEnv(kVars[i], saved_[i]);
    std::filesystem::remove_all(folder_);
  }

  static void SetLocale(const char* name) {
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", name, 1);
  }

  // Starts this test program again as a child that holds the lock; true once it holds it.
  bool StartHolder() {
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe");
    char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
    setenv("BRIDGE_TEST_LOCK_HOLDER", "1", 1);
    const int rc = posix_spawn(&holder_, exe.c_str(), &actions, nullptr, argv, environ);
    unsetenv("BRIDGE_TEST_LOCK_HOLDER");
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
      holder_ = 0;
      close(out[0]);
      return false;
    }
    // Read until the child reports; bounded, and EOF if the child dies first.
    std::string seen;
    char buffer[256];
    pollfd pfd{out[0], POLLIN, 0};
    while (seen.find('\n') == std::string::npos) {
      if (poll(&pfd, 1, 30000) <= 0) break;
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      seen.append(buffer, n);
    }
    close(out[0]);
    return seen == "lock-held\n";
  }

  void StopHolder() {
    if (holder_ <= 0) return;
    kill(holder_, SIGKILL);
    waitpid(holder_, nullptr, 0);
    holder_ = 0;
  }

  static constexpr const char* kVars[] = {"XDG_RUNTIME_DIR", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::string folder_;
  std::vector<std::optional<std::string>> saved_;
  pid_t holder_ = 0;
};

TEST_F(StartUpTest, FirstStartAsksNothingAndShowsTheFrameMaximised) {
  ScriptedPrompt prompt;
  CvxBridgeServerApp app;
  ASSERT_TRUE(app.InitInstance());
  EXPECT_TRUE(prompt.asked().empty());
  CMainFrame* frame = app.MainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_TRUE(frame->windowState() & Qt::WindowMaximized);
  EXPECT_EQ(frame->menuWidget(), nullptr);
  ASSERT_NE(frame->Desktop(), nullptr);
  EXPECT_EQ(frame->Desktop()->objectName(), "59648");
  EXPECT_EQ(frame->windowTitle().toStdString(), MainFrame_CaptionText(1));
}

TEST_F(StartUpTest, SecondStartAsksInTheLocaleLanguageAndCancelEndsIt) {
  struct Case { const char* locale; const char* question; };
  const Case cases[] = {
      {"zh_CN.UTF-8", "vxBridge算分服务器已经运行.\n再运行的这个不能通过wifi设备录分。\n\n还要再运行一个么?"},
      {"en_US.UTF-8",
       "The scoring server is already running; this copy cannot take scores from the wireless devices.\n\n"
       "Do you want to run another one?"},
      {"C",
       "The scoring server is already running; this copy cannot take scores from the wireless devices.\n\n"
       "Do you want to run another one?"},
  };
  SingleInstanceLock first;
  ASSERT_EQ(first.Acquire(SingleInstance_FlagName), SingleInstanceLock::Result::Acquired);
  for (const auto& c : cases) {
    SetLocale(c.locale);
    ScriptedPrompt prompt;
    prompt.Answer(false);
    CvxBridgeServerApp second;
    EXPECT_FALSE(second.InitInstance()) << c.locale;
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].kind, ScriptedPrompt::Asked::OkCancel);
    EXPECT_EQ(prompt.asked()[0].text, c.question);
    EXPECT_EQ(second.MainFrame(), nullptr);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
  }
}

// The question comes before the frame installs Qt's catalogue; its buttons still speak the
// question's language.
TEST_F(StartUpTest, SecondStartQuestionHasButtonsInTheLocaleLanguage) {
  struct Case { const char* locale; const char* ok; const char* cancel; };
  const Case cases[] = {{"zh_CN.UTF-8", "确定", "取消"}, {"en_US.UTF-8", "OK", "Cancel"}};
  SingleInstanceLock first;
  ASSERT_EQ(first.Acquire(SingleInstance_FlagName), SingleInstanceLock::Result::Acquired);
  QtPrompt qt_prompt;
  Prompt* previous = Prompt_Install(&qt_prompt);
  for (const auto& c : cases) {
    SetLocale(c.locale);
    QString ok, cancel;
    QTimer::singleShot(0, [&ok, &cancel] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box == nullptr || !box->isVisible()) continue;
        ok = box->button(QMessageBox::Ok)->text();
        cancel = box->button(QMessageBox::Cancel)->text();
        box->button(QMessageBox::Cancel)->click();
        return;
      }
      ADD_FAILURE() << "no question open";
    });
    CvxBridgeServerApp second;
    EXPECT_FALSE(second.InitInstance()) << c.locale;
    // Qt may add an accelerator ("确定(&O)"); the words are what the director reads.
    EXPECT_TRUE(ok.remove('&').startsWith(QString::fromUtf8(c.ok))) << ok.toStdString();
    EXPECT_TRUE(cancel.remove('&').startsWith(QString::fromUtf8(c.cancel))) << cancel.toStdString();
  }
  Prompt_Install(previous);
}

TEST_F(StartUpTest, OkRunsASecondInstanceBesideTheFirst) {
  SingleInstanceLock first;
  ASSERT_EQ(first.Acquire(SingleInstance_FlagName), SingleInstanceLock::Result::Acquired);
  ScriptedPrompt prompt;
  prompt.Answer(true);
  CvxBridgeServerApp second;
  EXPECT_TRUE(second.InitInstance());
  EXPECT_EQ(prompt.asked().size(), 1u);
  ASSERT_NE(second.MainFrame(), nullptr);
  EXPECT_TRUE(second.MainFrame()->isVisible());
}

TEST_F(StartUpTest, AfterTheRunningInstanceIsKilledTheNextStartAsksNothing) {
  ASSERT_TRUE(StartHolder());
  {
    ScriptedPrompt prompt;  // answers Cancel
    CvxBridgeServerApp second;
    EXPECT_FALSE(second.InitInstance());
    EXPECT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(second.MainFrame(), nullptr);
  }
  StopHolder();
  ScriptedPrompt prompt;
  CvxBridgeServerApp next;
  EXPECT_TRUE(next.InitInstance());
  EXPECT_TRUE(prompt.asked().empty());
  ASSERT_NE(next.MainFrame(), nullptr);
  EXPECT_TRUE(next.MainFrame()->isVisible());
}

// SIGTERM ends the event loop like a quit, so the frame, the desktop and the main match
// window are destroyed in order afterwards (the window's shutdown saves the match).
TEST_F(StartUpTest, SigtermEndsTheEventLoop) {
  CvxBridgeServerApp app;
  ASSERT_TRUE(app.InitInstance());
  bool fallback = false;
  QTimer::singleShot(0, [] { ::kill(::getpid(), SIGTERM); });
  // Its context ends with this scope: a fallback left pending would fire into a later test.
  QObject fallback_scope;
  QTimer::singleShot(20000, &fallback_scope, [&] {
    fallback = true;
    QCoreApplication::exit(7);
  });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(fallback);
  EXPECT_TRUE(Terminate_Requested());
}

// SIGTERM while a modal message box is open (its own event loop running): the box closes,
// the event loop ends, and the window's shutdown saves the match before the program ends.
TEST_F(StartUpTest, SigtermWithAMessageBoxOpenSavesAndEnds) {
  const std::string path = folder_ + "/sigterm.dbx";
  {
    MatchFile_kk match;
    match.Set_MatchName(MatchLock(match), "Before");
    match.Set_FilePath(MatchLock(match), Utf8_ToWide(path));
    std::string text;
    ASSERT_TRUE(match.SaveText(MatchLock(match), text));
    ASSERT_TRUE(StoredText_Saved(File_WriteStoredText(path, text)));
  }
  bool box_returned = false;
  bool fallback = false;
  {
    CvxBridgeServerApp app;
    ASSERT_TRUE(app.InitInstance());
    WndField_vx& w = app.MainFrame()->DesktopWindow()->FieldWnd();
    ASSERT_TRUE(w.OpenFileAt(path));
    w.WaitLogRead();  // the log read aside is in place
    {
      const MatchLock lock(w.Match());
      w.MatchRoot().Set_MatchName(lock, "Changed with the box open");
    }
    QTimer::singleShot(0, [&] {
      QTimer::singleShot(50, [] { ::kill(::getpid(), SIGTERM); });  // runs inside the box's loop
      QtPrompt().ShowMessage("SIGTERM comes while this box is open");
      box_returned = true;
    });
    // Its context ends with this scope: a fallback left pending would fire into a later test.
    QObject fallback_scope;
    QTimer::singleShot(20000, &fallback_scope, [&] {
      fallback = true;
      QCoreApplication::exit(7);
    });
    EXPECT_EQ(QApplication::exec(), 0);
  }
  EXPECT_TRUE(box_returned);
  EXPECT_FALSE(fallback);
  MatchFile_kk saved;
  BidUseTime_list bid_times;
  Log_TD_list td_log;
  std::string refusal;
  ASSERT_TRUE(MatchFile_Open(saved, path, bid_times, td_log, refusal)) << refusal;
  EXPECT_EQ(saved.Get_MatchName(), "Changed with the box open");
}

// The match at `path` opened in the running program's main match window, and the device
// server started from the window's menu on 127.0.0.1 (any free port, access code "Abcd"); null
// when either failed.
WndField_vx* OpenInWindowWithPadServer(WndField_vx& w, const std::string& path) {
  if (!w.OpenFileAt(path)) return nullptr;
  w.WaitLogRead();  // the log read aside is in place
  w.prepare_device_menu = [](WndField_DeviceServerMenu& menu) {
    menu.address = "127.0.0.1";
    menu.port = 0;
  };
  w.dialog_script = [](DialogModel& d) {
    auto* net = dynamic_cast<CDlgTCP_NetSetting*>(&d);
    if (net == nullptr) return false;
    net->OnInit();
    net->Control(CDlgTCP_NetSetting::kIdCode).text = "Abcd";
    net->Control(CDlgTCP_NetSetting::kIdPrintCode).text = "Kiosk1";
    return net->OnOk() == 0;
  };
  w.menu_script = [](const PopupMenu_Model&) { return static_cast<int>(WndField_DeviceServerMenu::kIdStart); };
  w.DeviceServerMenu();
  return w.DeviceServerRunning() ? &w : nullptr;
}

// The program started, with the match at `path` open and the device server running.
WndField_vx* OpenWithPadServer(CvxBridgeServerApp& app, const std::string& path) {
  if (!app.InitInstance()) return nullptr;
  return OpenInWindowWithPadServer(app.MainFrame()->DesktopWindow()->FieldWnd(), path);
}

// A pair Swiss of three tables on boards 1~2 with table 3's players named, saved at `path`.
void WritePadMatch(const std::string& path) {
  MatchFile_kk match;
  FieldOne_kk* field = AddTestField(match, MatchType_PairSwiss);
  GroupOne_kk* group = AddTestSection(*field, 1, "A", 3);
  const MatchLock held(match);
  TableOne_kk* table = group->LastSession()->GetTable(3);
  const char* names[4] = {"Ann", "Bob", "Cid", "Dee"};
  for (int i = 0; i < 4; ++i) table->Set_PlayerName(held, i, names[i]);
  match.Set_FilePath(held, Utf8_ToWide(path));
  std::string text;
  ASSERT_TRUE(match.SaveText(held, text));
  ASSERT_TRUE(StoredText_Saved(File_WriteStoredText(path, text)));
}

// Board 1 of table 3 entered at the pad as 1NT by North with `tricks` (0 made).
int PadInput(PadSimulator& pad, int tricks) {
  CommMsg_base m = pad.Request(141);
  Json::Value record(Json::objectValue);
  record["3"] = 1;
  record["11"] = 36;  // 1NT
  record["13"] = 0;
  record["16"] = tricks;
  Json_SetMember(m, "85", record);
  return pad.Ask(m).MsgID();
}

// The players' changes at a table beyond the minute's bound are counted for one entry of the
// director's log; a SIGTERM within that minute ends the program, and the entry is in the log
// on disk all the same.
TEST_F(StartUpTest, SigtermKeepsTheCountOfPadChangesOverTheBound) {
  const std::string path = folder_ + "/bound.dbx";
  WritePadMatch(path);
  bool fallback = false;
  {
    CvxBridgeServerApp app;
    WndField_vx* w = OpenWithPadServer(app, path);
    ASSERT_NE(w, nullptr);
    PadSimulator pad(w->DeviceHandler().DeviceServer()->Port(), 3, "Abcd");
    ASSERT_EQ(PadInput(pad, 0), 111);  // complete: no change yet
    // Twelve changes within the minute: ten logged one by one, two counted.
    for (int i = 0; i < kPadChanges_PerMinute + 2; ++i) ASSERT_EQ(PadInput(pad, i % 2 == 0 ? 1 : 0), 111) << i;
    QTimer::singleShot(0, [] { ::kill(::getpid(), SIGTERM); });
    // Its context ends with this scope: a fallback left pending would fire into a later test.
    QObject fallback_scope;
    QTimer::singleShot(20000, &fallback_scope, [&] {
      fallback = true;
      QCoreApplication::exit(7);
    });
    EXPECT_EQ(QApplication::exec(), 0);
  }
  EXPECT_FALSE(fallback);
  const TDLog_FileRead file = TDLog_ReadFile(path + ".TD_log1");
  EXPECT_EQ(file.status, TDLog_FileRead::Status::Ok);
  // Read as an opening reads it: the count's last line stands.
  Log_TD_list read;
  read.Load(file.entries);
  const auto entries = read.Entries_inOrder();
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(kPadChanges_PerMinute + 1));
  EXPECT_EQ(entries.back().Text(Lang_English), "2 more pad changes not logged one by one");
  EXPECT_EQ(entries.back().Text(Lang_Chinese), "平板另有2次修改未逐条记录");
  EXPECT_EQ(TDLog_ReadFile(path + ".TD_log1_back").entries.size(), file.entries.size());
}

// Each match keeps its own count of the players' changes at a table. The first match is
// closed (File, Close) within the minute of its changes: the count of those beyond the bound
// goes into its own log. The next match, opened in the same program, logs its first changes at
// the same table one by one, as a match of its own.
TEST_F(StartUpTest, EachMatchKeepsItsOwnCountOfPadChanges) {
  const std::string first = folder_ + "/first.dbx";
  const std::string second = folder_ + "/second.dbx";
  WritePadMatch(first);
  WritePadMatch(second);
  {
    CvxBridgeServerApp app;
    WndField_vx* w = OpenWithPadServer(app, first);
    ASSERT_NE(w, nullptr);
    {
      PadSimulator pad(w->DeviceHandler().DeviceServer()->Port(), 3, "Abcd");
      ASSERT_EQ(PadInput(pad, 0), 111);
      // Ten logged one by one, three counted.
      for (int i = 0; i < kPadChanges_PerMinute + 3; ++i) ASSERT_EQ(PadInput(pad, i % 2 == 0 ? 1 : 0), 111) << i;
    }
    auto close_file = [w] {
      w->menu_script = [](const PopupMenu_Model&) { return static_cast<int>(WndField_DeviceServerMenu::kIdStop); };
      w->DeviceServerMenu();
      ASSERT_FALSE(w->DeviceServerRunning());
      w->RunFileCommand(FileMenu_Close);
      ASSERT_FALSE(w->FileOpen());
    };
    close_file();
    ASSERT_EQ(OpenInWindowWithPadServer(*w, second), w);
    {
      PadSimulator pad(w->DeviceHandler().DeviceServer()->Port(), 3, "Abcd");
      ASSERT_EQ(PadInput(pad, 0), 111);
      for (int i = 0; i < kPadChanges_PerMinute; ++i) ASSERT_EQ(PadInput(pad, i % 2 == 0 ? 1 : 0), 111) << i;
    }
    close_file();
  }
  Log_TD_list first_read;
  first_read.Load(TDLog_ReadFile(first + ".TD_log1").entries);
  const auto first_log = first_read.Entries_inOrder();
  ASSERT_EQ(first_log.size(), static_cast<std::size_t>(kPadChanges_PerMinute + 1));
  EXPECT_EQ(first_log.back().Text(Lang_English), "3 more pad changes not logged one by one");
  const TDLog_FileRead second_log = TDLog_ReadFile(second + ".TD_log1");
  ASSERT_EQ(second_log.entries.size(), static_cast<std::size_t>(kPadChanges_PerMinute));
  for (const auto& e : second_log.entries) {
    EXPECT_EQ(e.Get_LogKind(), TDLog_PadChange);
    EXPECT_NE(e.Text(Lang_English).find("Changed at a pad: "), std::string::npos) << e.Text(Lang_English);
  }
}

// Sixty pads send their results at once and a SIGTERM follows at once, while they are being
// stored and saved. The program ends all the same, and every pad hears from it in order: its
// result acknowledged, or the server closing without taking it, never a reset that may lose
// what was sent before it. The match file holds a pad's result exactly when the pad was told
// it is stored.
TEST_F(StartUpTest, SigtermInABurstAnswersEveryPad) {
  constexpr int kPads = 60;
  const std::string path = folder_ + "/burst.dbx";
  PadBurst::WriteMatch(path, kPads);
  if (HasFatalFailure()) return;
  PadBurst burst;
  bool fallback = false;
  {
    CvxBridgeServerApp app;
    WndField_vx* w = OpenWithPadServer(app, path);
    ASSERT_NE(w, nullptr);
    burst.Send(w->DeviceHandler().DeviceServer()->Port(), kPads, "Abcd");
    if (HasFatalFailure()) return;
    burst.Listen();
    ::kill(::getpid(), SIGTERM);
    // Its context ends with this scope: a fallback left pending would fire into a later test.
    QObject fallback_scope;
    QTimer::singleShot(30000, &fallback_scope, [&] {
      fallback = true;
      QCoreApplication::exit(7);
    });
    EXPECT_EQ(QApplication::exec(), 0);
  }
  burst.Join();
  EXPECT_FALSE(fallback);
  (void)burst.ExpectFileAgrees(path);
}

}  // namespace
