#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <memory>
#include <thread>

#include "devices/client_socket.h"
#include "devices/device_server.h"
#include "device_server_test_util.h"
#include "pad_simulator.h"

namespace {

int CountEntries(const char* dir) {
  int n = 0;
  if (DIR* d = opendir(dir)) {
    while (readdir(d)) ++n;
    closedir(d);
  }
  return n;
}

}  // namespace

TEST_F(DeviceServerTest, SplitAndJoinedFramesArriveWholeAndInOrder) {
  StartServer();
  RawClient pad(port);
  const FrameBytes first = BuildFrame(Msg(101, 1));
  const std::size_t half = first.size() / 2;
  ASSERT_TRUE(pad.Write(FrameBytes(first.begin(), first.begin() + 3)));  // not even a header
  ASSERT_NE(watch.WaitHeld(3), 0);
  ASSERT_TRUE(pad.Write(FrameBytes(first.begin() + 3, first.begin() + half)));
  ASSERT_NE(watch.WaitHeld(first.size()), 0);  // the length is known: room for the whole frame
  ASSERT_TRUE(pad.Write(FrameBytes(first.begin() + half, first.end())));
  ASSERT_TRUE(pad.Write(Concat({BuildFrame(Msg(102)), BuildFrame(Msg(103)), BuildFrame(Msg(104))})));
  ASSERT_TRUE(receiver.WaitMessages(4));
  EXPECT_EQ(receiver.Ids(), (std::vector<int>{101, 102, 103, 104}));
  EXPECT_EQ(receiver.Messages()[0].msg["seq"].asInt(), 1);
}

TEST_F(DeviceServerTest, FramesWithoutAnIdOrInvalidNeverReachTheReceiver) {
  StartServer();
  RawClient pad(port);
  ASSERT_TRUE(pad.Write(Concat({
      BuildFrame(CommMsg_base(0)),                      // no id at all
      FrameOfText("{\"pub_MsgID\":0}\n"),               // id 0
      FrameOfText("{\"pub_MsgID\":\"101\"}\n"),         // id that is text
      FrameOfText("not json"),                          // valid frame, no message
      FrameOfText("{\"pub_MsgID\":\xC3\x28}"),          // not UTF-8
      FrameOfText("{\"pub_MsgID\":103}\n", 99),         // attachment of 99
      FrameOfText("", 0),                               // header only
      FrameBytes{6, 0, 0, 0, 0, 0},                     // length below the header
      FrameBytes{7, 0, 0, 0, 0, 0, 0},                  // the same, one byte more
      FrameOfText("\xEF\xBB", 0),                       // cut-off UTF-8 sequence
      FrameOfText("{\"pub_MsgID\":104}\n", 100),        // attachment of 100: fine
      BuildFrame(Msg(105)),
  })));
  ASSERT_TRUE(receiver.WaitMessages(2));
  EXPECT_EQ(receiver.Ids(), (std::vector<int>{104, 105}));
  EXPECT_EQ(receiver.Messages()[0].msg.AttachmentLength(), 100);
  EXPECT_TRUE(receiver.Closed().empty());  // bad frames alone do not cost the connection
}

TEST_F(DeviceServerTest, ALengthThatCanNeverCompleteClosesTheConnection) {
  StartServer();
  for (std::int32_t n : {0, -1, server.Limits().frame_bytes + 1, kMsgFrame_MaxBytes + 1}) {
    const std::size_t closed_before = receiver.Closed().size();
    RawClient pad(port);
    FrameBytes header(8, 0);
    std::memcpy(header.data(), &n, 4);
    ASSERT_TRUE(pad.Write(header));
    EXPECT_TRUE(pad.WaitEof()) << n;
    ASSERT_TRUE(receiver.WaitClosed(closed_before + 1)) << n;
  }
  server.Stop();  // every report there will ever be has been made
  EXPECT_EQ(receiver.Closed().size(), 4u);  // one report per connection
  EXPECT_TRUE(receiver.Messages().empty());
}

