// The centre's answers to the director's requests: 522 hands its section to the timer, 595
// saves a downloaded match file only through the UI thread and never over an existing file,
// and an answer nobody asked for is refused and told.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/cipher.h"
#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "devices/server_log.h"
#include "model/match_root.h"
#include "online/center_replies.h"
#include "online/online_commands.h"

namespace {

constexpr SocketId kCentre = 7;
constexpr SocketId kRelay = 8;

struct UiHost : CenterReplies_Host {
  bool IsCenterSocket(SocketId socket) override { return socket == kCentre; }
  void SetBackupFileList(std::vector<std::string> names) override { backup_lists.push_back(std::move(names)); }
  void SetStatusText(const std::string&) override {}
  void ShowNoticeWithVersion(const std::string& text) override { notices.push_back(text); }
  void PostToUi(std::function<void()> call) override { posted.push_back(std::move(call)); }
  void SetPendingSheet(const std::string& text, int section_id) override { sheets.emplace_back(text, section_id); }
  bool HasSection(int section_id) override { return section_id == 4; }
  int ReplyLanguage() override { return language; }
  void ShowReplyBox(const std::string& literal) override {
    boxes.push_back(Text_SelectLanguage(literal, language));
    box_threads.push_back(std::this_thread::get_id());
  }
  bool AskBackupSavePath(const std::string& proposed, std::string& path) override {
    proposals.push_back(proposed);
    if (save_to.empty()) return false;
    path = save_to;
    return true;
  }
  CenterRequests* Requests() override { return &requests; }

  // Runs what was posted, here: the test thread stands for the UI thread.
  int language = Lang_English;
  void RunPosted() {
    auto calls = std::move(posted);
    posted.clear();
    for (auto& call : calls) call();
  }

