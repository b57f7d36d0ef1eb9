// The autosave cycle with a fake clock: the four copies, their names and when a timed copy
// is written.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/core/autosave.h"
#include "app/core/match_window_texts.h"
#include "core/cipher.h"
#include "core/data_folder.h"
#include "core/match_types.h"
#include "core/text_file.h"
#include "model/section.h"
#include "platform/prompt.h"
#include "platform/product_info.h"
#include "tests/app/core/core_fixture.h"
#include "tests/support/test_root.h"

namespace {

// The timed copies of one match in the backup folder, by name.
std::vector<std::string> TimedCopies(const std::string& stem) {
  std::vector<std::string> names;
  const std::string folder = Backup_FolderPath();
  if (!std::filesystem::exists(folder)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(stem + "_vxBackup ", 0) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AutoSave, CopyNames) {
  EXPECT_EQ(Backup_RollingCopyName("/m/final.dbx"), TestRoot() + "vxBackup/vxfinal.dbx");
  EXPECT_EQ(Backup_TimedCopyName("/m/final.dbx", LocalTime(2026, 1, 31, 14, 5, 0)),
            TestRoot() + "vxBackup/final_vxBackup 14_h5.dbx");
  EXPECT_EQ(Backup_TimedCopyName("/m/final.dbx", LocalTime(2026, 1, 31, 0, 0, 59)),
            TestRoot() + "vxBackup/final_vxBackup 0_h0.dbx");
}

TEST(AutoSave, FakeClockCycleWritesIdenticalCopiesAndTimedOnesEvery570Seconds) {
  ScriptedPrompt prompt;
  const std::string dir = TestFolder("autosave_m");
  const std::string path = dir + "final.dbx";
  WriteFixtureMatch(path);
  const TimeValue nine = LocalTime(2026, 1, 31, 9, 0, 0);
  FakeNow() = nine;
  TestCore core;
  ASSERT_TRUE(core.OpenFileAt(path));
  core.AutoSaveOnce();

  const std::string backup = TestRoot() + "vxBackup/";
  const std::string image = Bytes(path);
  ASSERT_EQ(image.rfind(kCipherMarker, 0), 0u);
  EXPECT_EQ(Bytes(dir + "final_back.dbx"), image);
  EXPECT_EQ(Bytes(backup + "vxfinal.dbx"), image);
  EXPECT_EQ(Bytes(backup + "final_vxBackup 9_h0.dbx"), image);
  EXPECT_EQ(TimedCopies("final"), std::vector<std::string>{"final_vxBackup 9_h0.dbx"});

  struct Step {
    int64_t offset;  // seconds from 09:00
    std::vector<std::string> timed;
  } steps[] = {
      {100, {"final_vxBackup 9_h0.dbx"}},
      {569, {"final_vxBackup 9_h0.dbx"}},
      {570, {"final_vxBackup 9_h0.dbx", "final_vxBackup 9_h9.dbx"}},
      // A clock set back by 570 seconds or more counts as well.
      {-60, {"final_vxBackup 8_h59.dbx", "final_vxBackup 9_h0.dbx", "final_vxBackup 9_h9.dbx"}},
      {-629, {"final_vxBackup 8_h59.dbx", "final_vxBackup 9_h0.dbx", "final_vxBackup 9_h9.dbx"}},
      {-630,
       {"final_vxBackup 8_h49.dbx", "final_vxBackup 8_h59.dbx", "final_vxBackup 9_h0.dbx", "final_vxBackup 9_h9.dbx"}},
  };
  for (const Step& step : steps) {
    FakeNow() = nine + step.offset;
    core.AutoSaveOnce();
    EXPECT_EQ(TimedCopies("final"), step.timed) << "at 09:00 + " << step.offset << " s";
  }
  FakeNow() = LocalTime(2026, 1, 31, 14, 5, 0);
  core.AutoSaveOnce();
  EXPECT_TRUE(std::filesystem::exists(backup + "final_vxBackup 14_h5.dbx"));
  // Every copy of the last cycle is the same image.
  EXPECT_EQ(Bytes(backup + "final_vxBackup 14_h5.dbx"), Bytes(path));
  EXPECT_EQ(Bytes(backup + "vxfinal.dbx"), Bytes(path));
  EXPECT_EQ(Bytes(dir + "final_back.dbx"), Bytes(path));
}

// The figure the room benchmark reports: kept from the snapshot's own hold, never lowered.
TEST(AutoSave, LongestSnapshotHoldIsKeptAcrossCycles) {
  ScriptedPrompt prompt;
  const std::string dir = TestFolder("autosave_hold");
  const std::string path = dir + "final.dbx";
  WriteFixtureMatch(path);
  TestCore core;
  EXPECT_EQ(core.AutoSaveLongestHold().count(), 0);
  ASSERT_TRUE(core.OpenFileAt(path));
  core.AutoSaveOnce();
  const auto first = core.AutoSaveLongestHold();
  EXPECT_GT(first.count(), 0);
  for (int i = 0; i < 3; ++i) {
    const auto before = core.AutoSaveLongestHold();
    core.AutoSaveOnce();
    EXPECT_GE(core.AutoSaveLongestHold(), before);
  }
  EXPECT_EQ(core.AutoSaveCount(), 4);
}

TEST(AutoSave, NoFileOpenWritesNothingAndMakesNoBackupFolder) {
  const std::string root = TestFolder("autosave_empty_root");
  const std::string old_root = TestRoot();
  ASSERT_EQ(setenv(kProgramRootVariable, root.c_str(), 1), 0);
  {
    TestCore core;
    core.AutoSaveOnce();
    EXPECT_EQ(core.AutoSaveCount(), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(root + "vxBackup"));
  ASSERT_EQ(setenv(kProgramRootVariable, old_root.c_str(), 1), 0);
}

TEST(AutoSave, FailedWriteShowsOnTheStatusLineAndIsRetried) {
  ScriptedPrompt prompt;
  const std::string dir = TestFolder("autosave_fail");
  const std::string path = dir + "locked.dbx";
  WriteFixtureMatch(path);
  FakeNow() = LocalTime(2026, 1, 31, 10, 0, 0);
  TestCore core;
  ASSERT_TRUE(core.OpenFileAt(path));
  // A folder where the file was: the rename over it fails, as a lost medium would.
  ASSERT_TRUE(std::filesystem::remove(path));
  ASSERT_TRUE(std::filesystem::create_directory(path));
  core.AutoSaveOnce();
  const std::string status = Wide_ToUtf8(core.GetStatusText());
  EXPECT_EQ(status.rfind(Text_SelectLanguage(MatchWndText_SaveFailed, Lang_English), 0), 0u) << status;

  ASSERT_TRUE(std::filesystem::remove(path));
  core.AutoSaveOnce();  // the next cycle writes it
  TestCore other;
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
  core.CloseFile();
  EXPECT_TRUE(other.OpenFileAt(path));
}

// A save that fails for a real reason of the system reaches the notice window with that
// reason in the director's language and the boards the file does not hold, named as the
// director knows them; it is not told again every cycle, only when more is missing, and once
// a save works the director is told that too.
TEST(AutoSave, FailedSaveIsANoticeWithTheReasonAndTheBoardsInTheDirectorsLanguage) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void(const std::string& folder)> break_it, mend_it;
    const char* reason[2];  // Chinese, English
  };
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  const Case cases[] = {
      // The folder of the match turned into a file (a medium swapped): a reason the program
      // has no words for, so the system's own.
      {"not a folder",
       [](const std::string& folder) {
         fs::rename(folder, folder + "_away");
         WriteRaw(folder, "x");
       },
       [](const std::string& folder) {
         fs::remove(folder);
         fs::rename(folder + "_away", folder);
       },
       {"系统报告: Not a directory", "The system says: Not a directory"}},
      // The folder gone (a USB stick pulled out).
      {"missing folder", [](const std::string& folder) { fs::rename(folder, folder + "_away"); },
       [](const std::string& folder) { fs::rename(folder + "_away", folder); },
       {"文件夹不存在", "The folder does not exist"}},
      // The size limit of the process, as a full disk stops a write.
      {"file size limit",
       [old_limit](const std::string&) {
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit small = old_limit;
         small.rlim_cur = 512;
         ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
       },
       [old_limit](const std::string&) {
         ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old_limit), 0);
         std::signal(SIGXFSZ, SIG_DFL);
       },
       {"文件太大了", "The file is too large"}},
  };
  // A pad refused on a pairs board, and a team room entered at the desk. The fixture's pairs
  // section "A" (id 1) plays round 1, named "Day one", in one session; the teams section "T"
  // (id 2) plays round 1, named "Round of 16", in two, the second being code 11.
  const UnsavedResult pairs_refused{1, 10, 2, Room_Open, 5, 12};
  const UnsavedResult team_at_desk{2, 11, 1, Room_Closed, 0, 0};
  const struct {
    int language;
    const char* head;  // before the reason
    const char* file;
    const char* since;
    const char* pairs_line;
    const char* team_line;
    const char* tail;
    const char* status;
    const char* title_bar;
    const char* saved_again;
  } languages[] = {
      {Lang_English, "The match file could not be saved!\nReason: ", "\nFile: ",
       "\n\nNot yet on disk: every change since\n  2026-04-02 10:00:00",
       "\n  A Day one Table 2, board 5 (refused to pad 12)", "\n  T Round of 16 Session 2 Table 1 Closed (entered at this desk)",
       "\n\nThe program tries again every 10 seconds.\nUntil a save works these results are in memory only:\ndo "
       "not close the program; free disk space or mend the folder's permissions.",
       "The match file was not saved; trying again in 10 seconds: ", "Not saved to disk: ",
       "The match file is saved again; every change is on disk."},
      {Lang_Chinese, "比赛文件没有保存成功!\n原因: ", "\n文件: ",
       "\n\n还没有存到磁盘上的: 这个时间以后的所有改动:\n  2026-04-02 10:00:00",
       "\n  A Day one 2桌, 第5副牌 (已拒绝记分器 12)", "\n  T Round of 16 第2节 1桌 闭室 (在录入窗口录入)",
       "\n\n程序每10秒再试一次.\n在保存成功之前, 这些成绩只在内存里, 不要关闭程序;\n请腾出磁盘空间或者改正文件夹的权限.",
       "比赛文件没有保存成功, 10秒后再试: ", "没有保存到磁盘: ", "比赛文件又保存成功了, 所有的改动都已经存到磁盘上."},
  };
  int n = 0;
  for (const Case& c : cases)
    for (const auto& l : languages) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(l.language));
      ScriptedPrompt prompt;
      const std::string folder = TestFolder("save_fails") + "m" + std::to_string(++n);
      fs::create_directories(folder);
      const std::string path = folder + "/cup.dbx";
      WriteFixtureMatch(path);
      const TimeValue opened = LocalTime(2026, 4, 2, 10, 0, 0);
      FakeNow() = opened;
      TestCore core;
      core.language = l.language;
      std::vector<std::string> notices;
      core.SetNoticeSink([&notices](const std::string& text) { notices.push_back(text); });
      ASSERT_TRUE(core.OpenFileAt(path));
      core.AutoSaveOnce();
      EXPECT_TRUE(notices.empty());

      c.break_it(folder);
      FakeNow() = opened + 60;
      core.AutoSaveOnce();
      const std::string reason = c.reason[l.language];
      const std::string head = l.head + reason + l.file + path + l.since;
      ASSERT_EQ(notices.size(), 1u);
      EXPECT_EQ(notices[0], head + l.tail);
      EXPECT_EQ(Wide_ToUtf8(core.GetStatusText()), l.status + reason + " (V" + App_VersionText() + ")");
      EXPECT_EQ(core.SaveFailureLine(), l.title_bar + reason);
      // The grouped save of a pad's or the entry window's result fails the same way, without
      // another notice; so does the next cycle.
      EXPECT_FALSE(core.SaveMatchNow());
      core.AutoSaveOnce();
      EXPECT_EQ(notices.size(), 1u);
      // A pad refused: the notice comes again, naming the board; then a room at the desk.
      core.NoteResultsNotSaved({pairs_refused});
      core.NoteResultsNotSaved({pairs_refused});  // the same one again adds nothing
      ASSERT_EQ(notices.size(), 2u);
      EXPECT_EQ(notices[1], head + l.pairs_line + l.tail);
      core.NoteResultsNotSaved({team_at_desk});
      ASSERT_EQ(notices.size(), 3u);
      EXPECT_EQ(notices[2], head + l.pairs_line + l.team_line + l.tail);
      EXPECT_EQ(core.UnsavedResults(), (std::vector<UnsavedResult>{pairs_refused, team_at_desk}));

      c.mend_it(folder);
      core.AutoSaveOnce();
      ASSERT_EQ(notices.size(), 4u);
      EXPECT_EQ(notices[3], l.saved_again);
      EXPECT_TRUE(core.UnsavedResults().empty());
      EXPECT_EQ(core.SaveFailureLine(), "");
      std::string read;
      EXPECT_EQ(File_ReadStoredTextChecked(path, read), StoredTextRead::Ok);
    }
}