TEST_F(DeviceServerTest, OneMessageAtATimeAndInOrderPerConnection) {
  StartServer();
  std::mutex match_mutex;  // the receiver takes its own lock around each message
  receiver.on_message = [&](SocketId, const CommMsg_base&) {
    std::lock_guard lock(match_mutex);
    std::this_thread::yield();  // room for another thread to slip in, if it could
  };
  constexpr int kPads = 8, kEach = 40;
  std::vector<std::thread> pads;
  for (int p = 0; p < kPads; ++p)
    pads.emplace_back([&, p] {
      RawClient pad(port);
      for (int i = 1; i <= kEach; ++i) pad.Write(Msg(100 + p, i));
      pad.WaitEof();  // stays connected until the server stops or the bound passes
    });
  ASSERT_TRUE(receiver.WaitMessages(kPads * kEach));
  server.Stop();
  for (auto& t : pads) t.join();
  EXPECT_EQ(receiver.MaxInside(), 1);
  std::map<int, int> last_seq;
  for (auto& g : receiver.Messages()) {
    const int seq = g.msg["seq"].asInt();
    EXPECT_EQ(seq, last_seq[g.msg.MsgID()] + 1);
    last_seq[g.msg.MsgID()] = seq;
  }
}

TEST_F(DeviceServerTest, RepliesKeepTheirOrderWhileBroadcastsInterleave) {
  limits.connection_bytes = 64u << 20;  // 12 MB of broadcasts may wait at once
  StartServer();
  receiver.on_message = [&](SocketId s, const CommMsg_base& m) {
    CommMsg_base reply(150);
    reply["seq"] = m["seq"];
    server.SendFrameToSocket(s, reply);
  };
  RecordingReceiver pad_side;
  CHwSocket_json pad(&pad_side);
  ASSERT_EQ(pad.ConnectAndStartRecv("127.0.0.1", port), 1);
  constexpr int kReplies = 300, kBroadcasts = 60;
  std::thread broadcaster([&] {
    std::vector<std::uint8_t> big(200000, 7);  // large enough to need several writes
    CommMsg_base b(160);
    b.SetAttachment(big.data(), static_cast<std::int32_t>(big.size()));
    // Wait until the pad is known to the server through its first message.
    if (!receiver.WaitMessages(1)) return;
    const SocketId s = receiver.Messages()[0].socket;
    for (int i = 0; i < kBroadcasts; ++i) server.SendFrame({s, s + 100000}, b);
  });
  for (int i = 1; i <= kReplies; ++i) ASSERT_TRUE(pad.SendMsg(Msg(101, i)));
  broadcaster.join();
  ASSERT_TRUE(pad_side.WaitMessages(kReplies + kBroadcasts));
  int seq = 0, broadcasts = 0;
  for (auto& g : pad_side.Messages()) {
    if (g.msg.MsgID() == 160) {
      ++broadcasts;
      EXPECT_EQ(g.msg.AttachmentLength(), 200000);
      continue;
    }
    ASSERT_EQ(g.msg.MsgID(), 150);
    EXPECT_EQ(g.msg["seq"].asInt(), ++seq);
  }
  EXPECT_EQ(seq, kReplies);
  EXPECT_EQ(broadcasts, kBroadcasts);
}

TEST_F(DeviceServerTest, QueuedFramesOfAClosedConnectionAreDropped) {
  StartServer();
  std::mutex gate;
  std::unique_lock hold(gate);
  std::mutex entered_mu;
  std::condition_variable entered_cv;
  bool entered = false;
  receiver.on_message = [&](SocketId, const CommMsg_base& m) {
    if (m.MsgID() != 101) return;
    {
      std::lock_guard lock(entered_mu);
      entered = true;
    }
    entered_cv.notify_all();
    std::lock_guard wait_for_test(gate);  // holds the dispatch thread
  };
  RawClient first(port);
  ASSERT_TRUE(first.Write(Msg(101)));
  {
    std::unique_lock lock(entered_mu);
    ASSERT_TRUE(entered_cv.wait_for(lock, kWait, [&] { return entered; }));
  }
  // The dispatch thread is now busy; the second pad's frames wait in the queue.
  RawClient second(port);
  const FrameBytes both = Concat({BuildFrame(Msg(120)), BuildFrame(Msg(121))});
  ASSERT_TRUE(second.Write(both));
  ASSERT_NE(watch.WaitHeld(both.size()), 0);  // cut and queued
  second.Close();
  ASSERT_TRUE(watch.WaitClosedOnServer(1));
  EXPECT_TRUE(receiver.Closed().empty());  // told on the dispatch thread, which is busy
  hold.unlock();
  ASSERT_TRUE(receiver.WaitClosed(1));
  ASSERT_TRUE(first.Write(Msg(102)));
  ASSERT_TRUE(receiver.WaitMessages(2));
  EXPECT_EQ(receiver.Ids(), (std::vector<int>{101, 102}));
}

