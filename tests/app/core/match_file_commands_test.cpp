// New, open, copy and close of the match file, the side files and the recompute entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "app/core/match_file_lock.h"
#include "app/core/match_window_texts.h"
#include "core/data_folder.h"
#include "core/cipher.h"
#include "core/json_record.h"
#include "core/text_file.h"
#include "platform/file_chooser.h"
#include "model/match_file_io.h"
#include "model/td_log.h"
#include "model/td_log_file.h"
#include "model/section.h"
#include "model/signup_list.h"
#include "platform/prompt.h"
#include "tests/app/core/core_fixture.h"
#include "tests/support/test_root.h"
#include "tests/model/td_log_files.h"

namespace {

// The fixture's text with its format version replaced, as plain JSON.
std::string FixtureTextWithVersion(const std::string& version) {
  std::unique_ptr<MatchFile_kk> match = MatchFixture_Build();
  match->Set_FilePath(MatchLock(*match), u"/x.dbx");
  std::string text;
  EXPECT_TRUE(match->SaveText(MatchLock(*match), text));
  Json::Value root;
  EXPECT_TRUE(Json_FromText(text, root));
  root["1"] = version;
  return Json_ToText(root);
}

TEST(MatchFileOpen, EncipheredAndPlainFilesOpenWithTheirSideFiles) {
  ScriptedPrompt prompt;
  const std::string dir = TestFolder("open_ok");
  const std::string enciphered = dir + "final.dbx";
  WriteFixtureMatch(enciphered);
  // Side files left by an earlier session.
  WriteRaw(enciphered + ".T_Print", R"([{"1":"2#10#3","3":1}])");
  {
    Log_TD_list log;
    log.Add(2, 10, 1, 1, "1~4", "note", LocalTime(2026, 4, 1, 10, 0, 0));
    std::string text;
    log.JsonText(text, true);
    WriteRaw(enciphered + ".TD_log1", text);
  }
  TestCore core;
  {
    const MatchLock lock(core.Match());
    core.MatchRoot().Set_CurFieldIndex(lock, 1);  // whatever was current before
  }
  ASSERT_TRUE(core.OpenFileAt(enciphered));
  EXPECT_EQ(core.MatchPath(), enciphered);
  EXPECT_EQ(core.MatchRoot().Get_CurFieldIndex(), 0);
  EXPECT_EQ(Wide_ToUtf8(core.GetStatusText()), "Open file: " + enciphered);
  EXPECT_EQ(File_ReadText(DataFolder_Path() + kLastOpenFileName), enciphered);
  EXPECT_EQ(core.rebuild_index_calls, 1);
  EXPECT_EQ(core.refresh_calls, 1);
  EXPECT_TRUE(PrintLog_IsPrinted(core.PrintLogList(), 2, 3, 10));
  EXPECT_FALSE(core.TDLog().IsEmpty());
  EXPECT_TRUE(prompt.asked().empty());

  const std::string plain = dir + "plain.dbx";
  WriteRaw(plain, FixtureTextWithVersion("0.12"));
  TestCore other;  // a Chinese window: its status line speaks Chinese
  other.language = Lang_Chinese;
  EXPECT_TRUE(other.OpenFileAt(plain));
  EXPECT_EQ(other.MatchRoot().Fields().size(), 2u);
  EXPECT_EQ(Wide_ToUtf8(other.GetStatusText()), "打开文件: " + plain);
  other.CloseFile();
  EXPECT_EQ(Wide_ToUtf8(other.GetStatusText()), "关闭文件. (V7.26.79)");
}

TEST(MatchFileOpen, FormatVersions) {
  const struct {
    const char* version;
    bool opens;
  } cases[] = {{"0.11", false}, {"0.12", true}, {"1.0", true}, {"1", false}, {"", false}};
  const std::string dir = TestFolder("open_versions");
  int n = 0;
  for (const auto& c : cases) {
    ScriptedPrompt prompt;
    const std::string path = dir + "v" + std::to_string(n++) + ".dbx";
    WriteRaw(path, FixtureTextWithVersion(c.version));
    TestCore core;
    EXPECT_EQ(core.OpenFileAt(path), c.opens) << c.version;
    if (c.opens) continue;
    EXPECT_EQ(LastMessage(prompt), "The file version has expired.(cn:文件版本已经过期,无法读取)") << c.version;
    EXPECT_TRUE(core.MatchPath().empty());
    EXPECT_TRUE(core.MatchRoot().Fields().empty());
  }
}

TEST(MatchFileOpen, TruncatedFileIsRefusedAndNeverWritten) {
  ScriptedPrompt prompt;
  const std::string dir = TestFolder("open_truncated");
  const std::string whole = dir + "whole.dbx";
  WriteFixtureMatch(whole);
  const std::string image = Bytes(whole);
  for (const size_t keep : {image.size() / 2, image.size() - 3, size_t{18}, size_t{2}}) {
    const std::string path = dir + "cut" + std::to_string(keep) + ".dbx";
    WriteRaw(path, image.substr(0, keep));
    TestCore core;
    EXPECT_FALSE(core.OpenFileAt(path)) << keep;
    EXPECT_TRUE(core.MatchPath().empty());
    core.AutoSaveOnce();
    EXPECT_EQ(Bytes(path), image.substr(0, keep));
    EXPECT_FALSE(std::filesystem::exists(dir + "cut" + std::to_string(keep) + "_back.dbx"));
    // The lock was let go: another program may open it once mended.
    EXPECT_FALSE(std::filesystem::exists(MatchFile_LockPath(path)));
  }
  // A missing file, even in a missing folder: nothing happens, no message.
  const size_t asked = prompt.asked().size();
  TestCore core;
  EXPECT_FALSE(core.OpenFileAt(dir + "gone.dbx"));
  EXPECT_FALSE(core.OpenFileAt(dir + "no/such/folder.dbx"));
  EXPECT_EQ(prompt.asked().size(), asked);
  EXPECT_FALSE(std::filesystem::exists(MatchFile_LockPath(dir + "gone.dbx")));
}

// A damaged file is not called old: the message names it and the copies the director can
// open instead, the back copy beside it and the newest of its copies in the backup folder.
TEST(MatchFileOpen, DamagedFileNamesItsNewestCopies) {
  namespace fs = std::filesystem;
  ScriptedPrompt prompt;
  const std::string dir = TestFolder("open_damaged");
  const std::string path = dir + "club.dbx";
  const std::string backup = TestRoot() + "vxBackup/";
  {
    WriteFixtureMatch(path);
    TestCore core;
    ASSERT_TRUE(core.OpenFileAt(path));
    core.AutoSaveOnce();  // back copy, rolling copy, timed copy
  }
  const std::string rolling = backup + "vxclub.dbx";
  ASSERT_TRUE(fs::exists(dir + "club_back.dbx"));
  ASSERT_TRUE(fs::exists(rolling));
  // Another match's copy, written later, is not this match's.
  WriteFixtureMatch(backup + "vxother.dbx");
  fs::last_write_time(rolling, fs::file_time_type::clock::now() + std::chrono::seconds(5));
  fs::last_write_time(backup + "vxother.dbx", fs::file_time_type::clock::now() + std::chrono::seconds(50));
  const std::string image = Bytes(path);
  WriteRaw(path, image.substr(0, image.size() / 2));

  for (int language : {Lang_English, Lang_Chinese}) {
    TestCore core;
    core.language = language;
    EXPECT_FALSE(core.OpenFileAt(path));
    EXPECT_EQ(LastMessage(prompt),
              language == Lang_English
                  ? "The match file is damaged and cannot be read.\n" + path +
                        "\nIts newest copies; open one of them:\n" + dir + "club_back.dbx\n" + rolling
                  : "比赛文件已损坏, 无法读取.\n" + path + "\n最新的副本, 请打开其中一个:\n" + dir + "club_back.dbx\n" +
                        rolling);
    EXPECT_TRUE(core.MatchPath().empty());
  }
  // No copies at all.
  const std::string lone = dir + "lone.dbx";
  WriteRaw(lone, "{\"1\":\"0.12\",\"5\":");
  TestCore core;
  EXPECT_FALSE(core.OpenFileAt(lone));
  EXPECT_EQ(LastMessage(prompt),
            "The match file is damaged and cannot be read.\n" + lone + "\nNo copy of it was found.");
}

// A match saved by the autosave (so with its check) and its three copies; the rolling copy
// made the newest in the backup folder.
struct SavedWithCopies {
  std::string path, back, rolling, timed;
  std::string Copies(int language) const {
    return (language == Lang_English ? "\nIts newest copies; open one of them:\n"
                                     : "\n最新的副本, 请打开其中一个:\n") + back + "\n" + rolling;
  }
};

SavedWithCopies SaveWithCopies(const std::string& folder, const std::string& name) {
  namespace fs = std::filesystem;
  SavedWithCopies saved;
  const std::string dir = TestFolder(folder);
  saved.path = dir + name + ".dbx";
  saved.back = dir + name + "_back.dbx";
  saved.rolling = TestRoot() + "vxBackup/vx" + name + ".dbx";
  saved.timed = TestRoot() + "vxBackup/" + name + "_vxBackup 9_h0.dbx";
  FakeNow() = LocalTime(2026, 3, 1, 9, 0, 0);
  WriteFixtureMatch(saved.path, "Spring Cup");  // as an older program wrote it: no check
  ScriptedPrompt prompt;
  TestCore core;
  EXPECT_TRUE(core.OpenFileAt(saved.path));
  core.AutoSaveOnce();
  for (const std::string& copy : {saved.back, saved.rolling, saved.timed}) EXPECT_TRUE(fs::exists(copy)) << copy;
  fs::last_write_time(saved.rolling, fs::file_time_type::clock::now() + std::chrono::seconds(5));
  return saved;
}

std::vector<std::string> CopyBytes(const SavedWithCopies& saved) {
  return {Bytes(saved.back), Bytes(saved.rolling), Bytes(saved.timed)};
}

// One letter of the match name changed inside the enciphered file: the JSON is still valid, so
// only the check tells. The director sees the damaged-file message with the copies and is
// asked whether to go on with it; until then no copy is written over.
TEST(MatchFileOpen, ChangedStringFailsItsCheckAndNoCopyIsWrittenUntilTheDirectorGoesOn) {
  const SavedWithCopies saved = SaveWithCopies("open_changed", "cup");
  const std::string image = Bytes(saved.path);
  const std::string text = File_ReadStoredText(saved.path);
  std::string edited_text = text;
  const size_t at = edited_text.find("Spring Cup");
  ASSERT_NE(at, std::string::npos);
  edited_text[at] = 'X';
  ByteBuffer edited;
  Text_EncryptToBuffer(edited_text, edited);
  WriteRaw(saved.path, edited.bytes() + image.substr(image.size() - kStoredTextCheckLength));
  ASSERT_EQ(File_ReadStoredText(saved.path), edited_text);  // what a reader without the check takes
  const std::vector<std::string> copies = CopyBytes(saved);

  for (int language : {Lang_English, Lang_Chinese}) {
    ScriptedPrompt prompt;
    prompt.Answer(false);
    TestCore core;
    core.language = language;
    EXPECT_FALSE(core.OpenFileAt(saved.path));
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].kind, ScriptedPrompt::Asked::YesNo);
    EXPECT_EQ(prompt.asked()[0].text,
              language == Lang_English
                  ? "The match file's content does not match the check written with it: it was changed or "
                    "damaged after it was saved.\n" +
                        saved.path + saved.Copies(language) +
                        "\n\nOpen the damaged file all the same? Once it is open, the autosave writes it over "
                        "the copies above."
                  : "比赛文件的内容与保存时的校验不符: 它在保存后被改动或损坏了.\n" + saved.path +
                        saved.Copies(language) + "\n\n仍然打开这个损坏的文件吗? 打开后, 自动保存会用它覆盖上面的副本.");
    EXPECT_TRUE(core.MatchPath().empty());
    FakeNow() = LocalTime(2026, 3, 1, 9, 20, 0);  // a timed copy would be due
    core.AutoSaveOnce();
    EXPECT_EQ(CopyBytes(saved), copies);
    EXPECT_FALSE(std::filesystem::exists(TestRoot() + "vxBackup/cup_vxBackup 9_h20.dbx"));
  }
  // The director goes on with it: it opens as it reads, and its saves carry a good check.
  ScriptedPrompt prompt;
  prompt.Answer(true);
  TestCore core;
  ASSERT_TRUE(core.OpenFileAt(saved.path));
  EXPECT_EQ(core.DisplayName(), "Xpring Cup");
  core.AutoSaveOnce();
  EXPECT_EQ(Bytes(saved.back), Bytes(saved.path));
  core.CloseFile();
  std::string read;
  EXPECT_EQ(File_ReadStoredTextChecked(saved.path, read), StoredTextRead::Ok);
}