  CenterRequests requests;
  std::vector<std::function<void()>> posted;
  std::vector<std::pair<std::string, int>> sheets;
  std::vector<std::vector<std::string>> backup_lists;
  std::vector<std::string> boxes, notices, proposals;
  std::vector<std::thread::id> box_threads;
  std::string save_to;
};

CommMsg_base Reply(const std::string& json) {
  CommMsg_base msg;
  msg.FromText(json);
  return msg;
}

// As the link's receive thread would call it.
void Receive(CenterReplies& replies, SocketId socket, const std::string& json) {
  std::thread([&] { replies.OnCenterReply(socket, Reply(json)); }).join();
}

// The text of a match file as the online backup sends it.
std::string MatchText(const std::string& name) {
  MatchFile_kk match;
  const MatchLock held(match);
  match.Set_MatchName(held, name);
  match.Set_FilePath(held, u"/backup/" + Utf8_ToWide(name) + u".dbx");  // only a match with a file has a text
  std::string text;
  EXPECT_TRUE(match.SaveText(held, text));
  return text;
}

std::string TempDir() {
  const auto dir = std::filesystem::temp_directory_path() / ("replies_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

TEST(CenterRepliesDispatch, SignupListGoesToTheTimerOrTheBoxOnTheUiThread) {
  UiHost host;
  CenterReplies replies(host);
  Receive(replies, kCentre, R"({"pub_MsgID":522,"101":"x","11":4})");  // never asked
  EXPECT_TRUE(host.sheets.empty());
  host.requests.Expect(kCentre, kCenterReply_SignupList);
  Receive(replies, kRelay, R"({"pub_MsgID":522,"101":"y","11":4})");
  Receive(replies, kCentre, R"({"pub_MsgID":522,"101":"x","11":4})");
  EXPECT_EQ(host.sheets, (std::vector<std::pair<std::string, int>>{{"x", 4}}));
  // A section the match does not hold: one box for the one request, however often the
  // centre repeats itself.
  host.requests.Expect(kCentre, kCenterReply_SignupList);
  Receive(replies, kCentre, R"({"pub_MsgID":522,"101":"x","11":5})");
  Receive(replies, kCentre, R"({"pub_MsgID":522,"101":"x","11":5})");
  EXPECT_TRUE(host.boxes.empty());  // nothing shown from the receive thread
  ASSERT_EQ(host.posted.size(), 1u);
  host.RunPosted();
  EXPECT_EQ(host.boxes, std::vector<std::string>{"This section was not found."});
  EXPECT_EQ(host.box_threads[0], std::this_thread::get_id());
  EXPECT_EQ(host.sheets.size(), 1u);
  // In the director's language.
  host.language = Lang_Chinese;
  host.requests.Expect(kCentre, kCenterReply_SignupList);
  Receive(replies, kCentre, R"({"pub_MsgID":522,"101":"x","11":5})");
  host.RunPosted();
  EXPECT_EQ(host.boxes, (std::vector<std::string>{"This section was not found.", "没有找到这个组."}));
}

TEST(CenterRepliesDispatch, BackupListOpensOnlyWhenAskedForOnThatLink) {
  UiHost host;
  CenterReplies replies(host);
  const std::string reply = R"({"pub_MsgID":593,"101":"a##b"})";
  const std::size_t log_before = ServerLog_Lines().size();
  Receive(replies, kCentre, reply);  // never asked: told and logged, nothing opens
  EXPECT_TRUE(host.backup_lists.empty());
  const std::vector<std::string> log = ServerLog_Lines();
  ASSERT_GT(log.size(), log_before);
  const std::string refused = "The list of online backups was refused: no request on this connection waits for it.";
  EXPECT_EQ(std::count_if(log.begin() + static_cast<std::ptrdiff_t>(log_before), log.end(),
                          [](const std::string& line) {
                            return line.ends_with(
                                "]Centre reply refused: The list of online backups: no request on this connection "
                                "waits for it");
                          }),
            1);
  host.requests.Expect(kCentre + 1, kCenterMsg_BackupList);
  Receive(replies, kCentre, reply);  // asked on another link
  EXPECT_TRUE(host.backup_lists.empty());
  host.requests.Expect(kCentre, kCenterMsg_BackupList);
  Receive(replies, kCentre, reply);
  Receive(replies, kCentre, reply);  // one answer per request
  EXPECT_EQ(host.backup_lists, (std::vector<std::vector<std::string>>{{"a", "b"}}));
  // A notice the centre pushes needs no request.
  Receive(replies, kCentre, R"({"pub_MsgID":999,"pub_Notes":"hello"})");
  EXPECT_EQ(host.notices, (std::vector<std::string>{refused, refused, refused, "hello"}));
}

TEST(CenterRepliesDispatch, BackupFileIsTakenOnlyWhenAskedForOnThatLink) {
  UiHost host;
  CenterReplies replies(host);
  Json::Value answer;
  answer["pub_MsgID"] = kCenterMsg_BackupDownload;
  answer["87"] = "a.dbx";
  answer["101"] = MatchText("a");
  const std::string reply = Json_ToText(answer);
  Receive(replies, kCentre, reply);  // never asked
  EXPECT_TRUE(host.posted.empty());
  host.requests.Expect(kCentre + 1, kCenterMsg_BackupDownload);
  Receive(replies, kCentre, reply);  // asked on another link
  EXPECT_TRUE(host.posted.empty());
  host.requests.Expect(kCentre, kCenterMsg_BackupDownload);
  Receive(replies, kCentre, reply);
  EXPECT_EQ(host.posted.size(), 1u);
  Receive(replies, kCentre, reply);  // one answer per request
  EXPECT_EQ(host.posted.size(), 1u);
}

TEST(CenterRepliesDispatch, SavedBackupNeverReplacesAFile) {
  const std::string dir = TempDir();
  struct Case {
    std::string name;
    std::string proposed;
    std::string text;
    std::string save_to;  // empty: the director cancels
    bool existing;
    std::string box;  // empty: written
  };
  const std::string long_name = dir + "/" + std::string(70, 'n') + ".dbx";
  // A short name in a folder whose path alone passes 68 characters.
  const std::string deep = dir + "/" + std::string(40, 'd') + "/" + std::string(40, 'e');
  std::filesystem::create_directories(deep);
  const std::string match_text = MatchText("Final");
  const Case cases[] = {
      {"written", "../../etc/Final.dbx", match_text, dir + "/new.dbx", false, ""},
      {"existing", "Final.dbx", match_text, dir + "/old.dbx", true, "The file name already exists. Cannot save.(cn:文件名已经存在,不能保存)"},
      {"empty text", "Final.dbx", "", dir + "/empty.dbx", false, "The file does not exist.(cn:文件不存在)"},
      {"too long", "Final.dbx", match_text, long_name, false, "The file name cannot be greater than 68 characters(cn:文件名不能大于68个字符)"},
      {"deep folder", "Final.dbx", match_text, deep + "/b.dbx", false, ""},
      {"cancelled", "Final.dbx", match_text, "", false, ""},
      // Nothing before the extension would make a hidden file.
      {"empty name", ".dbx", match_text, dir + "/.dbx", false, "The file name is empty; it was not saved."},
      {"blank name", "Final.dbx", match_text, dir + "/ .DBX", false, "The file name is empty; it was not saved."},
      {"no name", "Final.dbx", match_text, dir + "/", false, "The file name is empty; it was not saved."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.existing) std::ofstream(c.save_to) << "keep me";
    UiHost host;
    host.save_to = c.save_to;
    CenterReplies replies(host);
    host.requests.Expect(kCentre, kCenterMsg_BackupDownload);
    Json::Value json;
    json["pub_MsgID"] = kCenterMsg_BackupDownload;
    json["87"] = c.proposed;
    json["101"] = c.text;
    Receive(replies, kCentre, Json_ToText(json));
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_TRUE(host.proposals.empty());
    host.RunPosted();
    EXPECT_EQ(host.boxes, c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
    if (c.name == "written" || c.name == "deep folder") {
      EXPECT_EQ(File_ReadStoredText(c.save_to), match_text);
    }
    if (c.name == "written") {
      EXPECT_EQ(host.proposals, std::vector<std::string>{"Final.dbx"});
      EXPECT_EQ(File_ReadStoredText(c.save_to), match_text);
    }
    if (c.existing) {
      std::ifstream in(c.save_to);
      std::string kept;
      std::getline(in, kept);
      EXPECT_EQ(kept, "keep me");
    }
    if (c.name == "too long" || c.name == "empty text" || c.name == "empty name" || c.name == "blank name") {
      EXPECT_FALSE(std::filesystem::exists(c.save_to));
    }
  }
  std::filesystem::remove_all(dir);
}

// A writer stopped in the middle of a backup (here by the file-size limit, whose signal ends
// the process as a crash or a kill would) leaves no half-written file under the name: a later
// open finds no file, never a cut-off match, and a good file of another name is untouched.
TEST(CenterRepliesDispatch, BackupStoppedWhileWrittenLeavesNoHalfFile) {
  const std::string dir = TempDir();
  const std::string path = dir + "/cut.dbx";
  const std::string good = dir + "/good.dbx";
  ASSERT_EQ(BackupFile_WriteNew(good, "good match"), "");
  const std::string text(1 << 20, 'm');
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit small{8192, 8192};
    ::setrlimit(RLIMIT_FSIZE, &small);
    (void)BackupFile_WriteNew(path, text);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was not stopped: the limit did not cut the write";
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_FALSE(std::filesystem::exists(path)) << "a half-written backup took the name";
  EXPECT_EQ(File_ReadStoredText(good), "good match");
  // The name is free for the next download, which is written whole.
  EXPECT_EQ(BackupFile_WriteNew(path, "match text"), "");
  EXPECT_EQ(File_ReadStoredText(path), "match text");
  std::filesystem::remove_all(dir);
}

// A downloaded backup is looked at before any dialog or file: another file than the one the
// director chose, or a text that is no readable match file, is refused with a box that says
// which and why, on the UI thread; nothing is asked and nothing is written.
TEST(CenterRepliesDispatch, ABackupThatIsNoMatchOrAnotherFileIsRefusedBeforeAnythingIsWritten) {
  const std::string dir = TempDir();
  const std::string good = MatchText("Final");
  const std::string damaged = good.substr(0, good.size() / 2) + "\x01garbage";
  struct Case {
    const char* name;
    int language;
    std::string sent_name;
    std::string text;
    std::string box;  // empty: the save dialog is asked
  };
  const Case cases[] = {
      {"the file asked for", Lang_English, "2026-12-13 Final.dbx", good, ""},
      {"its name alone", Lang_English, "2026-12-13 Final", good, ""},
      {"half a match", Lang_English, "2026-12-13 Final.dbx", damaged,
       "The downloaded online backup 2026-12-13 Final.dbx is not a readable match file; nothing was saved:\r\n"
       "The match file is damaged and cannot be read."},
      {"random bytes", Lang_Chinese, "2026-12-13 Final.dbx", "\x7f\xff\xfe noise",
       "下载的在线备份 2026-12-13 Final.dbx 不是可读的比赛文件, 没有保存:\r\n比赛文件已损坏, 无法读取."},
      {"another match", Lang_English, "2026-12-01 Other.dbx", good,
       "The online center sent another file (2026-12-01 Other.dbx), not the chosen 2026-12-13 Final; nothing was "
       "saved."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiHost host;
    host.language = c.language;
    host.save_to = dir + "/saved.dbx";
    std::filesystem::remove(host.save_to);
    CenterReplies replies(host);
    host.requests.Expect(kCentre, kCenterMsg_BackupDownload, CenterAsked{"2026-12-13 Final"});
    Json::Value json;
    json["pub_MsgID"] = kCenterMsg_BackupDownload;
    json["87"] = c.sent_name;
    json["101"] = c.text;
    Receive(replies, kCentre, Json_ToText(json));
    EXPECT_TRUE(host.boxes.empty());  // nothing on the link's thread
    host.RunPosted();
    if (c.box.empty()) {
      EXPECT_TRUE(host.boxes.empty());
      EXPECT_EQ(host.proposals.size(), 1u);
      EXPECT_EQ(File_ReadStoredText(host.save_to), good);
    } else {
      EXPECT_EQ(host.boxes, std::vector<std::string>{c.box});
      EXPECT_TRUE(host.proposals.empty());
      EXPECT_FALSE(std::filesystem::exists(host.save_to));
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(CenterRepliesDispatch, ProposedNamesLoseEveryPath) {
  const std::pair<std::string, std::string> cases[] = {
      {"Final.dbx", "Final.dbx"},       {"../../x.dbx", "x.dbx"}, {"C:\\m\\y.dbx", "y.dbx"},
      {"..", ""},                       {"a/..", ""},             {"tab\tname\n.dbx", "tabname.dbx"},
      {"/abs/path/z.dbx", "z.dbx"},     {"", ""},
  };
  for (const auto& [proposed, expected] : cases) EXPECT_EQ(BackupFile_SafeName(proposed), expected) << proposed;
}

}  // namespace
