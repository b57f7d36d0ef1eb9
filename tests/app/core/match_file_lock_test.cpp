// One writer for a match and every copy it keeps: a second match window (or program) asked
// to open the first's match, back copy, rolling or timed copy, by any path that reaches the
// file, is refused with the holder named, and writes nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app/core/autosave.h"
#include "app/core/match_file_lock.h"
#include "app/core/match_window_texts.h"
#include "core/text_file.h"
#include "dialogs/model/file_chooser.h"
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

// Every lock file in the match's folder and the backup folder, deleted as a tidy-up would.
void DeleteLockFiles(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders)
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().string().ends_with(".writer_lock")) fs::remove(entry.path());
}

// The refusal of a match whose lock files are gone: the file itself names its holder.
std::string InUseWithoutLockFile(const std::string& file, int language) {
  char host[256] = {};
  (void)::gethostname(host, sizeof host - 1);
  const std::string user = ::getpwuid(::geteuid())->pw_name;
  return Text_SelectLanguage(MatchFile_InUseRefusal({std::to_string(::getpid()), user, host, "", file}), language);
}

// The lock files of a held match deleted (or one replaced by a file nobody locks): a second
// window, or a second program, asked for the match is still refused, the holder still named;
// the holder's next save makes its lock files again and goes on.
TEST_F(TwoWindows, DeletedOrReplacedLockFilesLeaveTheMatchToItsHolder) {
  ScriptedPrompt prompt;
  TestCore first;
  ASSERT_TRUE(first.OpenFileAt(path_));
  first.AutoSaveOnce();
  const std::string backup_folder = fs::canonical(Backup_FolderPath()).string();
  DeleteLockFiles({dir_, backup_folder});
  const std::vector<std::string> images = Images();
  TestCore second;
  for (const int language : {Lang_English, Lang_Chinese}) {
    second.language = language;
    for (const std::string& chosen : {path_, dir_ + "final_back.dbx"}) {
      EXPECT_FALSE(second.OpenFileAt(chosen)) << chosen;
      EXPECT_EQ(LastMessage(prompt), InUseWithoutLockFile(chosen, language)) << chosen;
      EXPECT_TRUE(second.MatchPath().empty());
    }
  }
  // A second program: a process of its own, its lock files gone as well.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ScriptedPrompt child_prompt;
    TestCore other;
    const bool opened = other.OpenFileAt(path_);
    const bool named = LastMessage(child_prompt).find(std::to_string(::getppid())) != std::string::npos;
    ::_exit(opened ? 1 : named ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the second program opened the match, 2: the holder was not named";
  EXPECT_EQ(Images(), images);

  // A lock file replaced by one nobody locks, then the holder saves: its locks are made again.
  ASSERT_TRUE(File_WriteText(path_ + ".writer_lock", "pid=1\n", Lang_English).empty());
  {
    const MatchLock lock(first.Match());
    first.MatchRoot().Set_MatchName(lock, "first, saved after the tidy-up");
  }
  first.AutoSaveOnce();
  EXPECT_EQ(first.SaveFailureLine(), "");
  EXPECT_TRUE(fs::exists(path_ + ".writer_lock"));
  EXPECT_TRUE(fs::exists(dir_ + "final_back.dbx.writer_lock"));
  EXPECT_FALSE(second.OpenFileAt(path_));
  EXPECT_EQ(LastMessage(prompt), InUseChinese(path_, ::getpid()));
  first.CloseFile();
  TestCore reader;
  ASSERT_TRUE(reader.OpenFileAt(path_));
  EXPECT_EQ(reader.DisplayName(), "first, saved after the tidy-up");
}

// The match file replaced (a restore, another program's save) or changed in place while a
// window holds it: the holder's next save does not write over it nor its back copy; the match
// as the holder has it goes beside it under a name of its own, and the director is told in
// the notice window, in the window's language; every later save fails the same way, so no
// result is acknowledged as saved in the match file.
TEST_F(TwoWindows, AMatchFileTakenFromItsHolderIsNotWrittenOverAndTheDirectorIsTold) {
  ScriptedPrompt prompt;
  for (const bool in_place : {false, true}) {
    for (const int language : {Lang_English, Lang_Chinese}) {
      SCOPED_TRACE(std::string(in_place ? "changed in place" : "replaced") + " " + std::to_string(language));
      for (const auto& entry : fs::directory_iterator(dir_))
        if (entry.path().filename().string().find("_kept ") != std::string::npos) fs::remove(entry.path());
      fs::remove(dir_ + "final_back.dbx");  // the last round's, written with the check
      WriteFixtureMatch(path_, "first");
      TestCore first;
      first.language = language;
      std::vector<std::string> notices;
      first.SetNoticeSink([&notices](const std::string& text) { notices.push_back(text); });
      ASSERT_TRUE(first.OpenFileAt(path_));
      {
        const MatchLock lock(first.Match());
        first.MatchRoot().Set_MatchName(lock, "first, with its results");
      }
      first.AutoSaveOnce();
      ASSERT_EQ(first.SaveFailureLine(), "");

      // Another match comes under the name.
      const std::string restored = dir_ + "restored.dbx";
      WriteFixtureMatch(restored, "restored");
      if (in_place) {
        const std::string bytes = Bytes(restored);
        std::FILE* file = std::fopen(path_.c_str(), "r+b");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
        ASSERT_EQ(::ftruncate(::fileno(file), static_cast<off_t>(bytes.size())), 0);
        std::fclose(file);
      } else {
        fs::rename(restored, path_);
      }
      const std::string theirs = Bytes(path_);
      const std::string back = Bytes(dir_ + "final_back.dbx");
      {
        const MatchLock lock(first.Match());
        first.MatchRoot().Set_MatchName(lock, "first, later");
      }
      first.AutoSaveOnce();
      EXPECT_FALSE(first.SaveMatchNow());
      EXPECT_EQ(Bytes(path_), theirs);
      EXPECT_EQ(Bytes(dir_ + "final_back.dbx"), back);
      const std::string kept = MatchFile_TakenAwayPath(path_, Time_Now());
      ASSERT_TRUE(fs::exists(kept));
      ASSERT_FALSE(notices.empty());
      const std::string told = Text_Fill(MatchWndText_TakenAway, language, {path_, kept});
      EXPECT_NE(notices.back().find(told), std::string::npos) << notices.back();
      EXPECT_NE(first.SaveFailureLine().find(told), std::string::npos);
      const std::size_t told_times = notices.size();
      first.AutoSaveOnce();
      EXPECT_EQ(notices.size(), told_times);  // told once, not at every save
      EXPECT_EQ(Bytes(path_), theirs);
      first.CloseFile();
      EXPECT_EQ(Bytes(path_), theirs);
      TestCore reader;
      ASSERT_TRUE(reader.OpenFileAt(kept));
      EXPECT_EQ(reader.DisplayName(), "first, later");
      reader.CloseFile();
    }
  }
}

// A match in a folder this program cannot write (another user's, read-only media) opens for
// reading: the director is told once, in the window's language; every save fails with the
// save-failure notice and the pads' results are refused; the file is never written. The tests
// run as root, which permission bits do not stop, so the program runs as "nobody" in a process
// of its own, as a director without the right to write there would.
TEST_F(TwoWindows, AMatchInAFolderThatCannotBeWrittenOpensForReading) {
  char folder_template[] = "/tmp/bridge_read_only_XXXXXX";
  ASSERT_NE(::mkdtemp(folder_template), nullptr);
  const std::string folder = std::string(folder_template) + "/";
  const std::string path = folder + "theirs.dbx";
  WriteFixtureMatch(path, "theirs");
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  const std::string before = Bytes(path);
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(report[0]);
    std::string faults;
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) faults += "cannot become nobody\n";
    for (const int language : {Lang_English, Lang_Chinese}) {
      const std::string lang = language == Lang_English ? "en: " : "cn: ";
      ScriptedPrompt child_prompt;
      TestCore reader;
      reader.language = language;
      std::vector<std::string> notices;
      reader.SetNoticeSink([&notices](const std::string& text) { notices.push_back(text); });
      if (!reader.OpenFileAt(path)) {
        faults += lang + "not opened: " + LastMessage(child_prompt) + "\n";
        continue;
      }
      const std::string read_only = Text_Fill(MatchWndText_OpenedReadOnly, language, {path});
      if (notices != std::vector<std::string>{read_only}) faults += lang + "not told once that it is read only\n";
      // The timer's flush of the director's log: an empty log without files writes nothing.
      reader.OnTimerTick();
      if (notices.size() != 1) faults += lang + "a notice at the timer: " + notices.back() + "\n";
      {
        const MatchLock lock(reader.Match());
        reader.MatchRoot().Set_MatchName(lock, "changed while read only");
      }
      reader.AutoSaveOnce();
      if (reader.SaveMatchNow()) faults += lang + "a save was taken as done\n";
      if (reader.SaveFailureLine().empty()) faults += lang + "no save failure\n";
      const std::string title = Text_SelectLanguage(MatchWndText_SaveFailedTitle, language);
      int failure_notices = 0;
      for (const std::string& notice : notices) failure_notices += notice.rfind(title, 0) == 0 ? 1 : 0;
      if (failure_notices != 1) faults += lang + std::to_string(failure_notices) + " save-failure notices\n";
      reader.CloseFile();
      if (Bytes(path) != before) faults += lang + "the file was written\n";
      if (!child_prompt.asked().empty()) faults += lang + "a box was shown: " + LastMessage(child_prompt) + "\n";
    }
    const std::string text = faults.empty() ? "ok" : faults;
    (void)!::write(report[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(report[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  ::close(report[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(text, "ok");
  EXPECT_EQ(Bytes(path), before);
  ::chmod(folder.c_str(), 0755);
  fs::remove_all(folder);
}

}  // namespace
