/*
 * Exercises the screen link over sockets on this machine: each test points the link at a
 * FakeScreen in one mode, or at a port nobody listens on, and compares the text that comes back.
 * An empty text means success. Screen_TestConnection also fills in a width and height, while
 * Screen_SendOne is told the language of its text. What the fake received is read afterwards,
 * behind a wait for the message to arrive.
 */
#include <gtest/gtest.h>

#include <future>

#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "fake_screen.h"
#include "screens/screen_transport.h"

namespace {

using namespace std::chrono_literals;

// Options for tests that should end quickly: no pauses, and 300 ms for a read or write that gets
// nowhere. A test that moves much data or has to stay blocked raises io_wait itself.
ScreenLink_Options Quick(int port) {
  ScreenLink_Options o;
  o.port = port;
  o.connect_wait = 2s;
  o.io_wait = 300ms;
  o.pause_before_send = o.pause_before_read = o.pause_before_close = 0ms;
  return o;
}

std::vector<std::uint8_t> Frame(const std::string& json, std::size_t pad_to_total = 0) {
  CommMsg_base msg;
  msg.FromText(json);
  FrameBytes frame = BuildFrame(msg);
  // The 9 below is the length of ,"pad":"" with nothing between the quotes. For a total of 2000
  // and a plain frame of n bytes this adds 1991 - n letters, which lands on 2000. A total larger
  // than the plain frame must exceed it by at least 9, or the unsigned subtraction wraps.
  if (pad_to_total > frame.size()) {
    // The same reply padded by a member of its own (,"pad":"xx...") up to the total length.
    Json_SetString(msg, "pad", std::string(pad_to_total - frame.size() - 9, 'x'));
    frame = BuildFrame(msg);
  }
  return frame;
}

TEST(ScreenTransport, TestConnectionReadsTheScreenSize) {
  FakeScreen screen(FakeScreen::Mode::Reply, Frame("{\"pub_MsgID\":309,\"71\":1920,\"72\":1080}"));
  // Start values the reply does not hold, so 1920 and 1080 can only come from its members 71 and
  // 72.
  int w = -1, h = -1;
  EXPECT_EQ(Screen_TestConnection(CommMsg_kk(kScreenMsg_Test), "127.0.0.1", w, h,
                                  Quick(screen.Port())),
            "");
  EXPECT_EQ(w, 1920);
  EXPECT_EQ(h, 1080);
  ASSERT_TRUE(screen.WaitForMessages(1));
  const CommMsg_base sent = screen.Messages()[0];
  EXPECT_EQ(sent.getMemberNames(), std::vector<std::string>{kKey_MsgID});
  EXPECT_EQ(sent.MsgID(), kScreenMsg_Test);
  EXPECT_EQ(Screen_TestConnectionText("", w, h, Lang_English), "Success, size 1920x1080");
  EXPECT_EQ(Screen_TestConnectionText("", w, h, Lang_Chinese), "成功、尺寸 1920x1080");
  EXPECT_EQ(Screen_TestConnectionText(kScreenText_NoData, w, h, Lang_Chinese), "未收到数据");
}

TEST(ScreenTransport, TestConnectionFailures) {
  int w = 0, h = 0;
  {
    FakeScreen closing(FakeScreen::Mode::CloseAtOnce);
    EXPECT_EQ(Screen_TestConnection(CommMsg_kk(kScreenMsg_Test), "127.0.0.1", w, h,
                                    Quick(closing.Port())),
              "未收到数据||No data received||<其它>");
  }
  {
    // A valid answer stretched to 2000 bytes is refused as incomplete, and the caller's sizes are
    // left alone: w is still 0 afterwards.
    const std::vector<std::uint8_t> long_reply =
        Frame("{\"pub_MsgID\":309,\"71\":1920,\"72\":1080}", 2000);
    ASSERT_EQ(long_reply.size(), 2000u);
    FakeScreen talkative(FakeScreen::Mode::Reply, long_reply);
    EXPECT_EQ(Screen_TestConnection(CommMsg_kk(kScreenMsg_Test), "127.0.0.1", w, h,
                                    Quick(talkative.Port())),
              "未接收到完整消息||A complete message was not received||<其它>");
    EXPECT_EQ(w, 0);
  }
  EXPECT_EQ(Screen_TestConnection(CommMsg_kk(kScreenMsg_Test), "127.0.0.1", w, h,
                                  Quick(ClosedPort())),
            kScreenText_NoConnection);
}

TEST(ScreenTransport, AddressesThatAreNotDottedAreRefusedWithoutConnecting) {
  FakeScreen screen(FakeScreen::Mode::Silent);
  for (const char* ip : {"screen1", "255.255.255.255", "", "127.0.0.1 ", "localhost"}) {
    EXPECT_EQ(Screen_SendOne(CommMsg_kk(kScreenMsg_Clear), ip, Lang_English, Quick(screen.Port())),
              "The screen server's data are not filled in correctly")
        << ip;
    int w = 0, h = 0;
    EXPECT_EQ(Screen_TestConnection(CommMsg_kk(kScreenMsg_Test), ip, w, h, Quick(screen.Port())),
              kScreenText_BadAddress);
  }
  // The fake listens all along, so an attempt to connect would have been counted.
  EXPECT_EQ(screen.Connections(), 0);
}

TEST(ScreenTransport, NoListenerCannotConnect) {
  EXPECT_EQ(Screen_SendOne(CommMsg_kk(kScreenMsg_Clear), "127.0.0.1", Lang_English,
                           Quick(ClosedPort())),
            "Unable to establish connection");
  EXPECT_EQ(Screen_SendOne(CommMsg_kk(kScreenMsg_Clear), "127.0.0.1", Lang_Chinese,
                           Quick(ClosedPort())),
            "不能建立连接");
}

// Success does not depend on an answer: the read runs out after 300 ms and the result is still the
// empty text, because the whole message had gone out.
TEST(ScreenTransport, SilentScreenStillCountsAsSent) {
  FakeScreen screen(FakeScreen::Mode::Silent);
  EXPECT_EQ(Screen_SendOne(CommMsg_kk(kScreenMsg_Clear), "127.0.0.1", Lang_English,
                           Quick(screen.Port())),
            "");
  ASSERT_TRUE(screen.WaitForMessages(1));
  EXPECT_EQ(screen.Messages()[0].MsgID(), kScreenMsg_Clear);
}

TEST(ScreenTransport, LargePictureArrivesWhole) {
  FakeScreen screen(FakeScreen::Mode::Reply, Frame("{\"pub_MsgID\":306}"));
  // Far beyond the socket buffers, so the frame goes out in many short writes.
  CommMsg_kk msg(kScreenMsg_Picture);
  std::vector<std::uint8_t> picture(6 * 1024 * 1024);
  // Neighbouring bytes differ, so a lost or shifted piece shows in the comparison: position 37
  // gives 259, stored as 3.
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i * 7);
  msg.SetAttachment(picture.data(), static_cast<std::int32_t>(picture.size()));
  ScreenLink_Options options = Quick(screen.Port());
  options.io_wait = 10s;
  EXPECT_EQ(Screen_SendOne(msg, "127.0.0.1", Lang_English, options), "");
  ASSERT_TRUE(screen.WaitForMessages(1));
  EXPECT_EQ(screen.Messages()[0].Attachment(), picture);
}

