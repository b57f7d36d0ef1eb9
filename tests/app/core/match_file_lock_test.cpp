// One writer for a match and every copy it keeps: a second match window (or program) asked
// to open the first's match, back copy, rolling or timed copy, by any path that reaches the
// file, is refused with the holder named, and writes nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/core/autosave.h"
#include "app/core/match_file_lock.h"
#include "core/text_file.h"
#include "platform/file_chooser.h"
#include "model/match_file_io.h"
#include "platform/prompt.h"
#include "tests/app/core/core_fixture.h"
#include "tests/support/test_root.h"

namespace {

namespace fs = std::filesystem;

class TwoWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeNow() = LocalTime(2026, 4, 2, 10, 5, 0);
    dir_ = fs::canonical(TestFolder("two_windows")).string() + "/";
    path_ = dir_ + "final.dbx";
    WriteFixtureMatch(path_, "first");
  }

  // The first window's files on disk.
  std::vector<std::string> Files() const {
    return {path_, dir_ + "final_back.dbx", Backup_RollingCopyName(path_),
            Backup_TimedCopyName(path_, LocalTime(2026, 4, 2, 10, 5, 0))};
  }
  std::vector<std::string> Images() const {
    std::vector<std::string> images;
    for (const std::string& file : Files()) images.push_back(Bytes(file));
    return images;
  }

  const LockTakenAtFixed taken_at_;
  std::string dir_;
  std::string path_;
};

TEST_F(TwoWindows, EveryPathToTheFirstsMatchOrItsCopiesIsRefusedAndNothingIsWritten) {
  ScriptedPrompt prompt;
  TestCore first;
  ASSERT_TRUE(first.OpenFileAt(path_));
  {
    const MatchLock lock(first.Match());
    first.MatchRoot().Set_MatchName(lock, "first, with its results");
  }
  first.AutoSaveOnce();
  for (const std::string& file : Files()) ASSERT_TRUE(fs::is_regular_file(file)) << file;

  // Every way a director reaches those files: links to the file and to its folder, "..",
  // a second name of the same file (a hard link made since the last save).
  fs::create_directory(dir_ + "sub");
  fs::create_symlink(path_, dir_ + "link.dbx");
  const std::string folder_link = TestFolder("elsewhere") + "folder_link";
  fs::create_directory_symlink(dir_, folder_link);
  fs::create_symlink(dir_ + "final_back.dbx", dir_ + "link_back.dbx");
  fs::create_hard_link(path_, dir_ + "second name.dbx");
  const std::string rolling = Files()[2];
  const std::string timed = Files()[3];
  const struct {
    const char* what;
    std::string chosen;
    bool backup_folder;  // File > open from the backup folder
  } cases[] = {
      {"the match", path_, false},
      {"through a link", dir_ + "link.dbx", false},
      {"through '..'", dir_ + "sub/../final.dbx", false},
      {"through a linked folder", folder_link + "/final.dbx", false},
      {"a second name", dir_ + "second name.dbx", false},
      {"the back copy", dir_ + "final_back.dbx", false},
      {"the back copy through a link", dir_ + "link_back.dbx", false},
      {"the rolling copy", rolling, true},
      {"a timed copy", timed, true},
  };
  const std::vector<std::string> images = Images();
  TestCore second;
  for (const auto& c : cases) {
    ScriptedFileChooser chooser;
    chooser.AnswerPath(c.chosen);
    second.CmdOpenFile(c.backup_folder);
    EXPECT_EQ(LastMessage(prompt), InUseEnglish(path_, ::getpid())) << c.what;
    EXPECT_TRUE(second.MatchPath().empty()) << c.what;
    second.AutoSaveOnce();
    EXPECT_EQ(Images(), images) << c.what;
  }
  // No lock file was left for any of those names.
  for (const char* name : {"link.dbx", "second name.dbx", "link_back.dbx"})
    EXPECT_FALSE(fs::exists(dir_ + name + std::string(".writer_lock"))) << name;

  // In Chinese, for the back copy.
  second.language = Lang_Chinese;
  {
    ScriptedFileChooser chooser;
    chooser.AnswerPath(dir_ + "final_back.dbx");
    second.CmdOpenFile(false);
  }
  EXPECT_EQ(LastMessage(prompt), InUseChinese(path_, ::getpid()));

  // A copy saved from a second window's own match may not go over the first's files either.
  WriteFixtureMatch(dir_ + "other.dbx", "other");
  ASSERT_TRUE(second.OpenFileAt(dir_ + "other.dbx"));
  for (const std::string& target : {path_, dir_ + "final_back.dbx", dir_ + "link.dbx"}) {
    ScriptedFileChooser chooser;
    chooser.AnswerPath(target);
    second.CmdSaveCopy();
    EXPECT_EQ(LastMessage(prompt), InUseChinese(path_, ::getpid())) << target;
  }
  EXPECT_EQ(Images(), images);
  second.CloseFile();

  // The first window goes on saving what it holds; once it closes, its copies open as files.
  {
    const MatchLock lock(first.Match());
    first.MatchRoot().Set_MatchName(lock, "first, later");
  }
  first.AutoSaveOnce();
  first.CloseFile();
  for (const std::string& copy : {dir_ + "final_back.dbx", rolling}) {
    TestCore reader;
    ASSERT_TRUE(reader.OpenFileAt(copy)) << copy;
    EXPECT_EQ(reader.DisplayName(), "first, later") << copy;
  }
}