// Damage that breaks the JSON, and files of 0 to 2 bytes: the message with the path and the
// copies, no question (there is nothing to go on with), nothing written.
TEST(MatchFileOpen, BrokenAndEmptyFilesNameTheirCopies) {
  const SavedWithCopies saved = SaveWithCopies("open_broken", "league");
  const std::string image = Bytes(saved.path);
  std::string broken = image;
  broken[17] = static_cast<char>(broken[17] ^ 0x20);  // the first block: "{" is lost
  const std::string damaged_en = "The match file is damaged and cannot be read.";
  const std::string empty_en = "The match file is empty and cannot be read.";
  struct Case {
    const char* what;
    std::string bytes;
    std::string reason_en, reason_cn;
  } cases[] = {
      {"a flipped bit that breaks the JSON", broken, damaged_en, "比赛文件已损坏, 无法读取."},
      {"empty file", "", empty_en, "比赛文件是空的, 无法读取."},
      {"one byte", "{", empty_en, "比赛文件是空的, 无法读取."},
      {"two bytes", "{}", empty_en, "比赛文件是空的, 无法读取."},
  };
  const std::vector<std::string> copies = CopyBytes(saved);
  for (const Case& c : cases) {
    WriteRaw(saved.path, c.bytes);
    for (int language : {Lang_English, Lang_Chinese}) {
      ScriptedPrompt prompt;
      TestCore core;
      core.language = language;
      EXPECT_FALSE(core.OpenFileAt(saved.path)) << c.what;
      ASSERT_EQ(prompt.asked().size(), 1u) << c.what;
      EXPECT_EQ(prompt.asked()[0].kind, ScriptedPrompt::Asked::Message) << c.what;
      EXPECT_EQ(prompt.asked()[0].text, (language == Lang_English ? c.reason_en : c.reason_cn) + "\n" + saved.path +
                                            saved.Copies(language))
          << c.what;
      core.AutoSaveOnce();
      EXPECT_EQ(CopyBytes(saved), copies) << c.what;
      EXPECT_EQ(Bytes(saved.path), c.bytes) << c.what;
    }
  }
}