TEST_F(DeviceServerTest, ClosingsReachTheReceiverOnTheDispatchThreadAndStopTellsEachOnce) {
  StartServer();
  std::mutex ids_mu;
  std::thread::id message_thread, closing_thread;
  receiver.on_message = [&](SocketId, const CommMsg_base&) {
    std::lock_guard lock(ids_mu);
    message_thread = std::this_thread::get_id();
  };
  receiver.on_closed = [&](SocketId) {
    std::lock_guard lock(ids_mu);
    closing_thread = std::this_thread::get_id();
  };
  RawClient a(port), b(port), c(port);
  for (RawClient* pad : {&a, &b, &c}) ASSERT_TRUE(pad->Write(Msg(101)));
  ASSERT_TRUE(receiver.WaitMessages(3));
  a.Close();
  ASSERT_TRUE(receiver.WaitClosed(1));
  {
    std::lock_guard lock(ids_mu);
    EXPECT_EQ(closing_thread, message_thread);
  }
  server.Stop();  // b and c are told before Stop returns, and nothing after
  EXPECT_EQ(receiver.Closed().size(), 3u);
  std::vector<SocketId> sockets;
  for (const auto& g : receiver.Messages()) sockets.push_back(g.socket);
  std::vector<SocketId> closed = receiver.Closed();
  std::sort(sockets.begin(), sockets.end());
  std::sort(closed.begin(), closed.end());
  EXPECT_EQ(closed, sockets);
  server.Stop();
  EXPECT_EQ(receiver.Closed().size(), 3u);
}

TEST_F(DeviceServerTest, SilentAndIdleConnectionsAreSweptWithoutNewConnections) {
  UseTestClock();
  StartServer();
  RawClient silent(port);
  RawClient talking(port);
  ASSERT_TRUE(talking.Write(Msg(101)));
  ASSERT_TRUE(receiver.WaitMessages(1));
  const SocketId talker = receiver.Messages()[0].socket;

  now_s = 2 * 60 - 5;  // within the limit: nobody is closed
  ASSERT_TRUE(watch.WaitFullSweep());
  EXPECT_TRUE(receiver.Closed().empty());

  now_s = 2 * 60 + 5;  // the silent one is over 2 minutes old; no new connection needed
  EXPECT_TRUE(silent.WaitEof());
  ASSERT_TRUE(receiver.WaitClosed(1));
  EXPECT_NE(receiver.Closed()[0], talker);

  ASSERT_TRUE(talking.Write(Msg(102)));  // counted again from this message
  ASSERT_TRUE(receiver.WaitMessages(2));
  now_s = 2 * 60 + 5 + 6 * 3600 - 10;
  ASSERT_TRUE(watch.WaitFullSweep());
  EXPECT_EQ(receiver.Closed().size(), 1u);

  now_s = 2 * 60 + 5 + 6 * 3600 + 10;
  EXPECT_TRUE(talking.WaitEof());
  ASSERT_TRUE(receiver.WaitClosed(2));
  EXPECT_EQ(receiver.Closed()[1], talker);
}

TEST_F(DeviceServerTest, ADeviceThatReadsNothingIsClosedAfterTheWriteLimitAPausingOneIsNot) {
  UseTestClock();
  limits.connection_bytes = 64u << 20;  // the time limit is under test here, not the budget
  StartServer();
  constexpr std::size_t kPicture = 1 << 20;
  receiver.on_message = [&](SocketId s, const CommMsg_base& m) {
    CommMsg_base big(150);
    const std::vector<std::uint8_t> picture(kPicture, 7);
    big.SetAttachment(picture.data(), static_cast<std::int32_t>(picture.size()));
    if (m.MsgID() == 101)
      for (int i = 0; i < 4; ++i) server.SendFrameToSocket(s, big);  // far more than the sockets hold
    else
      server.SendFrameToSocket(s, m);
  };
  DeafClient deaf(port);
  DeafClient pausing(port);
  ASSERT_TRUE(deaf.Write(BuildFrame(Msg(101))));
  ASSERT_TRUE(receiver.WaitMessages(1));
  ASSERT_TRUE(pausing.Write(BuildFrame(Msg(101))));
  ASSERT_TRUE(receiver.WaitMessages(2));
  // Once a later reply has come back, both first writes have started (sends go out in the
  // order queued).
  RawClient probe(port);
  ASSERT_TRUE(probe.Write(Msg(102)));
  CommMsg_base echo;
  ASSERT_TRUE(probe.ReadMsg(echo));
  EXPECT_EQ(echo.MsgID(), 102);

  now_s = 110;  // a long pause, within the limit
  ASSERT_TRUE(watch.WaitFullSweep());
  EXPECT_TRUE(receiver.Closed().empty());
  // The pausing pad reads again: everything arrives and its writes are done.
  const std::size_t frame = BuildFrame(Msg(150)).size() + kPicture;
  ASSERT_TRUE(pausing.Read(4 * frame));

  now_s = 125;
  ASSERT_TRUE(receiver.WaitClosed(1));
  EXPECT_EQ(receiver.Closed()[0], receiver.Messages()[0].socket);
  ASSERT_TRUE(watch.WaitFullSweep());
  EXPECT_EQ(receiver.Closed().size(), 1u);  // the pausing pad and the probe read all they were sent
  EXPECT_TRUE(ServerLogHas("replies not read, closing socket " + std::to_string(receiver.Closed()[0])));
}

