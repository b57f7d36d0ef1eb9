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

std::string Bytes(const std::string& path) {
  ByteBuffer buffer;
  if (!File_ReadBytes(path, buffer)) return {};
  return buffer.bytes();
}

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
// reason and what the file does not hold; it is not told again every cycle, only when more is
// missing, and once a save works the director is told that too.
TEST(AutoSave, FailedSaveIsANoticeWithTheSystemReasonUntilASaveWorks) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    int error;
    std::function<void(const std::string& folder)> break_it, mend_it;
  };
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  const Case cases[] = {
      // The folder of the match turned into a file (a medium swapped, a folder removed).
      {"not a folder", ENOTDIR,
       [](const std::string& folder) {
         fs::rename(folder, folder + "_away");
         WriteRaw(folder, "x");
       },
       [](const std::string& folder) {
         fs::remove(folder);
         fs::rename(folder + "_away", folder);
       }},
      // No more room for the file: the size limit of the process, as a full disk stops a write.
      {"file size limit", EFBIG,
       [old_limit](const std::string&) {
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit small = old_limit;
         small.rlim_cur = 512;
         ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
       },
       [old_limit](const std::string&) {
         ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old_limit), 0);
         std::signal(SIGXFSZ, SIG_DFL);
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    ScriptedPrompt prompt;
    const std::string folder = TestFolder("save_fails") + "m" + std::to_string(++n);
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
    EXPECT_TRUE(notices.empty()) << c.what;

    c.break_it(folder);
    FakeNow() = opened + 60;
    core.AutoSaveOnce();
    const std::string reason = std::strerror(c.error);
    const std::string head = "The match file could not be saved!\nReason: " + reason + "\nFile: " + path +
                             "\n\nNot yet on disk: every change since\n  " + Time_ToDateTimeText(opened);
    const std::string tail =
        "\n\nThe program tries again every 10 seconds.\nUntil a save works these results are in memory only:\ndo "
        "not close the program; free disk space or mend the folder's permissions.";
    ASSERT_EQ(notices.size(), 1u) << c.what;
    EXPECT_EQ(notices[0], head + tail) << c.what;
    EXPECT_EQ(Wide_ToUtf8(core.GetStatusText()),
              "The match file was not saved; trying again in 10 seconds: " + reason + " (V" + App_VersionText() + ")")
        << c.what;
    EXPECT_EQ(core.SaveFailureLine(), "Not saved to disk: " + reason);
    // The grouped save of a pad's or the entry window's result fails the same way, without
    // another notice; so does the next cycle.
    EXPECT_FALSE(core.SaveMatchNow()) << c.what;
    core.AutoSaveOnce();
    EXPECT_EQ(notices.size(), 1u) << c.what;
    // A pad refused: the notice comes again, naming it.
    int section_id = 0;
    std::string section_name;
    {
      std::lock_guard<OwnerMutex> lock(core.MatchMutex());
      const GroupOne_kk& group = *core.MatchRoot().Fields().front()->Groups().front();
      section_id = group.Get_GroupId();
      section_name = group.Get_GroupName();
    }
    const UnsavedResult refused{section_id, 11, 3, Room_Open, 5, 12};
    core.NoteResultsNotSaved({refused});
    core.NoteResultsNotSaved({refused});  // the same one again adds nothing
    ASSERT_EQ(notices.size(), 2u) << c.what;
    EXPECT_EQ(notices[1], head + "\n  " + section_name + " 1-1 Table 3 Open, board 5 (refused to pad 12)" + tail);
    EXPECT_EQ(core.UnsavedResults(), std::vector<UnsavedResult>{refused});

    c.mend_it(folder);
    core.AutoSaveOnce();
    ASSERT_EQ(notices.size(), 3u) << c.what;
    EXPECT_EQ(notices[2], "The match file is saved again; every change is on disk.");
    EXPECT_TRUE(core.UnsavedResults().empty());
    EXPECT_EQ(core.SaveFailureLine(), "");
    std::string read;
    EXPECT_EQ(File_ReadStoredTextChecked(path, read), StoredTextRead::Ok) << c.what;
  }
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
  auto notice = [&](int error) {
    return "The match file could not be saved!\nReason: " + std::string(std::strerror(error)) + "\nFile: " + path +
           "\n\nNot yet on disk: every change since\n  " + Time_ToDateTimeText(opened) +
           "\n\nThe program tries again every 10 seconds.\nUntil a save works these results are in memory only:\ndo "
           "not close the program; free disk space or mend the folder's permissions.";
  };
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[0], notice(EFBIG));
  EXPECT_EQ(notices[1], notice(ENOTDIR));
  EXPECT_EQ(notices[2], "The match file is saved again; every change is on disk.");
}

}  // namespace
