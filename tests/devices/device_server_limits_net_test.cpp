// The device server under hostile clients: the frame cap, the byte budgets, the connection
// cap and the time limits, each with a good device beside the bad one.
#include <gtest/gtest.h>

#include <cstring>

#include "device_server_test_util.h"

namespace {

FrameBytes Header(std::int32_t n) {
  FrameBytes header(8, 0);
  std::memcpy(header.data(), &n, 4);
  return header;
}

FrameBytes Slice(const FrameBytes& f, std::size_t from, std::size_t to) {
  return FrameBytes(f.begin() + static_cast<std::ptrdiff_t>(from), f.begin() + static_cast<std::ptrdiff_t>(to));
}

}  // namespace

TEST_F(DeviceServerTest, TheFrameCapIsASetting) {
  limits.frame_bytes = 4096;
  StartServer();
  RawClient pad(port);
  ASSERT_TRUE(pad.Write(FrameOfSize(101, 4096)));  // exactly the cap: taken
  ASSERT_TRUE(receiver.WaitMessages(1));
  EXPECT_EQ(receiver.Messages()[0].msg.MsgID(), 101);
  ASSERT_TRUE(pad.Write(FrameOfSize(102, 4097)));  // one byte over
  EXPECT_TRUE(pad.WaitEof());
  ASSERT_TRUE(receiver.WaitClosed(1));
  EXPECT_EQ(receiver.Ids(), (std::vector<int>{101}));
}