TEST(MatchFileOpen, RefusedWhileAFileIsOpenAndFromTheBackupFolder) {
  ScriptedPrompt prompt;
  ScriptedFileChooser chooser;
  const std::string dir = TestFolder("open_twice");
  WriteFixtureMatch(dir + "a.dbx");
  WriteFixtureMatch(dir + "b.dbx");
  TestCore core;
  chooser.AnswerPath(dir + "a.dbx");
  core.CmdOpenFile(true);
  EXPECT_EQ(chooser.last_initial_name, TestRoot() + "vxBackup/");
  EXPECT_EQ(core.MatchPath(), dir + "a.dbx");
  chooser.AnswerPath(dir + "b.dbx");
  core.CmdOpenFile(false);
  EXPECT_EQ(LastMessage(prompt), "Please close the current file first.(cn:请先关闭当前文件)");
  EXPECT_EQ(core.MatchPath(), dir + "a.dbx");
}

TEST(MatchFileNew, ProposalsRefusalsAndTheNewMatch) {
  const std::string dir = TestFolder("new_file");
  FakeNow() = LocalTime(2026, 1, 31, 11, 12, 13);
  {
    ScriptedFileChooser chooser;
    TestCore core;
    core.CmdNewFile();  // cancelled
    EXPECT_EQ(chooser.last_initial_name, "Match Name-20260131");
    core.language = Lang_Chinese;
    core.CmdNewFile();
    EXPECT_EQ(chooser.last_initial_name, "比赛名称-20260131");
  }
  // Refusals: the name's length and an existing file; no file, no match. A new file's name replaces
  // no stored one: the refusal claims no old value kept.
  const std::string name68 = std::string(64, 'n') + ".dbx";
  const std::string name69 = std::string(65, 'n') + ".dbx";
  WriteRaw(dir + "exists.dbx", "x");
  const struct {
    int language;
    std::string path;
    std::string message;
  } refused[] = {{Lang_English, dir + name69,
                  "New file name: \"" + name69 + "\" cannot be taken: it must be a name of at most 68 characters."},
                 {Lang_English, dir + "exists.dbx",
                  "New file name: \"exists.dbx\" cannot be taken: it must be a name no file of the folder has."},
                 {Lang_Chinese, dir + name69, "新建文件名: \"" + name69 + "\" 不可用, 须为最多68个字符的文件名."},
                 {Lang_Chinese, dir + "exists.dbx", "新建文件名: \"exists.dbx\" 不可用, 须为文件夹中尚无文件用的文件名."}};
  for (const auto& r : refused) {
    ScriptedPrompt prompt;
    ScriptedFileChooser chooser;
    TestCore core;
    core.language = r.language;
    chooser.AnswerPath(r.path);
    core.CmdNewFile();
    EXPECT_EQ(LastMessage(prompt), r.message);
    // The refusal is the only question: the save dialog does not ask "replace?" before it.
    EXPECT_FALSE(chooser.last_ask_overwrite);
    EXPECT_TRUE(core.MatchPath().empty());
    EXPECT_TRUE(core.proposed_field_name.empty());
  }
  EXPECT_EQ(Bytes(dir + "exists.dbx"), "x");
  // Field creation cancelled: nothing comes into being.
  {
    ScriptedPrompt prompt;
    ScriptedFileChooser chooser;
    TestCore core;
    core.create_field = false;
    chooser.AnswerPath(dir + "cancelled.dbx");
    core.CmdNewFile();
    EXPECT_EQ(core.proposed_field_name, "cancelled");
    EXPECT_TRUE(core.MatchPath().empty());
    core.AutoSaveOnce();
    EXPECT_FALSE(std::filesystem::exists(dir + "cancelled.dbx"));
    EXPECT_FALSE(std::filesystem::exists(MatchFile_LockPath(dir + "cancelled.dbx")));
    EXPECT_TRUE(prompt.asked().empty());
  }
  // 68 characters: created.
  ScriptedPrompt prompt;
  ScriptedFileChooser chooser;
  TestCore core;
  chooser.AnswerPath(dir + name68);
  // The room a failure of the log at the match's end takes on a full disk is made with the match,
  // for its log alone.
  const auto reserves = [] {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder_Path()))
      if (entry.path().extension() == ".reserve") found.push_back(entry.path());
    return found;
  };
  for (const auto& reserve : reserves()) std::filesystem::remove(reserve);
  core.CmdNewFile();
  EXPECT_EQ(reserves().size(), 1u);
  const std::string path = dir + name68;
  ASSERT_EQ(core.MatchPath(), path);
  EXPECT_EQ(core.proposed_field_name, std::string(64, 'n'));
  EXPECT_EQ(core.MatchRoot().Get_CreateVersion(), "7.26.79");
  EXPECT_EQ(core.MatchRoot().Get_Creator(), "Club");
  EXPECT_EQ(core.MatchRoot().Get_CreateTime(), FakeNow().load());
  // It held the whole Chinese paragraph as a hint, and named a command the menu does not have.
  EXPECT_EQ(LastMessage(prompt),
            "The new file is created.\n\nCreate one or more sections with [Field] -> [New section...].");
  EXPECT_EQ(Wide_ToUtf8(core.GetStatusText()), "New file: " + path);
  EXPECT_EQ(File_ReadText(DataFolder_Path() + kLastOpenFileName), path);
  EXPECT_FALSE(std::filesystem::exists(path));  // written by the next autosave
  core.AutoSaveOnce();
  TestCore reader;
  core.CloseFile();
  EXPECT_TRUE(reserves().empty()) << "closed with its log whole";
  ASSERT_TRUE(reader.OpenFileAt(path));
  reader.WaitLogRead();
  EXPECT_EQ(reserves().size(), 1u);
  EXPECT_EQ(reader.MatchRoot().Fields().size(), 1u);
  EXPECT_EQ(reader.MatchRoot().Get_CreateVersion(), "7.26.79");

  // New while a file is open.
  chooser.AnswerPath(dir + "second.dbx");
  reader.CmdNewFile();
  EXPECT_EQ(LastMessage(prompt), "Please close the current file first(cn:请先关闭当前文件).");
  EXPECT_EQ(reader.MatchPath(), path);
}