// The reasons a write fails, as the director reads them: the common ones in both languages,
// any other as the system's own text.
TEST(AutoSave, WriteFailureReasonsInBothLanguages) {
  const struct {
    int error;
    const char* chinese;
    const char* english;
  } cases[] = {
      {ENOSPC, "磁盘已满, 没有空间了", "The disk is full: no space is left"},
      {EDQUOT, "磁盘已满, 没有空间了", "The disk is full: no space is left"},
      {EACCES, "没有写入的权限", "There is no permission to write there"},
      {EPERM, "没有写入的权限", "There is no permission to write there"},
      {EROFS, "磁盘或文件夹是只读的", "The disk or folder is read-only"},
      {ENOENT, "文件夹不存在", "The folder does not exist"},
      {EFBIG, "文件太大了", "The file is too large"},
      {EIO, "输入/输出错误: 磁盘或网络驱动器出了故障", "Input/output error: the disk or network drive failed"},
      {ENOTDIR, "系统报告: Not a directory", "The system says: Not a directory"},
      {EISDIR, "系统报告: Is a directory", "The system says: Is a directory"},
  };
  for (const auto& c : cases) {
    const std::string reason = File_ErrorText(c.error);
    EXPECT_EQ(Text_SelectLanguage(reason, Lang_Chinese), c.chinese) << c.error;
    EXPECT_EQ(Text_SelectLanguage(reason, Lang_English), c.english) << c.error;
  }
  EXPECT_EQ(File_ErrorText(0), "");
}