TEST_F(DeviceServerTest, LargeFramesKeepTheirConnectionsOrder) {
  StartServer();
  const std::size_t cap = static_cast<std::size_t>(server.Limits().frame_bytes);
  RawClient kiosk(port);
  RawClient pad(port);
  // Small and large frames of one connection in one write; one large one not UTF-8 and one
  // of far too many values (both refused where they are parsed, the connection kept); and a
  // large one of exactly the cap.
  FrameBytes bad = FrameOfSize(104, 100000);
  bad[bad.size() - 10] = 0xC3;
  bad[bad.size() - 9] = 0x28;
  std::string values = "{\"pub_MsgID\":201,\"seq\":9,\"x\":[0";
  for (std::size_t i = 0; i < kDeviceServer_MaxJsonValues; ++i) values += ",0";
  const FrameBytes dense = FrameOfText(values + "]}\n");
  ASSERT_TRUE(kiosk.Write(Concat({BuildFrame(Msg(201, 1)), FrameOfSize(201, 100000, 2), BuildFrame(Msg(201, 3)),
                                  bad, dense, FrameOfSize(201, cap, 4), BuildFrame(Msg(201, 5))})));
  ASSERT_TRUE(pad.Write(Msg(101, 1)));
  ASSERT_TRUE(receiver.WaitMessages(6));
  std::vector<int> kiosk_seqs;
  for (auto& g : receiver.Messages())
    if (g.msg.MsgID() == 201) kiosk_seqs.push_back(g.msg["seq"].asInt());
  EXPECT_EQ(kiosk_seqs, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(receiver.Messages().size(), 6u);
  EXPECT_TRUE(receiver.Closed().empty());
}

TEST_F(DeviceServerTest, IncomingBytesAndRepliesShareOneBudget) {
  limits.connection_bytes = 4u << 20;
  StartServer();
  constexpr std::size_t kReply = 3u << 20;
  receiver.on_message = [&](SocketId s, const CommMsg_base& m) {
    if (m.MsgID() != 101) return;
    CommMsg_base big(150);
    const std::vector<std::uint8_t> picture(kReply, 7);
    big.SetAttachment(picture.data(), static_cast<std::int32_t>(picture.size()));
    server.SendFrameToSocket(s, big);
  };
  const std::int32_t cap = server.Limits().frame_bytes;
  const std::size_t reply_frame = BuildFrame(Msg(150)).size() + kReply;

  // 3 MiB of replies alone fit, a frame of 1 MiB alone fits; both together do not.
  DeafClient deaf(port);
  ASSERT_TRUE(deaf.Write(BuildFrame(Msg(101))));
  ASSERT_TRUE(receiver.WaitMessages(1));
  const SocketId deaf_id = receiver.Messages()[0].socket;
  ASSERT_TRUE(deaf.Write(Header(cap)));
  ASSERT_TRUE(receiver.WaitClosed(1));
  EXPECT_EQ(receiver.Closed()[0], deaf_id);
  EXPECT_TRUE(ServerLogHas("passes the buffer budget, closing socket " + std::to_string(deaf_id)));

  // A device that reads its replies may then send a frame of the cap.
  DeafClient reader(port);
  ASSERT_TRUE(reader.Write(BuildFrame(Msg(101))));
  ASSERT_TRUE(receiver.WaitMessages(2));
  ASSERT_TRUE(reader.Read(reply_frame));
  ASSERT_TRUE(reader.Write(FrameOfSize(102, static_cast<std::size_t>(cap))));
  ASSERT_TRUE(receiver.WaitMessages(3));
  EXPECT_EQ(receiver.Closed().size(), 1u);
}

TEST_F(DeviceServerTest, ThePartialFramesOfManyClientsAreBoundedTogether) {
  limits.total_bytes = 1u << 20;
  StartServer();
  // Three clients each send most of a large frame, which the server holds room for; the
  // third one would pass the server's total, so the one holding the most is closed, and only it.
  const FrameBytes fa = FrameOfSize(101, 300 * 1024, 1);
  const FrameBytes fb = FrameOfSize(101, 400 * 1024, 2);
  const FrameBytes fc = FrameOfSize(101, 350 * 1024, 3);
  RawClient a(port), b(port), c(port);
  RawClient pad(port);
  ASSERT_TRUE(a.Write(Slice(fa, 0, fa.size() - 100)));
  ASSERT_NE(watch.WaitHeld(fa.size()), 0);
  ASSERT_TRUE(b.Write(Slice(fb, 0, fb.size() - 100)));
  const SocketId b_id = watch.WaitHeld(fb.size());
  ASSERT_NE(b_id, 0);
  ASSERT_TRUE(pad.Write(Msg(102)));
  ASSERT_TRUE(receiver.WaitMessages(1));
  ASSERT_TRUE(c.Write(Slice(fc, 0, fc.size() - 100)));
  EXPECT_TRUE(b.WaitEof());
  ASSERT_TRUE(receiver.WaitClosed(1));
  EXPECT_EQ(receiver.Closed()[0], b_id);
  EXPECT_TRUE(ServerLogHas("server buffer budget used up, closing socket " + std::to_string(b_id)));
  ASSERT_NE(watch.WaitHeld(fc.size()), 0);
  // The others carry on.
  ASSERT_TRUE(a.Write(Slice(fa, fa.size() - 100, fa.size())));
  ASSERT_TRUE(c.Write(Slice(fc, fc.size() - 100, fc.size())));
  ASSERT_TRUE(pad.Write(Msg(103)));
  ASSERT_TRUE(receiver.WaitMessages(4));
  EXPECT_EQ(receiver.Closed().size(), 1u);
  // Every byte counted leaves the count with its connection.
  a.Close();
  c.Close();
  pad.Close();
  ASSERT_TRUE(receiver.WaitClosed(4));
  ASSERT_TRUE(watch.WaitFullSweep());
  EXPECT_EQ(watch.Total(), 0u);
}

TEST_F(DeviceServerTest, AFrameLeftUnfinishedIsClosedAPadThatPausesMidFrameIsNot) {
  UseTestClock();
  StartServer();
  const FrameBytes frame = BuildFrame(Msg(141, 1));
  RawClient pad(port);
  ASSERT_TRUE(pad.Write(Slice(frame, 0, frame.size() / 2)));
  ASSERT_NE(watch.WaitHeld(frame.size()), 0);
  now_s = 115;  // a wireless link down for most of two minutes
  ASSERT_TRUE(watch.WaitFullSweep());
  EXPECT_TRUE(receiver.Closed().empty());
  ASSERT_TRUE(pad.Write(Slice(frame, frame.size() / 2, frame.size())));
  ASSERT_TRUE(receiver.WaitMessages(1));

  // The next frame is timed from the end of the last one, not from the first byte received.
  ASSERT_TRUE(pad.Write(Slice(frame, 0, 3)));
  ASSERT_NE(watch.WaitHeld(3), 0);
  now_s = 115 + 110;
  ASSERT_TRUE(watch.WaitFullSweep());
  EXPECT_TRUE(receiver.Closed().empty());
  now_s = 115 + 125;  // a drip of bytes: the frame never completes
  EXPECT_TRUE(pad.WaitEof());
  ASSERT_TRUE(receiver.WaitClosed(1));
  EXPECT_TRUE(ServerLogHas("frame not completed in time, closing socket " + std::to_string(receiver.Closed()[0])));
}

TEST_F(DeviceServerTest, ConnectionsBeyondTheCapAreRefused) {
  limits.max_connections = 2;
  StartServer();
  RawClient first(port), second(port);
  ASSERT_TRUE(first.Write(Msg(101)));
  ASSERT_TRUE(second.Write(Msg(102)));
  ASSERT_TRUE(receiver.WaitMessages(2));
  RawClient third(port);
  EXPECT_TRUE(third.WaitEof());
  ASSERT_TRUE(first.Write(Msg(103)));
  ASSERT_TRUE(receiver.WaitMessages(3));
  second.Close();
  ASSERT_TRUE(receiver.WaitClosed(1));
  RawClient fourth(port);  // room again
  ASSERT_TRUE(fourth.Write(Msg(104)));
  ASSERT_TRUE(receiver.WaitMessages(4));
  EXPECT_EQ(receiver.Closed().size(), 1u);  // the refused one never was a connection
}
