// The two background threads against a fake centre: the real-time thread sends the due
// section and shows the answer, the backup sender sends its copy of the pending 591, and a
// stop ends both at once, also in the middle of a send, and joins them.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "core/json_record.h"
#include "core/text_bilingual.h"
#include "fake_centre.h"
#include "online/center_publishing.h"
#include "online/center_replies.h"
#include "online/realtime_publish.h"
#include "tests/scoring/score_match.h"

namespace {

using namespace std::chrono_literals;
constexpr TimeValue kNow = 1'800'000'000;

class PublishingHost : public CenterPublishing_Host {
 public:
  PublishingHost() : match(MatchType_TeamSwiss, ScoringMethod_TeamIMP) {
    const MatchLock held(*match.group);
    match.group->Set_OnlineId(held, 77);
    match.group->Set_RealtimePolicy(held, 9);
    match.group->Set_LastRealtimeUpload(held, kNow - 1000);
    match.Session(held, 1, 0);
  }

  int LanguageIndex() override { return Lang_English; }
  void SetPendingNotice(const std::string&) override {}
  void SetHostReached(const std::string& host) override {
    std::lock_guard lock(small_mu_);
    reached_ = host;
  }
  FieldList_kk& Match() override { return match.root; }
  CenterAccount Account() override { return {PeerText_Plain("ClubA"), PeerText_Plain("pw")}; }
  std::string HostReached() override {
    std::lock_guard lock(small_mu_);
    return reached_;
  }
  void SetStatusText(const std::string& text) override {
    std::lock_guard lock(small_mu_);
    status_.push_back(text);
    cv_.notify_all();
  }
  bool WaitStatus(std::size_t n) {
    std::unique_lock lock(small_mu_);
    return cv_.wait_for(lock, kCentreWait, [&] { return status_.size() >= n; });
  }
  std::vector<std::string> Status() {
    std::lock_guard lock(small_mu_);
    return status_;
  }

  ScoreMatch match;
  OwnerMutex& match_mu = match.root.Mutex();

