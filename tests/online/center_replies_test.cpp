// The centre's replies: the backup names for the timer, the notice's two roads, the relay's
// replies ignored but for a notice, unknown ids ignored.
#include <gtest/gtest.h>

#include "core/json_record.h"
#include "core/text_util.h"
#include "online/center_header.h"
#include "online/center_replies.h"

namespace {

constexpr SocketId kCentre = 7;
constexpr SocketId kRelay = 8;

struct RecordingHost : CenterReplies_Host {
  bool IsCenterSocket(SocketId socket) override { return socket == kCentre; }
  void SetBackupFileList(std::vector<std::string> names) override { lists.push_back(std::move(names)); }
  void SetStatusText(const std::string& text) override { status.push_back(text); }
  void ShowNoticeWithVersion(const std::string& text) override { notices.push_back(text); }
  CenterRequests* Requests() override { return &requests; }
  CenterRequests requests;
  std::vector<std::vector<std::string>> lists;
  std::vector<std::string> status;
  std::vector<std::string> notices;
};

CommMsg_base Msg(const std::string& json) {
  CommMsg_base msg;
  msg.FromText(json);
  return msg;
}

TEST(CenterReplies, SplitKeepsEmptyPieces) {
  const struct {
    const char* text;
    std::vector<std::string> names;
  } cases[] = {{"", {}}, {"a", {"a"}}, {"a##b", {"a", "b"}}, {"a####b", {"a", "", "b"}}, {"a##", {"a", ""}}};
  for (const auto& c : cases) {
    std::size_t left_out = 7;
    EXPECT_EQ(BackupList_ShownNames(c.text, left_out), c.names) << c.text;
    EXPECT_EQ(left_out, 0u) << c.text;
  }
}

// A list of names from the centre is bounded before the dialog gets it: a name longer than a
// file's name could be is left out (a cut one would ask for a file that is not there), and so
// is every name past the most the list shows; both are counted for the director.
TEST(CenterReplies, BackupNamesAreBoundedAndCounted) {
  const std::string long_name(kBackupList_MaxNameChars + 1, 'x');
  const std::string chinese_fits = [] {
    std::string s;
    for (std::size_t i = 0; i < kBackupList_MaxNameChars; ++i) s += "张";
    return s;
  }();
  std::size_t left_out = 0;
  EXPECT_EQ(BackupList_ShownNames("a##" + long_name + "##" + chinese_fits, left_out),
            (std::vector<std::string>{"a", chinese_fits}));
  EXPECT_EQ(left_out, 1u);
  std::string many;
  for (std::size_t i = 0; i < kBackupList_MaxNames + 5; ++i) many += (i ? "##" : "") + std::to_string(i);
  const std::vector<std::string> shown = BackupList_ShownNames(many, left_out);
  ASSERT_EQ(shown.size(), kBackupList_MaxNames);
  EXPECT_EQ(shown.back(), std::to_string(kBackupList_MaxNames - 1));
  EXPECT_EQ(left_out, 5u);
}

// A note of any size from the centre reaches the notice cut to what it shows, with the word
// that it was cut in the director's language; the status line gets it whole and cuts it itself
// (it says how much it does not show where it is drawn); so does a long backup list.
TEST(CenterReplies, LongNotesAndListsAreCutBeforeTheyAreShown) {
  struct LanguageHost : RecordingHost {
    int language = 1;
    int ReplyLanguage() override { return language; }
  };
  const std::string huge(2'000'000, 'n');  // inside the frame limit, one unbroken word
  Json::Value note;
  note["pub_MsgID"] = kCenterReply_Notice;
  note["pub_Notes"] = huge;
  LanguageHost host;
  CenterReplies replies(host);
  replies.OnCenterReply(kCentre, Msg(Json_ToText(note)));
  ASSERT_EQ(host.notices.size(), 1u);
  EXPECT_EQ(host.notices[0], std::string(kPeerText_NoticeChars, 'n') + " ... (1996000 more characters not shown)");
  note["pub_Notes_Toast"] = 1;
  host.language = 0;
  replies.OnCenterReply(kRelay, Msg(Json_ToText(note)));  // the relay's notes too
  ASSERT_EQ(host.status.size(), 1u);
  EXPECT_EQ(host.status[0], huge);
  // A short note comes as it was written.
  replies.OnCenterReply(kCentre, Msg(R"({"pub_MsgID":999,"pub_Notes":"短的","pub_Notes_Toast":1})"));
  EXPECT_EQ(host.status.back(), "短的");

  std::string names;
  for (std::size_t i = 0; i < kBackupList_MaxNames + 2; ++i) names += "2026-12-13 Final##";
  host.requests.Expect(kCentre, kCenterMsg_BackupList);
  host.language = 1;
  Json::Value list;
  list["pub_MsgID"] = kCenterMsg_BackupList;
  list["101"] = names;
  replies.OnCenterReply(kCentre, Msg(Json_ToText(list)));
  ASSERT_EQ(host.lists.size(), 1u);
  EXPECT_EQ(host.lists[0].size(), kBackupList_MaxNames);
  EXPECT_EQ(host.notices.back(),
            "3 names of the list of online backups were too long or past the most the list shows, and were left out.");
}

// A line-up whose seat name is longer than a line is not taken at all; one at the bound is.
TEST(CenterReplies, ALineUpWithAnOverlongNameIsRefusedWhole) {
  struct LineUpHost : RecordingHost {
    int imports = 0;
    std::vector<std::string> pending;
    int ReplyLanguage() override { return 1; }
    std::string ImportLineUp(int, const RSnum_kk&, const Online_LineUp_TableList&, int) override {
      ++imports;
      return "";
    }
    void SetPendingNoticeText(const std::string& text) override { pending.push_back(text); }
  };
  for (const std::size_t length : {kPeerText_LineChars, kPeerText_LineChars + 1}) {
    SCOPED_TRACE(length);
    LineUpHost host;
    CenterReplies replies(host);
    host.requests.Expect(kCentre, 528);
    Json::Value reply;
    reply["pub_MsgID"] = 528;
    reply["11"] = 1;
    reply["12"] = 10;
    Json::Value table;
    table["1"] = 1;
    table["K"] = "Sam";
    table["L"] = std::string(length, 'x');
    reply["85"]["_V"].append(table);
    replies.OnCenterReply(kCentre, Msg(Json_ToText(reply)));
    if (length == kPeerText_LineChars) {
      EXPECT_EQ(host.imports, 1);
      EXPECT_TRUE(host.pending.empty());
    } else {
      EXPECT_EQ(host.imports, 0);
      EXPECT_EQ(host.pending,
                std::vector<std::string>{"The online line-up was not imported: a name has more than 200 characters."});
    }
  }
}

TEST(CenterReplies, BackupListOnlyFromTheCentreLinkAndNotEmpty) {
  RecordingHost host;
  CenterReplies replies(host);
  host.requests.Expect(kCentre, kCenterMsg_BackupList);
  replies.OnCenterReply(kCentre, Msg("{\"pub_MsgID\":593,\"101\":\"a####b\"}"));
  ASSERT_EQ(host.lists.size(), 1u);
  EXPECT_EQ(host.lists[0], (std::vector<std::string>{"a", "", "b"}));
  // An empty list is told; a list that is no text is refused and told.
  host.requests.Expect(kCentre, kCenterMsg_BackupList);
  replies.OnCenterReply(kCentre, Msg("{\"pub_MsgID\":593,\"101\":\"\"}"));
  host.requests.Expect(kCentre, kCenterMsg_BackupList);
  replies.OnCenterReply(kCentre, Msg("{\"pub_MsgID\":593}"));
  host.requests.Expect(kRelay, kCenterMsg_BackupList);
  replies.OnCenterReply(kRelay, Msg("{\"pub_MsgID\":593,\"101\":\"x\"}"));
  EXPECT_EQ(host.lists.size(), 1u);
  EXPECT_EQ(host.notices, (std::vector<std::string>{"在线中心没有备份文件.", "在线备份文件列表没有采用: 它没有带所需的内容."}));
}

TEST(CenterReplies, NoticeGoesToTheStatusLineOrTheNotice) {
  RecordingHost host;
  CenterReplies replies(host);
  replies.OnCenterReply(kCentre, Msg("{\"pub_MsgID\":999,\"pub_Notes\":\"saved\",\"pub_Notes_Toast\":1}"));
  replies.OnCenterReply(kRelay, Msg("{\"pub_MsgID\":999,\"pub_Notes\":\"relay says\"}"));
  replies.OnCenterReply(kCentre, Msg("{\"pub_MsgID\":999,\"pub_Notes\":\"zero\",\"pub_Notes_Toast\":0}"));
  replies.OnCenterReply(kCentre, Msg("{\"pub_MsgID\":12345,\"pub_Notes\":\"other\"}"));
  replies.OnCenterReply(kCentre, Msg("{\"pub_Notes\":\"no id\"}"));
  EXPECT_EQ(host.status, std::vector<std::string>{"saved"});
  EXPECT_EQ(host.notices, (std::vector<std::string>{"relay says", "zero"}));
  EXPECT_TRUE(host.lists.empty());
}

}  // namespace
