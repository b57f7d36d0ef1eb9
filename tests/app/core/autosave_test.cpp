// The autosave cycle with a fake clock: the four copies, their names and when a timed copy
// is written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/core/autosave.h"
#include "app/core/match_window_texts.h"
#include "core/cipher.h"
#include "core/data_folder.h"
#include "core/text_file.h"
#include "platform/prompt.h"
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

}  // namespace