TEST(MatchFileCopy, ProposesEveryDotReplacedAndKeepsThePath) {
  ScriptedPrompt prompt;
  ScriptedFileChooser chooser;
  const std::string root = TestFolder("copy");
  std::filesystem::create_directories(root + "m/ver.2");
  const std::string path = root + "m/ver.2/final.dbx";
  WriteFixtureMatch(path, "Final");
  TestCore core;
  core.CmdSaveCopy();  // no file open: nothing asked
  EXPECT_TRUE(chooser.last_initial_name.empty());
  ASSERT_TRUE(core.OpenFileAt(path));
  const std::string copy = root + "copy.dbx";
  chooser.AnswerPath(copy);
  core.CmdSaveCopy();
  // Every dot of the whole path, the temporary folder's own ones as well.
  std::string root_proposed;
  for (char c : root) root_proposed += c == '.' ? std::string("_bk.") : std::string(1, c);
  EXPECT_EQ(chooser.last_initial_name, root_proposed + "m/ver_bk.2/final_bk.dbx");
  EXPECT_EQ(core.MatchPath(), path);
  // The copy carries its content check: a byte changed in it later is seen when it is opened,
  // where a copy without the check would open as an old file with the damage unseen.
  std::string damaged = Bytes(copy);
  ASSERT_GT(damaged.size(), 7u);
  damaged.back() = static_cast<char>(damaged.back() ^ 1);
  const std::string damaged_path = root + "damaged.dbx";
  std::ofstream(damaged_path, std::ios::binary) << damaged;
  {
    MatchFile_kk opened;
    OwnerMutex mutex;
    BidUseTime_list bids;
    Log_TD_list log;
    std::string refusal;
    EXPECT_FALSE(MatchFile_Open(opened, damaged_path, bids, log, refusal));
    EXPECT_EQ(refusal, kText_FileCheckFailed);
  }
  TestCore reader;
  ASSERT_TRUE(reader.OpenFileAt(copy));
  EXPECT_EQ(reader.DisplayName(), "Final");
}

