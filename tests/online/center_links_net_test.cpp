// The director's centre and relay links against fake centres: fallback, failure notices,
// replacement, reuse, and a peer closing while the owner sends.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "core/text_bilingual.h"
#include "devices/server_log.h"
#include "fake_centre.h"
#include "online/center_header.h"
#include "online/center_links.h"

namespace {

// The owner's side: notices, host reached and the queued drop, recorded.
class LinksHost : public CenterLinks_Host {
 public:
  // Not guarded by the mutex, so a test sets it before it makes the links and leaves it alone
  // afterwards.
  int language = Lang_English;
  int LanguageIndex() override { return language; }
  void SetPendingNotice(const std::string& text) override {
    std::lock_guard lock(mu_);
    notices_.push_back(text);
  }
  void SetHostReached(const std::string& host) override {
    std::lock_guard lock(mu_);
    reached_ = host;
  }
  // Only counts and wakes the waiter. The test calls DropClosedLinks itself, so it can look at the
  // links between the report of a close and the drop.
  void PostDropClosedLinks() override {
    std::lock_guard lock(mu_);
    ++drops_;
    cv_.notify_all();
  }
  // The count is the total since the host was made, so a post that came before the call satisfies
  // it at once. False means kCentreWait ran out first.
  bool WaitDropPosted(int n) {
    std::unique_lock lock(mu_);
    return cv_.wait_for(lock, kCentreWait, [&] { return drops_ >= n; });
  }
  int Drops() {
    std::lock_guard lock(mu_);
    return drops_;
  }
  std::vector<std::string> Notices() {
    std::lock_guard lock(mu_);
    return notices_;
  }
  std::string Reached() {
    std::lock_guard lock(mu_);
    return reached_;
  }

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<std::string> notices_;
  std::string reached_;
  int drops_ = 0;
};

class Replies : public CenterReply_Handler {
 public:
  void OnCenterReply(SocketId socket, const CommMsg_base& msg) override {
    std::lock_guard lock(mu_);
    got_.push_back({socket, msg.MsgID()});
    cv_.notify_all();
  }
  bool Wait(std::size_t n) {
    std::unique_lock lock(mu_);
    return cv_.wait_for(lock, kCentreWait, [&] { return got_.size() >= n; });
  }
  std::vector<std::pair<SocketId, int>> Got() {
    std::lock_guard lock(mu_);
    return got_;
  }
  // Does not wake cv_, since no test waits for a close here. Closed() is read after
  // WaitDropPosted, which holds only if the handler is told before the drop is posted.
  void OnCenterLinkClosed(SocketId socket) override {
    std::lock_guard lock(mu_);
    closed_.push_back(socket);
  }
  std::vector<SocketId> Closed() {
    std::lock_guard lock(mu_);
    return closed_;
  }

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<std::pair<SocketId, int>> got_;
  std::vector<SocketId> closed_;
};

// One port serves upload, download and relay, and the fallback doubles as the relay's address.
// With an empty fallback the relay has no address, so a test that needs both links sets the relay
// fields itself.
CenterAddress_Settings Where(const std::string& host, const std::string& fallback, int port) {
  CenterAddress_Settings s;
  s.centre_host = host;
  s.centre_fallback = fallback;
  s.upload_port = s.download_port = port;
  s.relay_ip = fallback;
  s.relay_port = port;
  return s;
}

// Carries a full account header, password included, whatever the id. Tests pass other ids only to
// tell messages apart.
CommMsg_base Upload(int id = kCenterMsg_BackupList) {
  CommMsg_base msg;
  const CenterAccount account{PeerText_Plain("ClubA"), PeerText_Plain("secret-pw")};
  WndField_SetCenterHeader(msg, id, account, Lang_English, 0);
  return msg;
}

// Answers 593 to whatever was sent, so a reply shows which link it came by but not which upload it
// answers.
FakeCentre::Answer Echo(const CommMsg_base&) { return {CentreFrame(R"({"pub_MsgID":593,"x":1})"), false}; }

TEST(CenterLinks, AnUnresolvableHostFallsBackAndTheFallbackIsReached) {
  FakeCentre centre(Echo);
  LinksHost host;
  Replies replies;
  // The .invalid domain is reserved and never resolves, so the first address fails on any machine
  // and the loopback fallback must be tried.
  CenterLinks links(host, Where("no-such-centre.invalid", "127.0.0.1", centre.Port()));
  links.SetReplyHandler(&replies);
  ASSERT_TRUE(links.ConnectCenter(centre.Port()));
  EXPECT_EQ(host.Reached(), "127.0.0.1");
  EXPECT_TRUE(host.Notices().empty());
  ASSERT_TRUE(links.SendCenter(Upload()));
  ASSERT_TRUE(replies.Wait(1));
  EXPECT_EQ(replies.Got()[0], std::make_pair(links.CenterSocket(), 593));
}

TEST(CenterLinks, NeitherAddressGivesNoLinkAndTheNotice) {
  const int closed = CentreClosedPort();
  struct Case {
    CenterAddress_Settings where;
    int language;
  };
  // The first case has a name that does not resolve and a port that refuses; the second has no
  // address at all. Both must end in the same state, differing only in the language of the
  // notices.
  const Case cases[] = {{Where("no-such-centre.invalid", "127.0.0.1", closed), Lang_English},
                        {Where("", "", closed), Lang_Chinese}};
  for (const Case& c : cases) {
    LinksHost host;
    host.language = c.language;
    CenterLinks links(host, c.where);
    EXPECT_FALSE(links.ConnectCenter(closed));
    EXPECT_EQ(links.CenterSocket(), 0);
    EXPECT_FALSE(links.SendCenter(Upload()));
    EXPECT_EQ(host.Reached(), "");
    EXPECT_FALSE(links.ConnectLiveCenter());
    // The whole list is compared, in order: the centre's notice, then the relay's. The failed
    // SendCenter between them must therefore add none. English notices keep the literal with its
    // embedded Chinese part, Chinese ones hold the Chinese text alone.
    const std::vector<std::string> expected =
        c.language == Lang_English
            ? std::vector<std::string>{"Cannot connect to [xx Center](cn:不能连接到 [xx 中心]). (V7.26.79)",
                                       "Cannot connect to [xx Live Center](cn:不能连接到 [转播服务器]). (7.26.79)"}
            : std::vector<std::string>{"不能连接到 [xx 中心]. (V7.26.79)", "不能连接到 [转播服务器]. (7.26.79)"};
    EXPECT_EQ(host.Notices(), expected);
  }
}

TEST(CenterLinks, ANewConnectClosesTheOldLinkSoItsLateReplyNeverArrives) {
  // The first upload's reply is held back until the second link is made.
  std::mutex gate_mu;
  std::condition_variable gate_cv;
  bool open_gate = false;
  // The lambda uses the gate by reference, so the gate is declared before the centre and outlives
  // it. Only 521 waits, and for a limited time, so a test that ends early does not hang. The
  // answer is the request's id plus one: 521 gives 522, 527 gives 528.
  FakeCentre centre([&](const CommMsg_base& m) -> FakeCentre::Answer {
    if (m.MsgID() == 521) {
      std::unique_lock lock(gate_mu);
      gate_cv.wait_for(lock, kCentreWait, [&] { return open_gate; });
    }
    return {CentreFrame("{\"pub_MsgID\":" + std::to_string(m.MsgID() + 1) + "}"), false};
  });
  LinksHost host;
  Replies replies;
  CenterLinks links(host, Where("127.0.0.1", "", centre.Port()));
  links.SetReplyHandler(&replies);
  ASSERT_TRUE(links.ConnectCenter(centre.Port()));
  const SocketId first = links.CenterSocket();
  ASSERT_TRUE(links.SendCenter(Upload(521)));
  // The centre must hold the 521 before the link is replaced; otherwise there might be no late
  // reply to test.
  ASSERT_TRUE(centre.WaitMessages(1));
  ASSERT_TRUE(links.ConnectCenter(centre.Port()));
  EXPECT_NE(links.CenterSocket(), first);
  // Only now does the centre answer the first upload, on the connection the client closed.
  {
    std::lock_guard lock(gate_mu);
    open_gate = true;
  }
  gate_cv.notify_all();
  // The old connection has to be finished before the next upload, so that its late answer has had
  // its chance to arrive.
  EXPECT_TRUE(centre.WaitEnded(1));
  ASSERT_TRUE(links.SendCenter(Upload(527)));
  ASSERT_TRUE(replies.Wait(1));
  // A stray 522 would satisfy Wait(1) too, but then this comparison of the whole list fails.
  EXPECT_EQ(replies.Got(), (std::vector<std::pair<SocketId, int>>{{links.CenterSocket(), 528}}));
}

TEST(CenterLinks, TheDownloadRequestReusesAnOpenLinkButNotAClosedOne) {
  FakeCentre upload_port(Echo);
  FakeCentre download_port(Echo);
  LinksHost host;
  CenterLinks links(host, Where("127.0.0.1", "", upload_port.Port()));
  ASSERT_TRUE(links.ConnectCenter(upload_port.Port()));
  const SocketId first = links.CenterSocket();
  // The other port is passed on purpose: while a link is open it is ignored, as the same socket
  // and the zero connections below show.
  ASSERT_TRUE(links.ConnectCenterIfNone(download_port.Port()));
  EXPECT_EQ(links.CenterSocket(), first);
  ASSERT_TRUE(links.SendCenter(Upload()));
  ASSERT_TRUE(upload_port.WaitMessages(1));
  EXPECT_EQ(download_port.Connections(), 0);
  // The centre closes: the link counts as none at once and is dropped on the owner's thread.
  upload_port.CloseConnections();
  ASSERT_TRUE(host.WaitDropPosted(1));
  EXPECT_EQ(links.CenterSocket(), 0);
  EXPECT_FALSE(links.SendCenter(Upload()));
  links.DropClosedLinks();
  ASSERT_TRUE(links.ConnectCenterIfNone(download_port.Port()));
  ASSERT_TRUE(links.SendCenter(Upload()));
  ASSERT_TRUE(download_port.WaitMessages(1));
  // The failed send, the drop and the new connection after the close must not post again.
  EXPECT_EQ(host.Drops(), 1);  // reported once
}

TEST(CenterLinks, ThePeerClosingWhileTheOwnerSendsFailsCleanly) {
  // The close races with the sends, so several rounds give it a chance to land at different
  // moments.
  for (int round = 0; round < 5; ++round) {
    FakeCentre centre;
    LinksHost host;
    CenterLinks links(host, Where("127.0.0.1", "", centre.Port()));
    ASSERT_TRUE(links.ConnectCenter(centre.Port()));
    ASSERT_TRUE(links.SendCenter(Upload()));
    ASSERT_TRUE(centre.WaitMessages(1));
    std::thread closer([&] { centre.CloseConnections(); });
    // Sends until the close is seen: every send either goes out or fails, none crashes or
    // blocks, and once the close is reported the link counts as none.
    long sent = 0;
    while (links.SendCenter(Upload()) && sent < 100'000'000) ++sent;
    // The cap ends the loop if the close is never noticed. This is an EXPECT because an ASSERT
    // would return before the join, and destroying a joinable thread ends the process.
    EXPECT_LT(sent, 100'000'000);
    closer.join();
    ASSERT_TRUE(host.WaitDropPosted(1));
    EXPECT_FALSE(links.SendCenter(Upload()));
    links.DropClosedLinks();
    EXPECT_EQ(links.CenterSocket(), 0);
  }
}

TEST(CenterLinks, TheRelayLinkIsItsOwn) {
  FakeCentre relay(Echo);
  LinksHost host;
  // The centre host is empty and the fallback becomes the relay's address, so only the relay can
  // be reached by its own setting.
  CenterLinks links(host, Where("", "127.0.0.1", relay.Port()));
  ASSERT_TRUE(links.ConnectLiveCenter());
  EXPECT_EQ(host.Reached(), "");  // host reached belongs to the centre link
  const SocketId id = links.RelaySocket();
  ASSERT_TRUE(links.ConnectLiveCenterIfNone());
  EXPECT_EQ(links.RelaySocket(), id);
  ASSERT_TRUE(links.SendRelay(Upload(711)));
  ASSERT_TRUE(relay.WaitMessages(1));
  EXPECT_EQ(relay.Messages()[0].msg.MsgID(), 711);
  EXPECT_EQ(links.CenterSocket(), 0);
}

// Both links open, one peer closes: the close is matched to that link by its own number alone.
// The relay's close leaves the centre link open and tells the centre's handler nothing; the
// centre's close leaves the relay open and tells the handler of the centre link; the link left
// open still carries.
TEST(CenterLinks, APeersCloseIsMatchedToItsOwnLink) {
  for (const bool relay_closes : {true, false}) {
    SCOPED_TRACE(relay_closes ? "the relay closes" : "the centre closes");
    FakeCentre centre(Echo);
    FakeCentre relay(Echo);
    LinksHost host;
    Replies replies;
    // The empty fallback leaves relay_ip empty, so the relay's address and port are filled in
    // next, pointing at the second fake centre.
    CenterAddress_Settings where = Where("127.0.0.1", "", centre.Port());
    where.relay_ip = "127.0.0.1";
    where.relay_port = relay.Port();
    CenterLinks links(host, where);
    links.SetReplyHandler(&replies);
    ASSERT_TRUE(links.ConnectCenter(centre.Port()));
    ASSERT_TRUE(links.ConnectLiveCenter());
    const SocketId centre_id = links.CenterSocket();
    const SocketId relay_id = links.RelaySocket();
    ASSERT_NE(centre_id, 0);
    ASSERT_NE(relay_id, 0);
    ASSERT_NE(centre_id, relay_id);
    ASSERT_TRUE(links.SendCenter(Upload()));
    ASSERT_TRUE(links.SendRelay(Upload(711)));
    ASSERT_TRUE(centre.WaitMessages(1));
    ASSERT_TRUE(relay.WaitMessages(1));
    // One reply from each link, both through the same handler. Waiting for both leaves no answer
    // under way when the peer closes.
    ASSERT_TRUE(replies.Wait(2));
    (relay_closes ? relay : centre).CloseConnections();
    ASSERT_TRUE(host.WaitDropPosted(1));
    EXPECT_EQ(links.RelaySocket(), relay_closes ? 0 : relay_id);
    EXPECT_EQ(links.CenterSocket(), relay_closes ? centre_id : 0);
    EXPECT_EQ(replies.Closed(), relay_closes ? std::vector<SocketId>{} : std::vector<SocketId>{centre_id});
    links.DropClosedLinks();
    if (relay_closes) {
      ASSERT_TRUE(links.SendCenter(Upload()));
      // Two in total: the upload sent before the close and the one just sent.
      EXPECT_TRUE(centre.WaitMessages(2));
    } else {
      ASSERT_TRUE(links.SendRelay(Upload(711)));
      EXPECT_TRUE(relay.WaitMessages(2));
    }
    EXPECT_EQ(host.Drops(), 1);
  }
}

TEST(CenterLinks, ThePasswordIsNeverLoggedOrInANotice) {
  // The log may already hold lines from other tests; the search below starts after them.
  const std::size_t before = ServerLog_Lines().size();
  FakeCentre centre(Echo);
  LinksHost host;
  CenterLinks links(host, Where("no-such-centre.invalid", "127.0.0.1", centre.Port()));
  ASSERT_TRUE(links.ConnectCenter(centre.Port()));
  ASSERT_TRUE(links.SendCenter(Upload()));
  ASSERT_TRUE(centre.WaitMessages(1));
  // Shows that the password really was sent, so its absence from the log and notices means
  // something.
  EXPECT_EQ(centre.Messages()[0].msg["2"].asString(), "secret-pw");
  centre.CloseConnections();
  ASSERT_TRUE(host.WaitDropPosted(1));
  // A failed connect puts a notice in the list, which gives the last loop text to search.
  EXPECT_FALSE(links.ConnectCenter(CentreClosedPort()));
  const std::vector<std::string> lines = ServerLog_Lines();
  for (std::size_t i = before; i < lines.size(); ++i) EXPECT_EQ(lines[i].find("secret-pw"), std::string::npos);
  for (const std::string& n : host.Notices()) EXPECT_EQ(n.find("secret-pw"), std::string::npos);
}

}  // namespace
