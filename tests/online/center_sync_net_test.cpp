// The one-shot centre client against a fake centre: each answer and failure gives its text,
// the whole of a large frame arrives, and a stop ends a wait at once.
#include <gtest/gtest.h>

#include <cstring>
#include <future>

#include "core/text_bilingual.h"
#include "devices/server_log.h"
#include "fake_centre.h"
#include "online/center_header.h"
#include "online/center_sync.h"
#include "tests/support/test_waits.h"

namespace {

using namespace std::chrono_literals;

// Apart from the failures before the send, each test starts a FakeCentre whose lambda picks the
// bytes to write back, sends to its port with Center_SendSync, and checks the returned text or
// what the fake kept. Backup builds the message that is sent, CentreFrame the well-formed replies,
// and RawFrame and TextFrame the malformed ones. The fake serves on its own threads, so
// WaitMessages must succeed before Messages()[0] is read. Quick drops the three pauses but keeps
// the connect and read waits bounded.
CenterSync_Options Quick(int port) {
  CenterSync_Options o;
  o.port = port;
  o.connect_wait = Wait_Bound(5s);
  o.io_wait = Wait_Bound(5s);
  o.pause_before_send = o.pause_before_read = o.pause_before_close = 0ms;
  return o;
}

// The account's password travels in the header, which the password test relies on. text_bytes sets
// only the size of field "101", so one builder serves both the tiny and the huge sends.
CommMsg_base Backup(std::size_t text_bytes = 10) {
  CommMsg_base msg;
  const CenterAccount account{PeerText_Plain("ClubA"), PeerText_Plain("secret-pw")};
  WndField_SetCenterHeader(msg, kCenterMsg_Backup, account, Lang_English, 0);
  msg["101"] = std::string(text_bytes, 'm');
  return msg;
}

// The total goes into the first four bytes as given and is not compared with the text, so a caller
// can announce a length that the frame does not have.
std::vector<std::uint8_t> RawFrame(std::int32_t total, const std::string& text) {
  std::vector<std::uint8_t> bytes(8 + text.size());
  const std::int32_t zero = 0;
  std::memcpy(bytes.data(), &total, 4);
  std::memcpy(bytes.data() + 4, &zero, 4);
  std::memcpy(bytes.data() + 8, text.data(), text.size());
  return bytes;
}

std::vector<std::uint8_t> TextFrame(const std::string& text) {
  // "hello" gives a total of 8 + 5 = 13. The text is not parsed on the way, as CentreFrame would
  // do, so bytes that are no JSON still reach the client under a correct length.
  return RawFrame(static_cast<std::int32_t>(8 + text.size()), text);
}

// With no bytes the fake writes nothing and just ends the connection.
FakeCentre::Answer Close(std::vector<std::uint8_t> bytes) { return {std::move(bytes), true}; }

TEST(CenterSendSync, AnswersAndBadRepliesGiveTheirTexts) {
  // Shaped like the accepted notice below; the 2000 letters alone take it past 1024 bytes.
  std::vector<std::uint8_t> long_reply = CentreFrame("{\"pub_MsgID\":999,\"pub_Notes\":\"" +
                                                     std::string(2000, 'n') + "\"}");
  struct Case {
    const char* what;
    std::vector<std::uint8_t> reply;
    std::string expected;
  };
  // "short" stops inside the four-byte length, and "huge length" announces 0x7ffffff0 bytes but
  // brings two. The byte 0xff cannot occur in UTF-8, and that counts as an incomplete message,
  // while readable text that is no JSON counts as an unknown one.
  const Case cases[] = {
      {"notice", CentreFrame(R"({"pub_MsgID":999,"pub_Notes":"已保存 Saved 12"})"), "已保存 Saved 12"},
      {"silent close", {}, "-----Online backup of the file"},
      {"over 1024 bytes", long_reply, "A complete message was not received"},
      {"short", {4, 0, 0}, "A complete message was not received"},
      {"huge length", RawFrame(0x7ffffff0, "{}"), "A complete message was not received"},
      {"bad UTF-8", TextFrame("{\"pub_MsgID\":999,\"a\":\"\xff\"}"), "A complete message was not received"},
      {"not JSON", TextFrame("hello"), "Received unknown message(cn:接收到未知消息)"},
      {"wrong id", CentreFrame(R"({"pub_MsgID":998,"pub_Notes":"x"})"), "Received unknown message(cn:接收到未知消息)"},
  };
  for (const Case& c : cases) {
    // A fresh centre for each case starts the counts of messages and ended connections at zero
    // again.
    FakeCentre centre([&](const CommMsg_base&) { return Close(c.reply); });
    EXPECT_EQ(Center_SendSync(Backup(), "127.0.0.1", Lang_English, kCenterSync_TagBackup, Quick(centre.Port())),
              c.expected)
        << c.what;
    ASSERT_TRUE(centre.WaitMessages(1)) << c.what;
    EXPECT_EQ(centre.Messages()[0].msg.MsgID(), kCenterMsg_Backup);
    // The client closed its end: the fake sees the end of the stream.
    EXPECT_TRUE(centre.WaitEnded(1)) << c.what;
  }
}

TEST(CenterSendSync, ChineseTextsAndTheRealtimeTag) {
  FakeCentre centre([](const CommMsg_base&) { return Close({}); });
  EXPECT_EQ(Center_SendSync(Backup(), "127.0.0.1", Lang_Chinese, kCenterSync_TagRealtime, Quick(centre.Port())),
            "-----实时成绩发布");
  FakeCentre english([](const CommMsg_base&) { return Close({}); });
  EXPECT_EQ(Center_SendSync(Backup(), "127.0.0.1", Lang_English, kCenterSync_TagRealtime, Quick(english.Port())),
            "-----Live results publishing");
  FakeCentre backup([](const CommMsg_base&) { return Close({}); });
  EXPECT_EQ(Center_SendSync(Backup(), "127.0.0.1", Lang_Chinese, kCenterSync_TagBackup, Quick(backup.Port())),
            "-----在线备份文件");
  // A wrong id gives the unknown-message text without the tag's words; in Chinese it stands alone,
  // while the English one carries both languages.
  FakeCentre wrong([](const CommMsg_base&) { return Close(CentreFrame(R"({"pub_MsgID":998})")); });
  EXPECT_EQ(Center_SendSync(Backup(), "127.0.0.1", Lang_Chinese, kCenterSync_TagRealtime, Quick(wrong.Port())),
            "接收到未知消息");
}

TEST(CenterSendSync, FailuresBeforeTheSend) {
  EXPECT_EQ(Center_SendSync(Backup(), "127.0.0.1", Lang_English, kCenterSync_TagBackup, Quick(CentreClosedPort())),
            "Unable to establish connection");
  // Names under .invalid are reserved and never resolve, so the lookup fails and port 9 is not
  // tried.
  EXPECT_EQ(Center_SendSync(Backup(), "no-such-centre.invalid", Lang_English, kCenterSync_TagBackup, Quick(9)),
            "INVALID_SOCKET error");
  EXPECT_EQ(Center_SendSync(Backup(), "", Lang_Chinese, kCenterSync_TagBackup, Quick(9)), "INVALID_SOCKET 错误");
}

TEST(CenterSendSync, ALargeBackupArrivesWhole) {
  // Far beyond the socket buffers, so the send is continued many times.
  const CommMsg_base big = Backup(8 * 1024 * 1024);
  FakeCentre centre([](const CommMsg_base&) {
    return Close(CentreFrame(R"({"pub_MsgID":999,"pub_Notes":"ok"})"));
  });
  EXPECT_EQ(Center_SendSync(big, "127.0.0.1", Lang_English, kCenterSync_TagBackup, Quick(centre.Port())), "ok");
  ASSERT_TRUE(centre.WaitMessages(1));
  // The size is compared because a truncated text could still draw the "ok" above.
  EXPECT_EQ(centre.Messages()[0].msg["101"].asString().size(), 8u * 1024 * 1024);
}

TEST(CenterSendSync, AStopEndsTheWaitForAnAnswer) {
  FakeCentre centre([](const CommMsg_base&) { return FakeCentre::Answer{}; });  // never answers
  OneShotLink_Stop stop;
  CenterSync_Options o = Quick(centre.Port());
  // An hour is far longer than kCentreWait, so a result within that bound can only come from the
  // stop, not from a timeout.
  o.io_wait = std::chrono::hours(1);
  // Center_SendSync blocks until it has its result, so it needs a thread of its own while this one
  // calls Stop.
  auto result = std::async(std::launch::async, [&] {
    return Center_SendSync(Backup(), "127.0.0.1", Lang_English, kCenterSync_TagBackup, o, &stop);
  });
  // The message must have arrived first: a stop before the send gives the "Unable to send data"
  // text checked at the end.
  ASSERT_TRUE(centre.WaitMessages(1));
  stop.Stop();
  ASSERT_EQ(result.wait_for(kCentreWait), std::future_status::ready);
  EXPECT_EQ(result.get(), "-----Online backup of the file");
  // Once stopped, a later send fails at once.
  EXPECT_EQ(Center_SendSync(Backup(), "127.0.0.1", Lang_English, kCenterSync_TagBackup, o, &stop),
            "Unable to send data[cn:不能发送数据]");
}

TEST(CenterSendSync, ThePasswordIsNeverInTheLogOrTheStatus) {
  // Lines logged by earlier tests are skipped.
  const std::size_t before = ServerLog_Lines().size();
  std::vector<std::string> status;
  FakeCentre centre([](const CommMsg_base&) { return Close(CentreFrame(R"({"pub_MsgID":998})")); });
  status.push_back(Center_SendSync(Backup(), "127.0.0.1", Lang_English, kCenterSync_TagBackup, Quick(centre.Port())));
  status.push_back(
      Center_SendSync(Backup(), "127.0.0.1", Lang_English, kCenterSync_TagBackup, Quick(CentreClosedPort())));
  ASSERT_TRUE(centre.WaitMessages(1));
  // Shows that the password really was sent, so its absence below means something.
  EXPECT_EQ(centre.Messages()[0].msg["2"].asString(), "secret-pw");  // the centre needs it
  const std::vector<std::string> lines = ServerLog_Lines();
  for (std::size_t i = before; i < lines.size(); ++i) EXPECT_EQ(lines[i].find("secret-pw"), std::string::npos);
  for (const std::string& s : status) EXPECT_EQ(s.find("secret-pw"), std::string::npos);
}

}  // namespace