// A match file cut by exactly its seven check bytes reads whole, as an older program's file
// would; its back copy, written with the check, shows this program wrote it. It is refused
// as a failed check: the director is asked, in the window's language, and only a yes opens
// it. A pair written without checks (an older program's) opens as before.
TEST(MatchFileOpen, AFileCutByExactlyItsCheckIsNotTakenForAnOldFile) {
  const std::string dir = TestFolder("cut_check");
  const std::string path = dir + "final.dbx";
  for (const int language : {Lang_English, Lang_Chinese}) {
    for (const bool yes : {false, true}) {
      ScriptedPrompt prompt;
      {
        TestCore writer;
        std::filesystem::remove(dir + "final_back.dbx");
        WriteFixtureMatch(path, "Final");
        ASSERT_TRUE(writer.OpenFileAt(path));
        writer.AutoSaveOnce();  // the file and its back copy, both with the check
        writer.CloseFile();
      }
      const std::string whole = Bytes(path);
      std::filesystem::resize_file(path, whole.size() - kStoredTextCheckLength);
      TestCore core;
      core.language = language;
      prompt.Answer(yes);
      EXPECT_EQ(core.OpenFileAt(path), yes);
      ASSERT_EQ(prompt.asked().size(), 1u);
      EXPECT_EQ(prompt.asked()[0].text.rfind(Text_SelectLanguage(kText_FileCheckFailed, language), 0), 0u)
          << prompt.asked()[0].text;
      EXPECT_NE(prompt.asked()[0].text.find(Text_SelectLanguage(MatchWndText_GoOnDamaged, language)), std::string::npos);
      if (yes) {
        EXPECT_EQ(core.DisplayName(), "Final");
      }
      core.CloseFile();
    }
  }
  // An older program's pair: neither carries the check.
  ScriptedPrompt prompt;
  WriteFixtureMatch(path, "Older");
  std::filesystem::copy_file(path, dir + "final_back.dbx", std::filesystem::copy_options::overwrite_existing);
  TestCore core;
  ASSERT_TRUE(core.OpenFileAt(path));
  EXPECT_TRUE(prompt.asked().empty());
  EXPECT_EQ(core.DisplayName(), "Older");
}