// The counterpart of the silent screen: with nobody reading, 12 MiB do not fit in the socket
// buffers, the write stalls until the 300 ms are over, and a message cut short must come back as a
// failure.
TEST(ScreenTransport, PictureCutShortIsNotReportedSent) {
  FakeScreen screen(FakeScreen::Mode::NeverRead);
  CommMsg_kk msg(kScreenMsg_Picture);
  std::vector<std::uint8_t> picture(12 * 1024 * 1024, 0xAB);
  msg.SetAttachment(picture.data(), static_cast<std::int32_t>(picture.size()));
  EXPECT_EQ(Screen_SendOne(msg, "127.0.0.1", Lang_English, Quick(screen.Port())),
            "Unable to send data[cn:不能发送数据]");
}

TEST(ScreenTransport, StopEndsATransferUnderWay) {
  FakeScreen screen(FakeScreen::Mode::Silent);
  ScreenLink_Options options = Quick(screen.Port());
  options.io_wait = 1h;  // only the stop can end the read
  ScreenLink_Stop stop;
  // Declared after options and stop, which the task uses by reference: the future of std::async
  // waits for its task when destroyed, so both must outlive it.
  auto result = std::async(std::launch::async, [&] {
    return Screen_SendOne(CommMsg_kk(kScreenMsg_Clear), "127.0.0.1", Lang_English, options, &stop);
  });
  // The stop comes only once the message has arrived. An earlier one could cut off the send
  // itself, and the first result would not be empty.
  ASSERT_TRUE(screen.WaitForMessages(1));
  stop.Stop();
  ASSERT_EQ(result.wait_for(20s), std::future_status::ready);
  EXPECT_EQ(result.get(), "");  // the message was delivered whole
  // Once stopped, nothing more goes out.
  EXPECT_EQ(Screen_SendOne(CommMsg_kk(kScreenMsg_Clear), "127.0.0.1", Lang_English, options, &stop),
            "Unable to send data[cn:不能发送数据]");
  EXPECT_EQ(screen.Messages().size(), 1u);
}

}  // namespace
