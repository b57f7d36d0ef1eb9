// The threads of the main match window: shutdown order, SIGTERM, saves killed half way, one
// writer per match file across processes, and the timer's work.
#include <gtest/gtest.h>

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <random>

#include "app/core/autosave.h"
#include "app/core/match_file_lock.h"
#include "app/core/match_window_texts.h"
#include "core/text_file.h"
#include "model/match_file_io.h"
#include "platform/prompt.h"
#include "platform/terminate_signal.h"
#include "tests/app/core/core_fixture.h"
#include "tests/model/td_log_files.h"
#include "tests/support/test_root.h"

namespace {

// Waits up to `ms` for a byte on the pipe; true when one came.
bool ReadByte(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, ms) <= 0) return false;
  char byte = 0;
  return ::read(fd, &byte, 1) == 1;
}

void WriteByte(int fd) {
  const char byte = 1;
  if (::write(fd, &byte, 1) != 1) _exit(3);
}

// The child's exit code, or -signal when a signal ended it.
int WaitChild(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1000;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

std::string OpenedName(const std::string& path) {
  TestCore reader;
  if (!reader.OpenFileAt(path)) return "<refused>";
  return reader.DisplayName();
}

// The match name in a file, read as the model reads a match file, without opening it in a
// window (so without its writer lock).
std::string NameInFile(const std::string& path) {
  MatchFile_kk match;
  BidUseTime_list bid_times;
  Log_TD_list td_log;
  std::string refusal;
  if (!MatchFile_Open(match, path, bid_times, td_log, refusal)) return "<refused>";
  std::lock_guard<OwnerMutex> lock(match.Mutex());
  return MatchFile_DisplayName(match);
}

TEST(MatchWindowShutdown, AnEditJustBeforeTheEndIsSavedAndNoThreadOutlivesTheWindow) {
  ScriptedPrompt prompt;
  const std::string dir = TestFolder("shutdown");
  const std::string path = dir + "final.dbx";
  WriteFixtureMatch(path, "before");
  std::atomic<bool> publisher_saw_stop{false};
  {
    MatchWindow_Settings settings = FakeClockSettings(true);
    settings.autosave_period = std::chrono::milliseconds(10000);  // as in the program
    TestCore core(settings);
    core.SetPublisher([&](MatchWindowCore& c) {
      while (!c.WaitStop(std::chrono::hours(1))) {
      }
      publisher_saw_stop = true;
    });
    ASSERT_TRUE(core.OpenFileAt(path));
    core.StartThreads();
    EXPECT_EQ(core.LiveThreads(), 5);  // solver, autosave, publisher, real-time, backup sender
    {
      const MatchLock lock(core.Match());
      core.MatchRoot().Set_MatchName(lock, "edited");  // long before the next autosave
    }
    core.Shutdown();
    EXPECT_TRUE(core.IsShutDown());
    EXPECT_EQ(core.LiveThreads(), 0);
    EXPECT_TRUE(core.StopFlag().load());
    EXPECT_TRUE(publisher_saw_stop.load());
    EXPECT_TRUE(core.MatchPath().empty());
    EXPECT_EQ(Wide_ToUtf8(core.GetStatusText()), "Close file. (V7.26.79)");
    EXPECT_FALSE(std::filesystem::exists(MatchFile_LockPath(path)));
  }
  EXPECT_EQ(OpenedName(path), "edited");
}

TEST(MatchWindowShutdown, AutosaveThreadSavesOnItsOwn) {
  ScriptedPrompt prompt;
  const std::string dir = TestFolder("autosave_thread");
  const std::string path = dir + "final.dbx";
  WriteFixtureMatch(path, "first");
  TestCore core(FakeClockSettings(false));
  ASSERT_TRUE(core.OpenFileAt(path));
  core.StartThreads();
  {
    const MatchLock lock(core.Match());
    core.MatchRoot().Set_MatchName(lock, "second");
  }
  const int seen = core.AutoSaveCount();
  ASSERT_TRUE(core.WaitAutoSaveCount(seen + 2, std::chrono::seconds(20)));
  // Read as a file, not opened: a second window may not open a copy the first one writes.
  EXPECT_EQ(NameInFile(dir + "final_back.dbx"), "second");
  core.Shutdown();
  EXPECT_EQ(core.LiveThreads(), 0);
}

TEST(MatchWindowShutdown, SigtermTakesTheSameRoad) {
  const std::string dir = TestFolder("sigterm");
  const std::string path = dir + "final.dbx";
  WriteFixtureMatch(path, "before");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int terminate_fd = Terminate_InstallHandler();
    if (terminate_fd < 0) _exit(2);
    ScriptedPrompt prompt;
    MatchWindow_Settings settings = FakeClockSettings(true);
    settings.autosave_period = std::chrono::milliseconds(10000);
    TestCore core(settings);
    if (!core.OpenFileAt(path)) _exit(4);
    core.StartThreads();
    {
      const MatchLock lock(core.Match());
      core.MatchRoot().Set_MatchName(lock, "edited");
    }
    WriteByte(ready[1]);
    pollfd p{terminate_fd, POLLIN, 0};
    int ready_count;
    do {
      ready_count = ::poll(&p, 1, 20000);  // the signal itself interrupts the first wait
    } while (ready_count < 0 && errno == EINTR);
    if (ready_count != 1 || !Terminate_Drain(terminate_fd) || !Terminate_Requested()) _exit(5);
    core.Shutdown();
    _exit(core.LiveThreads() == 0 ? 0 : 6);
  }
  ::close(ready[1]);
  ASSERT_TRUE(ReadByte(ready[0], 20000));
  ::close(ready[0]);
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  EXPECT_EQ(WaitChild(pid), 0);
  EXPECT_EQ(OpenedName(path), "edited");
}