TEST(MatchFileClose, StatusAndDisplayName) {
  ScriptedPrompt prompt;
  const std::string dir = TestFolder("close");
  TestCore core;
  core.CloseFile();
  EXPECT_EQ(Wide_ToUtf8(core.GetStatusText()), "Close file. (V7.26.79)");
  EXPECT_EQ(core.DisplayName(), "");
  WriteFixtureMatch(dir + "final.v2.dbx");
  ASSERT_TRUE(core.OpenFileAt(dir + "final.v2.dbx"));
  EXPECT_EQ(core.DisplayName(), "final");
  {
    const MatchLock lock(core.Match());
    core.MatchRoot().Set_MatchName(lock, "Spring Teams");
  }
  EXPECT_EQ(core.DisplayName(), "Spring Teams");
  core.CloseFile();
  EXPECT_EQ(Wide_ToUtf8(core.GetStatusText()), "Close file. (V7.26.79)");
  EXPECT_TRUE(core.MatchRoot().Fields().empty());
  // Closing saved the match a last time.
  TestCore reader;
  ASSERT_TRUE(reader.OpenFileAt(dir + "final.v2.dbx"));
  EXPECT_EQ(reader.DisplayName(), "Spring Teams");
}

// The text the online backup sends: the whole match as the file holds it, nothing without a file.
TEST(MatchFileText, SnapshotReopensAsTheSameMatch) {
  std::unique_ptr<MatchFile_kk> match = MatchFixture_Build();
  EXPECT_EQ(MatchFile_ToJsonText(MatchLock(*match), *match), "");
  match->Set_FilePath(MatchLock(*match), u"/club/final.dbx");
  const std::string text = MatchFile_ToJsonText(MatchLock(*match), *match);
  ASSERT_FALSE(text.empty());
  Json::Value root;
  EXPECT_TRUE(Json_FromText(text, root));

  MatchFile_kk reopened;
  std::string refusal;
  ASSERT_TRUE(reopened.OpenText(MatchLock::ForUnshared(reopened), text, u"/club/final.dbx", refusal)) << refusal;
  ASSERT_EQ(reopened.Fields().size(), 2u);
  EXPECT_EQ(reopened.Fields()[1]->Get_FieldName(), "Teams");
  EXPECT_EQ(MatchFile_ToJsonText(MatchLock(reopened), reopened), text);
}