// A match of the same name in another folder opens: it is another match. Its copies in the
// backup folder share their names with the first's, so they stay the first's alone.
TEST_F(TwoWindows, ASameNamedMatchElsewhereOpensButLeavesTheFirstsBackupCopiesAlone) {
  ScriptedPrompt prompt;
  TestCore first;
  ASSERT_TRUE(first.OpenFileAt(path_));
  first.AutoSaveOnce();
  const std::vector<std::string> images = Images();

  const std::string other_dir = fs::canonical(TestFolder("two_windows_other")).string() + "/";
  WriteFixtureMatch(other_dir + "final.dbx", "second");
  TestCore second;
  std::vector<std::string> notices;
  second.SetNoticeSink([&notices](const std::string& text) { notices.push_back(text); });
  ASSERT_TRUE(second.OpenFileAt(other_dir + "final.dbx"));
  EXPECT_EQ(notices, std::vector<std::string>{
                         "This match's copies in the backup folder have the same names as another program's match, "
                         "which writes them (its match file: " +
                         path_ +
                         ").\nThis program leaves them alone until that one closes it; the match file and its _back "
                         "copy beside it are saved as usual."});
  second.CloseFile();
  second.language = Lang_Chinese;
  ASSERT_TRUE(second.OpenFileAt(other_dir + "final.dbx"));
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[1], "这个比赛在备份文件夹里的副本和另一个程序的比赛同名, 正由那个程序写入 (它的比赛文件: " + path_ +
                            ").\n本程序不写这些副本, 直到那个程序关闭它; 比赛文件和旁边的_back副本照常保存.");
  {
    const MatchLock lock(second.Match());
    second.MatchRoot().Set_MatchName(lock, "second, edited");
  }
  second.AutoSaveOnce();
  EXPECT_EQ(Images(), images);
  // Once the first lets go, the second keeps them.
  first.CloseFile();
  FakeNow() = LocalTime(2026, 4, 2, 10, 20, 0);
  second.AutoSaveOnce();
  second.CloseFile();
  for (const std::string& own :
       {other_dir + "final.dbx", other_dir + "final_back.dbx", Backup_RollingCopyName(path_),
        Backup_TimedCopyName(path_, LocalTime(2026, 4, 2, 10, 20, 0))}) {
    TestCore reader;
    ASSERT_TRUE(reader.OpenFileAt(own)) << own;
    EXPECT_EQ(reader.DisplayName(), "second, edited") << own;
  }
}

// A match opened through a link is the file itself: saves replace the file, not the link, so
// the two names never part.
TEST_F(TwoWindows, AMatchOpenedThroughALinkIsSavedToTheFileItself) {
  ScriptedPrompt prompt;
  fs::create_symlink(path_, dir_ + "link.dbx");
  TestCore core;
  ASSERT_TRUE(core.OpenFileAt(dir_ + "link.dbx"));
  EXPECT_EQ(core.MatchPath(), path_);
  {
    const MatchLock lock(core.Match());
    core.MatchRoot().Set_MatchName(lock, "through the link");
  }
  core.AutoSaveOnce();
  EXPECT_TRUE(fs::is_symlink(dir_ + "link.dbx"));
  EXPECT_EQ(Bytes(dir_ + "link.dbx"), Bytes(path_));
  core.CloseFile();
  TestCore reader;
  ASSERT_TRUE(reader.OpenFileAt(path_));
  EXPECT_EQ(reader.DisplayName(), "through the link");
}

}  // namespace
