// The centre's replies: the backup names for the timer, the notice's two roads, the relay's
// replies ignored but for a notice, unknown ids ignored.
#include <gtest/gtest.h>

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
  for (const auto& c : cases) EXPECT_EQ(BackupList_SplitNames(c.text), c.names) << c.text;
}

TEST(CenterReplies, BackupListOnlyFromTheCentreLinkAndNotEmpty) {
  RecordingHost host;
  CenterReplies replies(host);
  host.requests.Expect(kCentre, kCenterMsg_BackupList);
  replies.OnCenterReply(kCentre, Msg("{\"pub_MsgID\":593,\"101\":\"a####b\"}"));
  ASSERT_EQ(host.lists.size(), 1u);
  EXPECT_EQ(host.lists[0], (std::vector<std::string>{"a", "", "b"}));
  host.requests.Expect(kCentre, kCenterMsg_BackupList);
  replies.OnCenterReply(kCentre, Msg("{\"pub_MsgID\":593,\"101\":\"\"}"));
  host.requests.Expect(kCentre, kCenterMsg_BackupList);
  replies.OnCenterReply(kCentre, Msg("{\"pub_MsgID\":593}"));
  host.requests.Expect(kRelay, kCenterMsg_BackupList);
  replies.OnCenterReply(kRelay, Msg("{\"pub_MsgID\":593,\"101\":\"x\"}"));
  EXPECT_EQ(host.lists.size(), 1u);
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