TEST_F(DeviceServerTest, ADeviceWhoseRepliesPileUpIsClosedAtOnce) {
  limits.connection_bytes = 4u << 20;
  StartServer();
  receiver.on_message = [&](SocketId s, const CommMsg_base& m) {
    CommMsg_base big(150);
    const std::vector<std::uint8_t> picture(1 << 20, 7);
    big.SetAttachment(picture.data(), static_cast<std::int32_t>(picture.size()));
    if (m.MsgID() == 101)
      for (int i = 0; i < 20; ++i) server.SendFrameToSocket(s, big);  // never read
    else
      server.SendFrameToSocket(s, m);
  };
  RawClient deaf(port);
  ASSERT_TRUE(deaf.Write(Msg(101)));
  // No sweep needed: the limit closes it, and only it.
  ASSERT_TRUE(receiver.WaitMessages(1));
  ASSERT_TRUE(receiver.WaitClosed(1));
  EXPECT_EQ(receiver.Closed()[0], receiver.Messages()[0].socket);
  RawClient other(port);
  ASSERT_TRUE(other.Write(Msg(102)));
  CommMsg_base echo;
  ASSERT_TRUE(other.ReadMsg(echo));
  EXPECT_EQ(echo.MsgID(), 102);
  EXPECT_EQ(receiver.Closed().size(), 1u);
}

TEST_F(DeviceServerTest, KioskConnectionClosesAfterItsReply) {
  StartServer();
  receiver.on_message = [&](SocketId s, const CommMsg_base& m) {
    CommMsg_base reply(m.MsgID());
    reply["85"] = std::string(100000, 'k');  // a reply larger than one write
    server.SendFrameToSocket(s, reply);
    server.CloseSocket(s);
  };
  RawClient kiosk(port);
  ASSERT_TRUE(kiosk.Write(Msg(215)));
  CommMsg_base reply;
  ASSERT_TRUE(kiosk.ReadMsg(reply));
  EXPECT_EQ(reply.MsgID(), 215);
  EXPECT_EQ(reply["85"].asString().size(), 100000u);
  EXPECT_TRUE(kiosk.WaitEof());
  ASSERT_TRUE(receiver.WaitClosed(1));
  server.Stop();  // every report there will ever be has been made
  EXPECT_EQ(receiver.Closed().size(), 1u);
}

TEST_F(DeviceServerTest, StartAndStopManyTimesLeavesNoThreadOrSocket) {
  StartServer();  // warm up whatever the process creates once
  server.Stop();
  const int threads = CountEntries("/proc/self/task");
  const int fds = CountEntries("/proc/self/fd");
  for (int round = 0; round < 5; ++round) {
    StartServer();
    RawClient pad(port);
    ASSERT_TRUE(pad.Write(Msg(101, round + 1)));
    ASSERT_TRUE(receiver.WaitMessages(static_cast<std::size_t>(round) + 1));
    server.Stop();
    server.Stop();  // a second stop does nothing
    EXPECT_TRUE(pad.WaitEof());
    EXPECT_FALSE(server.IsRunning());
  }
  EXPECT_EQ(receiver.Closed().size(), 5u);
  EXPECT_EQ(CountEntries("/proc/self/task"), threads);
  EXPECT_EQ(CountEntries("/proc/self/fd"), fds);
}

