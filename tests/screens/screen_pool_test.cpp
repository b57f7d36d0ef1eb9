/*
 * Checks how entries of screen jobs get into the pool and how the sender takes them out again,
 * with no network and no sender thread. Small helpers build entries with numbered pages and read
 * back keys and addresses. The ScreenTake fixture drains the pool through ScreenSender_Take and
 * turns the result into pairs of address and page. The tests add entries while holding pool.mu and
 * let it go before they take, since adding and taking work on the same lists.
 */
#include <gtest/gtest.h>

#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "screen_test_fakes.h"
#include "screens/screen_pool.h"
#include "screens/screen_sender.h"

namespace {

using BigScreen_vx::PoolList_screen;
using BigScreen_vx::PoolOne_screen;

// `pages` pages to each screen: page 1 to every screen, then page 2, ...
PoolOne_screen Pages(const std::vector<std::string>& screens, int pages) {
  PoolOne_screen entry;
  entry.SetKey(screens);
  for (int page = 1; page <= pages; ++page)
    for (const std::string& ip : screens) entry.AddJob(ip, TestPage(page), false);
  return entry;
}

std::vector<std::string> Keys(const PoolList_screen& pool) {
  std::vector<std::string> keys;
  for (const auto& e : pool.entries) keys.push_back(e->key);
  return keys;
}

std::vector<std::string> Addresses(const PoolOne_screen& entry) {
  std::vector<std::string> out;
  for (const ScreenJob_one& job : entry.jobs) out.push_back(job.screen_address);
  return out;
}

TEST(ScreenPool, KeyLabelAndParts) {
  PoolOne_screen entry;
  entry.SetKey({"10.0.0.1", "10.0.0.22"});
  EXPECT_EQ(entry.key, "10.0.0.1#10.0.0.22");
  EXPECT_EQ(entry.KeyParts(), (std::vector<std::string>{"10.0.0.1", "10.0.0.22"}));
  EXPECT_EQ(entry.Label(), "10.0.0.1#10.0.0 ...");
  entry.key = "123456789012345";
  EXPECT_EQ(entry.Label(), "123456789012345");
  entry.key = "1234567890123456";
  EXPECT_EQ(entry.Label(), "123456789012345 ...");
}

TEST(ScreenPool, PublishingAgainReplacesAndSubsetsSplit) {
  PoolList_screen pool;
  std::lock_guard lock(pool.mu);
  pool.AddPool(Pages({"A", "B"}, 2), nullptr);
  pool.AddPool(Pages({"C"}, 1), nullptr);
  pool.AddPool(Pages({"A", "B"}, 3), nullptr);
  // The same screens again: the old entry goes, the new one is last.
  EXPECT_EQ(Keys(pool), (std::vector<std::string>{"C", "A#B"}));
  // Three pages to two screens make six jobs; the replaced entry had four, so these are the new
  // ones and not a mixture.
  EXPECT_EQ(pool.entries[1]->jobs.size(), 6u);

  // A subset: the old entry keeps the other screen's jobs and its key.
  pool.AddPool(Pages({"B"}, 1), nullptr);
  EXPECT_EQ(Keys(pool), (std::vector<std::string>{"C", "A#B", "B"}));
  EXPECT_EQ(Addresses(*pool.entries[1]), (std::vector<std::string>{"A", "A", "A"}));

  // Every screen of "C" taken over: that entry goes.
  pool.AddPool(Pages({"C", "A"}, 1), nullptr);
  // "A#B" had three jobs left, all for A. Taking A over leaves it without jobs, so it goes
  // together with "C", while "B" is untouched and moves to the front.
  EXPECT_EQ(Keys(pool), (std::vector<std::string>{"B", "C#A"}));
  pool.DropScreens({"B", "C", "A"});
  EXPECT_TRUE(pool.entries.empty());
}

TEST(ScreenPool, NewJobsCopySettingsFlagsAndOwnTheirPicture) {
  PoolOne_screen prepared;
  prepared.SetKey({"A"});
  prepared.AddJob("A", TestPage(9), true);
  ScreenJob_one& job = prepared.jobs[0];
  EXPECT_TRUE(job.clear);
  ASSERT_TRUE(job.picture);
  job.countdown = true;
  // Set on purpose: the copy in the pool has to start unsent, or the sender would skip it.
  job.sent = true;
  job.title = "Title";
  job.height_percent = 60;
  ScreenContent_Source source;
  PoolList_screen pool;
  std::lock_guard lock(pool.mu);
  pool.AddPool(prepared, &source);
  const PoolOne_screen& entry = *pool.entries.at(0);
  EXPECT_EQ(entry.source, &source);
  const ScreenJob_one& copy = entry.jobs.at(0);
  EXPECT_TRUE(copy.countdown);
  EXPECT_TRUE(copy.clear);
  EXPECT_FALSE(copy.sent);
  EXPECT_EQ(copy.title, "Title");
  EXPECT_EQ(copy.height_percent, 60);
  ASSERT_TRUE(copy.picture);
  // Different pointers but equal bytes: the pool holds a picture of its own, so a later change to
  // the caller's picture can't reach a queued job.
  EXPECT_NE(copy.picture.get(), job.picture.get());
  EXPECT_EQ(copy.picture->rgb, job.picture->rgb);
  EXPECT_EQ(copy.picture->width, 16);
  // The prepared entry is the caller's and stays whole.
  EXPECT_EQ(prepared.jobs.size(), 1u);
}

class ScreenTake : public ::testing::Test {
 protected:
  // Takes until the returned address is empty, which is the sign that nothing is left or that stop
  // is set. Page 0 in a pair means a clear or a job without a picture; real pages count from 1, so
  // the two can't be confused.
  std::vector<std::pair<std::string, int>> TakeAll() {
    std::vector<std::pair<std::string, int>> order;
    for (;;) {
      ScreenSender_Taken taken = ScreenSender_Take(pool, stop);
      if (taken.address.empty()) return order;
      // The first byte of a test page is its page number. A clear carries no job, so the job is
      // tested before its picture.
      const int page = taken.job && taken.job->picture ? taken.job->picture->rgb[0] : 0;
      order.emplace_back(taken.address, page);
    }
  }
  PoolList_screen pool;
  std::atomic<bool> stop{false};
};

TEST_F(ScreenTake, ClearsFirstThenJobsInOrderEachOnce) {
  {
    std::lock_guard lock(pool.mu);
    pool.AddPool(Pages({"S1", "S2"}, 3), nullptr);
    pool.AddPool(Pages({"S3"}, 1), nullptr);
    pool.clear_queue = {"S9", "S8"};
  }
  // Both clears go first, in the order queued. Then the first entry runs page by page across its
  // screens, and S3 has to wait until that entry is finished.
  const std::vector<std::pair<std::string, int>> expected{
      {"S9", 0}, {"S8", 0}, {"S1", 1}, {"S2", 1}, {"S1", 2}, {"S2", 2},
      {"S1", 3}, {"S2", 3}, {"S3", 1}};
  EXPECT_EQ(TakeAll(), expected);
  // Taken means sent: nothing goes twice, and the entries stay as thumbnails.
  EXPECT_TRUE(TakeAll().empty());
  EXPECT_EQ(pool.entries.size(), 2u);
  for (const auto& e : pool.entries)
    for (const ScreenJob_one& job : e->jobs) EXPECT_TRUE(job.sent);
}

TEST_F(ScreenTake, ClearQueuedMidwayGoesNext) {
  {
    std::lock_guard lock(pool.mu);
    pool.AddPool(Pages({"S1"}, 2), nullptr);
  }
  EXPECT_EQ(ScreenSender_Take(pool, stop).address, "S1");
  {
    std::lock_guard lock(pool.mu);
    pool.clear_queue.push_back("S7");
  }
  // S1 still has its second page waiting, yet the clear overtakes it: the queue of clears is
  // looked at on each take, not just at the start.
  ScreenSender_Taken next = ScreenSender_Take(pool, stop);
  EXPECT_EQ(next.address, "S7");
  EXPECT_FALSE(next.job);
}

TEST_F(ScreenTake, StopTakesNothing) {
  {
    std::lock_guard lock(pool.mu);
    pool.AddPool(Pages({"S1"}, 2), nullptr);
    pool.clear_queue.push_back("S1");
  }
  // Set after the pool is filled, so the empty result comes from the stop and not from a lack of
  // work. The clear stays queued and the job stays unsent.
  stop = true;
  EXPECT_TRUE(TakeAll().empty());
  EXPECT_EQ(pool.clear_queue.size(), 1u);
  EXPECT_FALSE(pool.entries[0]->jobs[0].sent);
}

TEST_F(ScreenTake, CountdownPlacementIsClampedInThePool) {
  PoolOne_screen prepared;
  prepared.SetKey({"S1"});
  prepared.AddJob("S1", nullptr, false);
  prepared.jobs[0].countdown = true;
  prepared.jobs[0].x_percent = 150;
  prepared.jobs[0].height_percent = 2;
  {
    std::lock_guard lock(pool.mu);
    pool.AddPool(prepared, nullptr);
  }
  ScreenSender_Taken taken = ScreenSender_Take(pool, stop);
  ASSERT_TRUE(taken.job);
  // The limits are seen in the pool's own job, not just in the message: 150 percent becomes 100,
  // and a height of 2 becomes 5, the smallest allowed.
  EXPECT_EQ(pool.entries[0]->jobs[0].x_percent, 100);
  EXPECT_EQ(pool.entries[0]->jobs[0].height_percent, 5);
  FakeJpegEncoder encoder;
  CommMsg_kk msg(0);
  ScreenSender_BuildMessage(taken, msg, Lang_English, encoder);
  EXPECT_EQ(Json_GetInt(msg, kScreenKey_X), 100);
  EXPECT_EQ(encoder.Calls(), 0);  // no picture, no encoding
}

}  // namespace
