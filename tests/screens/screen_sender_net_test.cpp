/*
 * Runs the real sender thread against a fake screen on this machine and checks what arrives, in
 * which order, and how the thread ends. PoolOwner holds pool, encoder and sender together as the
 * strip does; a test publishes into the pool, starts the sender, waits for messages or status
 * lines, and stops it. Waiting on those counts instead of sleeping keeps the tests free of guessed
 * delays.
 */
#include <gtest/gtest.h>

#include <future>

#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "fake_screen.h"
#include "screen_test_fakes.h"
#include "screens/screen_sender.h"

namespace {

using namespace std::chrono_literals;
using BigScreen_vx::PoolList_screen;
using BigScreen_vx::PoolOne_screen;

// Short waits and no pauses keep the tests fast; the port is the fake screen's, or a closed one to
// make connecting fail.
ScreenSender_Options Quick(int port) {
  ScreenSender_Options o;
  o.link.port = port;
  o.link.io_wait = 300ms;
  o.link.pause_before_send = o.link.pause_before_read = o.link.pause_before_close = 0ms;
  return o;
}

// The strip as far as the sender goes: the pool, and the sender that must end before it.
struct PoolOwner {
  PoolOwner(ScreenStatus_Sink& sink, ScreenSender_Options options)
      : sender(pool, encoder, sink, options) {}
  // The thread works on the pool, so it has to end before any member is destroyed.
  ~PoolOwner() { sender.Stop(); }

  void Publish(const PoolOne_screen& entry) {
    std::lock_guard lock(pool.mu);
    pool.AddPool(entry, nullptr);
  }

  // The order matters: the sender's constructor gets the encoder and the pool, so both are
  // declared before it, and it is destroyed before them.
  FakeJpegEncoder encoder;
  PoolList_screen pool;
  ScreenSender sender;
};

PoolOne_screen PicturesTo(const std::string& ip, int pages, bool clear = false) {
  PoolOne_screen entry;
  entry.SetKey({ip});
  for (int page = 1; page <= pages; ++page) entry.AddJob(ip, TestPage(page), clear);
  return entry;
}

TEST(ScreenSender, SendsClearsThenJobsOnePerConnection) {
  FakeScreen screen(FakeScreen::Mode::Reply, BuildFrame(CommMsg_kk(kScreenMsg_Test)));
  RecordingStatus status(Lang_English);
  PoolOwner owner(status, Quick(screen.Port()));
  PoolOne_screen entry = PicturesTo("127.0.0.1", 2, true);
  // Added by hand, as AddJob takes just an address, a picture and the clear flag. The entry's key
  // already names this screen.
  ScreenJob_one countdown;
  countdown.screen_address = "127.0.0.1";
  countdown.countdown = true;
  countdown.title = "Round 2";
  entry.jobs.push_back(countdown);
  owner.Publish(entry);
  {
    std::lock_guard lock(owner.pool.mu);
    owner.pool.clear_queue.push_back("127.0.0.1");
  }
  ASSERT_TRUE(owner.sender.Start());
  // One queued clear, two pages and one countdown. The clear was queued last and still arrives
  // first.
  ASSERT_TRUE(screen.WaitForMessages(4));
  const std::vector<CommMsg_base> got = screen.Messages();
  EXPECT_EQ(got[0].MsgID(), kScreenMsg_Clear);
  EXPECT_EQ(got[1].MsgID(), kScreenMsg_Picture);
  EXPECT_EQ(got[1].Attachment()[4], 1);
  EXPECT_EQ(Json_GetInt(got[1], kScreenKey_ClearFirst), 1);
  EXPECT_EQ(Json_GetInt(got[1], kScreenKey_PictureKind), 10);
  EXPECT_EQ(got[2].Attachment()[4], 2);
  EXPECT_EQ(got[3].MsgID(), kScreenMsg_Countdown);
  EXPECT_EQ(Json_GetString(got[3], kScreenKey_Title), "Round 2");
  EXPECT_EQ(Json_GetInt(got[3], kScreenKey_Language), Lang_English);
  // Stopped before the counts are read, so they can't change any more. Four messages over four
  // connections means one connection for each.
  owner.sender.Stop();
  EXPECT_EQ(screen.Connections(), 4);
  EXPECT_TRUE(status.Lines().empty());
}

TEST(ScreenSender, EachFailureIsOneStatusLine) {
  RecordingStatus status(Lang_English);
  PoolOwner owner(status, Quick(ClosedPort()));
  owner.Publish(PicturesTo("127.0.0.1", 2));
  ASSERT_TRUE(owner.sender.Start());
  // Both jobs go to a port where nobody listens. The second line shows that the first failure did
  // not end the thread.
  ASSERT_TRUE(status.WaitForLines(2));
  owner.sender.Stop();
  EXPECT_EQ(status.Lines(), (std::vector<std::string>{"Unable to establish connection 127.0.0.1",
                                                      "Unable to establish connection 127.0.0.1"}));
  // Failed jobs count as sent: they are not tried again.
  std::lock_guard lock(owner.pool.mu);
  for (const ScreenJob_one& job : owner.pool.entries[0]->jobs) EXPECT_TRUE(job.sent);
}

TEST(ScreenSender, StopEndsASendUnderWayAndTheOwnerJoinsBeforeThePoolGoes) {
  FakeScreen screen(FakeScreen::Mode::Silent);
  RecordingStatus status(Lang_Chinese);
  ScreenSender_Options options = Quick(screen.Port());
  options.link.io_wait = 1h;  // only the stop can end the wait for an answer
  // Held by pointer so that the test can pick the moment of destruction, while the status sink and
  // the screen live on.
  auto owner = std::make_unique<PoolOwner>(status, options);
  owner->Publish(PicturesTo("127.0.0.1", 3));
  ASSERT_TRUE(owner->sender.Start());
  ASSERT_TRUE(screen.WaitForMessages(1));
  // Destroyed on another thread, so a stop that hangs shows as a timeout here instead of blocking
  // at this line. The test doesn't touch the owner again.
  auto gone = std::async(std::launch::async, [&] { owner.reset(); });
  ASSERT_EQ(gone.wait_for(20s), std::future_status::ready);
  gone.get();
  // The other two pages stay unsent, and the broken-off send is not reported as a failure.
  EXPECT_EQ(screen.Messages().size(), 1u);
  EXPECT_TRUE(status.Lines().empty());
}

TEST(ScreenSender, StoppedSenderSendsNothing) {
  FakeScreen screen(FakeScreen::Mode::Silent);
  RecordingStatus status(Lang_English);
  PoolOwner owner(status, Quick(screen.Port()));
  owner.Publish(PicturesTo("127.0.0.1", 2));
  owner.sender.Stop();
  // A stop that comes before the start holds: Start refuses, and the jobs stay unsent in the pool.
  EXPECT_FALSE(owner.sender.Start());
  EXPECT_EQ(screen.Connections(), 0);
  std::lock_guard lock(owner.pool.mu);
  EXPECT_FALSE(owner.pool.entries[0]->jobs[0].sent);
}

}  // namespace