TEST_F(DeviceServerTest, StopWhilePadsSendIsClean) {
  limits.connection_bytes = 64u << 20;  // the pads never read their echoes
  StartServer();
  std::mutex match_mutex;
  std::condition_variable talking_cv;
  std::atomic<bool> stopped{false};
  std::atomic<int> late_calls{0};
  std::set<SocketId> talking;  // under match_mutex
  receiver.on_message = [&](SocketId s, const CommMsg_base& m) {
    if (stopped) ++late_calls;
    std::lock_guard lock(match_mutex);
    talking.insert(s);
    talking_cv.notify_all();
    server.SendFrameToSocket(s, m);
  };
  receiver.on_closed = [&](SocketId s) {
    if (stopped) ++late_calls;
    std::lock_guard lock(match_mutex);
    server.SendFrame({s}, Msg(163));  // a closing may send; it must not block
  };
  constexpr int kPads = 16;
  std::vector<std::thread> pads;
  for (int p = 0; p < kPads; ++p)
    pads.emplace_back([&, p] {
      RawClient pad(port);
      // Writes fail once the server has stopped; the deadline only bounds a broken run.
      const auto until = std::chrono::steady_clock::now() + 5 * kWait;
      for (int i = 1; !stopped && std::chrono::steady_clock::now() < until; ++i)
        if (!pad.Write(Msg(101, i))) break;
    });
  // Stop only once every pad is known to the server and sending (a loaded machine may take
  // a while to start sixteen threads).
  std::size_t talking_count = 0;
  {
    std::unique_lock lock(match_mutex);
    talking_cv.wait_for(lock, 4 * kWait, [&] { return talking.size() >= static_cast<std::size_t>(kPads); });
    talking_count = talking.size();
  }
  const bool all_talking = talking_count == static_cast<std::size_t>(kPads);
  server.Stop();
  stopped = true;
  for (auto& t : pads) t.join();
  ASSERT_TRUE(all_talking) << talking_count << " pads of " << kPads;
  EXPECT_EQ(receiver.Closed().size(), static_cast<std::size_t>(kPads));
  EXPECT_EQ(late_calls.load(), 0);
}