TEST(MatchSideFiles, NamesAndEmptiedLogsEmptyTheirFiles) {
  ScriptedPrompt prompt;
  ScriptedFileChooser chooser;
  const std::string dir = TestFolder("side_files");
  FakeNow() = LocalTime(2026, 12, 10, 14, 5, 33);
  TestCore core;
  chooser.AnswerPath(dir + "final.dbx");
  core.CmdNewFile();
  ASSERT_EQ(core.MatchPath(), dir + "final.dbx");

  core.BidUseTime().Add(1, 10, 1, 1, 0, 12);
  core.TDLog().Add(1, 10, 1, 1, "1", "late", FakeNow().load());
  PrintLog_MarkPrinted(core.PrintLogList(), 1, 3, 10);
  EXPECT_EQ(core.SideFile_BidUseTime(true), "");
  EXPECT_EQ(TDLogFiles_Write(core.MatchRoot(), core.TDLog()), "");
  EXPECT_EQ(core.SideFile_TPrint(true), "");
  EXPECT_FALSE(File_ReadText(dir + "2026_12_10 14_05_33.Bid_useTime").empty());
  EXPECT_FALSE(File_ReadText(dir + "final.dbx.TD_log1").empty());
  EXPECT_FALSE(File_ReadText(dir + "final.dbx.T_Print").empty());

  // Erased entries must not come back with the next open.
  core.TDLog().Clear();
  PrintLog_Erase(core.PrintLogList(), 1, 10, 3);
  EXPECT_EQ(TDLogFiles_Write(core.MatchRoot(), core.TDLog()), "");
  EXPECT_EQ(core.SideFile_TPrint(true), "");
  EXPECT_EQ(File_ReadText(dir + "final.dbx.TD_log1"), "");
  EXPECT_EQ(File_ReadText(dir + "final.dbx.T_Print"), "");
  core.CloseFile();
  EXPECT_TRUE(core.BidUseTime().IsEmpty());

  TestCore reader;
  ASSERT_TRUE(reader.OpenFileAt(dir + "final.dbx"));
  EXPECT_TRUE(reader.TDLog().IsEmpty());
  EXPECT_TRUE(reader.PrintLogList().keys.empty());
  EXPECT_FALSE(reader.BidUseTime().IsEmpty());
}

TEST(MatchRecalc, SectionIdLimitsTheWorkToItsField) {
  ScriptedPrompt prompt;
  const std::string dir = TestFolder("recalc");
  WriteFixtureMatch(dir + "r.dbx");
  auto ranks = [](TestCore& core, int field) {
    std::vector<int> out;
    for (const auto& [number, entry] : core.MatchRoot().Fields()[field]->Groups()[0]->SignupList().Entries())
      out.push_back(entry->Get_Rank());
    return out;
  };
  TestCore core;
  ASSERT_TRUE(core.OpenFileAt(dir + "r.dbx"));
  const std::vector<int> pairs_before = ranks(core, 0);
  const std::vector<int> teams_before = ranks(core, 1);
  const MatchLock lock(core.Match());
  core.RecalcFields(lock, true, -1, nullptr, 99);
  EXPECT_EQ(ranks(core, 0), pairs_before);
  EXPECT_EQ(ranks(core, 1), teams_before);
  core.RecalcFields(lock, true, -1, nullptr, 2);  // section "T" of the team field
  EXPECT_EQ(ranks(core, 0), pairs_before);
  EXPECT_NE(ranks(core, 1), teams_before);
  core.RecalcFields(lock, false, -1, nullptr, 0);
  EXPECT_NE(ranks(core, 0), pairs_before);
}

}  // namespace

// The director opens a match whose director's log was cut in half: the notice names the log
// and where the damaged file was kept, the log holds what its copy held, and the entries
// written before are all there.
namespace {

// Line `n` (from 1) of a log file changed by `change`, the file written back whole.
void ChangeLogLine(const std::string& path, int n, const std::function<void(std::string&)>& change) {
  std::string text = Bytes(path);
  std::size_t at = 0;
  for (int i = 1; i < n; ++i) at = text.find('\n', at) + 1;
  const std::size_t end = text.find('\n', at);
  std::string line = text.substr(at, end - at);
  change(line);
  text.replace(at, end - at, line);
  ASSERT_EQ(File_ReplaceWhole(path, text.data(), text.size()), FileWriteResult::Ok);
}

}  // namespace