TEST(MatchWindowAutosave, KilledInTheMiddleOfSavingTheFileAlwaysOpens) {
  const std::string dir = TestFolder("kill_loop");
  const std::string path = dir + "final.dbx";
  WriteFixtureMatch(path, "kill");
  std::mt19937 random(12345);
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ScriptedPrompt prompt;
      TestCore core;
      if (!core.OpenFileAt(path)) _exit(4);
      for (int i = 0;; ++i) {
        {
          const MatchLock lock(core.Match());
          core.MatchRoot().Set_MatchName(lock, "kill " + std::to_string(i));
        }
        core.AutoSaveOnce();
        if (i == 0) WriteByte(ready[1]);
      }
    }
    ::close(ready[1]);
    ASSERT_TRUE(ReadByte(ready[0], 20000)) << round;
    ::close(ready[0]);
    // A random moment within the next few saves.
    ::usleep(std::uniform_int_distribution<int>(0, 8000)(random));
    ::kill(pid, SIGKILL);
    ASSERT_EQ(WaitChild(pid), -SIGKILL);
    ScriptedPrompt prompt;
    EXPECT_EQ(OpenedName(path).rfind("kill", 0), 0u) << "round " << round;
    EXPECT_EQ(OpenedName(dir + "final_back.dbx").rfind("kill", 0), 0u) << "round " << round;
  }
}