// A stop answers what the server took before it: the messages already queued are handled and
// their replies written, then each connection ends in order, so the device reads its replies
// and then the end of the stream, never a reset. What a device sends once the stop has begun
// is read and dropped, never handled.
TEST_F(DeviceServerTest, StopAnswersTheMessagesItTookThenClosesInOrder) {
  StartServer();
  std::mutex gate;
  std::unique_lock hold(gate);
  std::atomic<bool> entered{false};
  receiver.on_message = [&](SocketId s, const CommMsg_base& m) {
    if (m.MsgID() == 101) {
      entered = true;
      std::lock_guard wait_for_test(gate);  // holds the dispatch thread
    }
    server.SendFrameToSocket(s, m);
  };
  PadSimulator a(port, 1, "x"), b(port, 2, "x");
  ASSERT_TRUE(a.Connected() && b.Connected());
  ASSERT_TRUE(a.Send(Msg(101)));
  const auto until = std::chrono::steady_clock::now() + kWait;
  while (!entered && std::chrono::steady_clock::now() < until) std::this_thread::yield();
  ASSERT_TRUE(entered);
  // The dispatch thread is busy: b's two messages wait in the queue.
  const FrameBytes both = Concat({BuildFrame(Msg(120)), BuildFrame(Msg(121))});
  ASSERT_TRUE(b.SendBytes(both));
  ASSERT_NE(watch.WaitHeld(both.size()), 0);

  std::jthread stopper([&] { server.Stop(); });  // joined however the test ends
  // The stop has begun once the port takes no one more.
  while (PadSimulator(port, 3, "x").Connected() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(b.Send(Msg(122)));  // too late: dropped
  hold.unlock();
  stopper.join();

  struct Case {
    PadSimulator& pad;
    std::vector<int> replies;
  };
  for (const Case& c : {Case{a, {101}}, Case{b, {120, 121}}}) {
    for (int id : c.replies) {
      CommMsg_base reply;
      ASSERT_TRUE(c.pad.Receive(reply)) << id;
      EXPECT_EQ(reply.MsgID(), id);
    }
    EXPECT_TRUE(c.pad.WaitEof());
    EXPECT_FALSE(c.pad.SawReset());
  }
  EXPECT_EQ(receiver.Ids(), (std::vector<int>{101, 120, 121}));
}

// Replies still on their way to a slow device when the stop closes its connection reach it
// whole, even when the device sends something more after the close: the server keeps the
// socket until the device has acknowledged them, where a closed socket would answer those
// bytes with a reset and throw the rest of the replies away.
TEST_F(DeviceServerTest, RepliesStillOnTheirWayAtTheStopReachASlowDevice) {
  StartServer();
  constexpr int kReplies = 10;
  receiver.on_message = [&](SocketId s, const CommMsg_base& m) {
    if (m.MsgID() != 101) return;
    for (int i = 1; i <= kReplies; ++i) {
      CommMsg_base reply = Msg(150, i);
      reply["x"] = std::string(20000, 'r');
      server.SendFrameToSocket(s, reply);
    }
  };
  DeafClient device(port);  // a small receive window: most replies wait in the server's kernel
  ASSERT_TRUE(device.Write(Msg(101)));
  ASSERT_TRUE(receiver.WaitMessages(1));
  std::jthread stopper([&] { server.Stop(); });  // joined however the test ends
  ASSERT_TRUE(watch.WaitClosedOnServer(1));
  ASSERT_TRUE(device.Write(Msg(102)));
  for (int i = 1; i <= kReplies; ++i) {
    CommMsg_base reply;
    ASSERT_TRUE(device.ReadMsg(reply)) << i;
    EXPECT_EQ(reply["seq"].asInt(), i);
  }
  EXPECT_TRUE(device.WaitEof());
  stopper.join();
  EXPECT_EQ(receiver.Ids(), (std::vector<int>{101}));
}

// Devices whose connections the system completed while the server was busy, and which had
// not been taken yet when the stop began, are not reset with the listener: their messages come
// too late to be handled, and they hear the server close in order.
TEST_F(DeviceServerTest, ConnectionsNotYetTakenAtTheStopEndInOrder) {
  // The I/O thread is held in the observer at the first receive, so the next connections wait
  // in the system's queue.
  std::mutex gate;
  std::unique_lock hold(gate);
  std::atomic<bool> held{false};
  server.SetObserver([&](CIOCPclass2016BC::Event event, SocketId, std::size_t) {
    if (event != CIOCPclass2016BC::Event::Received || held.exchange(true)) return;
    std::lock_guard wait_for_test(gate);
  });
  ASSERT_EQ(server.Start(0, &receiver, "127.0.0.1"), 1);
  port = server.Port();
  PadSimulator first(port, 1, "x");
  ASSERT_TRUE(first.Send(Msg(101)));
  const auto until = std::chrono::steady_clock::now() + kWait;
  while (!held && std::chrono::steady_clock::now() < until) std::this_thread::yield();
  ASSERT_TRUE(held);
  std::vector<std::unique_ptr<PadSimulator>> waiting;
  for (int i = 0; i < 5; ++i) {
    waiting.push_back(std::make_unique<PadSimulator>(port, 2 + i, "x"));
    EXPECT_TRUE(waiting.back()->Connected());
    EXPECT_TRUE(waiting.back()->Send(Msg(120)));
  }
  std::jthread stopper([&] { server.Stop(); });  // joined however the test ends
  // The stop's drain is queued behind the held receive; let the I/O thread go on.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  hold.unlock();
  stopper.join();
  for (auto& pad : waiting) {
    EXPECT_TRUE(pad->WaitEof());
    EXPECT_FALSE(pad->SawReset());
  }
  EXPECT_EQ(receiver.Ids(), (std::vector<int>{101}));
}

TEST_F(DeviceServerTest, APortInUseFailsToStart) {
  StartServer();
  RecordingReceiver other_receiver;
  CIOCPclass2016BC other;
  EXPECT_EQ(other.Start(port, &other_receiver, "127.0.0.1"), 0);
  EXPECT_FALSE(other.IsRunning());
  EXPECT_EQ(other.Start(0, &other_receiver, "not an address"), 0);
}

TEST(DeviceReceiverPart, DestructorStopsTheServer) {
  RecordingReceiver receiver;
  int port = 0;
  {
    struct Window : CTipProcBase_IOCP_bc {};
    Window window;
    auto server = std::make_unique<CIOCPclass2016BC>();
    ASSERT_EQ(server->Start(0, &window, "127.0.0.1"), 1);
    port = server->Port();
    window.SetDeviceServer(std::move(server));
    ASSERT_NE(window.DeviceServer(), nullptr);
  }
  asio::io_context io;
  asio::ip::tcp::socket s(io);
  asio::error_code ec;
  s.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)}, ec);
  EXPECT_TRUE(ec);  // nobody listens any more
}