// A damaged director's log opened through the program's own open: mended line by line from
// the log and its copy, the damaged files kept aside, and the director told in the notice
// window, in the window's language, how many entries were kept, how many left out and where
// the damaged files are.
TEST(MatchFileOpen, ADamagedDirectorsLogIsMendedAndToldInANotice) {
  ScriptedPrompt prompt;
  const std::string dir = TestFolder("open_damaged_log");
  const std::string path = dir + "final.dbx";
  const std::string log_path = path + ".TD_log1";
  const std::string copy_path = log_path + "_back";
  auto byte = [](std::string& line) { line[line.find("entry ") + 1] = 'X'; };
  auto wrong_check = [](std::string& line) {
    const std::size_t tab = line.rfind('\t');
    line.replace(tab + 1, 8, line.substr(tab + 1, 8) == "0badc0de" ? "1badc0de" : "0badc0de");
  };
  struct Case {
    const char* what;
    std::function<void()> damage;
    int kept;
    int left_out;
    bool log_aside;
    bool copy_aside;
  };
  const std::vector<Case> cases = {
      {"two different lines", [&] { ChangeLogLine(log_path, 3, byte); ChangeLogLine(copy_path, 2, byte); }, 8, 0, true,
       true},
      {"the same line", [&] { ChangeLogLine(log_path, 3, byte); ChangeLogLine(copy_path, 3, byte); }, 7, 1, true, true},
      {"a wrong check of the right length",
       [&] { ChangeLogLine(log_path, 4, wrong_check); ChangeLogLine(copy_path, 4, wrong_check); }, 7, 1, true, true},
      {"the copy alone", [&] { ChangeLogLine(copy_path, 5, byte); }, 8, 0, false, true},
      {"the log cut in half", [&] { std::filesystem::resize_file(log_path, std::filesystem::file_size(log_path) / 2); },
       8, 0, true, false},
  };
  for (const int language : {Lang_English, Lang_Chinese}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(language));
      for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().string().find(".damaged ") != std::string::npos) std::filesystem::remove(entry.path());
      WriteFixtureMatch(path);
      std::filesystem::remove(dir + "final_back.dbx");
      {
        MatchFile_kk match;
        match.Set_FilePath(MatchLock(match), Utf8_ToWide(path));
        Log_TD_list log;
        for (int i = 1; i <= 8; ++i)
          log.Add(2, 10, i % 2 == 0 ? -1 : 1, TDLog_PadChange, std::to_string(i),
                  Text_Bilingual("平板修改: entry " + std::to_string(i), "Changed at a pad: entry " + std::to_string(i)),
                  LocalTime(2026, 4, 1, 10, i, 0));
        ASSERT_EQ(TDLogFiles_Write(match, log), "");
      }
      c.damage();
      TestCore core;
      core.language = language;
      std::vector<std::string> notices;
      core.SetNoticeSink([&](const std::string& text) { notices.push_back(text); });
      ASSERT_TRUE(core.OpenFileAt(path));
      ASSERT_EQ(notices.size(), 1u);
      std::vector<std::string> damaged;
      std::vector<std::string> asides;
      for (const auto& [file, aside] : {std::pair{log_path, c.log_aside}, std::pair{copy_path, c.copy_aside}}) {
        if (!aside) continue;
        damaged.push_back(file);
        for (const auto& entry : std::filesystem::directory_iterator(dir))
          if (entry.path().string().rfind(file + ".damaged ", 0) == 0) asides.push_back(entry.path().string());
      }
      ASSERT_EQ(asides.size(), damaged.size());
      auto lines = [](const std::vector<std::string>& files) {
        std::string text;
        for (const std::string& f : files) text += (text.empty() ? "" : "\r\n") + f;
        return text;
      };
      const std::string expected =
          language == Lang_English
              ? "The director's log or its copy was damaged (cut short or changed after it was written):\r\n" +
                    lines(damaged) + "\r\nThe damaged files were kept as:\r\n" + lines(asides) +
                    "\r\nThe log was mended line by line from both files: " + std::to_string(c.kept) +
                    " entries were kept, " + std::to_string(c.left_out) + " damaged in both files were left out."
              : "裁判操作日志或它的副本已损坏(被截断或被改动):\r\n" + lines(damaged) + "\r\n损坏的文件另存为:\r\n" +
                    lines(asides) + "\r\n日志已按行从两个文件修复: 保留了" + std::to_string(c.kept) + "条记录, " +
                    std::to_string(c.left_out) + "条在两个文件中都已损坏, 未能保留.";
      EXPECT_EQ(notices[0].rfind(expected, 0), 0u) << notices[0];
      const MatchLock lock(core.Match());
      EXPECT_EQ(core.TDLog().Entries_forRound(2, 10).size(), static_cast<std::size_t>(c.kept));
    }
  }
}