 private:
  std::mutex small_mu_;
  std::condition_variable cv_;
  std::string reached_;
  std::vector<std::string> status_;
};

// A 591 as the online-backup step builds it.
CommMsg_base BackupMessage(const CenterAccount& account, const std::string& text, const std::string& name) {
  CommMsg_base msg;
  WndField_SetCenterHeader(msg, kCenterMsg_Backup, account, Lang_English, 0);
  Json_SetString(msg, "101", text);
  Json_SetString(msg, "87", name);
  return msg;
}

CenterPublishing_Options Quick(int port) {
  CenterPublishing_Options o;
  o.start_delay = 0ms;
  o.pass_interval = 1ms;
  o.backup_delay = 0ms;
  o.sync.port = port;
  o.sync.pause_before_send = o.sync.pause_before_read = o.sync.pause_before_close = 0ms;
  o.clock = [] { return kNow; };
  return o;
}

FakeCentre::Answer Notice(const CommMsg_base& m) {
  return {CentreFrame("{\"pub_MsgID\":999,\"pub_Notes\":\"got " + std::to_string(m.MsgID()) + "\"}"), true};
}

TEST(CenterPublishing, TheRealtimeThreadSendsTheDueSectionOnce) {
  FakeCentre centre(Notice);
  PublishingHost host;
  host.SetHostReached("127.0.0.1");
  // The port comes from the address settings.
  CenterAddress_Settings where;
  where.upload_port = centre.Port();
  CenterPublishing_Options o = Quick(0);
  CenterPublishing publishing(host, where, o);
  ASSERT_TRUE(publishing.Start());
  ASSERT_TRUE(host.WaitStatus(1));
  EXPECT_EQ(host.Status()[0], "got 530");
  publishing.Stop();
  EXPECT_FALSE(publishing.Running());
  // The clock stood still: one send in all, however many passes ran.
  ASSERT_EQ(centre.Messages().size(), 1u);
  EXPECT_EQ(Json_GetInt(centre.Messages()[0].msg, "5"), 77);
  EXPECT_EQ(host.match.group->Get_LastRealtimeUpload(), kNow);
  EXPECT_GE(publishing.Stats().passes, 1);
  EXPECT_EQ(publishing.Stats().realtime_sent, 1);
}

// The centre's answer to the real-time scores is held against the section sent (77), as the
// centre link holds its notices: one naming another match is refused and told on the status line.
TEST(CenterPublishing, TheRealtimeAnswerOfAnotherMatchIsRefused) {
  const struct Case {
    const char* name;
    std::string reply;
    std::string status;
  } cases[] = {
      {"another match", R"({"pub_MsgID":999,"5":9999,"pub_Notes":"Saved"})",
       "The online center's notice was refused: it is for match 9999, this match is 77."},
      {"this match", R"({"pub_MsgID":999,"5":77,"pub_Notes":"Saved"})", "Saved"},
      {"no match named", R"({"pub_MsgID":999,"pub_Notes":"Saved"})", "Saved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeCentre centre([&c](const CommMsg_base&) { return FakeCentre::Answer{CentreFrame(c.reply), true}; });
    PublishingHost host;
    host.SetHostReached("127.0.0.1");
    CenterPublishing publishing(host, {}, Quick(centre.Port()));
    publishing.RealtimePass();
    EXPECT_EQ(host.Status(), std::vector<std::string>{c.status});
  }
}

TEST(CenterPublishing, WithoutAHostNothingIsSent) {
  FakeCentre centre(Notice);
  PublishingHost host;
  CenterPublishing publishing(host, {}, Quick(centre.Port()));
  publishing.RealtimePass();
  EXPECT_EQ(host.match.group->Get_LastRealtimeUpload(), kNow);
  EXPECT_EQ(publishing.Stats().realtime_sent, 0);
  EXPECT_EQ(centre.Connections(), 0);
  EXPECT_TRUE(host.Status().empty());
}

TEST(CenterPublishing, TheBackupSenderSendsItsCopyWithTheBackupTag) {
  FakeCentre centre([](const CommMsg_base&) { return FakeCentre::Answer{{}, true}; });
  PublishingHost host;
  {
    const MatchLock held(*host.match.group);
    host.match.group->Set_RealtimePolicy(held, -1);
  }
  CenterPublishing publishing(host, {}, Quick(centre.Port()));
  ASSERT_TRUE(publishing.Start());
  const CommMsg_base msg = BackupMessage(host.Account(), "{\"match\":1}", "2027-01-15 Final");
  publishing.SendBackup(msg, "127.0.0.1");
  ASSERT_TRUE(host.WaitStatus(1));
  EXPECT_EQ(host.Status()[0], "-----Online backup of the file");
  ASSERT_TRUE(centre.WaitMessages(1));
  const CommMsg_base got = centre.Messages()[0].msg;
  EXPECT_EQ(got.MsgID(), kCenterMsg_Backup);
  EXPECT_EQ(Json_GetString(got, "101"), "{\"match\":1}");
  EXPECT_EQ(Json_GetString(got, "87"), "2027-01-15 Final");
  EXPECT_FALSE(got.isMember("5"));
  // A message without an id or a copy without a host sends nothing.
  publishing.SendBackup(CommMsg_base(), "127.0.0.1");
  publishing.SendBackup(msg, "");
  publishing.Stop();
  EXPECT_EQ(centre.Messages().size(), 1u);
  EXPECT_EQ(publishing.Stats().backups_sent, 1);
}

TEST(CenterPublishing, AStopEndsSendsUnderWayAndJoins) {
  // The centre takes both messages and never answers; the waits are long.
  FakeCentre centre([](const CommMsg_base&) { return FakeCentre::Answer{}; });
  PublishingHost host;
  host.SetHostReached("127.0.0.1");
  CenterPublishing_Options o = Quick(centre.Port());
  o.sync.io_wait = std::chrono::hours(1);
  CenterPublishing publishing(host, {}, o);
  ASSERT_TRUE(publishing.Start());
  const CommMsg_base msg = BackupMessage(host.Account(), "{}", "x");
  publishing.SendBackup(msg, "127.0.0.1");
  ASSERT_TRUE(centre.WaitMessages(2));
  publishing.Stop();
  EXPECT_FALSE(publishing.Running());
  EXPECT_TRUE(host.Status().empty());  // nothing is shown after the stop
  EXPECT_TRUE(centre.WaitEnded(2));    // both sockets were closed
}

TEST(CenterPublishing, AStopBeforeTheFirstPassEndsTheLongWaits) {
  PublishingHost host;
  CenterPublishing_Options o = Quick(CentreClosedPort());
  o.start_delay = std::chrono::hours(1);
  o.backup_delay = std::chrono::hours(1);
  CenterPublishing publishing(host, {}, o);
  ASSERT_TRUE(publishing.Start());
  const CommMsg_base msg = BackupMessage(host.Account(), "{}", "x");
  publishing.SendBackup(msg, "127.0.0.1");
  publishing.Stop();
  EXPECT_FALSE(publishing.Running());
  EXPECT_FALSE(publishing.Start());  // a stopped publisher stays stopped
}

TEST(OnlineBackup, Name) {
  TimeValue day = 0;
  Time_FromFields(day, 2026, 12, 3, 10, 0, 0);
  EXPECT_EQ(OnlineBackup_Name(day, "/m/Final.2026.dbx"), "2026-12-03 Final");
  EXPECT_EQ(OnlineBackup_Name(day, "/m/.hidden.dbx"), "");
  EXPECT_EQ(OnlineBackup_Name(day, ""), "");
  // The centre lists the backups by these names joined with "##" (593): a "##" of the file's name,
  // or a "#" at its end, is sent with "_", so that each name comes back whole from that list; a
  // single "#" inside it goes as it is.
  const std::string names[] = {OnlineBackup_Name(day, "/m/Club#3.dbx"), OnlineBackup_Name(day, "/m/#A##B#.dbx"),
                               OnlineBackup_Name(day, "/m/第3轮.dbx")};
  EXPECT_EQ(names[0], "2026-12-03 Club#3");
  EXPECT_EQ(names[1], "2026-12-03 #A_#B_");
  std::size_t left_out = 0;
  EXPECT_EQ(BackupList_ShownNames(names[0] + "##" + names[1] + "##" + names[2], left_out),
            (std::vector<std::string>{names[0], names[1], "2026-12-03 第3轮"}));
}

}  // namespace