// While saves keep failing, a failure for another reason is told again, naming the new reason
// (the director mends what the first notice named, and something else stops the save); the
// same reason again is not told again.
TEST(AutoSave, ANewReasonWhileSavesFailIsANewNotice) {
  namespace fs = std::filesystem;
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  ScriptedPrompt prompt;
  const std::string folder = TestFolder("save_fails_again") + "m";
  fs::create_directories(folder);
  const std::string path = folder + "/cup.dbx";
  WriteFixtureMatch(path);
  const TimeValue opened = LocalTime(2026, 4, 2, 10, 0, 0);
  FakeNow() = opened;
  TestCore core;
  std::vector<std::string> notices;
  core.SetNoticeSink([&notices](const std::string& text) { notices.push_back(text); });
  ASSERT_TRUE(core.OpenFileAt(path));
  core.AutoSaveOnce();
  EXPECT_TRUE(notices.empty());

  // No more room for the file first, then the folder goes as well.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old_limit;
  small.rlim_cur = 512;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  FakeNow() = opened + 60;
  core.AutoSaveOnce();
  const size_t after_full = notices.size();
  fs::rename(folder, folder + "_away");
  WriteRaw(folder, "x");
  core.AutoSaveOnce();
  const size_t after_folder = notices.size();
  core.AutoSaveOnce();
  const size_t after_again = notices.size();
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &old_limit), 0);
  std::signal(SIGXFSZ, SIG_DFL);
  fs::remove(folder);
  fs::rename(folder + "_away", folder);
  core.AutoSaveOnce();

  EXPECT_EQ(after_full, 1u);
  EXPECT_EQ(after_folder, 2u);
  EXPECT_EQ(after_again, 2u);
  auto notice = [&](const std::string& reason) {
    return "The match file could not be saved!\nReason: " + reason + "\nFile: " + path +
           "\n\nNot yet on disk: every change since\n  " + Time_ToDateTimeText(opened) +
           "\n\nThe program tries again every 10 seconds.\nUntil a save works these results are in memory only:\ndo "
           "not close the program; free disk space or mend the folder's permissions.";
  };
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[0], notice("The file is too large"));
  EXPECT_EQ(notices[1], notice("The system says: " + std::string(std::strerror(ENOTDIR))));
  EXPECT_EQ(notices[2], "The match file is saved again; every change is on disk.");
}

}  // namespace