TEST(MatchFileLock, OneWriterAcrossProcessesUntilCloseOrExit) {
  ScriptedPrompt prompt;
  const LockTakenAtFixed taken_at;
  const std::string dir = std::filesystem::canonical(TestFolder("lock")).string() + "/";
  const std::string path = dir + "final.dbx";
  WriteFixtureMatch(path, "locked");
  TestCore owner;
  ASSERT_TRUE(owner.OpenFileAt(path));
  owner.AutoSaveOnce();
  const std::string image = Bytes(path);
  const std::string rolling = Backup_RollingCopyName(path);

  // Another program, asked to open the match or one of its copies: refused with the holder
  // named, and it writes nothing. Exit 10: refused so; 0: opened.
  auto other_program_opens = [&](const std::string& file, int holder) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ScriptedPrompt child_prompt;
      TestCore other;
      if (other.OpenFileAt(file)) {
        other.AutoSaveOnce();
        _exit(0);
      }
      other.AutoSaveOnce();
      const bool refused_in_use =
          !child_prompt.asked().empty() && child_prompt.asked().back().text == InUseEnglish(path, holder);
      _exit(refused_in_use ? 10 : 11);
    }
    return WaitChild(pid);
  };
  for (const std::string& file : {path, dir + "final_back.dbx", rolling}) {
    EXPECT_EQ(other_program_opens(file, ::getpid()), 10) << file;
    EXPECT_EQ(Bytes(file), image) << file;
  }

  owner.CloseFile();
  EXPECT_EQ(other_program_opens(path, 0), 0);  // the lock ended with the close

  // A program that dies holding the lock (kill -9) frees it.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    MatchFile_Lock lock;
    if (!lock.Acquire(path).empty()) _exit(4);
    WriteByte(ready[1]);
    ::pause();
    _exit(0);
  }
  ::close(ready[1]);
  ASSERT_TRUE(ReadByte(ready[0], 20000));
  ::close(ready[0]);
  EXPECT_EQ(other_program_opens(path, pid), 10);
  EXPECT_EQ(other_program_opens(dir + "final_back.dbx", pid), 10);
  ::kill(pid, SIGKILL);
  EXPECT_EQ(WaitChild(pid), -SIGKILL);
  EXPECT_TRUE(owner.OpenFileAt(path));
}

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TestFolder("timer");
    path_ = dir_ + "final.v2.dbx";
    WriteFixtureMatch(path_);
    FakeNow() = start_;
  }
  ScriptedPrompt prompt_;
  std::string dir_;
  std::string path_;
  const TimeValue start_ = LocalTime(2026, 1, 31, 9, 0, 0);
};

TEST_F(TimerTest, PendingSheetAloneInItsTickThenTheBackupDialog) {
  TestCore core;
  ASSERT_TRUE(core.OpenFileAt(path_));
  core.SetPendingSheet("1", 2);
  core.SetBackupFileList({"2026-01-30 final", "2026-01-31 final"});
  core.OnTimerTick();
  EXPECT_EQ(core.team_lists, std::vector<int>{2});
  EXPECT_TRUE(core.backup_dialogs.empty());
  core.backup_choice = {MatchWindowCore::BackupChoice::Open, "2026-01-30 final"};
  core.OnTimerTick();
  ASSERT_EQ(core.backup_dialogs.size(), 1u);
  EXPECT_EQ(core.backup_dialogs[0].size(), 2u);
  EXPECT_EQ(core.connects, std::vector<int>{9971});
  ASSERT_EQ(core.sent.size(), 1u);
  EXPECT_EQ(core.sent[0]["pub_MsgID"].asInt(), 595);
  EXPECT_EQ(core.sent[0]["87"].asString(), "2026-01-30 final");
  EXPECT_EQ(core.sent[0]["9"].asString(), "header");
  core.OnTimerTick();  // the list was moved into the dialog
  EXPECT_EQ(core.backup_dialogs.size(), 1u);
  EXPECT_EQ(core.repaints, 3);

  core.SetBackupFileList({"x"});
  core.backup_choice = {MatchWindowCore::BackupChoice::Delete, "x"};
  core.OnTimerTick();
  ASSERT_EQ(core.sent.size(), 2u);
  EXPECT_EQ(core.sent[1]["pub_MsgID"].asInt(), 597);

  // A centre that cannot be reached: nothing is sent.
  core.center_connects = false;
  core.SetBackupFileList({"y"});
  core.OnTimerTick();
  EXPECT_EQ(core.sent.size(), 2u);

  // A section gone since is dropped.
  core.SetPendingSheet("1", 77);
  core.OnTimerTick();
  EXPECT_EQ(core.team_lists, std::vector<int>{2});
}

