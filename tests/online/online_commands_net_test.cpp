// The director's online commands against a fake centre on 127.0.0.1: what each sends, what
// each refuses without sending, and that no dialog, box, connect or send runs with the match
// mutex held.
#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/json_record.h"
#include "core/match_types.h"
#include "core/text_bilingual.h"
#include "fake_centre.h"
#include "online/center_replies.h"
#include "online/online_commands.h"
#include "platform/program_asks.h"
#include "platform/prompt.h"
#include "tests/scoring/score_match.h"
#include "compact_json.h"
#include "tests/model/model_helpers.h"

namespace {

// Goes out as keys "1" and "2" of a message, which the whole-message comparisons further down
// spell out.
const CenterAccount kAccount{PeerText_Plain("ClubA"), PeerText_Plain("pw")};

// The seconds are 0. A test that needs them adds them to the result, as the live feed test does
// with + 9 to get 18:05:09.
TimeValue At(int year, int month, int day, int hour, int minute) {
  TimeValue t = 0;
  Time_FromFields(t, year, month, day, hour, minute, 0);
  return t;
}

// True when another thread could not take the mutex: it is held.
bool Held(OwnerMutex& mutex) {
  // The try runs on a thread of its own, because a try_lock by the thread that already holds a
  // mutex proves nothing. A lock that was free is given back at once, and get() waits for the
  // answer, so the probe leaves the mutex as it found it. It can't tell which thread holds the
  // mutex.
  return !std::async(std::launch::async, [&] {
            if (!mutex.try_lock()) return false;
            mutex.unlock();
            return true;
          }).get();
}

// Plays the window for the commands, the links and the replies at once. Calls made by a command
// (boxes, questions, dialogs) are answered from the public fields and recorded, after Check has
// probed the match mutex. Calls made by the links and the reply handler arrive on other threads,
// so they go into lists guarded by reply_mu_, which a test reads through Notices and ReplyNotices.
// A test sets the answers first, runs the command, then waits before it reads those lists.
class Host : public OnlineCommands_Host, public CenterLinks_Host, public CenterReplies_Host {
 public:
  explicit Host(ScoreMatch& m, int port, int connect_wait_ms = kClientSocket_ConnectTimeoutMs)
      : Host(m, Where(port, connect_wait_ms)) {}
  Host(ScoreMatch& m, const CenterAddress_Settings& where) : mutex(m.root.Mutex()), m_(m), links_(*this, where) {
    // Connects the two halves: what the links read is handed to replies_, which calls back into
    // this host.
    links_.SetReplyHandler(&replies_);
  }
  // The links' threads must be stopped while the whole host is still alive. The reply mutex, the
  // condition variable and both notice lists are declared after links_, so they are destroyed
  // before it, and a notice arriving then would touch dead members.
  ~Host() override { links_.Shutdown(); }

  // The centre, its fallback and the relay all get the loopback address and the same port, so one
  // fake serves them. Since the fallback equals the first address, an unanswered centre connection
  // is waited for twice: with 60 seconds per address that makes 120. A test that needs the relay
  // elsewhere changes relay_port afterwards.
  static CenterAddress_Settings Where(int port, int connect_wait_ms = kClientSocket_ConnectTimeoutMs,
                                      int answer_wait_ms = kClientSocket_AnswerWaitMs) {
    CenterAddress_Settings s;
    s.centre_host = "127.0.0.1";
    s.centre_fallback = "127.0.0.1";
    s.relay_ip = "127.0.0.1";
    s.upload_port = s.download_port = s.relay_port = port;
    s.connect_wait_ms = connect_wait_ms;
    s.answer_wait_ms = answer_wait_ms;
    return s;
  }

  // OnlineCommands_Host
  FieldList_kk& Match() override { return m_.root; }
  int language = Lang_English;
  int LanguageIndex() override { return language; }
  CenterAccount Account() override { return kAccount; }
  // Probed as well, because a command that asks for the links with the match locked would go on to
  // connect or send under that lock.
  CenterLinks& Links() override {
    Check("links");
    return links_;
  }
  CenterRequests* Requests() override { return &requests_; }
  Prompt& HostPrompt() override { return Prompt_Current(); }
  void ShowBox(const std::string& literal) override {
    Check("box");
    boxes.push_back(Text_SelectLanguage(literal, language));
  }
  bool Confirm(const std::string& literal) override {
    Check("confirm");
    confirms.push_back(Text_SelectLanguage(literal, language));
    return confirm_answer;
  }
  bool AskYesNo(const std::string& text) override {
    Check("yesno");
    questions.push_back(text);
    return yes_answer;
  }
  // The switches the command offers are noted before chosen replaces them, so a test can check
  // both the stored switches and the effect of the director's choice. Unless a test sets chosen,
  // the five switches are all off.
  bool RunUpSetting(CDlgUp_Setting& dialog) override {
    dialog.SetPrompt(HostPrompt());  // as the window hands its own
    Check("168");
    offered = dialog.Get_Switches();
    dialog.Set_Switches(chosen);
    return true;
  }
  bool RunTeamListSetting(CDlgp_Setting_TeamList&) override {
    Check("338");
    return true;
  }
  // Works the real dialog without a window: the new password is put in before OnInit, and OnOk
  // gives 0 when the dialog accepts. The command should then pass "newpw" to SaveLineUpPassword,
  // where it replaces the "oldpw" the host starts with.
  bool RunLineUpStart(CDlgLineUp_OnLine_Start& dialog) override {
    dialog.SetPrompt(HostPrompt());  // as the window hands its own
    Check("359");
    lineup_title = dialog.Get_Title();
    dialog.Set_Password("newpw");
    dialog.OnInit();
    return dialog.OnOk() == 0;
  }
  std::string LineUpPassword() override { return saved_password; }
  void SaveLineUpPassword(const std::string& password) override { saved_password = password; }
  // Hands the board groups back unchanged, so the text found in the upload shows what the command
  // passed in. The fixed table text stands for the sheet.
  std::pair<std::string, std::string> MovementSheetHtml(int, const std::string&, const std::string& groups, int,
                                                        int) override {
    Check("sheet");
    return {groups, "<table></table>"};
  }

  bool RunRealtimeStart(CDlgRealScore_online_start& dialog) override {
    dialog.SetPrompt(HostPrompt());  // as the window hands its own
    Check("336");
    dialog.OnInit();
    return dialog.OnOk() == 0;
  }
  // The rows and ticks are copied after OnInit and before SelectLines, so they show what the
  // dialog offered and not what the test picked. Empty live_lines leaves the offered ticks alone.
  // A result other than 0 from OnOk means the dialog stays open, which is returned here as a
  // cancel.
  bool RunLiveStart(CDlgBridgeLiveStart& dialog) override {
    dialog.SetPrompt(HostPrompt());  // as the window hands its own
    Check("356");
    dialog.OnInit();
    live_rows.clear();
    for (std::size_t i = 0; i < dialog.Tables().size(); ++i) live_rows.push_back(dialog.RowText(i));
    live_offered_checks = dialog.Checks();
    if (!live_lines.empty()) dialog.SelectLines(live_lines);
    return dialog.OnOk() == 0;
  }

  // CenterLinks_Host
  // From the links' worker.
  void SetPendingNotice(const std::string& text) override {
    // Kept apart from the reply notices: this list holds what could not be delivered, the other
    // what came, or failed to come, as an answer.
    std::lock_guard lock(reply_mu_);
    notices_.push_back(text);
  }
  std::vector<std::string> Notices() {
    std::lock_guard lock(reply_mu_);
    return notices_;
  }
  void SetHostReached(const std::string&) override {}

