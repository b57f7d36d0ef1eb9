// One writer for a match and every copy it keeps: a second match window (or program) asked
// to open the first's match, back copy, rolling or timed copy, by any path that reaches the
// file, is refused with the holder named, and writes nothing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app/core/autosave.h"
#include "app/core/match_file_lock.h"
#include "app/core/match_window_texts.h"
#include "core/data_folder.h"
#include "core/text_file.h"
#include "core/text_util.h"
#include "platform/file_chooser.h"
#include "model/match_file_io.h"
#include "model/td_log.h"
#include "model/td_log_file.h"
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
// window, or a second program, asked for the match or any copy it keeps (back, rolling, a
// timed copy written now or before) is still refused, the holder and its match file named; a
// copy saved from another match over any of them is refused the same way; the holder's next
// save makes its lock files again and goes on.
TEST_F(TwoWindows, DeletedOrReplacedLockFilesLeaveTheMatchToItsHolder) {
  ScriptedPrompt prompt;
  // A timed copy of an earlier evening, written before this program took the match.
  const std::string earlier = Backup_TimedCopyName(path_, LocalTime(2026, 4, 1, 21, 30, 0));
  fs::create_directories(Backup_FolderPath());
  WriteFixtureMatch(earlier, "an earlier evening");
  TestCore first;
  ASSERT_TRUE(first.OpenFileAt(path_));
  first.AutoSaveOnce();
  const std::string backup_folder = fs::canonical(Backup_FolderPath()).string();
  DeleteLockFiles({dir_, backup_folder});
  std::vector<std::string> held = Files();
  held.push_back(earlier);
  auto images_now = [&] {
    std::vector<std::string> images;
    for (const std::string& file : held) images.push_back(Bytes(file));
    return images;
  };
  const std::vector<std::string> images = images_now();
  TestCore second;
  WriteFixtureMatch(dir_ + "other.dbx", "other");
  for (const int language : {Lang_English, Lang_Chinese}) {
    second.language = language;
    for (const std::string& chosen : held) {
      EXPECT_FALSE(second.OpenFileAt(chosen)) << chosen;
      EXPECT_EQ(LastMessage(prompt), InUseWithoutLockFile(path_, language)) << chosen;
      EXPECT_TRUE(second.MatchPath().empty());
    }
    // Save copy from another match over each of them.
    ASSERT_TRUE(second.OpenFileAt(dir_ + "other.dbx"));
    for (const std::string& target : held) {
      ScriptedFileChooser chooser;
      chooser.AnswerPath(target);
      const std::size_t boxes = prompt.asked().size();
      second.CmdSaveCopy();
      ASSERT_EQ(prompt.asked().size(), boxes + 1) << "not refused: " << target;
      EXPECT_EQ(LastMessage(prompt), InUseWithoutLockFile(path_, language)) << target;
    }
    EXPECT_EQ(images_now(), images);
    second.CloseFile();
    DeleteLockFiles({dir_, backup_folder});
  }
  EXPECT_EQ(images_now(), images);
  // A second program: a process of its own, its lock files gone as well.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int fault = 0;
    for (const std::string& chosen : held) {
      ScriptedPrompt child_prompt;
      TestCore other;
      const bool opened = other.OpenFileAt(chosen);
      const std::string told = LastMessage(child_prompt);
      const bool named = told.find("Process " + std::to_string(::getppid()) + " ") != std::string::npos &&
                         told.find("Its match file: " + path_ + "\n") != std::string::npos;
      if (fault == 0) fault = opened ? 1 : named ? 0 : 2;
    }
    // A program of another root: the copies lie in a backup folder not its own, and are still
    // the holder's copies of its match.
    const std::string other_root = dir_ + "another_root/";
    fs::create_directories(other_root);
    ::setenv(kProgramRootVariable, other_root.c_str(), 1);
    for (const std::string& chosen : held) {
      if (chosen.rfind(backup_folder, 0) != 0) continue;
      ScriptedPrompt child_prompt;
      TestCore other;
      const bool opened = other.OpenFileAt(chosen);
      const std::string told = LastMessage(child_prompt);
      const bool named = told.find("Process " + std::to_string(::getppid()) + " ") != std::string::npos &&
                         told.find("Its match file: " + path_ + "\n") != std::string::npos;
      if (fault == 0) fault = opened ? 3 : named ? 0 : 4;
    }
    ::_exit(fault);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the second program opened a file, 2: the holder or its match was not "
                                       "named; 3, 4: the same for a program of another root";
  EXPECT_EQ(images_now(), images);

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

// A lock file of another's put in place of the holder's own, and held there by another
// process: the match file itself is untouched, so the holder goes on saving it (it is not
// "taken away"), and a second window asked for the match or its back copy is refused naming
// the holder that has the file and its match, never what the foreign lock file says.
TEST_F(TwoWindows, AForeignLockFileInPlaceOfTheHoldersOwnTakesNothingAway) {
  ScriptedPrompt prompt;
  TestCore first;
  std::vector<std::string> notices;
  first.SetNoticeSink([&notices](const std::string& text) { notices.push_back(text); });
  ASSERT_TRUE(first.OpenFileAt(path_));
  first.AutoSaveOnce();
  const std::size_t told_at_open = notices.size();
  for (const std::string& file : {path_, dir_ + "final_back.dbx"}) {
    SCOPED_TRACE(file);
    // Another process puts its own lock file in place and holds it until told to go.
    int ready[2];
    int go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t foreign = ::fork();
    ASSERT_GE(foreign, 0);
    if (foreign == 0) {
      const std::string lock_path = file + ".writer_lock";
      ::unlink(lock_path.c_str());
      const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT, 0644);
      const std::string text = "pid=4242\nuser=mallory\nhost=elsewhere\nsince=2020-01-01 00:00:00\nmatch=/x/theirs.dbx\n";
      const bool ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                      ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      (void)!::write(ready[1], ok ? "y" : "n", 1);
      char c;
      (void)!::read(go[0], &c, 1);
      ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    {
      const MatchLock lock(first.Match());
      first.MatchRoot().Set_MatchName(lock, "first, saved beside a foreign lock");
    }
    first.AutoSaveOnce();
    EXPECT_TRUE(first.SaveMatchNow());
    EXPECT_EQ(first.SaveFailureLine(), "");
    EXPECT_EQ(notices.size(), told_at_open);
    for (const auto& entry : fs::directory_iterator(dir_))
      EXPECT_EQ(entry.path().filename().string().find("_kept "), std::string::npos) << entry.path();
    TestCore second;
    for (const std::string& chosen : {path_, dir_ + "final_back.dbx"}) {
      EXPECT_FALSE(second.OpenFileAt(chosen)) << chosen;
      const std::string told = LastMessage(prompt);
      EXPECT_NE(told.find("Its match file: " + path_ + "\n"), std::string::npos) << told;
      EXPECT_NE(told.find("Process " + std::to_string(::getpid()) + " "), std::string::npos) << told;
      EXPECT_EQ(told.find("mallory"), std::string::npos) << told;
    }
    (void)!::write(go[1], "g", 1);
    int status = 0;
    ASSERT_EQ(::waitpid(foreign, &status, 0), foreign);
    for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
  }
  first.CloseFile();
  TestCore reader;
  ASSERT_TRUE(reader.OpenFileAt(path_));
  EXPECT_EQ(reader.DisplayName(), "first, saved beside a foreign lock");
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
    // Run by hand as a user without rights there, the test needs no change of user.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) faults += "cannot become nobody\n";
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
      // Nothing changed: nothing is written, so no save fails and the notice stays.
      reader.AutoSaveOnce();
      reader.AutoSaveOnce();
      if (!reader.SaveMatchNow()) faults += lang + "an unchanged match was not taken as saved\n";
      if (notices.size() != 1) faults += lang + "a notice without a change: " + notices.back() + "\n";
      if (!reader.SaveFailureLine().empty()) faults += lang + "a save failed without a change\n";
      {
        const MatchLock lock(reader.Match());
        reader.MatchRoot().Set_MatchName(lock, "changed while read only");
      }
      reader.AutoSaveOnce();
      if (reader.SaveMatchNow()) faults += lang + "a save was taken as done\n";
      if (reader.SaveFailureLine().empty()) faults += lang + "no save failure\n";
      const std::string title = Text_SelectLanguage(MatchWndText_SaveFailedTitle, language);
      int failure_notices = 0;
      for (const std::string& notice : notices) failure_notices += notice.find(title) != std::string::npos ? 1 : 0;
      if (failure_notices != 1) faults += lang + std::to_string(failure_notices) + " save-failure notices\n";
      // The one notice shown says first why: the folder cannot be written.
      if (notices.back().rfind(read_only + "\n\n" + title, 0) != 0)
        faults += lang + "the save failure took the place of the read-only notice: " + notices.back() + "\n";
      // What is not on disk is named, not "every change since the file was opened" alone.
      if (notices.back().find(Text_SelectLanguage(kText_UnsavedOther, language)) == std::string::npos)
        faults += lang + "the change not on disk is not named: " + notices.back() + "\n";
      reader.CloseFile();
      if (Bytes(path) != before) faults += lang + "the file was written\n";
      if (!child_prompt.asked().empty()) faults += lang + "a box was shown: " + LastMessage(child_prompt) + "\n";
      // Opened for reading and closed unchanged: nothing is written, and no failure is told.
      TestCore unchanged;
      unchanged.language = language;
      std::vector<std::string> told;
      unchanged.SetNoticeSink([&told](const std::string& notice) { told.push_back(notice); });
      if (!unchanged.OpenFileAt(path)) {
        faults += lang + "not opened again\n";
        continue;
      }
      unchanged.CloseFile();
      if (Bytes(path) != before) faults += lang + "an unchanged match was written at its closing\n";
      if (told != std::vector<std::string>{read_only}) faults += lang + "a notice at an unchanged closing: " + told.back() + "\n";
      if (!unchanged.SaveFailureLine().empty()) faults += lang + "a save failure at an unchanged closing\n";
      if (Wide_ToUtf8(unchanged.GetStatusText()).rfind(Text_SelectLanguage(MatchWndText_StatusCloseFile, language), 0) != 0)
        faults += lang + "the closing said: " + Wide_ToUtf8(unchanged.GetStatusText()) + "\n";
      if (!child_prompt.asked().empty()) faults += lang + "a box at an unchanged closing: " + LastMessage(child_prompt) + "\n";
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

// A match in a folder that cannot be written, beside a damaged director's log and copy: one
// notice says both that the match is open for reading and that the log could not be mended
// there, naming each damaged file; the log's files are left as they are, and nothing
// unchanged is written after that, so the notice stays.
TEST_F(TwoWindows, ADamagedLogInAFolderThatCannotBeWrittenIsToldWithTheReadOnlyNotice) {
  char folder_template[] = "/tmp/bridge_read_only_log_XXXXXX";
  ASSERT_NE(::mkdtemp(folder_template), nullptr);
  const std::string folder = std::string(folder_template) + "/";
  const std::string path = folder + "theirs.dbx";
  WriteFixtureMatch(path, "theirs");
  const std::string log_path = SideFile_TDLogPath(path);
  const std::string copy_path = TDLog_CopyPath(log_path);
  {
    Log_TD_list log;
    for (int i = 1; i <= 4; ++i)
      log.Add(1, 10, 2, TDLog_ServerChange, std::to_string(i), "change " + std::to_string(i), LockTakenAt());
    std::string text = TDLog_FileText(log);
    std::string damaged_log = text;
    damaged_log[damaged_log.find("change 2")] = 'X';
    // The copy cut short and a line of it changed: a copy only cut short is behind, not damaged.
    std::string cut_copy = text.substr(0, text.size() - 5);
    cut_copy[cut_copy.find("change 3")] = 'Y';
    ASSERT_EQ(File_ReplaceWhole(log_path, damaged_log.data(), damaged_log.size()), FileWriteResult::Ok);
    ASSERT_EQ(File_ReplaceWhole(copy_path, cut_copy.data(), cut_copy.size()), FileWriteResult::Ok);
  }
  ::chmod(folder.c_str(), 0555);
  const std::string log_before = Bytes(log_path);
  const std::string copy_before = Bytes(copy_path);
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(report[0]);
    std::string faults;
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) faults += "cannot become nobody\n";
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
      if (reader.TDLog().Entries_inOrder().size() != 4) faults += lang + "the log was not read whole\n";
      if (notices.size() != 1) {
        faults += lang + std::to_string(notices.size()) + " notices\n";
        continue;
      }
      std::string told = notices[0];
      Text_NormalizeNewlines(told, "\n", false);
      const std::string read_only = Text_Fill(MatchWndText_OpenedReadOnly, language, {path});
      if (told.rfind(read_only, 0) != 0) faults += lang + "no read-only notice first: " + told + "\n";
      const std::string log_told = Text_Fill(kText_TDLogNotKeptAside, language, {log_path + "\n" + copy_path});
      if (told.find(log_told) == std::string::npos) faults += lang + "the damaged files not named: " + told + "\n";
      reader.OnTimerTick();
      reader.AutoSaveOnce();
      if (notices.size() != 1) faults += lang + "a later notice: " + notices.back() + "\n";
      reader.CloseFile();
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
  EXPECT_EQ(Bytes(log_path), log_before);
  EXPECT_EQ(Bytes(copy_path), copy_before);
  ::chmod(folder.c_str(), 0755);
  fs::remove_all(folder);
}

}  // namespace