TEST_F(TimerTest, TicksDuringTheTimersOwnDialogOnlyRepaint) {
  TestCore core;
  ASSERT_TRUE(core.OpenFileAt(path_));
  core.SetBackupFileList({"a"});
  core.inside_dialog = [&] {
    core.SetPendingSheet("1", 2);
    core.SetBackupFileList({"b"});
    core.OnTimerTick();
  };
  core.OnTimerTick();  // runs the dialog, which sees one tick
  EXPECT_EQ(core.repaints, 2);
  EXPECT_TRUE(core.team_lists.empty());
  EXPECT_EQ(core.backup_dialogs.size(), 1u);
  core.inside_dialog = nullptr;
  core.OnTimerTick();  // the sheet left during the dialog
  EXPECT_EQ(core.team_lists, std::vector<int>{2});
  core.OnTimerTick();
  EXPECT_EQ(core.backup_dialogs.size(), 2u);
}

TEST_F(TimerTest, OnlineBackupEvery570SecondsOnceACentreWasReached) {
  TestCore core;
  std::mutex mutex;
  std::condition_variable sent_cv;
  std::vector<std::pair<CommMsg_base, std::string>> sent;
  core.SetBackupSender([&](const CommMsg_base& msg, const std::string& host) {
    std::lock_guard<std::mutex> lock(mutex);
    sent.emplace_back(msg, host);
    sent_cv.notify_all();
  });
  auto wait_sent = [&](size_t n) {
    std::unique_lock<std::mutex> lock(mutex);
    return sent_cv.wait_for(lock, std::chrono::seconds(20), [&] { return sent.size() >= n; });
  };
  core.OnTimerTick();  // no file: nothing, not even the start of the wait
  ASSERT_TRUE(core.OpenFileAt(path_));
  FakeNow() = start_ + 1000;
  core.OnTimerTick();  // the step's first run starts the 570 seconds
  FakeNow() = start_ + 1000 + 569;
  core.OnTimerTick();
  FakeNow() = start_ + 1000 + 570;
  core.OnTimerTick();  // a snapshot, but no centre reached yet: no 591
  core.SetCenterHostReached("centre.test");
  FakeNow() = start_ + 1000 + 570 + 300;
  core.OnTimerTick();
  {
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_TRUE(sent.empty());
  }
  FakeNow() = start_ + 1000 + 570 + 570;
  core.OnTimerTick();
  ASSERT_TRUE(wait_sent(1));
  {
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(sent[0].first["pub_MsgID"].asInt(), 591);
    EXPECT_EQ(sent[0].first["87"].asString(), "2026-01-31 final");
    EXPECT_EQ(sent[0].first["9"].asString(), "header");
    EXPECT_FALSE(sent[0].first["101"].asString().empty());
    EXPECT_EQ(sent[0].second, "centre.test");
  }
  // The clock set back by 570 seconds: one more.
  FakeNow() = start_ + 1000 + 570;
  core.OnTimerTick();
  ASSERT_TRUE(wait_sent(2));
  core.Shutdown();
  EXPECT_EQ(core.LiveThreads(), 0);
}

}  // namespace

// The director's log of a match just opened is read on a thread of its own, which (with the
// helpers it starts) runs as a batch thread: it yields to the pads' and the window's threads
// whenever they wake, so a long read on a loaded machine holds no reply up. The window's own
// thread keeps its policy.
TEST(MatchWindowLogRead, TheLogIsReadOnABatchThread) {
  class AsideCore : public TestCore {
   protected:
    bool ReadsLogAside() const override { return true; }
  };
  const std::string path = TestFolder("log_read_batch") + "batch.dbx";
  WriteFixtureMatch(path);
  ASSERT_EQ(TDLogFiles_WriteLong(path, 200, 8), "");
  const int window_policy = sched_getscheduler(0);
  std::atomic<int> read_policy{-1};
  TDLog_SetRepairStepHook([&read_policy](int step) {
    if (step == -3) read_policy = sched_getscheduler(0);
  });
  {
    AsideCore core;
    ASSERT_TRUE(core.OpenFileAt(path));
    core.WaitLogRead();
    core.CloseFile();
  }
  TDLog_SetRepairStepHook(nullptr);
  EXPECT_EQ(read_policy.load(), SCHED_BATCH);
  EXPECT_EQ(sched_getscheduler(0), window_policy);
}