  // CenterReplies_Host
  bool IsCenterSocket(SocketId socket) override { return socket != 0 && socket == links_.CenterSocket(); }
  // This and the callbacks below turn their effect into a short tagged text, such as "list:3" or
  // "sheet:1", and put it in the same list as the boxes. Comparing that one list with a single
  // expected notice therefore proves that no list, sheet or status came along with it.
  void SetBackupFileList(std::vector<std::string> names) override {
    ShowNoticeWithVersion("list:" + std::to_string(names.size()));
  }
  void SetStatusText(const std::string& text) override { ShowNoticeWithVersion("status:" + text); }
  void SetPendingSheet(const std::string&, int section_id) override {
    ShowNoticeWithVersion("sheet:" + std::to_string(section_id));
  }
  bool HasSection(int section_id) override {
    const MatchLock held(m_.root);
    return m_.root.FindGroup_byId(section_id) != nullptr;
  }
  // The UI thread's calls run where they are posted; a box is recorded.
  void PostToUi(std::function<void()> call) override { call(); }
  void ShowReplyBox(const std::string& literal) override {
    ShowNoticeWithVersion("box:" + Text_SelectLanguage(literal, language));
  }
  // The single way into reply_notices_. The text is added and the waiters woken under reply_mu_,
  // so WaitReplyNotices can't miss one between its check and its sleep.
  void ShowNoticeWithVersion(const std::string& text) override {
    std::lock_guard lock(reply_mu_);
    reply_notices_.push_back(text);
    reply_cv_.notify_all();
  }
  void SetPendingNoticeText(const std::string& text) override { ShowNoticeWithVersion("pending:" + text); }
  int ReplyLanguage() override { return language; }
  // The import writes seats in the match, so it runs under the match's lock, taken here because
  // the call comes from the reply side and not from a command that could hold it.
  std::string ImportLineUp(int section_id, const RSnum_kk& number, const Online_LineUp_TableList& list,
                           int in_language) override {
    const MatchLock held(m_.root);
    return OnlineLineUp_Import(held, m_.root, section_id, number, list, in_language);
  }
  // Waits for at least n notices in total, counted from the start of the host, so notices that
  // came before the call count too. False after kCentreWait. It doesn't show that no further
  // notice follows; a test that needs this shuts the links down before it reads the list.
  bool WaitReplyNotices(std::size_t n) {
    std::unique_lock lock(reply_mu_);
    return reply_cv_.wait_for(lock, kCentreWait, [&] { return reply_notices_.size() >= n; });
  }
  std::vector<std::string> ReplyNotices() {
    std::lock_guard lock(reply_mu_);
    return reply_notices_;
  }

  // The match's own mutex, not a second one. Tests lock it to read seats after an import, and
  // Check probes it.
  OwnerMutex& mutex;
  std::vector<std::string> held_in;  // seams reached with the match mutex held
  std::vector<std::string> boxes, confirms, questions;
  bool confirm_answer = true;
  // Answers AskYesNo, for example when results are missing in the latest session. With the default
  // of true the upload goes on.
  bool yes_answer = true;
  UploadSwitches offered{}, chosen{};
  std::string lineup_title;
  std::string saved_password = "oldpw";
  std::vector<std::string> live_rows;
  std::vector<bool> live_offered_checks;
  std::vector<int> live_lines;

 private:
  // Records the seam instead of failing on the spot, so a test can name the places in one
  // comparison at its end, where held_in must be empty.
  void Check(const char* seam) {
    if (Held(mutex)) held_in.push_back(seam);
  }

