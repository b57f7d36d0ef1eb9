/*
 * Drives the client link over real TCP connections on the loopback interface, mostly with a raw
 * peer at the other end that writes exact bytes and closes at will. The link reads on a thread of
 * its own, cuts the bytes into frames and hands messages and the closing report to a
 * RecordingReceiver, on which the tests wait with a time bound. They connect first and let the
 * peer accept afterwards, and they declare the receiver before the link, so that the link's thread
 * is joined while the receiver still exists. Buffer sizes and failing connects are tested too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <stdexcept>
#include <thread>
#include <utility>

#include "devices/asio_net.h"
#include "devices/client_socket.h"
#include "devices/server_log.h"
#include "net_test_util.h"

namespace {

// A one-connection peer: listens on 127.0.0.1, accepts once, writes exact bytes.
class Peer {
 public:
  // Port 0 lets the system pick a free port. The acceptor listens from here on, so a client's
  // connect completes before Accept is called and both can run on one thread.
  Peer() : acceptor_(io_, {asio::ip::make_address("127.0.0.1"), 0}) {}
  int Port() const { return acceptor_.local_endpoint().port(); }
  bool Accept() {
    bool done = false;
    acceptor_.async_accept(socket_, [&](const asio::error_code&) { done = true; });
    // An io_context that ran out of work stays stopped, and run_for would return at once without
    // this.
    io_.restart();
    io_.run_for(kWait);
    return done && socket_.is_open();
  }
  bool Write(const FrameBytes& bytes) {
    asio::error_code ec;
    asio::write(socket_, asio::buffer(bytes), ec);
    return !ec;
  }
  void Close() {
    asio::error_code ec;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
    socket_.close(ec);
  }
  asio::ip::tcp::socket& Socket() { return socket_; }

 private:
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  asio::ip::tcp::socket socket_{io_};
};

// Runs `f` on another thread and says whether it finished within the bound.
bool FinishesInTime(std::function<void()> f) {
  auto done = std::async(std::launch::async, std::move(f));
  // The future's destructor waits for `f`, so what it refers to stays alive even after the bound
  // has passed; false is returned only once `f` has ended.
  return done.wait_for(kWait) == std::future_status::ready;
}

// Waits, through the log's repaint hook, for a line of the server log holding a text. Made
// before the links of a test, so the hook goes only after their threads are joined.
class LogWatch {
 public:
  LogWatch() {
    ServerLog_SetRepaint([this] {
      // Taken before notifying so that a line logged between a waiter's check and its sleep still
      // wakes it.
      std::lock_guard lock(mu_);
      cv_.notify_all();
    });
  }
  ~LogWatch() { ServerLog_SetRepaint(nullptr); }
  bool WaitFor(const std::string& text) {
    std::unique_lock lock(mu_);
    return cv_.wait_for(lock, kWait, [&] {
      for (const std::string& line : ServerLog_Lines())
        if (line.find(text) != std::string::npos) return true;
      return false;
    });
  }

 private:
  std::mutex mu_;
  std::condition_variable cv_;
};

}  // namespace

// Set as the client does it, between creating the socket and connecting (once connected,
// loopback sockets grow their buffers by themselves, so only this moment shows the change).
TEST(SocketBuffers, SetBeforeConnectingAndIgnoredOnAClosedSocket) {
  const auto sizes = [](asio::ip::tcp::socket& socket) {
    asio::socket_base::send_buffer_size send;
    asio::socket_base::receive_buffer_size receive;
    socket.get_option(send);
    socket.get_option(receive);
    return std::pair<int, int>(send.value(), receive.value());
  };
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
  asio::ip::tcp::socket client(io);
  client.open(asio::ip::tcp::v4());
  const auto [send_before, receive_before] = sizes(client);
  // Defaults this large would pass the checks below without any change being made.
  if (std::min(send_before, receive_before) >= kSocket_BufferBytes) GTEST_SKIP() << "the system defaults are as large";
  Socket_SetBuffers(client);
  const auto [send, receive] = sizes(client);
  EXPECT_GE(send, kSocket_BufferBytes);
  EXPECT_GE(receive, kSocket_BufferBytes);
  client.connect(acceptor.local_endpoint());  // the listen backlog completes it
  EXPECT_TRUE(client.is_open());

  // Setting options on an unopened socket fails; the test shows that this failure does not come
  // out as an exception.
  asio::ip::tcp::socket never_opened(io);
  EXPECT_NO_THROW(Socket_SetBuffers(never_opened));
}

TEST(ClientSocket, ReceivesSplitAndJoinedFramesIdZeroIncluded) {
  Peer peer;
  RecordingReceiver receiver;
  CHwSocket_json link(&receiver);
  ASSERT_EQ(link.ConnectAndStartRecv("127.0.0.1", peer.Port()), 1);
  ASSERT_TRUE(peer.Accept());
  EXPECT_NE(link.Socket(), 0);
  const FrameBytes first = BuildFrame(Msg(522, 1));
  // Five bytes are less than the eight-byte header, so the header itself has to be put together
  // from two reads; the pause below makes it likely that the pieces arrive apart.
  ASSERT_TRUE(peer.Write(FrameBytes(first.begin(), first.begin() + 5)));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(peer.Write(FrameBytes(first.begin() + 5, first.end())));
  // Three frames in one write: the text that is not UTF-8 is dropped without ending the link, and
  // id 0 is delivered like the others.
  ASSERT_TRUE(peer.Write(Concat({FrameOfText("\xFF\xFE"), BuildFrame(CommMsg_base(0)), BuildFrame(Msg(593))})));
  ASSERT_TRUE(receiver.WaitMessages(3));
  EXPECT_EQ(receiver.Ids(), (std::vector<int>{522, 0, 593}));
  EXPECT_EQ(receiver.Messages()[0].socket, link.Socket());
  EXPECT_TRUE(receiver.Closed().empty());
}

TEST(ClientSocket, SendsFramesThePeerCanCut) {
  Peer peer;
  CHwSocket_json link(nullptr);
  ASSERT_EQ(link.ConnectTo("localhost", peer.Port()), 1);  // a name is looked up
  ASSERT_TRUE(peer.Accept());
  CommMsg_base big(538);
  // More than a 16-bit length can express.
  big["1"] = std::string(70000, 'x');
  ASSERT_TRUE(link.SendMsg(big));
  FrameBytes bytes(BuildFrame(big).size());
  asio::error_code ec;
  asio::read(peer.Socket(), asio::buffer(bytes), ec);
  ASSERT_FALSE(ec);
  CommMsg_base got;
  ASSERT_TRUE(ParseFrame(bytes, got));
  EXPECT_EQ(got["1"].asString().size(), 70000u);
}

TEST(ClientSocket, PeerCloseIsReportedOnce) {
  Peer peer;
  RecordingReceiver receiver;
  CHwSocket_json link(&receiver);
  ASSERT_EQ(link.ConnectAndStartRecv("127.0.0.1", peer.Port()), 1);
  ASSERT_TRUE(peer.Accept());
  const SocketId id = link.Socket();
  peer.Close();
  ASSERT_TRUE(receiver.WaitClosed(1));
  EXPECT_EQ(receiver.Closed()[0], id);
  EXPECT_FALSE(link.SendMsg(Msg(521)));
  EXPECT_TRUE(FinishesInTime([&] { link.Close(); }));
  EXPECT_EQ(receiver.Closed().size(), 1u);
}

TEST(ClientSocket, ImpossibleLengthEndsTheLinkWithAReport) {
  Peer peer;
  RecordingReceiver receiver;
  CHwSocket_json link(&receiver);
  ASSERT_EQ(link.ConnectAndStartRecv("127.0.0.1", peer.Port()), 1);
  ASSERT_TRUE(peer.Accept());
  // The length reads 0x7FFFFFFF, lowest byte first, that is 2147483647 bytes. No body follows: the
  // header alone has to end the link.
  ASSERT_TRUE(peer.Write(FrameBytes{0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}));
  ASSERT_TRUE(receiver.WaitClosed(1));
}

TEST(ClientSocket, OwnerCloseWakesAndJoinsWithoutAReport) {
  Peer peer;
  RecordingReceiver receiver;
  auto link = std::make_unique<CHwSocket_json>(&receiver);
  ASSERT_EQ(link->ConnectAndStartRecv("127.0.0.1", peer.Port()), 1);
  ASSERT_TRUE(peer.Accept());
  EXPECT_TRUE(FinishesInTime([&] { link->Close(); }));
  EXPECT_EQ(link->Socket(), 0);
  EXPECT_TRUE(FinishesInTime([&] { link.reset(); }));
  // The thread is joined: no report can come any more.
  EXPECT_TRUE(receiver.Closed().empty());
}

TEST(ClientSocket, ReceiverMayDeleteTheLinkFromInsideAReport) {
  for (const bool from_message : {true, false}) {
    SCOPED_TRACE(from_message ? "from a message" : "from the closing report");
    Peer peer;
    RecordingReceiver receiver;
    CHwSocket_json* link = new CHwSocket_json(&receiver);
    std::atomic<bool> deleted{false};
    // Runs on the link's own thread, which cannot join itself; it is joined later through
    // JoinRetiredThreads.
    auto remove = [&] {
      delete link;
      deleted = true;
    };
    if (from_message)
      receiver.on_message = [&](SocketId, const CommMsg_base&) { remove(); };
    else
      receiver.on_closed = [&](SocketId) { remove(); };
    ASSERT_EQ(link->ConnectAndStartRecv("127.0.0.1", peer.Port()), 1);
    ASSERT_TRUE(peer.Accept());
    if (from_message) {
      // The frame behind the first one is never handed on: its link is gone.
      ASSERT_TRUE(peer.Write(Concat({BuildFrame(Msg(522, 1)), BuildFrame(Msg(522, 2))})));
      ASSERT_TRUE(receiver.WaitMessages(1));
    } else {
      peer.Close();
      ASSERT_TRUE(receiver.WaitClosed(1));
    }
    // The link's thread ended by itself and is joined, so the receiver may go.
    EXPECT_TRUE(CHwSocket_json::JoinRetiredThreads(kWait));
    EXPECT_TRUE(deleted);
    // One message although two frames were written, and no closing report after the deletion.
    EXPECT_EQ(receiver.Messages().size(), from_message ? 1u : 0u);
    EXPECT_EQ(receiver.Closed().size(), from_message ? 0u : 1u);
  }
}

TEST(ClientSocket, ReceiverExceptionsAreLoggedAndTheLinkGoesOn) {
  LogWatch log;
  Peer peer;
  RecordingReceiver receiver;
  receiver.on_message = [](SocketId, const CommMsg_base& m) {
    if (m.MsgID() == 522) throw std::runtime_error("bad centre reply");
  };
  // An int, not a std::exception: the link has to catch everything, and its log line can carry no
  // reason.
  receiver.on_closed = [](SocketId) { throw 7; };
  CHwSocket_json link(&receiver);
  ASSERT_EQ(link.ConnectAndStartRecv("127.0.0.1", peer.Port()), 1);
  ASSERT_TRUE(peer.Accept());
  ASSERT_TRUE(peer.Write(Concat({BuildFrame(Msg(522)), BuildFrame(Msg(593))})));
  ASSERT_TRUE(receiver.WaitMessages(1));
  // The message whose handler threw is not recorded, so 593 coming through shows that the link
  // read on.
  EXPECT_EQ(receiver.Ids(), (std::vector<int>{593}));
  EXPECT_TRUE(log.WaitFor("message handler failed: bad centre reply"));
  peer.Close();
  EXPECT_TRUE(log.WaitFor("closing handler failed"));
  EXPECT_TRUE(FinishesInTime([&] { link.Close(); }));
}

TEST(ClientSocket, RefusedConnectionFails) {
  int port = 0;
  {
    Peer gone;
    // The peer is destroyed at the end of this block, which leaves a port nobody listens on.
    port = gone.Port();
  }
  CHwSocket_json link(nullptr);
  EXPECT_EQ(link.ConnectAndStartRecv("127.0.0.1", port), 0);
  EXPECT_NE(link.LastError(), 0);
  EXPECT_EQ(link.Socket(), 0);
  EXPECT_FALSE(link.SendMsg(Msg(521)));
}

TEST(ClientSocket, ConnectGivesUpAfterItsTimeout) {
  // A listener with a full backlog leaves further connects hanging.
  asio::io_context io;
  asio::ip::tcp::acceptor full(io);
  full.open(asio::ip::tcp::v4());
  full.bind({asio::ip::make_address("127.0.0.1"), 0});
  // The shortest backlog, so that the one waiting connection below, never accepted, fills it.
  full.listen(0);
  const int port = full.local_endpoint().port();
  asio::ip::tcp::socket waiting(io);
  waiting.connect(full.local_endpoint());
  CHwSocket_json link(nullptr);
  // Neither success nor failure, so the 0 checked below must have been set by ConnectTo.
  int result = -1;
  EXPECT_TRUE(FinishesInTime([&] { result = link.ConnectTo("127.0.0.1", port, 300); }));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(link.Socket(), 0);
}