  ScoreMatch& m_;
  CenterRequests requests_;
  // Declared before links_ and so destroyed after it: links_ keeps a pointer to this handler from
  // the constructor on.
  CenterReplies replies_{*this};
  CenterLinks links_;
  std::mutex reply_mu_;
  std::condition_variable reply_cv_;
  std::vector<std::string> reply_notices_;
  std::vector<std::string> notices_;
};

Json::Value Payload(const FakeCentre::Got& got) { return Json_GetMember(got.msg, kCenterKey_Payload); }

// A team section with a session 1 of round 1: 18:05 to 20:00 on 2026-01-31, tables 1 and 2.
struct TeamMatch {
  // The session is asked for as (1, 0), whose code is 1 x 10 + 0 = 10; that number is what the
  // messages carry for it. The four teams are named and both tables are full, so a refusal in a
  // test comes from what that test changed.
  ScoreMatch m{MatchType_TeamSwiss, ScoringMethod_TeamIMP};
  SessionOne_kk* s = nullptr;
  TeamMatch() {
    const MatchLock held(m.root);
    for (int e = 1; e <= 4; ++e) m.Entry(held, e)->Set_Name(held, "Team" + std::to_string(e));
    // Comes back as key "5" of the messages. Tests on answers for another match replace it with
    // 4711.
    m.group->Set_OnlineId(held, 77);
    s = m.Session(held, 1, 0);
    s->Set_StartTime(held, At(2026, 1, 31, 18, 5));
    s->Set_EndTime(held, At(2026, 1, 31, 20, 0));
    s->AddTable(held, 1, 1, 2, 0, 0, "1~2", MatchType_TeamSwiss);
    s->AddTable(held, 2, 3, 4, 0, 0, "1~2", MatchType_TeamSwiss);
  }
};

TEST(OnlineCommands, ScheduleWithoutRoundTimeIsRefusedAndWithOneIsSent) {
  FakeCentre centre;
  TeamMatch t;
  Host host(t.m, centre.Port());
  // The session has times of its own, yet the command still refuses, since it asks for the
  // section's round times. No confirmation is asked and no connection made, so the check comes
  // before both.
  EXPECT_EQ(OnlineCmd_UploadSchedule(host, 1), OnlineCmd_Refused);
  EXPECT_EQ(host.boxes, std::vector<std::string>{"Please fill in the schedule first!(cn:请先填写日程表)."});
  EXPECT_TRUE(host.confirms.empty());
  EXPECT_EQ(centre.Connections(), 0);

  {
    const MatchLock held(t.m.root);
    // 115 minutes from 18:05 end at 20:00.
    ChangeRoundTimes(held, *t.m.group, [&](RoundStartEnd_list& times) { times.Add(RSnum_kk(1, 0), "", At(2026, 1, 31, 18, 5), 115); });
  }
  EXPECT_EQ(OnlineCmd_UploadSchedule(host, 1), OnlineCmd_Sent);
  EXPECT_EQ(host.confirms, std::vector<std::string>{"Do you want to upload it?(cn:要上传么?)"});
  // An ASSERT and not an EXPECT: if the wait fails, Messages() may be empty and the index on the
  // next line would read past its end.
  ASSERT_TRUE(centre.WaitMessages(1));
  const auto got = centre.Messages()[0];
  EXPECT_EQ(got.msg.MsgID(), kCenterMsg_Schedule);
  EXPECT_EQ(Json_GetInt(got.msg, "5"), 77);
  EXPECT_EQ(Payload(got).size(), 2u);
  EXPECT_TRUE(host.held_in.empty());
}

TEST(OnlineCommands, ADeclinedConfirmationSendsNothing) {
  FakeCentre centre;
  TeamMatch t;
  Host host(t.m, centre.Port());
  host.confirm_answer = false;
  const RSnum_kk session(1, 0);
  // Each of the four commands has to ask before it opens a connection. The count at the end covers
  // them together.
  EXPECT_EQ(OnlineCmd_UploadMatchSchedule(host, 1, session), OnlineCmd_Stopped);
  EXPECT_EQ(OnlineCmd_UploadTableDirection(host, 1, session), OnlineCmd_Stopped);
  EXPECT_EQ(OnlineCmd_ImportLineUp(host, 1, session), OnlineCmd_Stopped);
  EXPECT_EQ(OnlineCmd_UploadMovementSheet(host, 1), OnlineCmd_Stopped);
  EXPECT_EQ(centre.Connections(), 0);
}

TEST(OnlineCommands, MatchScheduleTitleCarriesTheSessionTimesAndTheFixedStamp) {
  FakeCentre centre;
  TeamMatch t;
  Host host(t.m, centre.Port());
  ASSERT_EQ(OnlineCmd_UploadMatchSchedule(host, 1, RSnum_kk(1, 0)), OnlineCmd_Sent);
  ASSERT_EQ(OnlineCmd_UploadTableDirection(host, 1, RSnum_kk(1, 0)), OnlineCmd_Sent);
  ASSERT_TRUE(centre.WaitMessages(2));
  // Each upload has a link of its own; the centre may read the two in either order.
  auto got = centre.Messages();
  if (got[0].msg.MsgID() != kCenterMsg_MatchSchedule) std::swap(got[0], got[1]);
  EXPECT_EQ(got[0].msg.MsgID(), kCenterMsg_MatchSchedule);
  EXPECT_EQ(got[1].msg.MsgID(), kCenterMsg_TableDirection);
  EXPECT_EQ(host.confirms[0], "Do you want to upload it?[cn:要上传么?]");
  for (const auto& one : got) {
    // The name in front of the brackets is left open. What is fixed is the ending, built from the
    // session's start and end: 18:05 and 20:00 on 2026-01-31.
    const std::string title = Json_GetString(Payload(one), "1");
    EXPECT_TRUE(title.ends_with(" (2026-01-31 18:05-20:00)")) << title;
    EXPECT_EQ(Json_GetString(Payload(one), "3"), "00011D");
    EXPECT_EQ(Json_GetInt(one.msg, "5"), 77);
  }
  // The field's type and scoring method go with the match schedule alone; the table direction must
  // not have key "A".
  EXPECT_EQ(Json_GetInt(got[0].msg, "A"), MatchType_TeamSwiss);
  EXPECT_EQ(Json_GetInt(got[0].msg, "B"), ScoringMethod_TeamIMP);
  EXPECT_FALSE(Json_HasMember(got[1].msg, "A"));
  EXPECT_TRUE(host.held_in.empty());
}

// A session without times of its own takes the round time its section holds for it.
TEST(OnlineCommands, MatchScheduleTitleTakesTheSectionsRoundTimeWhenTheSessionHasNone) {
  FakeCentre centre;
  TeamMatch t;
  {
    const MatchLock held(t.m.root);
    TimeValue not_set = 0;
    // Gives the value that counts as no time. Without this step the session's 18:05 to 20:00 from
    // TeamMatch would win and the round time would never be looked at.
    Time_Set2000(not_set);
    t.s->Set_StartTime(held, not_set);
    t.s->Set_EndTime(held, not_set);
    ChangeRoundTimes(held, *t.m.group,
                     [&](RoundStartEnd_list& times) { times.Add(RSnum_kk(1, 0), "", At(2026, 2, 1, 9, 30), 150); });
  }
  Host host(t.m, centre.Port());
  ASSERT_EQ(OnlineCmd_UploadMatchSchedule(host, 1, RSnum_kk(1, 0)), OnlineCmd_Sent);
  ASSERT_EQ(OnlineCmd_UploadTableDirection(host, 1, RSnum_kk(1, 0)), OnlineCmd_Sent);
  ASSERT_TRUE(centre.WaitMessages(2));
  // Both titles must be the same, so the order in which the centre read the uploads doesn't matter
  // here and no swap is needed.
  for (const auto& one : centre.Messages()) {
    const std::string title = Json_GetString(Payload(one), "1");
    EXPECT_TRUE(title.ends_with(" (2026-02-01 09:30-12:00)")) << one.msg.MsgID() << " " << title;
  }
}

// A centre or relay that never answers the connection (a firewall that drops it): the command
// is back at once, before the connection is given up, and the director is told afterwards, in
// his language, what did not go out and how long each address was waited for.
TEST(OnlineCommands, ACentreOrRelayThatDoesNotAnswerNeverHoldsTheCommand) {
  SilentPort silent;
  // The port is silent only while the listener's queue is full. With room in it a connection would
  // be accepted and the test would prove nothing.
  ASSERT_TRUE(silent.Full()) << "the listener's queue could not be filled";
  struct Case {
    int language;
    bool relay;
    std::string notice;
  } const cases[] = {
      {Lang_English, false,
       "Cannot connect to [xx Center](cn:不能连接到 [xx 中心]). (V7.26.79)\r\nThe entry list did not reach the online "
       "center (waited up to 2 seconds per address)."},
      {Lang_Chinese, false, "不能连接到 [xx 中心]. (V7.26.79)\r\n参赛表没有送到在线中心 (每个地址最多等待 2 秒)."},
      {Lang_English, true,
       "Cannot connect to [xx Live Center](cn:不能连接到 [转播服务器]). (7.26.79)\r\nThe live broadcast did not reach "
       "the live broadcast server (waited up to 2 seconds)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamIMP);
    {
      const MatchLock held(m.root);
      for (int e = 1; e <= 2; ++e) m.Entry(held, e)->Set_Name(held, "Team" + std::to_string(e));
      m.group->Set_OnlineId(held, 77);
      m.Session(held, 1, 0)->AddTable(held, 1, 1, 2, 0, 0, "1~2", MatchType_TeamSwiss);
    }
    // 2000 ms is the source of the "2 seconds" in the expected notices, and it keeps the test
    // short.
    Host host(m, silent.Port(), 2000);
    host.language = c.language;
    host.live_lines = {1};
    const OnlineCmd_Result result = c.relay ? OnlineCmd_StartLive(host, 1) : OnlineCmd_UploadSignupList(host, 1);
    // Sent means that the message was handed to the links, not that it arrived. The failure comes
    // later, through SetPendingNotice.
    EXPECT_EQ(result, OnlineCmd_Sent);
    // Back while the connection still waits: nothing has been given up yet.
    EXPECT_TRUE(host.Notices().empty());
    // Returns once the links have finished with the delivery, whether it arrived or was given up,
    // so the notice is there to read.
    ASSERT_TRUE(host.Links().WaitDelivered(kCentreWait));
    EXPECT_EQ(host.Notices(), std::vector<std::string>{c.notice});
    EXPECT_TRUE(host.held_in.empty());
  }
}

// The results upload that does not go out names what it carried: the round's results, which go
// whatever is ticked, and only the parts ticked that the field's message holds (no Butler or
// datum for a pair field, whatever the switches say).
TEST(OnlineCommands, AResultsUploadNotSentNamesOnlyWhatItCarried) {
  SilentPort silent;
  ASSERT_TRUE(silent.Full()) << "the listener's queue could not be filled";
  struct Case {
    int language;
    int match_type, scoring_method;
    UploadSwitches ticked;
    std::string named;
  } const cases[] = {
      {Lang_English, MatchType_TeamSwiss, ScoringMethod_TeamIMP, {false, false, false, false, false},
       "The round's results did not reach"},
      {Lang_Chinese, MatchType_TeamSwiss, ScoringMethod_TeamIMP, {false, false, false, false, false},
       "本轮成绩没有送到"},
      {Lang_English, MatchType_TeamSwiss, ScoringMethod_TeamIMP, {false, true, false, false, true},
       "The round's results, the play data, the datum did not reach"},
      {Lang_English, MatchType_MitchellSameBoards, ScoringMethod_MatchPoints, {true, false, true, true, true},
       "The round's results, the entry list with the totals and ranks, the PBN deals did not reach"},
      {Lang_Chinese, MatchType_MitchellSameBoards, ScoringMethod_MatchPoints, {true, true, true, true, true},
       "本轮成绩、参赛表/最新总分/最新名次、打牌数据、PBN牌型没有送到"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    ScoreMatch m(c.match_type, c.scoring_method);
    {
      const MatchLock held(m.root);
      for (int e = 1; e <= 2; ++e) m.Entry(held, e)->Set_Name(held, "E" + std::to_string(e));
      m.group->Set_OnlineId(held, 77);
      m.Session(held, 1, 0)->AddTable(held, 1, 1, 2, 0, 0, "1~2", c.match_type);
    }
    Host host(m, silent.Port(), 2000);
    host.language = c.language;
    host.chosen = c.ticked;
    ASSERT_EQ(OnlineCmd_UploadResults(host, 1, RSnum_kk(1, 0)), OnlineCmd_Sent);
    ASSERT_TRUE(host.Links().WaitDelivered(kCentreWait));
    ASSERT_EQ(host.Notices().size(), 1u);
    const std::string notice = host.Notices()[0];
    // The notice has two lines: the first says that the connection failed, the second starts with
    // what was lost. The + 2 steps over the two characters of the line break.
    const std::size_t line = notice.find("\r\n");
    ASSERT_NE(line, std::string::npos) << notice;
    EXPECT_TRUE(notice.substr(line + 2).starts_with(c.named)) << notice;
  }
}

// What the centre answers and cannot be used (bytes that are no message, a frame over the
// limit, an answer cut short, a close without an answer, a backup of 20 MB) is told, naming
// what did not arrive, in the director's language.
TEST(OnlineCommands, AnswersThatCannotBeUsedAreToldNamingWhatDidNotArrive) {
  // An answer that would be accepted whole. One of the cases sends its first 12 bytes: the 8 of
  // the header and 4 of the text.
  const std::vector<std::uint8_t> good = CentreFrame(R"({"pub_MsgID":528,"11":1,"12":10,"85":{"1":10}})");
  // A correct header in front of text that is not JSON. The length comes first, low byte first,
  // and counts the header too: 8 + 12 characters = 20. The frame is therefore complete, and what
  // fails is the parsing.
  std::vector<std::uint8_t> unparsable = {20, 0, 0, 0, 0, 0, 0, 0};
  for (char ch : std::string("not json!!!!")) unparsable.push_back(static_cast<std::uint8_t>(ch));
  // The low byte comes first, so 2 in the fourth place is 2 x 16,777,216 = 33,554,432 bytes. Just
  // 4096 bytes follow in all, so the refusal has to come from the announced length and not from
  // the amount received.
  std::vector<std::uint8_t> over_limit = {0, 0, 0, 2, 0, 0, 0, 0};  // 32 MB announced
  over_limit.resize(4096, 'x');
  Json::Value big;
  big["pub_MsgID"] = kCenterMsg_BackupDownload;
  big["87"] = "2026-12-13 Final";
  // The text alone is 20 MB, above the limit of 16 MB. This frame is well formed and really sent,
  // unlike the one that merely announces too much.
  big["101"] = std::string(20 * 1024 * 1024, 'm');
  const std::vector<std::uint8_t> twenty_mb = CentreFrame(Json_ToText(big));
  struct Case {
    const char* name;
    int language;
    bool backup;  // the 595 download, else the 528 line-up import
    std::vector<std::uint8_t> bytes;
    std::string notice;
  };
  const std::string line_up = "The online line-up did not arrive: ";
  const Case cases[] = {
      {"random bytes", Lang_English, false, {0xde, 0xad, 0xbe, 0xef, 0x01, 0x02, 0x03, 0x04, 0x05},
       line_up + "the online center's answer was not a readable message and was dropped."},
      {"random bytes, Chinese", Lang_Chinese, false, {0xde, 0xad, 0xbe, 0xef, 0x01, 0x02, 0x03, 0x04, 0x05},
       "在线出场表没有收到: 在线中心的回答不是可读的消息, 已丢弃."},
      {"a frame that does not parse", Lang_English, false, unparsable,
       line_up + "the online center's answer was not a readable message and was dropped."},
      {"over the frame limit", Lang_English, false, over_limit,
       line_up + "the online center's answer was over the limit of 16 MB and the connection was closed."},
      {"cut short", Lang_English, false, std::vector<std::uint8_t>(good.begin(), good.begin() + 12),
       line_up + "the online center closed the connection before its answer was whole."},
      {"no answer", Lang_English, false, {},
       line_up + "the online center closed the connection without an answer."},
      {"a backup of 20 MB", Lang_English, true, twenty_mb,
       "The online backup 2026-12-13 Final did not arrive: the online center's answer was over the limit of 16 MB "
       "and the connection was closed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The true closes the connection after the bytes. With no bytes at all this gives the close
    // without an answer.
    FakeCentre centre([&c](const CommMsg_base&) { return FakeCentre::Answer{c.bytes, true}; });
    TeamMatch t;
    Host host(t.m, centre.Port());
    host.language = c.language;
    if (c.backup) {
      // The download is put together by hand here and not started by a command, so the test itself
      // must register what it waits for.
      CenterDelivery delivery;
      delivery.port = centre.Port();
      delivery.msg = CommMsg_base(kCenterMsg_BackupDownload);
      CenterRequests* requests = host.Requests();
      // The request is registered on its socket before the message leaves. If it were done after
      // the send, a quick answer could arrive while nobody was known to wait for it. The name
      // given here is the one the notice repeats, "2026-12-13 Final".
      delivery.before_send = [requests](SocketId socket) {
        requests->Expect(socket, kCenterMsg_BackupDownload, CenterAsked{"2026-12-13 Final"});
      };
      host.Links().Deliver(std::move(delivery));
    } else {
      ASSERT_EQ(OnlineCmd_ImportLineUp(host, 1, RSnum_kk(1, 0)), OnlineCmd_Sent);
    }
    ASSERT_TRUE(host.WaitReplyNotices(1));
    // Waits until the fake centre's side of the connection has ended as well, then the shutdown
    // stops the link, so a second notice for the same answer would be in the list compared below.
    ASSERT_TRUE(centre.WaitEnded(1));
    host.Links().Shutdown();  // whatever the link read is handled by now: told once
    EXPECT_EQ(host.ReplyNotices(), std::vector<std::string>{c.notice});
  }
}

TEST(OnlineCommands, LineUpRefusalsSendNothingAndThePasswordIsKept) {
  struct Case {
    const char* name;
    std::function<void(TeamMatch&)> change;
    int language;
    std::string box;  // empty: sent
  };
  // TeamMatch has entries 1 to 4, so teams 5 and 6 are in the draw but not in the entry list.
  // Tables 1 and 2 stay good.
  const auto missing = [](TeamMatch& t) { t.s->AddTable(MatchLock(*t.s), 3, 5, 6, 0, 0, "1~2", MatchType_TeamSwiss); };
  const auto unnamed = [](TeamMatch& t) {
    const MatchLock held(t.m.root);
    t.m.Entry(held, 2)->Set_Name(held, "");
  };
  const Case cases[] = {
      {"all named", [](TeamMatch&) {}, Lang_English, ""},
      {"team missing", missing, Lang_English, "A team of the draw is not in the entry list."},
      {"team missing, Chinese", missing, Lang_Chinese, "参赛表中没有对阵里的队"},
      {"team unnamed", unnamed, Lang_English, "A team has no name."},
      {"team unnamed, Chinese", unnamed, Lang_Chinese, "有队没有队名"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeCentre centre;
    TeamMatch t;
    c.change(t);
    Host host(t.m, centre.Port());
    host.language = c.language;
    const OnlineCmd_Result result = OnlineCmd_OpenLineUp(host, 1, RSnum_kk(1, 0));
    // Checked ahead of the split: the password the director typed is saved even when the line-up
    // is then refused, so he need not type it again.
    EXPECT_EQ(host.saved_password, "newpw");
    if (c.box.empty()) {
      EXPECT_EQ(result, OnlineCmd_Sent);
      ASSERT_TRUE(centre.WaitMessages(1));
      const Json::Value list = Payload(centre.Messages()[0]);
      EXPECT_EQ(centre.Messages()[0].msg.MsgID(), kCenterMsg_OpenLineUp);
      // One row for each of the two tables of the session.
      EXPECT_EQ(list["_V"].size(), 2u);
    } else {
      EXPECT_EQ(result, OnlineCmd_Refused);
      ASSERT_EQ(host.boxes.size(), 1u);
      EXPECT_EQ(host.boxes[0], c.box);
      EXPECT_EQ(centre.Connections(), 0);
    }
    EXPECT_TRUE(host.held_in.empty());
  }
}

TEST(OnlineCommands, MovementSheetAndEntryListCarryTheirKeys) {
  FakeCentre centre;
  TeamMatch t;
  {
    const MatchLock held(*t.m.group);
    // Travels from the section through MovementSheetHtml, which returns it as it came, into key
    // "25" of the upload.
    t.m.group->Set_BoardGroupText(held, "1~8;9~16");
  }
  Host host(t.m, centre.Port());
  ASSERT_EQ(OnlineCmd_UploadMovementSheet(host, 1), OnlineCmd_Sent);
  ASSERT_EQ(OnlineCmd_UploadSignupList(host, 1), OnlineCmd_Sent);
  ASSERT_TRUE(centre.WaitMessages(2));
  auto got = centre.Messages();
  if (got[0].msg.MsgID() != kCenterMsg_MovementSheet) std::swap(got[0], got[1]);
  EXPECT_EQ(got[0].msg.MsgID(), kCenterMsg_MovementSheet);
  EXPECT_EQ(Json_GetString(got[0].msg, "25"), "1~8;9~16");
  EXPECT_EQ(Json_GetString(got[0].msg, "101"), "<table></table>");
  EXPECT_FALSE(Json_HasMember(got[0].msg, "24"));
  EXPECT_FALSE(Json_HasMember(got[0].msg, "100"));
  EXPECT_EQ(got[1].msg.MsgID(), kCenterMsg_SignupList);
  EXPECT_EQ(Json_GetInt(got[1].msg, "8"), MatchType_TeamSwiss);
  EXPECT_EQ(Json_GetInt(got[1].msg, "9"), ScoringMethod_TeamIMP);
  // One element for each of the four entries of the section.
  EXPECT_EQ(Payload(got[1]).size(), 4u);
  EXPECT_TRUE(host.held_in.empty());
}

TEST(OnlineCommands, ResultsOfAPairFieldNeverCarryButlerOrDatum) {
  struct Case {
    int match_type, scoring_method;
    bool latest;
    bool butler_expected;
  };
  const Case cases[] = {{MatchType_MitchellSameBoards, ScoringMethod_MatchPoints, true, false},
                        {MatchType_MitchellSameBoards, ScoringMethod_MatchPoints, false, false},
                        {MatchType_TeamSwiss, ScoringMethod_TeamVP, true, true}};
  for (const Case& c : cases) {
    FakeCentre centre;
    ScoreMatch m(c.match_type, c.scoring_method);
    {
      const MatchLock held(m.root);
      for (int e = 1; e <= 4; ++e) m.Entry(held, e)->Set_Name(held, "E" + std::to_string(e));
      m.group->Set_OnlineId(held, 3);
    }
    m.Session(1, 0)->AddTable(MatchLock(m.root), 1, 1, 2, 0, 0, "1~2", c.match_type);
    if (!c.latest) m.Session(2, 0)->AddTable(MatchLock(m.root), 1, 1, 3, 0, 0, "3~4", c.match_type);
    // 0x1f is 31, five bits set, one for each of the five switches, so the dialog must be offered
    // all of them. The same value is expected after the upload.
    m.field->Set_UploadSwitches(MatchLock(*m.field), 0x1f);
    Host host(m, centre.Port());
    host.chosen = {true, true, true, true, true};
    ASSERT_EQ(OnlineCmd_UploadResults(host, 1, RSnum_kk(1, 0)), OnlineCmd_Sent);
    // The stored switches are offered; the dialog's own rule clears Butler and datum later.
    EXPECT_EQ(host.offered, (UploadSwitches{true, true, true, true, true}));
    // No result was entered. For the latest session the director is asked about that and the host
    // says yes; for an earlier session no question comes.
    EXPECT_EQ(host.questions.size(), c.latest ? 1u : 0u);  // results missing in the latest session
    ASSERT_TRUE(centre.WaitMessages(1));
    const auto got = centre.Messages()[0];
    const Json::Value results = Payload(got);
    EXPECT_EQ(got.msg.MsgID(), kCenterMsg_Results);
    // Every switch is ticked in each case, so what keeps these two keys out for a pair field is
    // the kind of field and not the choice. The other parts must still be there.
    EXPECT_EQ(Json_HasMember(results, "5"), c.butler_expected);
    EXPECT_EQ(Json_HasMember(results, "7"), c.butler_expected);
    EXPECT_TRUE(Json_HasMember(results, "Y"));
    EXPECT_TRUE(Json_HasMember(results, "9"));
    EXPECT_TRUE(Json_HasMember(results, "3"));
    // The code of round 1, session 0: 1 x 10 + 0.
    EXPECT_EQ(Json_GetInt(results, "H"), 10);
    EXPECT_EQ(Json_GetInt(got.msg, "82"), c.latest ? 1 : 0);
    EXPECT_EQ(Json_GetInt(got.msg, "83"), 1);
    EXPECT_EQ(m.field->Get_UploadSwitches(), 0x1f);
    EXPECT_TRUE(host.held_in.empty());
  }
}

TEST(OnlineCommands, ResultsRefusalsSendNothing) {
  FakeCentre centre;
  ScoreMatch m(MatchType_TeamSwiss, ScoringMethod_TeamIMP);
  GroupOne_kk* second = m.AddGroup(MatchLock(m.root), 2, "B");
  m.Entry(1);
  m.Entry(2);
  m.Entry(1, second);
  // Number 1 now exists in both sections. Counted across the field that is a repeated number,
  // although neither section repeats one by itself.
  m.field->Set_AcrossField(MatchLock(*m.field), true);
  m.Session(1, 0)->AddTable(MatchLock(m.root), 1, 1, 2, 0, 0, "1~2", MatchType_TeamSwiss);
  Host host(m, centre.Port());
  // The first run ends at the question about missing results. With yes, the second run gets past
  // it and meets the repeated numbers. The single box after both runs shows which of the two
  // brought it up.
  host.yes_answer = false;
  EXPECT_EQ(OnlineCmd_UploadResults(host, 1, RSnum_kk(1, 0)), OnlineCmd_Stopped);
  host.yes_answer = true;
  EXPECT_EQ(OnlineCmd_UploadResults(host, 1, RSnum_kk(1, 0)), OnlineCmd_Refused);
  EXPECT_EQ(host.boxes, std::vector<std::string>{"Repeated team numbers, cannot upload![cn:队号重复,不能上传!]"});
  EXPECT_EQ(centre.Connections(), 0);
}

TEST(OnlineCommands, ImportedLineUpIsTakenOnlyForTheRequestOnItsLink) {
  // The centre answers 528 with the session it was asked for, then once more: one answer a request.
  FakeCentre centre([](const CommMsg_base& msg) {
    FakeCentre::Answer answer;
    if (msg.MsgID() != kCenterMsg_ImportLineUp) return answer;
    const std::string table = R"({"1":1,"3":1,"4":2,"K":"Sam"})";
    const std::string good = R"({"pub_MsgID":528,"11":1,"12":10,"85":{"1":10,"_V":[)" + table + "]}}";
    const std::string other = R"({"pub_MsgID":528,"11":1,"12":20,"85":{"1":20}})";
    // Both frames go out as one block of bytes, so the reader has to split them by their lengths.
    // The first uses up the request; the second then finds none waiting on this connection.
    for (const std::string& text : {good, other}) {
      const auto bytes = CentreFrame(text);
      answer.bytes.insert(answer.bytes.end(), bytes.begin(), bytes.end());
    }
    return answer;
  });
  TeamMatch t;
  Host host(t.m, centre.Port());
  ASSERT_EQ(OnlineCmd_ImportLineUp(host, 1, RSnum_kk(1, 0)), OnlineCmd_Sent);
  ASSERT_TRUE(centre.WaitMessages(1));
  EXPECT_EQ(Json_GetInt(centre.Messages()[0].msg, "11"), 1);
  EXPECT_EQ(Json_GetInt(centre.Messages()[0].msg, "12"), 10);
  // The second answer, for another session and asked by nobody, changes nothing and is told.
  ASSERT_TRUE(host.WaitReplyNotices(2));
  // The order matters: the good answer is taken first. The refusal names the missing request and
  // not the other session, because by then there is nothing left to compare code 20 with.
  EXPECT_EQ(host.ReplyNotices(),
            (std::vector<std::string>{"Import success[cn:导入成功].",
                                      "The online line-up was refused: no request on this connection waits for it."}));
}

// Looks through the eight seats, four in each of the two rooms, so a name put into the wrong seat
// is found too. The caller holds the match's mutex, as the reply thread may have been writing.
bool HoldsName(const TableOne_kk& table, const std::string& name) {
  for (int i = 0; i < 8; ++i)
    if (table.Get_PlayerName(i) == name) return true;
  return false;
}

// Every answer the centre sends is held against its request: one that names another match,
// section, round and session or teams, carries nothing to use, or answers another kind of
// request, changes nothing (no seat, no sheet, no list, no status) and is told, naming what
// was refused and why, in the director's language.
TEST(OnlineCommands, AnAnswerForAnotherRequestChangesNothingAndIsTold) {
  // Which command opens the connection, and so which answer is awaited on it. Live goes over the
  // relay link, the others over the centre's.
  enum class Ask { SignupList, LineUp, Schedule, Live };
  const std::string table1 = R"({"1":1,"3":1,"4":2,"K":"Sam","L":"Sue","M":"Sid","N":"Sol"})";
  // Puts the head (match, section and session code) and the list into a 528 message separately, so
  // a case can spoil one and keep the other. The list has a code of its own under "1": a head for
  // 10 with a list for 20 must be refused as well.
  const auto line_up = [&](const std::string& head, const std::string& list) {
    return R"({"pub_MsgID":528,)" + head + R"(,"85":)" + list + "}";
  };
  const std::string good_list = R"({"1":10,"_V":[)" + table1 + "]}";
  struct Case {
    const char* name;
    Ask ask;
    int language;
    std::string reply;
    std::string notice;
  } const cases[] = {
      {"522 of another match", Ask::SignupList, Lang_English, R"({"pub_MsgID":522,"5":9999,"11":1,"101":"ok"})",
       "The answer to the entry list was refused: it is for match 9999, this match is 4711."},
      {"522 of another match, Chinese", Ask::SignupList, Lang_Chinese, R"({"pub_MsgID":522,"5":9999,"11":1,"101":"ok"})",
       "参赛表上传的回答没有采用: 它属于比赛 9999, 本比赛是 4711."},
      {"522 of another section", Ask::SignupList, Lang_English, R"({"pub_MsgID":522,"5":4711,"11":2,"101":"ok"})",
       "The answer to the entry list was refused: it is for section 2, the request was for section 1."},
      {"522 without its text", Ask::SignupList, Lang_English, R"({"pub_MsgID":522,"5":4711,"11":1})",
       "The answer to the entry list was refused: it carries nothing to use."},
      {"528 of another match", Ask::LineUp, Lang_English, line_up(R"("5":9999,"11":1,"12":10)", good_list),
       "The online line-up was refused: it is for match 9999, this match is 4711."},
      {"528 of another match, Chinese", Ask::LineUp, Lang_Chinese, line_up(R"("5":9999,"11":1,"12":10)", good_list),
       "在线出场表没有采用: 它属于比赛 9999, 本比赛是 4711."},
      {"528 of another section", Ask::LineUp, Lang_English, line_up(R"("5":4711,"11":2,"12":10)", good_list),
       "The online line-up was refused: it is for section 2, the request was for section 1."},
      {"528 of another round", Ask::LineUp, Lang_English, line_up(R"("5":4711,"11":1,"12":20)", good_list),
       "The online line-up was refused: it is for Round 2, the request was for Round 1."},
      {"528 whose list is of another round", Ask::LineUp, Lang_Chinese,
       line_up(R"("5":4711,"11":1,"12":10)", R"({"1":20,"_V":[)" + table1 + "]}"),
       "在线出场表没有采用: 它属于第2轮, 请求的是第1轮."},
      {"528 whose table holds other teams", Ask::LineUp, Lang_English,
       line_up(R"("5":4711,"11":1,"12":10)", R"({"1":10,"_V":[{"1":1,"3":3,"4":4,"K":"Sam"}]})"),
       "The online line-up was refused: its table 1 is team 3 against team 4, this session's table 1 is team 1 "
       "against team 2."},
      {"528 whose table differs only in its home team", Ask::LineUp, Lang_English,
       line_up(R"("5":4711,"11":1,"12":10)", R"({"1":10,"_V":[{"1":1,"3":3,"4":2,"K":"Sam"}]})"),
       "The online line-up was refused: its table 1 is team 3 against team 2, this session's table 1 is team 1 "
       "against team 2."},
      {"528 whose table differs only in its away team", Ask::LineUp, Lang_Chinese,
       line_up(R"("5":4711,"11":1,"12":10)", R"({"1":10,"_V":[{"1":1,"3":1,"4":4,"K":"Sam"}]})"),
       "在线出场表没有采用: 它的1桌是 1 队对 4 队, 本轮这桌是 1 队对 2 队."},
      {"528 whose only row names a table the round lacks", Ask::LineUp, Lang_English,
       line_up(R"("5":4711,"11":1,"12":10)", R"({"1":10,"_V":[{"1":9,"K":"Sam"}]})"),
       "The online line-up was refused: none of its tables is a table of Round 1, so nothing was imported."},
      {"528 whose only row names a table the round lacks, Chinese", Ask::LineUp, Lang_Chinese,
       line_up(R"("5":4711,"11":1,"12":10)", R"({"1":10,"_V":[{"1":9,"K":"Sam"}]})"),
       "在线出场表没有采用: 它的桌都不是第1轮的桌, 没有导入."},
      {"528 without a row", Ask::LineUp, Lang_English, line_up(R"("5":4711,"11":1,"12":10)", R"({"1":10})"),
       "The online line-up was refused: none of its tables is a table of Round 1, so nothing was imported."},
      {"528 without a line-up", Ask::LineUp, Lang_English, R"({"pub_MsgID":528,"5":4711,"11":1,"12":10,"85":[1]})",
       "The online line-up was refused: it carries no line-up."},
      {"593 where a line-up was asked", Ask::LineUp, Lang_English, R"({"pub_MsgID":593,"101":"a##b"})",
       "The list of online backups was refused: no request on this connection waits for it."},
      {"595 where a line-up was asked", Ask::LineUp, Lang_English,
       R"({"pub_MsgID":595,"87":"x.dbx","101":"{}"})",
       "The online backup was refused: no request on this connection waits for it."},
      {"999 of another match", Ask::Schedule, Lang_English,
       R"({"pub_MsgID":999,"5":9999,"pub_Notes":"Saved","pub_Notes_Toast":1})",
       "The online center's notice was refused: it is for match 9999, this match is 4711."},
      {"999 of another match, Chinese", Ask::Schedule, Lang_Chinese,
       R"({"pub_MsgID":999,"5":9999,"pub_Notes":"已保存"})", "在线中心的通知没有采用: 它属于比赛 9999, 本比赛是 4711."},
      {"999 of another match on the relay link", Ask::Live, Lang_English,
       R"({"pub_MsgID":999,"5":9999,"pub_Notes":"Saved","pub_Notes_Toast":1})",
       "The online center's notice was refused: it is for match 9999, this match is 4711."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The false keeps the connection open, so the one notice can't be about a close and must come
    // from judging the answer.
    FakeCentre centre([&c](const CommMsg_base&) { return FakeCentre::Answer{CentreFrame(c.reply), false}; });
    TeamMatch t;
    {
      const MatchLock held(t.m.root);
      t.m.group->Set_OnlineId(held, 4711);
      // Section 2 really exists, so an answer for it is refused because section 1 was asked for,
      // not because the section is unknown.
      t.m.AddGroup(held, 2, "B");
    }
    Host host(t.m, centre.Port());
    host.language = c.language;
    switch (c.ask) {
      case Ask::SignupList: ASSERT_EQ(OnlineCmd_UploadSignupList(host, 1), OnlineCmd_Sent); break;
      case Ask::LineUp: ASSERT_EQ(OnlineCmd_ImportLineUp(host, 1, RSnum_kk(1, 0)), OnlineCmd_Sent); break;
      case Ask::Schedule: ASSERT_EQ(OnlineCmd_UploadMatchSchedule(host, 1, RSnum_kk(1, 0)), OnlineCmd_Sent); break;
      case Ask::Live:
        host.live_lines = {1};
        ASSERT_EQ(OnlineCmd_StartLive(host, 1), OnlineCmd_Sent);
        break;
    }
    ASSERT_TRUE(host.WaitReplyNotices(1));
    host.Links().Shutdown();  // joins the receive thread: nothing more comes
    // Told once, and nothing else happened: no sheet, no list, no status, no import.
    EXPECT_EQ(host.ReplyNotices(), std::vector<std::string>{c.notice});
    std::lock_guard lock(host.mutex);
    // The good rows put Sam in a seat, so his absence shows that the refusal came before anything
    // was written.
    EXPECT_FALSE(HoldsName(*t.s->GetTable(1), "Sam"));
  }
}

// The answers of the same requests that name what was asked are taken.
TEST(OnlineCommands, AnAnswerNamingTheRequestIsTaken) {
  enum class Ask { SignupList, LineUp, Live };
  struct Case {
    const char* name;
    Ask ask;
    std::string reply;
    std::string notice;
  } const cases[] = {
      {"522", Ask::SignupList, R"({"pub_MsgID":522,"5":4711,"11":1,"101":"ok"})", "sheet:1"},
      {"522 without a match id", Ask::SignupList, R"({"pub_MsgID":522,"11":1,"101":"ok"})", "sheet:1"},
      {"528", Ask::LineUp,
       R"({"pub_MsgID":528,"5":4711,"11":1,"12":10,"85":{"1":10,"_V":[{"1":1,"3":1,"4":2,"K":"Sam"}]}})",
       "Import success[cn:导入成功]."},
      {"528 without numbers", Ask::LineUp, R"({"pub_MsgID":528,"11":1,"12":10,"85":{"_V":[{"1":1,"K":"Sam"}]}})",
       "Import success[cn:导入成功]."},
      {"528 with a row for a table the round lacks", Ask::LineUp,
       R"({"pub_MsgID":528,"11":1,"12":10,"85":{"_V":[{"1":9,"K":"Ann"},{"1":1,"K":"Sam"}]}})",
       "Import success[cn:导入成功]."},
      {"999 of this match on the relay link", Ask::Live, R"({"pub_MsgID":999,"5":4711,"pub_Notes":"Saved"})", "Saved"},
      {"999 without a match id on the relay link", Ask::Live, R"({"pub_MsgID":999,"pub_Notes":"Saved"})", "Saved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeCentre centre([&c](const CommMsg_base&) { return FakeCentre::Answer{CentreFrame(c.reply), false}; });
    TeamMatch t;
    {
      const MatchLock held(t.m.root);
      t.m.group->Set_OnlineId(held, 4711);
    }
    Host host(t.m, centre.Port());
    host.live_lines = {1};
    switch (c.ask) {
      case Ask::SignupList: ASSERT_EQ(OnlineCmd_UploadSignupList(host, 1), OnlineCmd_Sent); break;
      case Ask::LineUp: ASSERT_EQ(OnlineCmd_ImportLineUp(host, 1, RSnum_kk(1, 0)), OnlineCmd_Sent); break;
      case Ask::Live: ASSERT_EQ(OnlineCmd_StartLive(host, 1), OnlineCmd_Sent); break;
    }
    ASSERT_TRUE(host.WaitReplyNotices(1));
    host.Links().Shutdown();
    EXPECT_EQ(host.ReplyNotices(), std::vector<std::string>{c.notice});
    // What the centre receives is as it was: the line-up request whole, the entry list's head.
    ASSERT_EQ(centre.Messages().size(), 1u);
    // A copy, since the entry list is removed from it below before the rest is compared.
    CommMsg_base asked = centre.Messages()[0].msg;
    if (c.ask == Ask::Live) {
      EXPECT_EQ(asked.MsgID(), kRelayMsg_Live);
    } else if (c.ask == Ask::LineUp) {
      // The keys come in text order, so "11" and "12" stand before "2". Key "11" is the section,
      // "12" the session code 1 x 10 + 0, and "5" the match id set above.
      EXPECT_EQ(CompactJson(asked),
                R"({"1":"ClubA","11":1,"12":10,"2":"pw","5":4711,"97":1,"99":"7.26.79","pub_MsgID":528})");
    } else {
      // The entries under "85" are left out so that the comparison covers the head alone.
      asked.removeMember("85");
      EXPECT_EQ(CompactJson(asked), R"({"1":"ClubA","101":"Team-Swiss","102":"IMP","2":"pw","5":4711,"8":51,)"
                                    R"("9":31,"97":1,"99":"7.26.79","pub_MsgID":521})");
    }
    std::lock_guard lock(host.mutex);
    // Sam is in the line-up answers and nowhere else, so he must be seated in those cases and in
    // no other.
    EXPECT_EQ(HoldsName(*t.s->GetTable(1), "Sam"), c.ask == Ask::LineUp);
  }
}

// A download or line-up the director waits for ends within the answer wait: a centre that
// sends half its answer and then nothing, or nothing at all, is told, naming what did not
// arrive, in his language; so is one whose link a newer request closed.
TEST(OnlineCommands, AnAwaitedAnswerThatStopsOrNeverComesIsToldWithinTheWait) {
  const std::vector<std::uint8_t> good =
      CentreFrame(R"({"pub_MsgID":528,"11":1,"12":10,"85":{"1":10,"_V":[{"1":1,"K":"Sam"}]}})");
  // Half the bytes of a good frame, so the link has begun to read an answer whose end never comes.
  // Sam is in the full text and must not reach a seat.
  const std::vector<std::uint8_t> half(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  struct Case {
    const char* name;
    int language;
    std::vector<std::uint8_t> bytes;
    bool replaced;  // another upload follows at once
    std::string notice;
  } const cases[] = {
      {"half a frame", Lang_English, half, false,
       "The online line-up did not arrive: the online center sent part of its answer and then nothing for 2 seconds, "
       "and the connection was closed."},
      {"half a frame, Chinese", Lang_Chinese, half, false,
       "在线出场表没有收到: 在线中心送出一部分回答后 2 秒没有再送, 连接已断开."},
      {"nothing", Lang_English, {}, false,
       "The online line-up did not arrive: the online center did not answer within 2 seconds and the connection was "
       "closed."},
      {"nothing, Chinese", Lang_Chinese, {}, false, "在线出场表没有收到: 在线中心 2 秒内没有回答, 连接已断开."},
      {"replaced by an upload", Lang_English, half, true,
       "The online line-up did not arrive: a newer request to the online center closed the connection it was awaited "
       "on."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeCentre centre([&c](const CommMsg_base& msg) {
      if (msg.MsgID() != kCenterMsg_ImportLineUp) return FakeCentre::Answer{};
      return FakeCentre::Answer{c.bytes, false};  // and then silence, the connection kept
    });
    TeamMatch t;
    // In the replaced case the answer wait is 600 seconds, so the notice can't come from the wait
    // running out and must come from the newer request. The other cases wait 2000 ms, the "2
    // seconds" of their notices.
    Host host(t.m, Host::Where(centre.Port(), kClientSocket_ConnectTimeoutMs, c.replaced ? 600'000 : 2000));
    host.language = c.language;
    ASSERT_EQ(OnlineCmd_ImportLineUp(host, 1, RSnum_kk(1, 0)), OnlineCmd_Sent);
    if (c.replaced) {
      // The import has to be at the centre before the upload follows; otherwise the upload could
      // overtake a request that had not yet been sent, which is another case.
      ASSERT_TRUE(centre.WaitMessages(1));
      ASSERT_EQ(OnlineCmd_UploadMatchSchedule(host, 1, RSnum_kk(1, 0)), OnlineCmd_Sent);
    }
    ASSERT_TRUE(host.WaitReplyNotices(1));
    // In the replaced case the upload may still be on its way. Waiting for it keeps the shutdown
    // from cutting it off.
    ASSERT_TRUE(host.Links().WaitDelivered(kCentreWait));
    host.Links().Shutdown();
    EXPECT_EQ(host.ReplyNotices(), std::vector<std::string>{c.notice});
    std::lock_guard lock(host.mutex);
    EXPECT_FALSE(HoldsName(*t.s->GetTable(1), "Sam"));
  }
}

// The relay has a worker of its own: a centre that does not answer the connection holds the
// live broadcast back by nothing. The feed reaches the relay while the centre's upload still
// waits (its notice has not come yet; it is given up only after 2 x 60 seconds).
TEST(OnlineCommands, ASilentCentreDoesNotHoldTheRelayBack) {
  SilentPort silent;
  ASSERT_TRUE(silent.Full()) << "the listener's queue could not be filled";
  FakeCentre relay;
  TeamMatch t;
  // A full minute for each address keeps the centre's upload waiting for the whole test. The next
  // line then points the relay alone at a port that answers.
  CenterAddress_Settings where = Host::Where(silent.Port(), 60'000);
  where.relay_port = relay.Port();
  Host host(t.m, where);
  host.live_lines = {1};
  ASSERT_EQ(OnlineCmd_UploadMatchSchedule(host, 1, RSnum_kk(1, 0)), OnlineCmd_Sent);
  ASSERT_EQ(OnlineCmd_StartLive(host, 1), OnlineCmd_Sent);
  ASSERT_TRUE(relay.WaitMessages(1));
  EXPECT_EQ(relay.Messages()[0].msg.MsgID(), kRelayMsg_Live);
  EXPECT_TRUE(host.Notices().empty());  // the centre's connection is still being waited for
  // A wait of zero is just a look: false means that the centre's delivery is still not finished,
  // even though the relay has its message.
  EXPECT_FALSE(host.Links().WaitDelivered(std::chrono::milliseconds(0)));
}

TEST(OnlineCommands, AWrongIdOrAShortFrameImportsNothing) {
  // Another id carrying the awaited keys, then the right reply cut short, then the close.
  FakeCentre centre([](const CommMsg_base& msg) {
    FakeCentre::Answer answer;
    if (msg.MsgID() != kCenterMsg_ImportLineUp) return answer;
    // Has the keys of a line-up for the right section and session, so the id 529 is the one thing
    // that tells it from the awaited 528. It must not use up the request: the cut 528 after it is
    // still reported as the line-up that did not arrive.
    answer.bytes = CentreFrame(R"({"pub_MsgID":529,"11":1,"12":10,"85":{"1":10}})");
    const auto good = CentreFrame(R"({"pub_MsgID":528,"11":1,"12":10,"85":{"1":10,"_V":[{"1":1,"K":"Sam"}]}})");
    answer.bytes.insert(answer.bytes.end(), good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    answer.close = true;
    return answer;
  });
  TeamMatch t;
  Host host(t.m, centre.Port());
  ASSERT_EQ(OnlineCmd_ImportLineUp(host, 1, RSnum_kk(1, 0)), OnlineCmd_Sent);
  // The close is told by the receive thread once it reads the end of the stream; a shutdown
  // before that drops the link unheard, so the notice is awaited first.
  ASSERT_TRUE(host.WaitReplyNotices(1));
  ASSERT_TRUE(centre.WaitEnded(1));
  host.Links().Shutdown();  // joins the receive thread: nothing more is told after the close
  // The cut answer is told, naming what did not arrive.
  EXPECT_EQ(host.ReplyNotices(),
            std::vector<std::string>{"The online line-up did not arrive: the online center closed the connection "
                                     "before its answer was whole."});
  std::lock_guard lock(host.mutex);
  // Table 1 and table 2 from TeamMatch, with none added by the dropped answers.
  EXPECT_EQ(t.s->Tables().size(), 2u);
}

TEST(OnlineCommands, LiveFeedSendsTheChosenTablesToTheRelay) {
  FakeCentre relay;
  ScoreMatch m(MatchType_MitchellSameBoards, ScoringMethod_MatchPoints);
  GroupOne_kk* section = m.AddGroup(MatchLock(m.root), 2, "B");
  m.root.Set_MatchName(MatchLock(m.root), "Cup");
  // 18:05:00 plus 9 seconds. The time appears in key "A" between the club and the section number:
  // "ClubA#2026-01-31 18:05:09#2".
  m.root.Set_CreateTime(MatchLock(m.root), At(2026, 1, 31, 18, 5) + 9);
  for (int e = 1; e <= 12; ++e) m.Entry(e, section);
  SessionOne_kk* s = m.Session(1, 0, section);
  // Table t seats entries 2t - 1 and 2t, so table 3 has 5 and 6, and the twelve entries fill six
  // tables.
  for (int t = 1; t <= 6; ++t)
    s->AddTable(MatchLock(*s), t, 2 * t - 1, 2 * t, 0, 0, "1~2", MatchType_MitchellSameBoards);
  ChangePadState(MatchLock(m.root), *s->GetTable(3), Room_Open, [&](Pad4_TableBase_Realtime& pad) { pad.Seat(Seat_East).Set_PlayerName("Eve"); });
  Host host(m, relay.Port());

  // Out of order on purpose, and there is no table 9. The section must keep 1 to 5 in ascending
  // order and drop the 9.
  host.live_lines = {5, 4, 3, 2, 1, 9};
  ASSERT_EQ(OnlineCmd_StartLive(host, 2), OnlineCmd_Sent);
  EXPECT_EQ(host.live_rows.size(), 6u);
  // The rows count from 0, so row 2 is table 3.
  EXPECT_EQ(host.live_rows[2], "Table 3");
  // Kept with the section, so the match file holds them.
  EXPECT_EQ(section->Get_LiveTables(), (std::vector<int>{1, 2, 3, 4, 5}));
  Json::Value record;
  EXPECT_EQ(section->JsonIO(MatchLock(*section), record, true), "");
  EXPECT_EQ(Json_GetString(record, "L"), "1,2,3,4,5");
  ASSERT_TRUE(relay.WaitMessages(1));
  const auto got = relay.Messages()[0];
  EXPECT_EQ(got.msg.MsgID(), kRelayMsg_Live);
  EXPECT_FALSE(Json_HasMember(got.msg, "5"));
  const Json::Value group = Payload(got);
  EXPECT_EQ(Json_GetString(group, "A"), "ClubA#2026-01-31 18:05:09#2");
  EXPECT_TRUE(Json_GetString(group, "C").starts_with("Cup B ")) << Json_GetString(group, "C");
  EXPECT_TRUE(Json_HasMember(group, "5"));
  EXPECT_FALSE(Json_HasMember(group, "6"));
  // Eve was seated at East of table 3 in the open room through the pad state, and is looked for
  // under that table's key "3".
  EXPECT_EQ(Json_GetString(Json_GetMember(Json_GetMember(group, "3"), "M"), "1"), "Eve");
  EXPECT_EQ(s->GetTable(3)->Get_LiveBroadcast(), 1);
  EXPECT_EQ(s->GetTable(6)->Get_LiveBroadcast(), 0);

  // The next start offers the stored choice; choosing 6 alone clears the others' flags.
  host.live_lines = {6};
  ASSERT_EQ(OnlineCmd_StartLive(host, 2), OnlineCmd_Sent);
  EXPECT_EQ(host.live_offered_checks, (std::vector<bool>{true, true, true, true, true, false}));
  EXPECT_EQ(s->GetTable(3)->Get_LiveBroadcast(), 0);
  EXPECT_EQ(s->GetTable(6)->Get_LiveBroadcast(), 1);

  // No table chosen: the dialog refuses (the window stays open), nothing is sent.
  host.live_lines = {99};
  EXPECT_EQ(OnlineCmd_StartLive(host, 2), OnlineCmd_Stopped);
  EXPECT_TRUE(host.held_in.empty());
}

TEST(OnlineCommands, RealtimeSwitchTurnsOffOrAsksAndMakesTheSectionDue) {
  TeamMatch t;
  Host host(t.m, CentreClosedPort());
  // The dialog remembers the last policy across its instances, so a choice made in an earlier test
  // of the same run could otherwise be the one offered first.
  CDlgRealScore_online_start::ResetRememberedPolicy();
  {
    const MatchLock held(*t.m.group);
    t.m.group->Set_RealtimePolicy(held, -1);
    // Set to now, so the section is not due when the switch is turned on. The check for a day or
    // more afterwards can then pass only if the command itself moved the time back.
    t.m.group->Set_LastRealtimeUpload(held, Time_Now());
  }
  EXPECT_EQ(OnlineCmd_RealtimeSwitch(host, 1), OnlineCmd_Sent);
  EXPECT_EQ(t.m.group->Get_RealtimePolicy(), 0);  // the first choice offered
  // 86400 seconds are one day.
  EXPECT_GE(Time_Subtract(Time_Now(), t.m.group->Get_LastRealtimeUpload()), 86400);
  // The same command again: with the policy at 0 it goes back to -1, which is off.
  EXPECT_EQ(OnlineCmd_RealtimeSwitch(host, 1), OnlineCmd_Sent);
  EXPECT_EQ(t.m.group->Get_RealtimePolicy(), -1);
  EXPECT_TRUE(host.held_in.empty());
}

TEST(OnlineCommands, LiveFeedWithoutAnAccountAsksToLogIn) {
  ScoreMatch m(MatchType_MitchellSameBoards, ScoringMethod_MatchPoints);
  // Overrides the account alone and inherits the constructors, so the rest behaves as in the other
  // tests. An empty account is what the command sees when nobody is logged in.
  struct NoClub : Host {
    using Host::Host;
    CenterAccount Account() override { return {}; }
  };
  NoClub host(m, CentreClosedPort());
  EXPECT_EQ(OnlineCmd_StartLive(host, 1), OnlineCmd_Refused);
  EXPECT_EQ(host.boxes, std::vector<std::string>{"Please log in first(cn:请先登录)."});
}

TEST(LiveStartDialog, InvertAndRanges) {
  ScriptedPrompt prompt;
  CDlgBridgeLiveStart d;
  d.SetPrompt(prompt);
  // Table 9 is in the stored choice but not among the tables, so it ticks nothing; table 2 is the
  // second tick.
  d.Set_Tables({1, 2, 3, 4, 5, 6, 7}, {2, 9});
  d.OnInit();
  EXPECT_EQ(d.Checks(), (std::vector<bool>{false, true, false, false, false, false, false}));
  d.OnCommand(CDlgBridgeLiveStart::kIdInvert);
  EXPECT_EQ(d.Checks(), (std::vector<bool>{true, false, true, true, true, true, true}));
  // A range written backwards counts as 1 to 5. The typed numbers replace the ticks: 6 and 7 were
  // on after the invert and are off afterwards.
  prompt.AnswerText("5~1");
  d.OnCommand(CDlgBridgeLiveStart::kIdSelectLines);
  // What the question takes is said once, with its example, under its title alone.
  ASSERT_FALSE(prompt.asked().empty());
  EXPECT_EQ(prompt.asked().back().text, "请输入桌号\r\n须为数字列表 (如 1~5,7)");
  EXPECT_EQ(d.Checks(), (std::vector<bool>{true, true, true, true, true, false, false}));
  // Given as 7, 2 but returned by Chosen as 2, 7, in the order of the tables.
  d.SelectLines({7, 2});
  ASSERT_EQ(d.OnOk(), 0);
  EXPECT_EQ(d.Chosen(), (std::vector<int>{2, 7}));
  d.SelectLines({});
  // A refusal returns the id of the control to go back to, here the list; 0 is kept for success.
  EXPECT_EQ(d.OnOk(), CDlgBridgeLiveStart::kIdList);
  ASSERT_FALSE(prompt.asked().empty());
  EXPECT_EQ(prompt.asked().back().text, "请选择牌桌.");
  // Until here no language was set and the dialog spoke Chinese. The change takes effect at the
  // next refusal without another OnInit.
  d.Set_Language(Lang_English);
  EXPECT_EQ(d.OnOk(), CDlgBridgeLiveStart::kIdList);
  EXPECT_EQ(prompt.asked().back().text, "Please choose a table.");
}

}  // namespace
